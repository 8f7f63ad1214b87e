/*
 * Runs the paging mode end to end in a forked child, with PAGERPROG_COM3 pointing at a
 * pseudo-terminal whose master the parent keeps and PAGERPROG_DEV_DIR pointing at an empty
 * temporary folder. While the child runs, the parent plays the pager on the master: it reads the
 * record, may answer with an acknowledgement, or closes the line. Each test then checks the exact
 * bytes on the line, the exit code, an empty stdout and what stderr says. Two parameter tables
 * reuse the fixture for ports that cannot be opened and for refused arguments. Fill env_ before
 * calling Run, because the child reads it when it starts.
 */
#include "link/PagingMode.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The record for the arguments below: 153.275 MHz, option 'A', ID 1234567,
// alphanumeric "Hello".
const std::vector<std::string> kPage = {"-F153.275", "-BA", "-C1234567", "-AHello"};
// The whole record must match byte for byte, ending with the carriage return, so one extra or
// missing byte fails the comparison.
const Bytes kExpectedOnLine = {'R', '1', 0x05, 0xE5, 0x2B, 'A', '1', '2', '3', '4', '5', '6', '7',
                               'A', 'H', 'e', 'l', 'l', 'o', 0x0D};

// Takes the vector by value so kPage stays unchanged, and calls can nest: With(With(kPage,
// "-ICOM3"), "-A...").
std::vector<std::string> With(std::vector<std::string> args, const std::string& extra)
{
    args.push_back(extra);
    return args;
}

// Runs the paging mode in a child, as `pagerprog ARGS` would, with its
// stdout and stderr captured. COM3 is a pseudo-terminal whose other end the
// test holds, playing the pager; the /dev scan sees an empty folder so no
// real port of the machine takes part.
class PagingModeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The slave's name reaches the child through PAGERPROG_COM3; the program opens it by that
        // name.
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        device_ = ttyname(slave_);
        // mkdtemp fills in the X's in place, and emptyDev_ keeps the resulting path.
        char templ[] = "/tmp/pagerprog-paging-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        emptyDev_ = templ;
    }
    void TearDown() override
    {
        // A test that simulates a hangup has already closed the master and set it to -1.
        if (master_ >= 0)
            close(master_);
        close(slave_);
        std::error_code ec;
        // The error_code overload makes cleanup report failure instead of throwing.
        fs::remove_all(emptyDev_, ec);
    }

    pagingtest::ChildResult Run(const std::vector<std::string>& args,
                                const std::function<void()>& pager = {})
    {
        return pagingtest::RunInChild(
            [&] {
                // The child drops its inherited pty descriptors, so the parent's master is the
                // only one left; closing it then really hangs up the line.
                close(master_);
                close(slave_);
                // Clears COM1 to COM31 so variables from the test runner's environment cannot send
                // the program to another device.
                for (int n = 1; n <= 31; ++n)
                    unsetenv(("PAGERPROG_COM" + std::to_string(n)).c_str());
                setenv("PAGERPROG_COM3", device_.c_str(), 1);
                setenv("PAGERPROG_DEV_DIR", emptyDev_.c_str(), 1);
                // Applied after the defaults, so a table case can add its own PAGERPROG_COMn, such
                // as PAGERPROG_COM2 for missing_device.
                for (const auto& [name, value] : env_)
                    setenv(name.c_str(), value.c_str(), 1);
                std::vector<std::string> argStore = {"pagerprog"};
                argStore.insert(argStore.end(), args.begin(), args.end());
                // The pointers refer into argStore, which outlives the RunPagingMode call.
                std::vector<char*> argv;
                for (std::string& a : argStore)
                    argv.push_back(a.data());
                argv.push_back(nullptr);
                // RunInChild turns this return value into the child's exit status.
                return pager::RunPagingMode(static_cast<int>(argStore.size()), argv.data());
            },
            pager);
    }

    // Collects what the program sends until `count` bytes are in or the line
    // stays quiet for `quietMs`.
    Bytes Receive(std::size_t count, int quietMs)
    {
        // A single read can bring up to 256 bytes, so the result may hold more than count.
        Bytes got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            // Ends on timeout, or when the master reports a hangup without data.
            if (poll(&p, 1, quietMs) <= 0 || !(p.revents & POLLIN))
                break;
            std::uint8_t buf[256];
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    // Counts newline characters only, so a message without a final newline counts as 0 lines.
    static std::size_t Lines(const std::string& s)
    {
        std::size_t n = 0;
        for (char c : s)
            n += c == '\n';
        return n;
    }

    // How every failed page ends: exit status 1, nothing on stdout and one
    // line on stderr.
    static void ExpectOneLineFailure(const pagingtest::ChildResult& r)
    {
        // A fatal assertion, so the code is not checked when the child died from a signal.
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, pager::kPagingFailed);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::string emptyDev_;
    std::vector<std::pair<std::string, std::string>> env_;
};

TEST_F(PagingModeTest, AcknowledgedPageSendsExactlyTheRecordAndSaysNothing)
{
    // The port option goes first and in lower case, ahead of the page arguments.
    std::vector<std::string> args = kPage;
    args.insert(args.begin(), "-icom3");
    Bytes received, after;
    const auto r = Run(args, [&] {
        // Waits up to 10 s of silence for the record, then answers with four zero bytes, which the
        // test treats as the acknowledgement.
        received = Receive(kExpectedOnLine.size(), 10000);
        const std::uint8_t ack[4] = {0x00, 0x00, 0x00, 0x00};
        ASSERT_EQ(write(master_, ack, sizeof ack), 4);
    });
    // Runs after the child has exited; 200 ms of silence shows nothing followed the record.
    after = Receive(1, 200);

    EXPECT_EQ(received, kExpectedOnLine);
    EXPECT_TRUE(after.empty()) << "nothing may follow the record";
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, pager::kPagingAcknowledged);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(PagingModeTest, SilentPagerEndsWithOneLineAndExitOne)
{
    Bytes received;
    // The parent only reads and never answers, so the program must give up by itself.
    const auto r = Run(With(kPage, "-ICOM3"), [&] { received = Receive(kExpectedOnLine.size(), 10000); });

    EXPECT_EQ(received, kExpectedOnLine);
    ASSERT_NO_FATAL_FAILURE(ExpectOneLineFailure(r));
    EXPECT_NE(r.err.find("COM3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("answer"), std::string::npos) << r.err;
}

TEST_F(PagingModeTest, LineThatHangsUpIsReportedAsSuchWithExitOne)
{
    const auto start = std::chrono::steady_clock::now();
    const auto r = Run(With(kPage, "-ICOM3"), [&] {
        Receive(kExpectedOnLine.size(), 10000);
        // The child closed its own copy of the master, so this close hangs up the slave side the
        // program is using.
        close(master_);  // the cable is pulled before the pager answers
        master_ = -1;
    });
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_NO_FATAL_FAILURE(ExpectOneLineFailure(r));
    EXPECT_NE(r.err.find("COM3 (" + device_ + ")"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the line failed"), std::string::npos) << r.err;
    // Measured from before the fork, covering the whole run including the wait for the record.
    EXPECT_LT(took, std::chrono::seconds(4)) << "a dead line is not waited out";
}

struct OpenFailureCase {
    std::string name;
    std::string port;   // the -I argument
    std::string env;    // PAGERPROG_COMn to set, empty for none
    // "@pty" stands for the test's own pseudo-terminal, which is resolved to device_ in the test.
    std::string device; // its value; "@pty" for the test's pseudo-terminal
    bool holdPort;      // another process holds the port
    std::string says;   // the line names this besides COMn and the device
};

class PagingOpenFailureTest : public PagingModeTest,
                              public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(PagingOpenFailureTest, OneLineNamingPortAndDeviceAndNothingSent)
{
    const OpenFailureCase& c = GetParam();
    const std::string device = c.device == "@pty" ? device_ : c.device;
    if (!c.env.empty())
        env_.push_back({c.env, device});
    int holder = -1;
    // The lock is taken before the fork and held until Run returns, so the program's own exclusive
    // lock on the same device fails.
    if (c.holdPort) {
        holder = open(device_.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    const auto r = Run(With(kPage, c.port));
    if (holder >= 0)
        close(holder);

    ASSERT_NO_FATAL_FAILURE(ExpectOneLineFailure(r));
    // substr(5, 1) takes the digit after "-ICOM": "-ICOM2" gives "COM2". It handles single-digit
    // ports only.
    EXPECT_NE(r.err.find("COM" + c.port.substr(5, 1)), std::string::npos) << r.err;
    // no_device_for_number has no device, so only COM5 and the variable name are looked for.
    if (!device.empty()) {
        EXPECT_NE(r.err.find(device), std::string::npos) << r.err;
    }
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(Receive(1, 200).empty());
}

// The case names become the test name suffixes.
INSTANTIATE_TEST_SUITE_P(
    Table, PagingOpenFailureTest,
    testing::Values(
        OpenFailureCase{"missing_device", "-ICOM2", "PAGERPROG_COM2", "/nonexistent/ttyPager", false,
                        "no such device"},
        OpenFailureCase{"no_device_for_number", "-ICOM5", "", "", false, "PAGERPROG_COM5"},
        OpenFailureCase{"held_by_another_program", "-ICOM3", "", "@pty", true, "another program"}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return info.param.name; });

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string says;
};

class PagingUsageTest : public PagingModeTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(PagingUsageTest, RefusedArgumentsSendNothingAndExitTwo)
{
    const UsageCase& c = GetParam();
    const auto r = Run(c.args);

    ASSERT_TRUE(r.exited);
    // Exit code two here, against one for failed pages, and stderr must contain the usage line.
    EXPECT_EQ(r.code, pager::kPagingUsageError);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: pagerprog"), std::string::npos) << r.err;
    EXPECT_TRUE(Receive(1, 200).empty()) << "nothing may reach the line";
}

// "x" has no -C; 88 characters exceed the stated limit of 87; "-F153.27" has one digit fewer than
// kPage's frequency.
INSTANTIATE_TEST_SUITE_P(
    Table, PagingUsageTest,
    testing::Values(UsageCase{"not_an_option", {"x"}, "missing -C"},
                    UsageCase{"port_zero", With(kPage, "-ICOM0"), "-ICOM0"},
                    UsageCase{"text_too_long", With(With(kPage, "-ICOM3"), "-A" + std::string(88, 't')),
                              "at most 87"},
                    UsageCase{"frequency_too_short", {"-ICOM3", "-F153.27", "-BA", "-C1", "-AHi"}, "-F"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

} // namespace
