/*
 * Holds the part of a port shared by every system: which index and device it aims at, the kept
 * line settings, the last failure, and the diagnostics switch. Open, Reconfigure and WaitForInput
 * check the port's state first, then pass on to the system's OpenDevice, ApplyLine or WaitUntil.
 * Every failure goes through Fail, which records it through the system's Record and may print one
 * line. SetPort and SetPortDevice work only while the port is closed.
 */
#include "link/SerialPortBase.h"

#include "link/PortTable.h"

#include <cstdio>

namespace pager {

bool SerialPortBase::SetPort(int port)
{
    if (IsOpen())
        return false;
    port_ = port;
    // Clearing deviceKnown_ makes the next DeviceName look the new index up afresh.
    device_.clear();
    deviceKnown_ = false;
    return true;
}

bool SerialPortBase::SetPortDevice(int port, const std::string& device)
{
    if (IsOpen())
        return false;
    port_ = port;
    device_ = device;
    // Marked known, so DeviceName keeps this device and never looks the index up, even when the
    // device is empty.
    deviceKnown_ = true;
    return true;
}

std::string SerialPortBase::DeviceName() const
{
    if (!deviceKnown_) {
        // The device is cached, so a later renumbering does not move this port until the next
        // SetPort.
        device_ = PortDevice(port_);
        deviceKnown_ = true;
    }
    return device_;
}

std::chrono::nanoseconds SerialPortBase::CharTime() const
{
    const LineSettings line{baudRate_, parity_, byteSize_, stopBits_,
                            inQueue_,  outQueue_};
    // At 9600 baud with 8 data bits, no parity and one stop bit, a character is 10 bits, which
    // gives 1041666 ns.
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
        Fail("open", Terms().openFailed, Terms().busy, ".\n");
        return false;
    }
    if (DeviceName().empty()) {
        Fail("open", Terms().openFailed, Terms().notFound, ".\n");
        return false;
    }
    return OpenDevice();
}

bool SerialPortBase::Reconfigure(std::uint32_t baudRate, std::uint8_t parity,
                                 std::uint8_t byteSize, std::uint8_t stopBits)
{
    // The settings are kept even on a closed port, ready for when the line is next configured.
    baudRate_ = baudRate;
    parity_ = parity;
    byteSize_ = byteSize;
    stopBits_ = stopBits;
    if (!IsOpen()) {
        Fail("reconfigure", Terms().settingsFailed, Terms().notOpen, ".\n");
        return false;
    }
    return ApplyLine("reconfigure");
}

void SerialPortBase::Fail(const char* step, const char* text, unsigned long err, const char* ending)
{
    Record(step, err);
    if (!diagnostics_)
        return;
    // A null ending prints text alone, with no number.
    if (ending)
        std::fprintf(stderr, "%s%lu%s", text, err, ending);
    else
        std::fputs(text, stderr);
}

} // namespace pager
