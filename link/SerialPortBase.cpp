#include "link/SerialPortBase.h"

#include "link/PortTable.h"

#include <cstdio>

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

std::chrono::nanoseconds SerialPortBase::CharTime() const
{
    const LineSettings line{m_dwBaudRate, m_byParity, m_byByteSize, m_byStopBits,
                            m_dwInQueue,  m_dwOutQueue};
    return std::chrono::nanoseconds(line.baudRate ? CharNanos(line) : 1'000'000);
}

bool SerialPortBase::WaitForInput(int count, int timeoutMs)
{
    if (!IsOpen())
        return false;
    return WaitUntil(count, Clock::now() + std::chrono::milliseconds(timeoutMs));
}

bool SerialPortBase::Open()
{
    if (IsOpen()) {
        Fail("open", "CreateFile failed with error ", SystemErrors().busy, ".\n");
        return false;
    }
    if (DeviceName().empty()) {
        Fail("open", "CreateFile failed with error ", SystemErrors().notFound, ".\n");
        return false;
    }
    return OpenDevice();
}

bool SerialPortBase::Reconfigure(std::uint32_t baudRate, std::uint8_t parity,
                                 std::uint8_t byteSize, std::uint8_t stopBits)
{
    m_dwBaudRate = baudRate;
    m_byParity = parity;
    m_byByteSize = byteSize;
    m_byStopBits = stopBits;
    if (!IsOpen()) {
        Fail("reconfigure", "GetCommState failed with error ", SystemErrors().notOpen, ".\n");
        return false;
    }
    return ApplyLine("reconfigure");
}

void SerialPortBase::Fail(const char* step, const char* text, unsigned long err, const char* ending)
{
    Record(step, err);
    if (!m_diagnostics)
        return;
    if (ending)
        std::fprintf(stderr, "%s%lu%s", text, err, ending);
    else
        std::fputs(text, stderr);
}

} // namespace pager
