#pragma once
// The three exchanges with the pager: read the image, write the image, send
// one page record. Each takes a port that the caller has aimed (SetPort),
// opens it, talks, and closes it on every path.
//
// Time passes only in the port's own waits (WaitForInput, Write), so a port
// that keeps a clock of its own runs an exchange in its own time.

#include "link/CommPort.h"
#include "link/PageRecord.h"
#include "link/Protocol.h"

#include <cstdint>
#include <string>

namespace pager {

// What the window (or a test) shows and sounds while an exchange runs.
class LinkObserver {
public:
    virtual ~LinkObserver() = default;
    virtual void ProgressStart(int max) = 0;
    virtual void ProgressStep() = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void Tone(int hz, int ms) = 0;
    virtual void Pause(int ms) = 0;
    // Asked after every progress step. True ends the exchange there with
    // LinkOutcome::Cancelled: the port is closed, the image kept, and nothing
    // is shown or sounded; the caller says what it wants to.
    virtual bool StopRequested() { return false; }
    // Called about every kWaitSliceMs while a request waits for a line that
    // takes nothing (StopRequested is asked right after): a window handles
    // its messages here.
    virtual void Waiting() {}
};

enum class LinkOutcome {
    Answered,    // whole answer in; for a read the buffer holds it
    NoAnswer,    // poll limit reached, or only part of the answer came
    OpenFailed,  // nothing sent; the status names port, device and reason
    ReadError,   // the line failed (or stalled) during the exchange; buffer untouched
    Cancelled,   // the observer asked to stop; buffer untouched
};

enum class PageOutcome {
    Acknowledged,
    NoAnswer,    // no whole acknowledgement within the limit
    OpenFailed,
    LineError,   // the line failed or stalled during the exchange
};

// How long the exchanges wait for the pager: up to `attempts` polls for the
// answer, one interval apart, waking as soon as the whole answer is in. The
// defaults are the pager's own limits: about 20 s for a read, 10 s for a
// write and 5 s for a page. A request that the line has not taken within
// writeDeadlineMs ends the exchange as a failed line.
struct ExchangeTiming {
    int readAttempts = 200;
    int writeAttempts = 100;
    int pageAttempts = 50;
    int intervalMs = 100;
    int writeDeadlineMs = kWriteDeadlineMs;
    // The pause between a failure's short and long tone.
    int failurePauseMs = 100;
};

inline constexpr const char* ReadStatusText = "Read Data For Pager,Wait.........";
inline constexpr const char* WriteStatusText = "Write Data To Pager,Wait.........";
inline constexpr const char* NoAnswerText = "Pager Power ON Fail !";
inline constexpr const char* AnsweredText = "     ";

inline constexpr int ToneHz = 2000;

// Fills buf with length bytes only when the pager sent all of them.
LinkOutcome ReadPagerImage(CommPort& port, std::uint8_t* buf, int length, LinkObserver& observer,
                           const ExchangeTiming& timing = {});
LinkOutcome WritePagerImage(CommPort& port, const std::uint8_t* buf, int length,
                            LinkObserver& observer, const ExchangeTiming& timing = {});
// record holds n + 13 bytes (n = text length, 0..87). Shows and sounds
// nothing; after a failure the port's LastError() tells why.
PageOutcome SendPageRecord(CommPort& port, const std::uint8_t* record, int n,
                           const ExchangeTiming& timing = {});

// The user's text for a port that would not open, from where the port is
// (CommPort::Where) and why it failed. Also suits a one-line stderr report.
std::string OpenFailureText(const std::string& where, const PortError& error);
// The user's text for a line that failed during an exchange.
std::string LineErrorText(const std::string& where, const PortError& error);

} // namespace pager
