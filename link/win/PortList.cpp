#include "link/PortList.h"

// On Windows the system itself keeps a COM port to one program at a time,
// names no console or session terminal among them and has no /dev names:
// a port in the table is offered, and whether it is free shows when it is
// opened (another program's port then fails as held).

namespace pager {

std::optional<PortHolder> FindHolder(const std::string&, const std::string&)
{
    return std::nullopt;
}

std::vector<std::string> ConsoleNames(const PortScanRoots&)
{
    return {};
}

std::vector<dev_t> ControllingTerminals(const std::string&)
{
    return {};
}

bool IsSystemTerminal(const std::string&, const PortScanRoots&)
{
    return false;
}

bool IsSystemTerminal(const std::string&, const std::vector<std::string>&, const std::vector<dev_t>&)
{
    return false;
}

std::string StableName(const std::string&, const PortScanRoots&)
{
    return {};
}

std::string PortDescription(const std::string&, const PortScanRoots&)
{
    return {};
}

std::string GrantingGroup(const std::string&)
{
    return {};
}

std::string JoinGroupHint(const std::string&)
{
    return {};
}

PortInfo ExaminePort(int index, const std::string& device, const PortScanRoots&)
{
    PortInfo info;
    info.index = index;
    info.device = device;
    info.state = device.empty() ? PortState::NoDevice : PortState::Free;
    return info;
}

} // namespace pager
