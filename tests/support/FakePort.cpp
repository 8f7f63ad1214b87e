/*
 * Implements CommPort in virtual microseconds against a LineScript. Open resets the counters of an
 * exchange. Write numbers the writes, applies the scripted failing or stalling write, records the
 * bytes sent, and releases the answer once requestBytes have been written. ArrivalUs places each
 * answer byte in time from the release, and Waiting counts the bytes that have arrived but not
 * been read. Read takes only whole requests, and WaitForInput moves m_nowUs forward to the arrival
 * of the last wanted byte, to the hang-up, or to the end of the timeout.
 */
#include "support/FakePort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace testsupport {

FakePort::FakePort(LineScript script, std::string device)
    : m_script(std::move(script)), m_device(std::move(device))
{
}

void FakePort::Fail(pager::PortFault fault, int code, const std::string& reason)
{
    // Only fault, code and reason are filled; the two remaining fields are left empty.
    m_error = {fault, code, reason, {}, {}};
}

bool FakePort::SetPort(int index)
{
    if (m_open)
        return false;
    m_index = index;
    return true;
}

bool FakePort::SetPortDevice(int index, const std::string& device)
{
    if (m_open)
        return false;
    m_index = index;
    m_device = device;
    return true;
}

bool FakePort::Open()
{
    // A second Open reports Held with EBUSY, as a device already in use would.
    if (m_open) {
        Fail(pager::PortFault::Held, EBUSY, std::strerror(EBUSY));
        return false;
    }
    // The scripted error leaves the port closed, with m_opens and the exchange counters unchanged.
    if (m_script.openError.fault != pager::PortFault::None) {
        m_error = m_script.openError;
        return false;
    }
    m_open = true;
    ++m_opens;
    m_writeNumber = 0;
    m_written = 0;
    m_consumed = 0;
    // A script that waits for no request starts with the opening.
    m_released = m_script.requestBytes == 0;
    m_releasedUs = m_nowUs;
    return true;
}

bool FakePort::Close()
{
    if (m_open)
        ++m_closes;
    m_open = false;
    return true;
}

bool FakePort::Reconfigure(std::uint32_t baudRate, std::uint8_t parity, std::uint8_t byteSize,
                           std::uint8_t stopBits)
{
    m_line = {baudRate, parity, byteSize, stopBits};
    return m_open;
}

int FakePort::Write(const std::uint8_t* buf, int count, int deadlineMs)
{
    if (count <= 0)
        return 1;
    if (!m_open) {
        Fail(pager::PortFault::LineFailed, EBADF, std::strerror(EBADF));
        return 0;
    }
    // Failing and stalling writes count too, so with failingWrite 2 the second call fails.
    ++m_writeNumber;
    if (m_writeNumber == m_script.failingWrite) {
        Fail(pager::PortFault::LineFailed, EIO, std::strerror(EIO));
        return 0;
    }
    if (m_writeNumber == m_script.stallingWrite) {
        // The stall uses up the whole deadline: deadlineMs 500 adds 500000 µs.
        m_nowUs += std::int64_t{deadlineMs} * 1000;
        Fail(pager::PortFault::TimedOut, ETIMEDOUT, "output stalled");
        return 0;
    }
    m_writes.emplace_back(buf, buf + count);
    m_written += count;
    // The total is cumulative: with requestBytes 5, writes of 3 and then 2 bytes release the
    // answer at the second write's virtual time.
    if (!m_released && m_written >= m_script.requestBytes) {
        m_released = true;
        m_releasedUs = m_nowUs;
    }
    return count;
}

// Example: released at 1000 µs, answerDelayMs 2, byteMicros 100 puts byte 0 at 3100 and byte 2 at
// 3300; with byteMicros 0 every byte arrives at 3000.
std::int64_t FakePort::ArrivalUs(std::size_t byte) const
{
    return m_releasedUs + std::int64_t{m_script.answerDelayMs} * 1000
           + static_cast<std::int64_t>(byte + 1) * m_script.byteMicros;
}

std::int64_t FakePort::HangUpUs() const
{
    // With no answer this is release plus answerDelayMs, when the first byte would have started.
    return m_script.answer.empty() ? ArrivalUs(0) - m_script.byteMicros
                                   : ArrivalUs(m_script.answer.size() - 1);
}

std::size_t FakePort::Waiting() const
{
    if (!m_released)
        return 0;
    std::size_t in = 0;
    while (in < m_script.answer.size() && ArrivalUs(in) <= m_nowUs)
        ++in;
    return in - m_consumed;
}

int FakePort::Read(std::uint8_t* buf, int count)
{
    if (!m_open) {
        Fail(pager::PortFault::LineFailed, EBADF, std::strerror(EBADF));
        return 0;
    }
    // All or nothing: with fewer than count bytes waiting nothing is taken; -1 means nothing yet,
    // and 0 means failure with LastError set.
    if (count > 0 && Waiting() >= static_cast<std::size_t>(count)) {
        std::copy_n(m_script.answer.begin() + static_cast<long>(m_consumed), count, buf);
        m_consumed += static_cast<std::size_t>(count);
        return count;
    }
    if (HungUp()) {
        Fail(pager::PortFault::LineFailed, EIO, std::strerror(EIO));
        return 0;
    }
    return -1;
}

bool FakePort::WaitForInput(int count, int timeoutMs)
{
    if (!m_open)
        return false;
    if (Waiting() >= static_cast<std::size_t>(count))
        return true;
    if (HungUp())
        return false;  // a dead line wakes the poller at once
    const std::int64_t limit = m_nowUs + std::int64_t{timeoutMs} * 1000;
    // Index of the count-th unread byte: with 3 consumed and count 2 it is 4.
    const std::size_t last = m_consumed + static_cast<std::size_t>(count) - 1;
    if (m_released && count > 0 && last < m_script.answer.size() && ArrivalUs(last) <= limit) {
        // max keeps the clock from ever moving backwards.
        m_nowUs = std::max(m_nowUs, ArrivalUs(last));
        return true;
    }
    if (m_released && m_script.hangUpAfterAnswer && HangUpUs() <= limit) {
        m_nowUs = std::max(m_nowUs, HangUpUs());
        return false;
    }
    // Nothing arrives within the timeout, so all of it passes.
    m_nowUs = limit;
    return false;
}

} // namespace testsupport
