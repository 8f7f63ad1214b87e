#include "link/SerialPortBase.h"

#include "link/PortTable.h"

namespace pager {

bool SerialPortBase::SetPort(int port)
{
    if (IsOpen())
        return false;
    m_nPort = port;
    m_device.clear();
    m_deviceKnown = false;
    return true;
}

bool SerialPortBase::SetPortDevice(int port, const std::string& device)
{
    if (IsOpen())
        return false;
    m_nPort = port;
    m_device = device;
    m_deviceKnown = true;
    return true;
}

std::string SerialPortBase::DeviceName() const
{
    if (!m_deviceKnown) {
        m_device = PortDevice(m_nPort);
        m_deviceKnown = true;
    }
    return m_device;
}

} // namespace pager
