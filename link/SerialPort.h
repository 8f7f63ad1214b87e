#pragma once

#if defined(_WIN32)
// Windows has a port class of its own with the same operations.
#include "link/win/SerialPort.h"
#else
// One serial port of this system (a termios device), opened by COM index,
// used for one exchange and closed again. Every failure is a result plus one
// line on stderr; nothing throws.
//
// The port is used only when nobody else uses it: Open refuses a device
// that another process has open (seen in /proc, lock or no lock), one that
// holds our lock, and one that someone marked exclusive (TIOCEXCL), also for
// root, whom the kernel would let in. Open keeps the line settings it found
// and Close puts them back; Close lifts the exclusive mark only when this
// port set it.

#include "link/SerialPortBase.h"
#include "link/PortTable.h"
#include "link/Protocol.h"

#include <cstdint>
#include <string>

#include <termios.h>

namespace pager {

class SerialPort final : public SerialPortBase {
public:
    using SerialPortBase::SerialPortBase;
    ~SerialPort() override;
    using CommPort::Write;
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override;
    int Read(std::uint8_t* buf, int count) override;
    // Also releases a port whose Open failed half-way.
    bool Close() override;

    bool IsOpen() const override { return fd_ >= 0; }

    // What grants the user access to a device that refused them: the group
    // whose members may read and write it, when there is one.
    static std::string AccessRemedy(const std::string& device);

    // Where Open looks for other holders of the device (its proc root);
    // tests point it elsewhere.
    void SetScanRoots(const PortScanRoots& roots) { roots_ = roots; }

private:
    bool ApplyLine(const char* step) override;
    void Record(const char* step, unsigned long err) override;
    bool OpenDevice() override;
    bool WaitUntil(int count, Clock::time_point deadline) override;
    SystemTerms Terms() const override;
    bool Refuse(int fd, const char* step, const std::string& holder);

    int fd_ = -1;
    PortScanRoots roots_;
    // The line as Open found it, put back by Close.
    termios saved_{};
    bool haveSaved_ = false;
    bool setExclusive_ = false;
};

} // namespace pager

#endif
