#pragma once
// The port the pager exchanges talk through. SerialPort implements it for
// the serial devices of this system; a port for another system implements
// the same operations. Nothing here waits without a deadline: Read never
// waits, WaitForInput and Write wait at most the time they are given.

#include <cstdint>
#include <functional>
#include <string>

namespace pager {

// Why the last operation of a port failed, in terms every system shares.
enum class PortFault {
    None,
    NoDevice,      // no device behind the number, or it is gone
    AccessDenied,  // the user may not open it
    Held,          // another program (or another exchange) holds it
    TimedOut,      // the line did not take the bytes within the deadline
    LineFailed,    // the line went away or failed while in use
    Other,         // anything else; the reason says what
};

struct PortError {
    PortFault fault = PortFault::None;
    int code = 0;         // the system's own number for it
    std::string reason;   // the system's words for it
    std::string remedy;   // for AccessDenied: what would grant access, when known
    std::string holder;   // for Held: "minicom, pid 4242", when the holder is known
    // For Held: nobody holds the port or its lock, only an exclusive mark is
    // left (by a program that ended without clearing it).
    bool strayMark = false;
};

// How long one Write may take unless told otherwise: the request of the
// largest exchange takes about half a second on the line.
inline constexpr int kWriteDeadlineMs = 5000;
// How often a waiting Write asks its wait check.
inline constexpr int kWaitSliceMs = 50;

class CommPort {
public:
    virtual ~CommPort() = default;

    // Aims the port at COM(index + 1); the device behind the number is
    // looked up once, when the port opens or is first asked for it. Only
    // while closed: an open port keeps its aim and false comes back.
    virtual bool SetPort(int index) = 0;
    // The same with the device already known, for a caller that looked up
    // every port at once ("" = no device behind the number). Index -1 aims
    // at a device that has no COM number.
    virtual bool SetPortDevice(int index, const std::string& device) = 0;

    // Opens and configures the port. A failed Open may leave the device held
    // half-way; the caller closes in any case.
    virtual bool Open() = 0;
    // Safe on a closed port; ends closed.
    virtual bool Close() = 0;
    // Stores the values even when the line refuses them.
    virtual bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                             std::uint8_t stopBits) = 0;

    // Bytes written, or 0 on failure; a count of 0 returns 1 and sends
    // nothing. A line that has not taken every byte after deadlineMs has
    // failed (PortFault::TimedOut).
    virtual int Write(const std::uint8_t* buf, int count, int deadlineMs) = 0;
    int Write(const std::uint8_t* buf, int count) { return Write(buf, count, kWriteDeadlineMs); }

    // The whole count, -1 while fewer bytes wait, or 0 on failure. Takes
    // only a whole block that waits already; never waits for the line.
    virtual int Read(std::uint8_t* buf, int count) = 0;

    // Sleeps until at least count bytes wait or timeoutMs has passed; true
    // when they wait. A poller wakes as soon as a whole answer is in.
    virtual bool WaitForInput(int count, int timeoutMs) = 0;

    virtual bool IsOpen() const = 0;
    // The index the port is aimed at (0 = COM1).
    virtual int Port() const = 0;
    // The device behind the port, for messages; "" when none.
    virtual std::string DeviceName() const = 0;
    virtual PortError LastError() const = 0;

    // "COM3 (/dev/ttyUSB0)", or "COM3" when no device stands behind it.
    std::string Where() const;

    // Asked at least every kWaitSliceMs while Write waits for a line that
    // takes nothing; false ends the wait at once (the write fails with
    // PortFault::TimedOut). Lets a window stay live and a user stop a
    // transfer on a stalled line before the write's deadline. Empty: wait.
    void SetWaitCheck(std::function<bool()> keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

protected:
    bool KeepWaiting() const { return !m_keepWaiting || m_keepWaiting(); }

    CommPort() = default;
    CommPort(const CommPort&) = default;
    CommPort& operator=(const CommPort&) = default;

private:
    std::function<bool()> m_keepWaiting;
};

} // namespace pager
