// The port object over real pseudo-terminals: raw bytes, whole-block reads,
// exclusive opens and the closed / open / half-open states.

#include "LinkTestSupport.h"

#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <numeric>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace linktest;

namespace {

std::vector<std::uint8_t> AllByteValues()
{
    std::vector<std::uint8_t> v(256);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("PAGERPROG_COM1", pty.path.c_str(), 1); }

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

    auto port = MakePort();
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
    auto port = MakePort();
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
    auto port = MakePort();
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
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "SetCommState Failed with error 22.\n");
    EXPECT_TRUE(port.IsOpen()) << "half-open: the caller closes it";

    auto other = MakePort();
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
    ::setenv("PAGERPROG_COM1", (clean.Dir() + "/ttyUSB99").c_str(), 1);
    auto port = MakePort();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "CreateFile failed with error 2.\n");
    EXPECT_EQ(port.LastErrno(), ENOENT);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.DeviceName(), clean.Dir() + "/ttyUSB99");

    // A number with no device behind it fails the same way.
    ASSERT_TRUE(port.SetPort(6));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "CreateFile failed with error 2.\n");
    EXPECT_EQ(port.DeviceName(), "");
}

TEST_F(SerialPortTest, PortHeldByAnotherProcessIsRefusedUntilItLetsGo)
{
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = MakePort();
        char c = held.Open() ? 'y' : 'n';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);  // hold until the parent is done
        held.Close();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "the other process could not open the port";

    auto port = MakePort();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    std::string diag = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(port.LastErrno() == EWOULDBLOCK || port.LastErrno() == EBUSY) << port.LastErrno();
    EXPECT_EQ(diag, "CreateFile failed with error " + std::to_string(port.LastErrno()) + ".\n");
    EXPECT_FALSE(port.IsOpen());

    (void)!::write(toChild[1], &c, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(port.Open()) << "free again once the other process closed it";
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

TEST_F(SerialPortTest, RefusedOpenLeavesTheHoldersLineAsItWas)
{
    // A program that guards the line with a lock alone: being refused must
    // not mark the line exclusive behind its back.
    int holder = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    auto port = MakePort();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(port.Open());
    ::testing::internal::GetCapturedStderr();
    int exclusive = -1;
    ASSERT_EQ(::ioctl(holder, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(holder);
}

TEST_F(SerialPortTest, HangUpIsAReadErrorNotAWait)
{
    auto port = MakePort();
    ASSERT_TRUE(port.Open());
    ::close(pty.master);
    ::close(pty.slave);
    pty.master = pty.slave = -1;
    std::uint8_t buf[4];
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(port.Read(buf, 4), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ReadFile Failed with error 5.\n");
    EXPECT_TRUE(port.Close());
}

} // namespace
