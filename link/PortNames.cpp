/*
 * Turns COM indexes into devices and user-facing text, and turns user text back into indexes.
 * NamedPortDevice reads one PAGERPROG_COM<n> variable. PortDevice prefers that variable over a
 * freshly built table, while BoundDevice resolves a saved binding against a table the caller has
 * already built. ComNumber parses a user's "COMn" strictly, and PortName and PortAndDevice format
 * names for messages. ListPorts examines each numbered entry of a table in index order, and
 * PortStateText words the result.
 */
#include "link/PortList.h"
#include "link/PortTable.h"

#include <cstdlib>

// How ports are named and listed to the user. The same on every system;
// only the table behind the numbers and the look at one port differ.

namespace pager {

std::string NamedPortDevice(int index)
{
    if (index < 0 || index >= PortCount)
        return {};
    // Index 0 reads PAGERPROG_COM1 and index 30 reads PAGERPROG_COM31; an unset variable and an
    // empty one both give "".
    const std::string var = "PAGERPROG_COM" + std::to_string(index + 1);
    const char* dev = std::getenv(var.c_str());
    return dev ? dev : "";
}

std::string PortDevice(int index)
{
    if (index < 0 || index >= PortCount)
        return {};
    // The environment is asked first, so a named device needs no scan; BuildPortTable would put
    // the same device at this index anyway.
    if (std::string named = NamedPortDevice(index); !named.empty())
        return named;
    return BuildPortTable()[index];
}

std::string BoundDevice(const PortBinding& binding, const PortTable& table)
{
    if (!binding.stable.empty()) {
        // The stable name follows the adapter to whatever ttyUSB number it
        // has now; once it is gone, opening it fails as it should.
        const std::string now = CanonicalPath(binding.stable);
        // CanonicalPath hands back its input when the link no longer resolves, so an unplugged
        // adapter yields the stable name itself and opening it fails.
        return now == binding.stable ? binding.stable : now;
    }
    if (!binding.device.empty())
        return binding.device;
    // A binding chosen by device alone (index -1) with no device left ends here with "".
    if (binding.index < 0 || binding.index >= PortCount)
        return {};
    return table[binding.index];
}

std::string PortName(int index)
{
    return "COM" + std::to_string(index + 1);
}

int ComNumber(std::string_view name)
{
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    // name[3] must be 1-9, which rejects "COM" with no number and a leading zero as in "COM01".
    if (name.size() < 4 || upper(name[0]) != 'C' || upper(name[1]) != 'O' || upper(name[2]) != 'M'
        || name[3] < '1' || name[3] > '9')
        return 0;
    int n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        // The check comes before the multiply, so a long digit string stops once n passes
        // PortCount and cannot overflow; "COM40" becomes 4, then 40, and is then rejected below.
        if (name[i] < '0' || name[i] > '9' || n > PortCount)
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n <= PortCount ? n : 0;
}

std::string PortAndDevice(int index, const std::string& device)
{
    // A negative index means the port was chosen by its device alone, so the device is its whole
    // name.
    if (index < 0)
        return device;
    std::string s = PortName(index);
    if (!device.empty())
        s += " (" + device + ")";
    return s;
}

std::string HolderText(const PortHolder& holder)
{
    return holder.name + ", pid " + std::to_string(holder.pid);
}

std::string PortStateText(const PortInfo& info)
{
    switch (info.state) {
    case PortState::Free:
        return "free";
    case PortState::Held:
        return info.holder.empty() ? "held by another program" : "held by " + info.holder;
    case PortState::AccessDenied:
        return "permission denied" + (info.remedy.empty() ? std::string() : ": " + info.remedy);
    case PortState::StrayMark:
        return std::string(StrayMarkText) + (info.remedy.empty() ? std::string() : "; " + info.remedy);
    case PortState::NoDevice:
        // NoDevice leaves the switch, so it shares the fallback text with any state the cases do
        // not list.
        break;
    }
    return "no such device";
}

std::vector<PortInfo> ListPorts(const PortTable& table, const PortScanRoots& roots)
{
    std::vector<PortInfo> list;
    for (int index = 0; index < PortCount; ++index)
        if (!table[index].empty())
            list.push_back(ExaminePort(index, table[index], roots));
    return list;
}

} // namespace pager
