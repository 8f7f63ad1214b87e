/*
 * Turns a list of serial ports into a text table with aligned columns: a fixed heading, then one
 * row per port. When the list is empty it returns a single hint line instead.
 */
#include "app/ctl/PortList.h"

#include "app/ctl/Columns.h"
#include "app/ctl/Strings.h"
#include "link/PortTable.h"

namespace pager::ctl {

std::string FormatPortList(const std::vector<PortInfo>& ports)
{
    if (ports.empty())
        return "no serial ports found (PAGERPROG_COM<n> names a device for COM<n>)\n";
    // Names come from the system and the environment: escaped for the terminal.
    const auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : Escaped(s); };
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "STABLE NAME", "ADAPTER", "STATE"}};
    // A port with no COM index shows "-" in the PORT column, and an empty stable name or adapter
    // also shows "-". The device is escaped but printed even when it is empty.
    for (const PortInfo& p : ports)
        rows.push_back({p.index >= 0 ? PortName(p.index) : std::string("-"), Escaped(p.device),
                        orDash(p.stable), orDash(p.description), PortStateText(p)});
    return Columns(rows);
}

} // namespace pager::ctl
