#include "link/Exchanges.h"

#include "link/PortList.h"

#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

namespace pager {

namespace {

// PollAnswer's result when the observer asked to stop.
constexpr int kStopped = -2;

void SignalFailure(LinkObserver& observer, const std::string& text, const ExchangeTiming& timing)
{
    observer.ShowStatus(text);
    observer.Tone(ToneHz, 100);
    observer.Pause(timing.failurePauseMs);
    observer.Tone(ToneHz, 800);
}

// Opens the port for an exchange. On failure the port object is closed again
// (a failed open may hold the device half-way), `why` says what went wrong,
// and false comes back.
bool OpenForExchange(CommPort& port, PortError& why)
{
    if (port.IsOpen()) {
        // Someone else's exchange holds it: leave it alone.
        why = {PortFault::Held, 0, {}, {}, {}};
        return false;
    }
    if (port.Open()
        && port.Reconfigure(kPagerLine.baudRate, kPagerLine.parity, kPagerLine.byteSize,
                            kPagerLine.stopBits))
        return true;
    why = port.LastError();
    port.Close();
    return false;
}

// Sends a request, one write per part. A part that fails to go out is no
// reason to stop (the answer's poll shows what became of the line), but a
// line that does not take it in time has failed: false then.
bool SendRequest(CommPort& port, std::initializer_list<std::span<const std::uint8_t>> parts,
                 int deadlineMs)
{
    for (const auto part : parts) {
        if (port.Write(part.data(), static_cast<int>(part.size()), deadlineMs) == 0
            && port.LastError().fault == PortFault::TimedOut)
            return false;
    }
    return true;
}

// While a request goes out, a stalled line hands control to the observer
// now and then, and a stop ends the write's wait at once.
class WaitWatch {
public:
    WaitWatch(CommPort& port, LinkObserver& observer) : m_port(port)
    {
        m_port.SetWaitCheck([&observer] {
            observer.Waiting();
            return !observer.StopRequested();
        });
    }
    ~WaitWatch() { m_port.SetWaitCheck({}); }
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

private:
    CommPort& m_port;
};

// SendRequest for the window's exchanges: a stop while the line stalls
// sets got to kStopped.
bool SendWatched(CommPort& port, LinkObserver& observer,
                 std::initializer_list<std::span<const std::uint8_t>> parts, int deadlineMs,
                 int& got)
{
    const WaitWatch watch(port, observer);
    if (SendRequest(port, parts, deadlineMs))
        return true;
    if (observer.StopRequested())
        got = kStopped;
    return false;
}

// Polls for a whole answer of `size` bytes: at most `attempts` tries, one
// interval apart, waking early once the whole answer waits. Returns the last
// Read result: size, -1 (no answer in time) or 0 (line error); kStopped when
// the observer asked to stop.
int PollAnswer(CommPort& port, std::uint8_t* into, int size, int attempts, int intervalMs,
               LinkObserver* observer)
{
    int got = -1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (observer) {
            observer->ProgressStep();
            if (observer->StopRequested())
                return kStopped;
        }
        got = port.Read(into, size);
        if (got != -1)
            break;
        port.WaitForInput(size, intervalMs);
    }
    return got;
}

LinkOutcome Finish(CommPort& port, int got, LinkObserver& observer, const ExchangeTiming& timing)
{
    const std::string where = port.Where();
    const PortError error = port.LastError();
    port.Close();
    if (got == kStopped)
        return LinkOutcome::Cancelled;
    if (got > 0) {
        observer.ShowStatus(AnsweredText);
        observer.Tone(ToneHz, 100);
        return LinkOutcome::Answered;
    }
    if (got == 0) {
        SignalFailure(observer, LineErrorText(where, error), timing);
        return LinkOutcome::ReadError;
    }
    SignalFailure(observer, NoAnswerText, timing);
    return LinkOutcome::NoAnswer;
}

LinkOutcome OpenFailed(const CommPort& port, const PortError& why, LinkObserver& observer,
                       const ExchangeTiming& timing)
{
    SignalFailure(observer, OpenFailureText(port.Where(), why), timing);
    return LinkOutcome::OpenFailed;
}

} // namespace

LinkOutcome ReadPagerImage(CommPort& port, std::uint8_t* buf, int length, LinkObserver& observer,
                           const ExchangeTiming& timing)
{
    observer.ProgressStart(timing.readAttempts);
    observer.ShowStatus(ReadStatusText);
    const Header header = ReadHeader(length);
    PortError why;
    if (!OpenForExchange(port, why))
        return OpenFailed(port, why, observer, timing);

    // The caller's image changes only when the whole answer is in.
    std::vector<std::uint8_t> answer(static_cast<std::size_t>(length > 0 ? length : 0));
    int got = 0;
    if (SendWatched(port, observer, {header}, timing.writeDeadlineMs, got))
        got = PollAnswer(port, answer.data(), length, timing.readAttempts, timing.intervalMs,
                         &observer);
    if (got == length && length > 0)
        std::memcpy(buf, answer.data(), answer.size());
    return Finish(port, got, observer, timing);
}

LinkOutcome WritePagerImage(CommPort& port, const std::uint8_t* buf, int length,
                            LinkObserver& observer, const ExchangeTiming& timing)
{
    observer.ProgressStart(2 * length + 12);
    observer.ShowStatus(WriteStatusText);
    const Header header = WriteHeader(length);
    PortError why;
    if (!OpenForExchange(port, why))
        return OpenFailed(port, why, observer, timing);

    const std::span<const std::uint8_t> image(buf, static_cast<std::size_t>(length > 0 ? length : 0));
    std::uint8_t ack[kAckSize];
    int got = 0;
    if (SendWatched(port, observer, {header, image}, timing.writeDeadlineMs, got))
        got = PollAnswer(port, ack, kAckSize, timing.writeAttempts, timing.intervalMs, &observer);
    return Finish(port, got, observer, timing);
}

PageOutcome SendPageRecord(CommPort& port, const std::uint8_t* record, int n,
                           const ExchangeTiming& timing)
{
    if (n < 0 || n > static_cast<int>(kPageTextMax))
        return PageOutcome::NoAnswer;  // does not fit the pager's record: send nothing
    PortError why;
    if (!OpenForExchange(port, why))
        return PageOutcome::OpenFailed;

    const std::span<const std::uint8_t> body(record, static_cast<std::size_t>(n) + kPageRecordFixed);
    std::uint8_t ack[kAckSize];
    int got = 0;
    if (SendRequest(port, {kPageHello, body}, timing.writeDeadlineMs))
        got = PollAnswer(port, ack, kAckSize, timing.pageAttempts, timing.intervalMs, nullptr);
    port.Close();
    if (got == kAckSize)
        return PageOutcome::Acknowledged;
    return got == 0 ? PageOutcome::LineError : PageOutcome::NoAnswer;
}

std::string OpenFailureText(const std::string& where, const PortError& error)
{
    switch (error.fault) {
    case PortFault::NoDevice:
        return where + ": no such device";
    case PortFault::AccessDenied:
        return where + ": permission denied" + (error.remedy.empty() ? "" : "; " + error.remedy);
    case PortFault::Held:
        if (error.strayMark)
            return where + ": " + StrayMarkText + (error.remedy.empty() ? "" : "; " + error.remedy);
        return where + ": another program holds this port"
               + (error.holder.empty() ? "" : " (" + error.holder + ")");
    default:
        return where + ": cannot open (" + error.reason + ")";
    }
}

std::string LineErrorText(const std::string& where, const PortError& error)
{
    return where + ": the line failed while waiting for the pager ("
           + (error.reason.empty() ? std::string("no reason given") : error.reason) + ")";
}

} // namespace pager
