#include "link/PortTable.h"

// How ports are named to the user. The same on every system; only the table
// behind the numbers is built differently.

namespace pager {

std::string PortDevice(int index)
{
    if (index < 0 || index >= PortCount)
        return {};
    return BuildPortTable()[index];
}

std::string PortName(int index)
{
    return "COM" + std::to_string(index + 1);
}

std::string PortAndDevice(int index, const std::string& device)
{
    if (index < 0)
        return device;
    std::string s = PortName(index);
    if (!device.empty())
        s += " (" + device + ")";
    return s;
}

} // namespace pager
