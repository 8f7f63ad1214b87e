// The installed program stopped by a signal while it waits for the pager's
// answer: it ends at once with 128 + the signal, and the port is as it was
// before the run (line settings, no exclusive mark, no lock), so the next
// run on it pages.

#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace testsupport;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kRequestSize = 2 + 18;  // "R1" and the record of "Hello"

// pagerprog with its arguments, stderr into a file; the child's pid.
pid_t Start(const std::vector<std::string>& args, const std::string& errFile)
{
    std::vector<std::string> store = {PAGERPROG_PROGRAM_PATH};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string Text(const std::string& path)
{
    const Bytes b = ReadFile(path);
    return {b.begin(), b.end()};
}

bool SameLine(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag
           && a.c_lflag == b.c_lflag && ::cfgetispeed(&a) == ::cfgetispeed(&b)
           && ::cfgetospeed(&a) == ::cfgetospeed(&b)
           && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST(PagingSignal, StopsAtOnceAndLeavesThePortAsItFoundIt)
{
    const std::vector<std::string> page = {"-ICOM3", "-C1234567", "-F153.275", "-BA", "-AHello"};
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
        SCOPED_TRACE(name);
        CleanPorts ports;
        ScratchDir dir;
        Pty pty;
        ASSERT_TRUE(ports.Attach(3, pty.path));

        // A line state of its own, far from the raw 9600 baud of a run.
        termios before{};
        ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
        before.c_lflag |= ICANON | ECHO | ISIG;
        before.c_iflag |= ICRNL | IXON;
        ::cfsetspeed(&before, B1200);
        ASSERT_EQ(::tcsetattr(pty.slave, TCSANOW, &before), 0);
        ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);

        // The request is on the line: the program now waits up to 5 s for
        // an answer that does not come.
        const pid_t pid = Start(page, dir.File("err"));
        ASSERT_GT(pid, 0);
        ASSERT_EQ(pty.Receive(kRequestSize, 10000).size(), kRequestSize);
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(::kill(pid, signal), 0);
        const int status = ReapChild(pid, 10000);
        const auto took = std::chrono::steady_clock::now() - sent;

        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_LT(took, std::chrono::milliseconds(1000)) << "the answer's wait is not sat out";
        EXPECT_EQ(Text(dir.File("err")),
                  "pagerprog: stopped by " + name + " before the pager acknowledged the page\n");

        termios after{};
        ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
        EXPECT_TRUE(SameLine(before, after)) << "the line settings are put back";
        int exclusive = -1;
        ASSERT_EQ(::ioctl(pty.slave, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << "no exclusive mark is left";
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock is released";
        ::close(fd);

        // The next run on the same port pages as if nothing had happened.
        const pid_t next = Start(page, dir.File("err2"));
        ASSERT_GT(next, 0);
        ASSERT_EQ(pty.Receive(kRequestSize, 10000).size(), kRequestSize);
        ASSERT_TRUE(pty.Send({0x00, 0x00, 0x00, 0x00}));
        const int nextStatus = ReapChild(next, 10000);
        ASSERT_TRUE(nextStatus != -1 && WIFEXITED(nextStatus));
        EXPECT_EQ(WEXITSTATUS(nextStatus), 0) << Text(dir.File("err2"));
    }
}

} // namespace
