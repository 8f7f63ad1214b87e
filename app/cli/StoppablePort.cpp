/*
 * Wraps another port so a stop request cuts every operation short: open, write and read are
 * refused once the stop predicate turns true, and waits are polled in slices. m_refused records
 * whether the last call was refused, so LastError reports "stopped" rather than the inner port's
 * stale error.
 */
#include "app/cli/StoppablePort.h"

#include <algorithm>
#include <chrono>

namespace pager {

StoppablePort::StoppablePort(CommPort& inner, std::function<bool()> stopRequested)
    : m_inner(inner), m_stopRequested(std::move(stopRequested))
{
    // Lends the inner port a check that turns false once a stop is asked; the lambda captures
    // this, so the destructor must take it back.
    m_inner.SetWaitCheck([this] { return !Stopped(); });
}

StoppablePort::~StoppablePort()
{
    m_inner.SetWaitCheck({});
}

bool StoppablePort::Open()
{
    m_refused = Stopped();
    return !m_refused && m_inner.Open();
}

int StoppablePort::Write(const std::uint8_t* buf, int count, int deadlineMs)
{
    m_refused = Stopped();
    return m_refused ? 0 : m_inner.Write(buf, count, deadlineMs);
}

int StoppablePort::Read(std::uint8_t* buf, int count)
{
    m_refused = Stopped();
    return m_refused ? 0 : m_inner.Read(buf, count);
}

bool StoppablePort::WaitForInput(int count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (Stopped())
            return false;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Each call waits at most one slice, so a stop is seen within a slice; with a slice of 100
        // ms a 250 ms timeout waits 100, 100, then 50.
        if (m_inner.WaitForInput(count, static_cast<int>(std::clamp<long long>(left, 0, kWaitSliceMs))))
            return true;
        // The slice just waited covered everything left, so the timeout is spent.
        if (left <= kWaitSliceMs)
            return false;
    }
}

PortError StoppablePort::LastError() const
{
    if (m_refused)
        return {PortFault::Other, 0, "stopped", {}, {}};
    return m_inner.LastError();
}

} // namespace pager
