// The I/O Port menu's detection and choice, against real pseudo-terminals.

#include "link/PortDetect.h"
#include "link/SerialPort.h"
#include "support/Env.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class PortDetectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(clean.Attach(3, com3.path));
        ASSERT_TRUE(clean.Attach(5, com5.path));
        ::testing::internal::CaptureStderr();  // every missing port says so
    }
    void TearDown() override { ::testing::internal::GetCapturedStderr(); }

    pager::PortDetect::Labels Detect(const std::function<void()>& afterFound = {})
    {
        return detect.Detect(port, pager::BuildPortTable(), afterFound);
    }

    CleanPorts clean;
    Pty com3, com5;
    pager::SerialPort port;
    pager::PortDetect detect;
};

TEST_F(PortDetectTest, ListsTheFoundPortsAndChoosingMapsEntryToPort)
{
    int found = 0;
    const auto labels = Detect([&] { ++found; });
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
    Detect();
    // Another program takes COM3: only COM5 is offered, in the first entry;
    // the second slot keeps COM5 from the earlier detection.
    int holder = ::open(com3.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const auto labels = Detect();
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
        clean.Attach(n, more.back()->path);
    }
    const auto labels = Detect();
    EXPECT_EQ(labels, (pager::PortDetect::Labels{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8",
                                                 "COM9", "COM10"}));
    EXPECT_EQ(detect.SlotMap()[11], 11) << "found but not offered";
}

TEST_F(PortDetectTest, ProbesTheDevicesOfTheTableItIsGiven)
{
    // One lookup serves the whole pass: the table decides, not a new scan.
    pager::PortTable table;
    table[6] = com5.path;
    const auto labels = detect.Detect(port, table);
    EXPECT_EQ(labels[0], "COM7");
    EXPECT_EQ(labels[1], "  ");
    EXPECT_EQ(detect.SlotMap()[0], 6);
    EXPECT_EQ(port.DeviceName(), "") << "aimed back at COM1, which has no device";
}

TEST_F(PortDetectTest, DoesNotProbeWhileAnExchangeHoldsThePort)
{
    ASSERT_TRUE(port.SetPort(2));
    ASSERT_TRUE(port.Open());
    Detect();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Port(), 2);
    port.Close();
}

} // namespace
