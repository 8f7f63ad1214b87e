// The port object over real pseudo-terminals: raw bytes, whole-block reads,
// exclusive opens, the closed / open / half-open states, and a line that
// hangs up or stops taking output.

#include "link/SerialPort.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace testsupport;

namespace {

std::vector<std::uint8_t> AllByteValues()
{
    std::vector<std::uint8_t> v(256);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(clean.Attach(1, pty.path)); }

    CleanPorts clean;
    Pty pty;
};

TEST_F(SerialPortTest, EveryByteValuePassesUnchangedBothWays)
{
    // The line starts as a terminal does: echo, signals, CR/LF translation,
    // XON/XOFF and output processing. Open must make it raw.
    termios cooked{};
    ASSERT_EQ(::tcgetattr(pty.slave, &cooked), 0);
    cooked.c_iflag |= ICRNL | INLCR | IXON | IXOFF | ISTRIP;
    cooked.c_oflag |= OPOST | ONLCR;
    cooked.c_lflag |= ECHO | ECHOE | ECHOK | ICANON | ISIG | IEXTEN;
    ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &cooked), 0);

    pager::SerialPort port;
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.DeviceName(), pty.path);
    const auto bytes = AllByteValues();  // CR, LF, XON, XOFF, ^C, DEL and 0xFF among them

    EXPECT_EQ(port.Write(bytes.data(), 256), 256);
    EXPECT_EQ(pty.Receive(256), bytes);

    pty.Send(bytes);
    std::vector<std::uint8_t> got(256, 0xAA);
    ASSERT_TRUE(port.WaitForInput(256, 2000));
    EXPECT_EQ(port.Read(got.data(), 256), 256);
    EXPECT_EQ(got, bytes);
    pollfd echo{pty.master, POLLIN, 0};
    EXPECT_EQ(::poll(&echo, 1, 50), 0) << "nothing echoed back to the pager";
    EXPECT_TRUE(port.Close());
}

TEST_F(SerialPortTest, ReadTakesWholeBlocksOnlyAndLeavesTheRestQueued)
{
    pager::SerialPort port;
    ASSERT_TRUE(port.Open());
    std::vector<std::uint8_t> sent(512);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i * 7);

    pty.Send({sent.begin(), sent.begin() + 501});
    EXPECT_TRUE(port.WaitForInput(501, 2000));
    EXPECT_FALSE(port.WaitForInput(502, 50));
    std::vector<std::uint8_t> buf(502, 0x5A);
    EXPECT_EQ(port.Read(buf.data(), 502), -1);
    EXPECT_EQ(buf, std::vector<std::uint8_t>(502, 0x5A)) << "a short block must not be touched";

    pty.Send({sent.begin() + 501, sent.end()});  // now 512 wait
    ASSERT_TRUE(port.WaitForInput(512, 2000));
    EXPECT_EQ(port.Read(buf.data(), 502), 502);
    EXPECT_TRUE(std::equal(buf.begin(), buf.end(), sent.begin()));
    std::uint8_t rest[10];
    EXPECT_EQ(port.Read(rest, 10), 10);
    EXPECT_TRUE(std::equal(rest, rest + 10, sent.begin() + 502));
    EXPECT_EQ(port.Read(rest, 1), -1);
}

TEST_F(SerialPortTest, StatesAndTheirResults)
{
    pager::SerialPort port;
    EXPECT_TRUE(port.Close()) << "closing a closed port";
    std::uint8_t b = 0;
    EXPECT_EQ(port.Write(&b, 0), 1) << "an empty write counts as done";

    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(port.SetPort(4)) << "the index of an open port is fixed";
    EXPECT_EQ(port.Port(), 0);
    EXPECT_FALSE(port.Open()) << "a second open must not leak the first";
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Write(&b, 0), 1);
    pollfd p{pty.master, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 50), 0) << "an empty write sends nothing";

    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.SetPort(4));
    EXPECT_EQ(port.Port(), 4);
}

TEST_F(SerialPortTest, RefusedSettingsLeaveAHalfOpenPortThatCloseReleases)
{
    // Nine data bits do not exist: the device opens, the settings fail.
    pager::SerialPort port(0, 9600, 0, 9, 0, 4096, 4096);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tcsetattr failed with error 22.\n");
    EXPECT_TRUE(port.IsOpen()) << "half-open: the caller closes it";

    pager::SerialPort other;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(other.Open()) << "the half-open port still holds the device";
    ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(other.Open());
    // Reconfigure keeps the values it was given, even the refused ones.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(other.Reconfigure(4800, 2, 9, 0));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(other.BaudRate(), 4800u);
    EXPECT_EQ(other.Parity(), 2);
    EXPECT_EQ(other.ByteSize(), 9);
    EXPECT_TRUE(other.Reconfigure(9600, 0, 8, 0));
}

TEST_F(SerialPortTest, MissingDeviceFailsWithItsErrno)
{
    clean.Attach(1, clean.Dir() + "/ttyUSB99");
    pager::SerialPort port;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "open failed with error 2.\n");
    EXPECT_EQ(port.LastErrno(), ENOENT);
    EXPECT_EQ(port.LastError().fault, pager::PortFault::NoDevice);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.DeviceName(), clean.Dir() + "/ttyUSB99");

    // A number with no device behind it fails the same way.
    ASSERT_TRUE(port.SetPort(6));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "open failed with error 2.\n");
    EXPECT_EQ(port.DeviceName(), "");
}

TEST_F(SerialPortTest, PortHeldByAnotherProcessIsRefusedUntilItLetsGo)
{
    HeldInChild holder([] {
        static pager::SerialPort held;
        return held.Open();
    });
    ASSERT_TRUE(holder.Holding()) << "the other process could not open the port";

    pager::SerialPort port;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    std::string diag = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(port.LastErrno() == EWOULDBLOCK || port.LastErrno() == EBUSY) << port.LastErrno();
    EXPECT_EQ(port.LastError().fault, pager::PortFault::Held);
    EXPECT_EQ(diag, "open failed with error " + std::to_string(port.LastErrno()) + ".\n");
    EXPECT_FALSE(port.IsOpen());

    holder.Release();
    // The holder ended without lifting its exclusive mark. A real port loses
    // the mark with its last close; this terminal stays open in the test.
    ::ioctl(pty.slave, TIOCNXCL);
    EXPECT_TRUE(port.Open()) << "free again once the other process closed it";
}

TEST_F(SerialPortTest, RefusedOpenLeavesTheHoldersLineAsItWas)
{
    // A program that guards the line with a lock alone: being refused must
    // not mark the line exclusive behind its back.
    int holder = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    pager::SerialPort port;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    ::testing::internal::GetCapturedStderr();
    int exclusive = -1;
    ASSERT_EQ(::ioctl(holder, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(holder);
}

TEST_F(SerialPortTest, HangUpFailsReadAndWriteAtOnce)
{
    pager::SerialPort port;
    ASSERT_TRUE(port.Open());
    pty.HangUp();
    std::uint8_t buf[4] = {1, 2, 3, 4};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Read(buf, 4), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ioctl FIONREAD failed with error 5.\n");
    EXPECT_EQ(port.LastError().fault, pager::PortFault::LineFailed);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Write(buf, 4), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a write that fails to start says nothing";
    EXPECT_EQ(port.LastError().fault, pager::PortFault::LineFailed);
    EXPECT_FALSE(port.WaitForInput(4, 5000)) << "a dead line does not keep a poller waiting";
    EXPECT_TRUE(port.Close());
}

TEST_F(SerialPortTest, StalledOutputEndsTheWriteAtItsDeadline)
{
    pager::SerialPort port;
    ASSERT_TRUE(port.Open());
    // Output suspended, as by a flow stop the line never lifts.
    ASSERT_EQ(::tcflow(pty.slave, TCOOFF), 0);
    const std::vector<std::uint8_t> block(64, 0x55);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Write(block.data(), static_cast<int>(block.size()), 80), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "poll failed with error 110.\n");
    const pager::PortError error = port.LastError();
    EXPECT_EQ(error.fault, pager::PortFault::TimedOut);
    EXPECT_EQ(error.reason, "output stalled for 80 ms");
    // Whatever the line never took is dropped, so closing does not wait.
    EXPECT_TRUE(port.Close());
    ::tcflow(pty.slave, TCOON);
}

TEST_F(SerialPortTest, TheDeviceIsLookedUpOncePerAim)
{
    pager::SerialPort port;
    EXPECT_EQ(port.DeviceName(), pty.path);
    Pty other;
    clean.Attach(1, other.path);
    EXPECT_EQ(port.DeviceName(), pty.path) << "one lookup serves until the port is aimed again";
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(pty.Quiet(0));
    ASSERT_EQ(port.Write(std::vector<std::uint8_t>{7}.data(), 1), 1);
    EXPECT_EQ(pty.Receive(1), std::vector<std::uint8_t>{7});
    port.Close();

    ASSERT_TRUE(port.SetPort(0));
    EXPECT_EQ(port.DeviceName(), other.path);
    // A caller that looked every port up at once gives the device itself.
    ASSERT_TRUE(port.SetPortDevice(3, pty.path));
    EXPECT_EQ(port.Port(), 3);
    EXPECT_EQ(port.DeviceName(), pty.path);
    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(port.SetPortDevice(1, other.path)) << "an open port keeps its aim";
    EXPECT_EQ(port.Where(), "COM4 (" + pty.path + ")");
    port.Close();
    // A device without a COM number.
    ASSERT_TRUE(port.SetPortDevice(-1, other.path));
    EXPECT_EQ(port.Where(), other.path);
    EXPECT_TRUE(port.Open());
    port.Close();
}

TEST_F(SerialPortTest, RatesAreBitsPerSecondAndOnlyThoseTermiosKnows)
{
    pager::SerialPort port;
    ASSERT_TRUE(port.Open());
    struct Case {
        std::uint32_t baud;
        bool taken;
        speed_t onLine;  // the speed the line has afterwards
    };
    // B9600 and B57600 are 13 and 4097 as numbers: those must not be taken
    // for rates of their own.
    for (const Case c : {Case{115200, true, B115200}, Case{9600, true, B9600}, Case{13, false, B9600},
                         Case{4097, false, B9600}, Case{12345, false, B9600}, Case{0, false, B9600}}) {
        SCOPED_TRACE(c.baud);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(port.Reconfigure(c.baud, 0, 8, 0), c.taken);
        const std::string diag = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(diag, c.taken ? "" : "tcsetattr failed with error 22.\n");
        termios tio{};
        ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
        EXPECT_EQ(::cfgetospeed(&tio), c.onLine);
        if (c.taken) {
            ASSERT_TRUE(port.Reconfigure(9600, 0, 8, 0));
        }
    }
}

TEST(SerialPortAccess, RemedyNamesAGroupOnlyWhenItGrantsAccess)
{
    // Root is never refused, so the remedy is checked on its own.
    ScratchDir dir;
    const std::string device = dir.File("ttyUSB0");
    ASSERT_TRUE(WriteFile(device, {}));
    struct stat st{};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string none = "the device grants access to no group, ask the administrator";
    struct Case {
        mode_t mode;
        std::string remedy;
    };
    for (const Case& c : {Case{0660, "membership of the group " + std::string(g->gr_name) + " grants access"},
                          Case{0640, none}, Case{0600, none}}) {
        ASSERT_EQ(::chmod(device.c_str(), c.mode), 0);
        EXPECT_EQ(pager::SerialPort::AccessRemedy(device), c.remedy) << std::oct << c.mode;
    }
    EXPECT_EQ(pager::SerialPort::AccessRemedy(dir.File("gone")), none);
}

} // namespace
