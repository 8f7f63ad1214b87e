#include "app/ctl/PortList.h"

#include "app/ctl/Columns.h"
#include "link/PortTable.h"

namespace pager::ctl {

std::string FormatPortList(const std::vector<PortInfo>& ports)
{
    if (ports.empty())
        return "no serial ports found (PAGERPROG_COM<n> names a device for COM<n>)\n";
    const auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "STABLE NAME", "ADAPTER", "STATE"}};
    for (const PortInfo& p : ports)
        rows.push_back({p.index >= 0 ? PortName(p.index) : std::string("-"), p.device,
                        orDash(p.stable), orDash(p.description), PortStateText(p)});
    return Columns(rows);
}

} // namespace pager::ctl
