#pragma once
// The three exchanges with the pager: read the image, write the image, send
// one page record. Each opens the port, talks, and closes it on every path.

#include "link/PageRecord.h"
#include "link/SerialPort.h"

#include <array>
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
};

enum class LinkOutcome {
    Answered,    // whole answer in; for a read the buffer holds it
    NoAnswer,    // poll limit reached, or only part of the answer came
    OpenFailed,  // nothing sent; the status names port, device and reason
    ReadError,   // the line failed while waiting; buffer untouched
};

enum class PageOutcome {
    Acknowledged,
    NoAnswer,    // no 4-byte answer within the limit
    OpenFailed,
    LineError,   // the line failed while waiting for the answer
};

inline constexpr int ReadAttempts = 200;
inline constexpr int WriteAttempts = 100;
inline constexpr int PageAttempts = 50;
inline constexpr int AttemptMs = 100;
inline constexpr int AckSize = 4;

inline constexpr const char* ReadStatusText = "Read Ddata For Pager,Wait.........";
inline constexpr const char* WriteStatusText = "Write Data To Pager,Wait.........";
inline constexpr const char* NoAnswerText = "Pager Power ON Fail !";
inline constexpr const char* AnsweredText = "     ";

inline constexpr int ToneHz = 2000;

std::array<std::uint8_t, 5> ReadHeader(int length);
std::array<std::uint8_t, 5> WriteHeader(int length);

// Fills buf with length bytes only when the pager sent all of them.
LinkOutcome ReadPagerImage(SerialPort& port, int portIndex, std::uint8_t* buf, int length,
                           LinkObserver& observer);
LinkOutcome WritePagerImage(SerialPort& port, int portIndex, const std::uint8_t* buf, int length,
                            LinkObserver& observer);
// record holds n + 13 bytes (n = text length, 0..87). Shows and sounds nothing.
PageOutcome SendPageRecord(SerialPort& port, int portIndex, const std::uint8_t* record, int n);

// The user's text for a port that would not open: port, device and reason
// (err is the errno of the failing step). Also suits a one-line stderr report.
std::string OpenFailureText(int portIndex, const std::string& device, int err);
// The user's text for a line that failed during an exchange.
std::string LineErrorText(int portIndex, const std::string& device, int err);

} // namespace pager
