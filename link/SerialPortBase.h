#pragma once
// What a serial port is on every system before any system call: its line
// settings, the COM number it is aimed at and the device behind it (looked
// up once per aim), its last failure and whether it writes the one-line
// diagnostics. SerialPort of each system adds the opening, the line and
// the waits.

#include "link/CommPort.h"
#include "link/Protocol.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace pager {

class SerialPortBase : public CommPort {
public:
    bool SetPort(int port) override;
    bool SetPortDevice(int port, const std::string& device) override;

    SerialPortBase(const SerialPortBase&) = delete;
    SerialPortBase& operator=(const SerialPortBase&) = delete;

    // Refuses a port that is open already (a second open would leak the
    // first) and a COM number with no device behind it; otherwise the
    // system's OpenDevice.
    bool Open() final;
    // A closed port has nothing to wait for: false at once; otherwise the
    // system's WaitUntil with the deadline.
    bool WaitForInput(int count, int timeoutMs) final;
    // Keeps the line settings and, on an open port, sets them there.
    bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                     std::uint8_t stopBits) final;

    int Port() const override { return port_; }
    // The device Open uses (or used) for the current index, looked up once
    // per SetPort; empty when no device stands behind that COM number.
    std::string DeviceName() const override;
    PortError LastError() const override { return error_; }

    std::uint32_t BaudRate() const { return baudRate_; }
    std::uint8_t Parity() const { return parity_; }
    std::uint8_t ByteSize() const { return byteSize_; }
    std::uint8_t StopBits() const { return stopBits_; }
    std::uint32_t InQueue() const { return inQueue_; }
    std::uint32_t OutQueue() const { return outQueue_; }

    // The one-line diagnostics on stderr; on by default. A caller that
    // reports failures in its own words (the paging command line) turns
    // them off rather than silencing the whole stream.
    void SetDiagnostics(bool on) { diagnostics_ = on; }
    bool Diagnostics() const { return diagnostics_; }

    // The system's error number and the step of the last failure.
    int LastErrno() const { return error_.code; }
    const std::string& LastStep() const { return lastStep_; }

    // Abstract: the system's SerialPort takes these constructors over.
    // parity: 0 none, 1 odd, 2 even, 3 mark, 4 space.
    // stopBits: 0 one, 1 one and a half, 2 two.
    SerialPortBase(int port, std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                   std::uint8_t stopBits, std::uint32_t inQueue, std::uint32_t outQueue)
        : baudRate_(baudRate), inQueue_(inQueue), outQueue_(outQueue),
          parity_(parity), byteSize_(byteSize), stopBits_(stopBits), port_(port)
    {
    }
    // COM(port + 1) with the given line, by default the pager's.
    explicit SerialPortBase(int port = 0, const LineSettings& line = kPagerLine)
        : SerialPortBase(port, line.baudRate, line.parity, line.byteSize, line.stopBits,
                         line.inQueue, line.outQueue)
    {
    }

protected:
    using Clock = std::chrono::steady_clock;
    // Waits on the open port until count bytes are queued (true) or the
    // deadline has passed (false).
    virtual bool WaitUntil(int count, Clock::time_point deadline) = 0;
    // How long one character takes on the kept line; 1 ms when no rate is
    // set.
    std::chrono::nanoseconds CharTime() const;
    // Sets the kept line settings on the open port; false with the failure
    // recorded.
    virtual bool ApplyLine(const char* step) = 0;
    // Keeps why step failed: err is the system's own error number.
    virtual void Record(const char* step, unsigned long err) = 0;
    // Opens DeviceName() and sets the line on it; false with the failure
    // recorded, and nothing left open.
    virtual bool OpenDevice() = 0;
    // The system's own error numbers for the failures found here, and the
    // diagnostics that name its calls: each system speaks of its own.
    struct SystemTerms {
        unsigned long busy;          // the port is open already
        unsigned long notFound;      // no device behind the COM number
        unsigned long notOpen;       // the port is not open
        const char* openFailed;      // the open of the device, before the number
        const char* settingsFailed;  // reading the line settings, before the number
    };
    virtual SystemTerms Terms() const = 0;
    // Records the failure and, unless the diagnostics are off, writes the
    // one line on stderr: text, the number and ending, or text alone when
    // there is no ending.
    void Fail(const char* step, const char* text, unsigned long err, const char* ending);

    std::uint32_t baudRate_;
    std::uint32_t inQueue_;
    std::uint32_t outQueue_;
    std::uint8_t parity_;
    std::uint8_t byteSize_;
    std::uint8_t stopBits_;
    int port_;
    // The device behind port_, looked up at most once per SetPort.
    mutable std::string device_;
    mutable bool deviceKnown_ = false;
    PortError error_;
    std::string lastStep_;
    bool diagnostics_ = true;
};

} // namespace pager
