/*
 * Builds the port's description for messages from its index and device name.
 */
#include "link/CommPort.h"

#include "link/PortTable.h"

namespace pager {

std::string CommPort::Where() const
{
    return PortAndDevice(Port(), DeviceName());
}

} // namespace pager
