// The Win32 port's write on a line that takes nothing: scripts/test-windows.sh
// maps COM1 to a pseudo-terminal whose output is suspended and never
// resumed, and runs this program; it is not one of the build's ctest tests.
// The write has to hand control back while it waits, so that Escape, Cancel
// and closing the window end it at once rather than at its deadline.

#include "link/Exchanges.h"
#include "link/SerialPort.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using namespace std::chrono_literals;
using pager::LinkOutcome;
using pager::PortFault;
using pager::SerialPort;
using Clock = std::chrono::steady_clock;

constexpr int kImageSize = 502;
const std::vector<std::uint8_t> kBlock(64, 0x55);

TEST(StalledWriteWin, AStopFromTheWaitCheckEndsTheWriteAtOnce)
{
    SerialPort port(0);
    ASSERT_TRUE(port.Open()) << port.LastError().reason;
    int asked = 0;
    port.SetWaitCheck([&asked] { return ++asked < 3; });
    const auto start = Clock::now();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Write(kBlock.data(), static_cast<int>(kBlock.size()), 60000), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "WaitForSingleObject Failed!\n");
    const auto took = Clock::now() - start;
    EXPECT_EQ(asked, 3) << "the write ends at the first no";
    EXPECT_LT(took, 5s) << "the stop, not the 60 s deadline, ends the write";
    const pager::PortError error = port.LastError();
    EXPECT_EQ(error.fault, PortFault::TimedOut);
    EXPECT_EQ(error.reason, "stopped while the line took nothing");

    // The bytes the line never took are dropped: closing does not wait.
    const auto closing = Clock::now();
    EXPECT_TRUE(port.Close());
    EXPECT_LT(Clock::now() - closing, 2s);
}

TEST(StalledWriteWin, WithoutAStopTheWriteAsksAlongAndEndsAtItsDeadline)
{
    SerialPort port(0);
    ASSERT_TRUE(port.Open()) << port.LastError().reason;
    int asked = 0;
    port.SetWaitCheck([&asked] {
        ++asked;
        return true;
    });
    const auto start = Clock::now();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Write(kBlock.data(), static_cast<int>(kBlock.size()), 400), 0);
    ::testing::internal::GetCapturedStderr();
    const auto took = Clock::now() - start;
    // Eight slices of 50 ms fit; a loaded machine may give fewer, but a wait
    // that kept control for the whole deadline asks at most once.
    EXPECT_GE(asked, 2);
    EXPECT_GE(took, 400ms);
    EXPECT_LT(took, 5s);
    EXPECT_EQ(port.LastError().fault, PortFault::TimedOut);
    EXPECT_EQ(port.LastError().reason, "output stalled for 400 ms");
    EXPECT_TRUE(port.Close());
}

// What the window does on Escape, Cancel or closing: the exchange's
// observer asks to stop, and the exchange ends as a cancel, silently, with
// the port closed.
TEST(StalledWriteWin, AStopEndsTheWindowsReadAndWriteAsACancel)
{
    pager::ExchangeTiming patient{.readAttempts = 4, .writeAttempts = 4, .pageAttempts = 4,
                                  .intervalMs = 25, .writeDeadlineMs = 60000};
    std::vector<std::uint8_t> image(kImageSize, 0x33);
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        SerialPort port(0);
        testsupport::RecordingObserver o;
        o.stopAtWait = 3;
        const auto start = Clock::now();
        ::testing::internal::CaptureStderr();
        const LinkOutcome outcome =
            write ? pager::WritePagerImage(port, image.data(), kImageSize, o, patient)
                  : pager::ReadPagerImage(port, image.data(), kImageSize, o, patient);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, LinkOutcome::Cancelled);
        EXPECT_EQ(o.waits, 3);
        EXPECT_LT(Clock::now() - start, 5s);
        EXPECT_EQ(o.Ending(), std::vector<std::string>{}) << "a cancel shows and sounds nothing";
        EXPECT_FALSE(port.IsOpen());
    }
    EXPECT_EQ(image, std::vector<std::uint8_t>(kImageSize, 0x33))
        << "a cancelled read leaves the image alone";
}

} // namespace
