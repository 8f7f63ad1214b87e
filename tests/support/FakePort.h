#pragma once
// A port whose other end plays a script in virtual time. Nothing here
// sleeps: the clock moves only when the exchange waits on the port (in
// WaitForInput, or in a Write that the line never takes), so a pager that
// stays silent for 20 s costs no time, and the test can still read how long
// the exchange would have taken.

#include "link/CommPort.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// What the other end of the line does in one exchange. Every Open starts
// the script again.
struct LineScript {
    // Once this many bytes were written in the exchange (0: once the port
    // opens), the answer starts after answerDelayMs, one byte every
    // byteMicros (0: all at once).
    int requestBytes = 0;
    std::vector<std::uint8_t> answer = {};  // empty: nobody answers
    int answerDelayMs = 0;
    int byteMicros = 0;
    // The line drops right after the answer's last byte (or, without an
    // answer, when it would have started).
    bool hangUpAfterAnswer = false;
    // The write with this number (1 = the exchange's first) fails at once,
    // as on a line that is gone; 0: none.
    int failingWrite = 0;
    // The write with this number is never taken by the line: it returns
    // when its deadline has passed; 0: none.
    int stallingWrite = 0;
    // Open fails with this error unless its fault is None.
    pager::PortError openError = {};
};

class FakePort final : public pager::CommPort {
public:
    explicit FakePort(LineScript script = {}, std::string device = "/dev/fake");

    void SetScript(const LineScript& script) { m_script = script; }

    bool SetPort(int index) override;
    bool SetPortDevice(int index, const std::string& device) override;
    bool Open() override;
    bool Close() override;
    bool Reconfigure(std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                     std::uint8_t stopBits) override;
    using CommPort::Write;
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override;
    int Read(std::uint8_t* buf, int count) override;
    bool WaitForInput(int count, int timeoutMs) override;
    bool IsOpen() const override { return m_open; }
    int Port() const override { return m_index; }
    std::string DeviceName() const override { return m_device; }
    pager::PortError LastError() const override { return m_error; }

    // Each Write that sent bytes, in order, over every exchange.
    const std::vector<std::vector<std::uint8_t>>& Writes() const { return m_writes; }
    // The virtual time since the port was made.
    std::int64_t ElapsedMs() const { return m_nowUs / 1000; }
    int Opens() const { return m_opens; }
    int Closes() const { return m_closes; }
    // The line settings of the last Reconfigure, as baud, parity, data and
    // stop bits.
    std::vector<std::uint32_t> Line() const { return m_line; }

private:
    std::int64_t ArrivalUs(std::size_t byte) const;
    std::int64_t HangUpUs() const;
    bool HungUp() const { return m_script.hangUpAfterAnswer && m_released && m_nowUs >= HangUpUs(); }
    std::size_t Waiting() const;
    void Fail(pager::PortFault fault, int code, const std::string& reason);

    LineScript m_script;
    std::string m_device;
    int m_index = 0;
    bool m_open = false;
    pager::PortError m_error;
    std::vector<std::uint32_t> m_line;
    std::vector<std::vector<std::uint8_t>> m_writes;
    std::int64_t m_nowUs = 0;
    int m_opens = 0;
    int m_closes = 0;
    // The running exchange.
    int m_writeNumber = 0;
    int m_written = 0;
    bool m_released = false;
    std::int64_t m_releasedUs = 0;
    std::size_t m_consumed = 0;
};

} // namespace testsupport
