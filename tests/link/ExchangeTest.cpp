// The read, write and page exchanges against a scripted line in virtual
// time: every ending a pager or a line can cause, with the pager's own time
// limits, without waiting them out.

#include "link/Exchanges.h"
#include "support/FakePort.h"
#include "support/Patterns.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <random>

using namespace testsupport;
using pager::LinkOutcome;
using pager::PageOutcome;

namespace {

// Length of the image in each read and write case.
constexpr int ImageSize = 502;
// A write request is the 5-byte header followed by the image: 5 + 502 = 507 bytes.
constexpr int WriteRequestSize = 5 + ImageSize;
// One character at 9600 baud, 8N1, in whole microseconds.
constexpr int LineByteMicros = 1041;


// The fixed seed 7 gives the same bytes on every run; each 32-bit draw is cut to its low byte.
Bytes Noise(int size)
{
    std::mt19937 random(7);
    Bytes v(static_cast<std::size_t>(size));
    for (auto& b : v)
        b = static_cast<std::uint8_t>(random());
    return v;
}

// Appends b to a copy of a; used to put 16 extra bytes after a whole answer.
Bytes Joined(const Bytes& a, const Bytes& b)
{
    Bytes v = a;
    v.insert(v.end(), b.begin(), b.end());
    return v;
}


// How an exchange ends for the user.
enum class Shown { Answered, NoAnswer, LineFailed, OpenFailed };

// The exchanges describe the fake port this way, so the expected status texts are built from it.
const char* const Where = "COM1 (/dev/fake)";

// Returns the start of the expected final status: the fixed texts for answered and no answer, and
// for failures only the prefix up to where the reason begins. The test compares with rfind(..., 0)
// == 0.
std::string StatusFor(Shown shown)
{
    switch (shown) {
    case Shown::Answered: return pager::AnsweredText;
    case Shown::NoAnswer: return pager::NoAnswerText;
    case Shown::LineFailed: return std::string(Where) + ": the line failed while waiting for the pager (";
    case Shown::OpenFailed: return std::string(Where) + ": ";
    }
    return {};
}

struct ImageCase {
    const char* name;
    bool write;  // the write exchange, else the read
    // What the fake line does: the bytes it accepts, the answer and its pacing, a hangup, and
    // which write fails or stalls.
    LineScript script;
    LinkOutcome outcome;
    Shown shown;
    int steps;          // progress steps (one per poll attempt)
    std::int64_t ms;    // virtual time the exchange took
    int requestParts;   // writes that reached the line
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes InPager = EveryByteValue(1);

// The silent cases show the defaults: a read polls 200 times 100 ms apart, 20 s in all, and a
// write polls 100 times, 10 s. A write the line never takes fails at the 5 s deadline. At line
// pace the read ends at 502 × 1041 µs = 522582 µs, 522 whole ms, and the hangup after 251 bytes
// ends at 261 ms. A 501-byte answer or a 3-byte acknowledgement is waited out like silence. A
// failed write leaves the poll to decide.
const ImageCase ImageCases[] = {
    // A whole answer at the line's pace: the poll wakes as soon as it is in.
    {"ReadAnsweredAtLinePace", false,
     {.requestBytes = 5, .answer = InPager, .byteMicros = LineByteMicros},
     LinkOutcome::Answered, Shown::Answered, 7, ImageSize * LineByteMicros / 1000, 1},
    {"ReadLongAnswerGivesItsFirstBytes", false,
     {.requestBytes = 5, .answer = Joined(InPager, Bytes(16, 0xE0))},
     LinkOutcome::Answered, Shown::Answered, 1, 0, 1},
    // The protocol has no checksum: any whole answer counts.
    {"ReadGarbageCountsAsAnAnswer", false, {.requestBytes = 5, .answer = Noise(ImageSize)},
     LinkOutcome::Answered, Shown::Answered, 1, 0, 1},
    {"ReadSilentPagerTakesTwentySeconds", false, {.requestBytes = 5},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 200, 20000, 1},
    {"ReadShortAnswerIsNoAnswer", false, {.requestBytes = 5, .answer = EveryByteValue(1, ImageSize - 1)},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 200, 20000, 1},
    // Half the answer, then the cable is pulled: not polled to the end.
    {"ReadHangUpMidAnswer", false,
     {.requestBytes = 5, .answer = EveryByteValue(1, ImageSize / 2), .byteMicros = LineByteMicros,
      .hangUpAfterAnswer = true},
     LinkOutcome::ReadError, Shown::LineFailed, 4, ImageSize / 2 * LineByteMicros / 1000, 1},
    // A request that fails to go out does not end the exchange; the poll
    // tells what became of the line.
    {"ReadFailedRequestOnALiveLine", false, {.requestBytes = 5, .failingWrite = 1},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 200, 20000, 0},
    {"ReadFailedRequestOnADeadLine", false, {.hangUpAfterAnswer = true, .failingWrite = 1},
     LinkOutcome::ReadError, Shown::LineFailed, 1, 0, 0},
    // A line that takes nothing has failed once the write's deadline passes.
    {"ReadStalledRequest", false, {.requestBytes = 5, .answer = InPager, .stallingWrite = 1},
     LinkOutcome::ReadError, Shown::LineFailed, 0, 5000, 0},
    {"ReadPortWillNotOpen", false,
     {.openError = {pager::PortFault::NoDevice, ENOENT, std::strerror(ENOENT), {}, {}}},
     LinkOutcome::OpenFailed, Shown::OpenFailed, 0, 0, 0},

    {"WriteAcknowledged", true, {.requestBytes = WriteRequestSize, .answer = {0, 0, 0, 0}},
     LinkOutcome::Answered, Shown::Answered, 1, 0, 2},
    {"WriteLongAcknowledgement", true,
     {.requestBytes = WriteRequestSize, .answer = {'O', 'K', '\r', '\n', 'x', 'y'}},
     LinkOutcome::Answered, Shown::Answered, 1, 0, 2},
    // At most 100 of the bar's 1016 steps.
    {"WriteSilentPagerTakesTenSeconds", true, {.requestBytes = WriteRequestSize},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 100, 10000, 2},
    {"WriteShortAcknowledgementIsNoAnswer", true,
     {.requestBytes = WriteRequestSize, .answer = {'O', 'K', '\r'}},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 100, 10000, 2},
    {"WriteHangUpInsteadOfAnswer", true,
     {.requestBytes = WriteRequestSize, .answerDelayMs = 250, .hangUpAfterAnswer = true},
     LinkOutcome::ReadError, Shown::LineFailed, 4, 250, 2},
    {"WriteFailedImageOnALiveLine", true, {.requestBytes = WriteRequestSize, .failingWrite = 2},
     LinkOutcome::NoAnswer, Shown::NoAnswer, 100, 10000, 1},
    // The header went, the image never does: nothing more is tried.
    {"WriteStalledImage", true,
     {.requestBytes = WriteRequestSize, .answer = {0, 0, 0, 0}, .stallingWrite = 2},
     LinkOutcome::ReadError, Shown::LineFailed, 0, 5000, 1},
    {"WritePortHeldElsewhere", true,
     {.openError = {pager::PortFault::Held, EBUSY, std::strerror(EBUSY), {}, {}}},
     LinkOutcome::OpenFailed, Shown::OpenFailed, 0, 0, 0},
};

// Each case runs on a fresh FakePort whose clock is virtual, so ElapsedMs reports the limits
// without the test waiting them out.
class ImageExchangeTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageExchangeTest, EndsAsTheLineDecidesInItsTime)
{
    const ImageCase& c = GetParam();
    FakePort port(c.script);
    RecordingObserver observer;
    // The image handed to the exchange is a known pattern, so any change the exchange makes shows.
    const Bytes before = EveryByteValue(4);
    Bytes image = before;
    const LinkOutcome outcome = c.write
        ? pager::WritePagerImage(port, image.data(), ImageSize, observer)
        : pager::ReadPagerImage(port, image.data(), ImageSize, observer);

    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(observer.steps, c.steps);
    EXPECT_EQ(port.ElapsedMs(), c.ms);
    ASSERT_FALSE(observer.events.empty());
    // The progress range is announced first: 200 for a read, matching its attempts, and 1016 for a
    // write, of which a silent write uses 100.
    EXPECT_EQ(observer.events.front(), c.write ? "start 1016" : "start 200");
    // Exactly two statuses: the read or write text, then the ending, which is checked below by
    // prefix.
    ASSERT_EQ(observer.statuses.size(), 2u);
    EXPECT_EQ(observer.statuses[0], c.write ? pager::WriteStatusText : pager::ReadStatusText);
    const std::string& status = observer.statuses[1];
    EXPECT_EQ(status.rfind(StatusFor(c.shown), 0), 0u) << status;
    EXPECT_EQ(observer.Ending(), c.shown == Shown::Answered ? RecordingObserver::AnsweredEnding()
                                                            : RecordingObserver::FailedEnding());
    EXPECT_FALSE(port.IsOpen());

    // The request as it went out, header and image in writes of their own.
    const pager::Header header = c.write ? pager::WriteHeader(ImageSize) : pager::ReadHeader(ImageSize);
    // Expected writes: the header alone for a read, header then image for a write, cut to
    // requestParts, so a failed or stalled write and anything after it are absent.
    std::vector<Bytes> request{Bytes(header.begin(), header.end())};
    if (c.write)
        request.push_back(before);
    request.resize(static_cast<std::size_t>(c.requestParts));
    EXPECT_EQ(port.Writes(), request);

    // A read changes the image only with a whole answer; a write never.
    if (!c.write && outcome == LinkOutcome::Answered)
        EXPECT_EQ(image, Bytes(c.script.answer.begin(), c.script.answer.begin() + ImageSize));
    else
        EXPECT_EQ(image, before);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ImageExchangeTest, ::testing::ValuesIn(ImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageExchange, OpensOnTheAimedPortWithThePagersLine)
{
    FakePort port({.requestBytes = 5, .answer = InPager});
    // Index 4 is set before the exchange, and the exchange must open there rather than change the
    // aim.
    ASSERT_TRUE(port.SetPort(4));
    RecordingObserver observer;
    Bytes image(ImageSize);
    EXPECT_EQ(pager::ReadPagerImage(port, image.data(), ImageSize, observer), LinkOutcome::Answered);
    EXPECT_EQ(port.Port(), 4) << "the exchange keeps the caller's aim";
    EXPECT_EQ(port.Line(), (std::vector<std::uint32_t>{9600, 0, 8, 0}));
    // One open and one close per exchange.
    EXPECT_EQ(port.Opens(), 1);
    EXPECT_EQ(port.Closes(), 1);
}

TEST(ImageExchange, PortThatAnotherExchangeHoldsIsLeftAlone)
{
    FakePort port({.requestBytes = 5, .answer = InPager});
    // Opening first makes the port look held. The exchange reports it as held by another program,
    // writes nothing and leaves the caller's open port open.
    ASSERT_TRUE(port.Open());
    RecordingObserver observer;
    Bytes image(ImageSize, 0x11);
    EXPECT_EQ(pager::ReadPagerImage(port, image.data(), ImageSize, observer), LinkOutcome::OpenFailed);
    EXPECT_EQ(observer.statuses.back(), std::string(Where) + ": another program holds this port");
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Opens(), 1);
    EXPECT_TRUE(port.Writes().empty());
    EXPECT_EQ(image, Bytes(ImageSize, 0x11));
}

TEST(ImageExchange, ObserverThatAsksToStopEndsTheExchangeAtOnce)
{
    for (bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        FakePort port({.requestBytes = write ? WriteRequestSize : 5});
        RecordingObserver observer;
        // Steps come at 0, 100 and 200 ms, one per 100 ms attempt, so a stop on the third leaves
        // the clock at 200.
        observer.stopAtStep = 3;
        const Bytes before(ImageSize, 0x22);
        Bytes image = before;
        const LinkOutcome outcome = write
            ? pager::WritePagerImage(port, image.data(), ImageSize, observer)
            : pager::ReadPagerImage(port, image.data(), ImageSize, observer);
        EXPECT_EQ(outcome, LinkOutcome::Cancelled);
        EXPECT_EQ(observer.steps, 3);
        EXPECT_EQ(port.ElapsedMs(), 200) << "stopped after the third attempt's step";
        // Only the start status is shown; a cancelled exchange adds no ending of its own.
        EXPECT_EQ(observer.statuses.size(), 1u) << "the caller says what it wants";
        EXPECT_TRUE(observer.Ending().empty()) << "no tone";
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(image, before);
    }
}

TEST(ImageExchange, TimingGivenByTheCallerReplacesThePagersLimits)
{
    // Three read attempts 10 ms apart end a silent read at 30 ms and make its range 3. Two write
    // attempts end at 20 ms, but the write range stays 1016. The 40 ms write deadline ends a
    // stalled read.
    const pager::ExchangeTiming quick{.readAttempts = 3, .writeAttempts = 2, .pageAttempts = 1,
                                      .intervalMs = 10, .writeDeadlineMs = 40};
    struct Case {
        const char* name;
        bool write;
        LineScript script;
        int steps;
        std::int64_t ms;
    };
    for (const Case& c : {Case{"silent read", false, {.requestBytes = 5}, 3, 30},
                          Case{"silent write", true, {.requestBytes = WriteRequestSize}, 2, 20},
                          Case{"stalled read", false, {.stallingWrite = 1}, 0, 40}}) {
        SCOPED_TRACE(c.name);
        FakePort port(c.script);
        RecordingObserver observer;
        Bytes image(ImageSize);
        if (c.write)
            pager::WritePagerImage(port, image.data(), ImageSize, observer, quick);
        else
            pager::ReadPagerImage(port, image.data(), ImageSize, observer, quick);
        EXPECT_EQ(observer.steps, c.steps);
        EXPECT_EQ(port.ElapsedMs(), c.ms);
        EXPECT_EQ(observer.events.front(), c.write ? "start 1016" : "start 3");
    }
}

struct PageCase {
    const char* name;
    LineScript script;
    PageOutcome outcome;
    // Virtual time the send took.
    std::int64_t ms;
    // Writes that reached the line: the "R1" prefix, then the record.
    int requestParts;
};

// Lets gtest print a case by its name.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

// 153.275 MHz, option '#', ID 0098765, alphanumeric, the longest text: the
// record fills its 100 bytes exactly.
Bytes LongestRecord()
{
    // 12 leading bytes, 87 text bytes with 0x11 at text position 40, and the closing 0x0D: 12 + 87
    // + 1 = 100.
    Bytes record{0x05, 0xE5, 0x2B, '#', '0', '0', '9', '8', '7', '6', '5', 'A'};
    for (int i = 0; i < 87; ++i)
        record.push_back(static_cast<std::uint8_t>(i == 40 ? 0x11 : 'a' + i % 26));
    record.push_back(0x0D);
    return record;
}

// The "R1" prefix the send writes before the 100-byte record.
const int PageRequestSize = 2 + 100;

// A page waits at most 5 s for its acknowledgement. Four zero bytes end it at 0 ms, while two
// bytes count as none. A hangup at 120 ms is a line error. A failed record write still waits the
// full 5 s, and a stalled one fails at the same 5 s.
const PageCase PageCases[] = {
    {"Acknowledged", {.requestBytes = PageRequestSize, .answer = {0, 0, 0, 0}},
     PageOutcome::Acknowledged, 0, 2},
    {"SilentPagerTakesFiveSeconds", {.requestBytes = PageRequestSize}, PageOutcome::NoAnswer, 5000, 2},
    {"ShortAcknowledgementIsNoAnswer", {.requestBytes = PageRequestSize, .answer = {'O', 'K'}},
     PageOutcome::NoAnswer, 5000, 2},
    {"HangUpInsteadOfAnswer", {.requestBytes = PageRequestSize, .answerDelayMs = 120, .hangUpAfterAnswer = true},
     PageOutcome::LineError, 120, 2},
    {"FailedRecordOnALiveLine", {.requestBytes = PageRequestSize, .failingWrite = 2},
     PageOutcome::NoAnswer, 5000, 1},
    // The whole mode still ends within the page's five seconds.
    {"StalledRecord", {.requestBytes = PageRequestSize, .answer = {0, 0, 0, 0}, .stallingWrite = 2},
     PageOutcome::LineError, 5000, 1},
    {"PortWillNotOpen",
     {.openError = {pager::PortFault::AccessDenied, EACCES, std::strerror(EACCES), {}, {}}},
     PageOutcome::OpenFailed, 0, 0},
};

class PageExchangeTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageExchangeTest, EndsAsTheLineDecidesInItsTime)
{
    const PageCase& c = GetParam();
    FakePort port(c.script);
    const Bytes record = LongestRecord();
    // A text length of 87 makes the record exactly 100 bytes.
    ASSERT_EQ(record.size(), 100u);
    EXPECT_EQ(pager::SendPageRecord(port, record.data(), 87), c.outcome);
    EXPECT_EQ(port.ElapsedMs(), c.ms);
    EXPECT_FALSE(port.IsOpen());
    // The writes as sent, prefix then record, cut to requestParts.
    std::vector<Bytes> request{{'R', '1'}, record};
    request.resize(static_cast<std::size_t>(c.requestParts));
    EXPECT_EQ(port.Writes(), request);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, PageExchangeTest, ::testing::ValuesIn(PageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageExchange, TextThatDoesNotFitSendsNothing)
{
    FakePort port;
    // Text length 88 would need a 12 + 88 + 1 = 101-byte record, so the port is never opened,
    // nothing is written and the result is NoAnswer.
    const Bytes record(2 * 100, 'x');
    EXPECT_EQ(pager::SendPageRecord(port, record.data(), 88), PageOutcome::NoAnswer);
    EXPECT_EQ(port.Opens(), 0);
    EXPECT_TRUE(port.Writes().empty());
}

TEST(ExchangeTexts, NameThePortAndWhatWentWrong)
{
    using pager::PortFault;
    struct Case {
        pager::PortError error;
        std::string open;
    };
    const std::string where = "COM5 (/dev/ttyUSB0)";
    // The reason follows the fault. NoDevice and Held give fixed texts. AccessDenied gives
    // "permission denied", plus "; " and the hint when the fourth field is set. Other quotes the
    // system text in parentheses. Outside Other the system text is left out, as the case with code
    // 5 shows.
    for (const Case& c : {
             Case{{PortFault::NoDevice, ENOENT, "No such file or directory", {}, {}}, where + ": no such device"},
             Case{{PortFault::AccessDenied, EACCES, "Permission denied",
                   "membership of the group dialout grants access", {}},
                  where + ": permission denied; membership of the group dialout grants access"},
             Case{{PortFault::AccessDenied, 5, "Access is denied.", {}, {}}, where + ": permission denied"},
             Case{{PortFault::Held, EWOULDBLOCK, "Resource temporarily unavailable", {}, {}},
                  where + ": another program holds this port"},
             Case{{PortFault::Other, EINVAL, "Invalid argument", {}, {}}, where + ": cannot open (Invalid argument)"},
         }) {
        EXPECT_EQ(pager::OpenFailureText(where, c.error), c.open);
    }
    // A line failure quotes the system text after the fixed phrase.
    EXPECT_EQ(pager::LineErrorText(where, {PortFault::LineFailed, EIO, "Input/output error", {}, {}}),
              where + ": the line failed while waiting for the pager (Input/output error)");
}

TEST(Headers, CarryCommandAndLengthHighByteFirst)
{
    // 502 is 0x01F6, so the length bytes are 0x01 then 0xF6. Read and write headers differ only in
    // their first two bytes.
    EXPECT_EQ(pager::ReadHeader(502), (pager::Header{0x30, 0x02, 0x20, 0x01, 0xF6}));
    EXPECT_EQ(pager::WriteHeader(502), (pager::Header{0x31, 0x03, 0x20, 0x01, 0xF6}));
    // 0x1234 splits into 0x12 and 0x34, high byte first.
    EXPECT_EQ(pager::ReadHeader(0x1234), (pager::Header{0x30, 0x02, 0x20, 0x12, 0x34}));
}

} // namespace
