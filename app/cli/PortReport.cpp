/*
 * Builds the one-line report for a port that would not open, and for a COM number with no device
 * behind it names the variable that would give one.
 */
#include "app/cli/PortReport.h"

#include "link/Exchanges.h"
#include "link/PortTable.h"

namespace pager {

std::string OpenFailureReport(const CommPort& port)
{
    std::string line = OpenFailureText(port.Where(), port.LastError());
    if (port.DeviceName().empty() && port.Port() >= 0)
        line += "; set PAGERPROG_COM" + std::to_string(port.Port() + 1) + " to the device of " +
                PortName(port.Port());
    return line;
}

} // namespace pager
