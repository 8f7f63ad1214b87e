// The I/O Port menu's detection and choice, against real pseudo-terminals.

#include "LinkTestSupport.h"

#include "link/PortDetect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace linktest;

namespace {

class PortDetectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("PAGERPROG_COM3", com3.path.c_str(), 1);
        ::setenv("PAGERPROG_COM5", com5.path.c_str(), 1);
        ::testing::internal::CaptureStderr();  // every missing port says so
    }
    void TearDown() override { ::testing::internal::GetCapturedStderr(); }

    CleanPorts clean;
    Pty com3, com5;
    pager::SerialPort port = MakePort();
    pager::PortDetect detect;
};

TEST_F(PortDetectTest, ListsTheFoundPortsAndChoosingMapsEntryToPort)
{
    int found = 0;
    const auto labels = detect.Detect(port, [&] { ++found; });
    EXPECT_EQ(labels, (pager::PortDetect::Labels{"COM3", "COM5", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "}));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Port(), 0) << "detection leaves the port object's index alone";

    auto choice = detect.Choose(2);
    EXPECT_EQ(choice.portIndex, 4);
    EXPECT_EQ(choice.checkedEntry, 2);
    EXPECT_EQ(detect.CurrentPort(), 4);

    // An entry that reads "  " selects what its slot held before: COM1 here.
    choice = detect.Choose(7);
    EXPECT_EQ(choice.portIndex, 0);
    EXPECT_EQ(choice.checkedEntry, 7);
    EXPECT_EQ(detect.Choose(10).checkedEntry, 10);
}

TEST_F(PortDetectTest, HeldPortIsNotListedAndSlotsKeepOldValues)
{
    detect.Detect(port);
    // Another program takes COM3: only COM5 is offered, in the first entry;
    // the second slot keeps COM5 from the earlier detection.
    int holder = ::open(com3.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const auto labels = detect.Detect(port);
    EXPECT_EQ(labels[0], "COM5");
    EXPECT_EQ(labels[1], "  ");
    EXPECT_EQ(detect.SlotMap()[0], 4);
    EXPECT_EQ(detect.SlotMap()[1], 4);
    EXPECT_EQ(detect.Choose(1).portIndex, 4);
    ::close(holder);
}

TEST_F(PortDetectTest, TwelvePortsListTheFirstTen)
{
    std::vector<std::unique_ptr<Pty>> more;
    for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 11, 12}) {
        more.push_back(std::make_unique<Pty>());
        ::setenv(("PAGERPROG_COM" + std::to_string(n)).c_str(), more.back()->path.c_str(), 1);
    }
    const auto labels = detect.Detect(port);
    EXPECT_EQ(labels, (pager::PortDetect::Labels{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
                                                 "COM9", "COM10"}));
    EXPECT_EQ(detect.SlotMap()[11], 11) << "found but not offered";
}

TEST_F(PortDetectTest, DoesNotProbeWhileAnExchangeHoldsThePort)
{
    ASSERT_TRUE(port.SetPort(2));
    ASSERT_TRUE(port.Open());
    detect.Detect(port);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Port(), 2);
    port.Close();
}

} // namespace
