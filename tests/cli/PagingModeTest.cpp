// The paging mode from arguments to exit code and stderr: every ending on a
// scripted line in virtual time, and the program's own entry on real
// pseudo-terminals in a child process, as `pagerprog ARGS` runs.

#include "app/cli/PagingMode.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace testsupport;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The record for the arguments below: 153.275 MHz, option 'A', ID 1234567,
// alphanumeric "Hello".
const std::vector<std::string> kPage = {"-F153.275", "-BA", "-C1234567", "-AHello"};
const Bytes kRecord = {0x05, 0xE5, 0x2B, 'A', '1', '2', '3', '4', '5', '6', '7',
                       'A', 'H', 'e', 'l', 'l', 'o', 0x0D};
const int kRequestSize = 2 + 18;

std::vector<std::string> With(std::vector<std::string> args, const std::string& extra)
{
    args.push_back(extra);
    return args;
}

std::size_t Lines(const std::string& s)
{
    std::size_t n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

struct EndingCase {
    const char* name;
    LineScript script;
    std::string device;  // the fake port's device; "" = none behind the number
    int code;
    std::string report;  // stderr, exactly
    std::int64_t ms;     // virtual time the mode took
};

void PrintTo(const EndingCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kLineFailed =
    "pagerprog: COM3 (/dev/fake): the line failed while waiting for the pager (";

const EndingCase kEndings[] = {
    {"acknowledged", {.requestBytes = kRequestSize, .answer = {0, 0, 0, 0}}, "/dev/fake",
     pager::kPagingAcknowledged, "", 0},
    {"silent_pager", {.requestBytes = kRequestSize}, "/dev/fake", pager::kPagingFailed,
     "pagerprog: no answer from the pager on COM3 (/dev/fake) within 5 s\n", 5000},
    {"hang_up", {.requestBytes = kRequestSize, .answerDelayMs = 30, .hangUpAfterAnswer = true},
     "/dev/fake", pager::kPagingFailed, kLineFailed + "Input/output error)\n", 30},
    // A stopped line ends the mode within the page's five seconds.
    {"stalled_line", {.requestBytes = kRequestSize, .stallingWrite = 1}, "/dev/fake",
     pager::kPagingFailed, kLineFailed + "output stalled)\n", 5000},
    {"failed_record_on_a_live_line", {.requestBytes = kRequestSize, .failingWrite = 2}, "/dev/fake",
     pager::kPagingFailed, "pagerprog: no answer from the pager on COM3 (/dev/fake) within 5 s\n", 5000},
    {"missing_device", {.openError = {pager::PortFault::NoDevice, ENOENT, std::strerror(ENOENT), {}, {}}},
     "/dev/fake", pager::kPagingFailed, "pagerprog: COM3 (/dev/fake): no such device\n", 0},
    {"no_device_for_the_number",
     {.openError = {pager::PortFault::NoDevice, ENOENT, std::strerror(ENOENT), {}, {}}}, "",
     pager::kPagingFailed, "pagerprog: COM3: no such device; set PAGERPROG_COM3 to the device of COM3\n", 0},
    {"held_by_another_program",
     {.openError = {pager::PortFault::Held, EWOULDBLOCK, std::strerror(EWOULDBLOCK), {}, {}}}, "/dev/fake",
     pager::kPagingFailed, "pagerprog: COM3 (/dev/fake): another program holds this port\n", 0},
};

class PagingEndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(PagingEndingTest, ExitCodeAndOneLineAtMost)
{
    const EndingCase& c = GetParam();
    FakePort port(c.script, c.device);
    std::string report = "stale";
    EXPECT_EQ(pager::RunPagingMode(With(kPage, "-ICOM3"), port, report), c.code);
    EXPECT_EQ(report, c.report);
    EXPECT_LE(Lines(report), 1u);
    EXPECT_EQ(port.ElapsedMs(), c.ms);
    EXPECT_EQ(port.Port(), 2) << "aimed at COM3";
    EXPECT_FALSE(port.IsOpen());
    if (c.code == pager::kPagingAcknowledged) {
        EXPECT_EQ(port.Writes(), (std::vector<Bytes>{{'R', '1'}, kRecord}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PagingEndingTest, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string says;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagingUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(PagingUsageTest, RefusedArgumentsSendNothingAndExitTwo)
{
    const UsageCase& c = GetParam();
    FakePort port({.answer = {0, 0, 0, 0}});
    std::string report;
    EXPECT_EQ(pager::RunPagingMode(c.args, port, report), pager::kPagingUsageError);
    EXPECT_EQ(report.rfind("pagerprog: ", 0), 0u) << report;
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    EXPECT_NE(report.find("\n" + pager::PagingUsage()), std::string::npos) << report;
    EXPECT_EQ(port.Opens(), 0) << "nothing may reach the line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagingUsageTest,
    testing::Values(UsageCase{"not_an_option", {"x"}, "missing -C"},
                    UsageCase{"port_zero", With(kPage, "-ICOM0"), "-ICOM0"},
                    UsageCase{"text_too_long", With(With(kPage, "-ICOM3"), "-A" + std::string(88, 't')),
                              "at most 87"},
                    UsageCase{"frequency_too_short", {"-ICOM3", "-F153.27", "-BA", "-C1", "-AHi"}, "-F"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// The text and ID as they reach the line: a clean text goes out in Latin-1
// with the record's length counted in those bytes; anything that would
// split the record, or page another ID, exits 2 before the port opens.
struct TextCase {
    std::string name;
    std::string id;    // -C value
    std::string text;  // -A value, UTF-8 as a terminal gives it
    int code;
    std::string says;  // in the report; "" for an acknowledged page
    Bytes sent;        // the record's text bytes when acknowledged
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagingTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(PagingTextTest, CleanTextGoesOutInLatin1AndTheRestIsRefused)
{
    const TextCase& c = GetParam();
    FakePort port({.requestBytes = 2 + 13 + static_cast<int>(c.sent.size()), .answer = {0, 0, 0, 0}});
    std::string report;
    const int code = pager::RunPagingMode({"-ICOM3", "-F153.275", "-BA", "-C" + c.id, "-A" + c.text},
                                          port, report);
    EXPECT_EQ(code, c.code) << report;
    if (c.code != pager::kPagingAcknowledged) {
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        EXPECT_EQ(port.Opens(), 0) << "nothing may reach the line";
        return;
    }
    EXPECT_EQ(report, "");
    ASSERT_EQ(port.Writes().size(), 2u);
    const Bytes& record = port.Writes()[1];
    ASSERT_EQ(record.size(), 13 + c.sent.size());
    EXPECT_EQ(Bytes(record.begin() + 12, record.end() - 1), c.sent);
    EXPECT_EQ(record.back(), 0x0D) << "the record ends with its own CR, and only there";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagingTextTest,
    testing::Values(
        TextCase{"cr", "1234567", "Fire\rR1", 2, "control character 0x0D", {}},
        TextCase{"del", "1234567", "Fire\x7F", 2, "control character 0x7F", {}},
        TextCase{"second_record_in_the_text", "1234567",
                 "Fire\rR1\x17\x8C\x5E" "A7654321AEvacuate", 2, "0x0D", {}},
        TextCase{"e_acute", "1234567", "Caf\xC3\xA9", 0, "", {'C', 'a', 'f', 0xE9}},
        TextCase{"outside_latin1", "1234567", "5 \xE2\x82\xAC", 2, "U+20AC", {}},
        TextCase{"id_over_21_bits", "2500000", "Hello", 2, "-C2500000: the pager ID is 0 to 2097151", {}},
        TextCase{"87_latin1_characters", "1234567", [] {
                     std::string s;
                     for (int i = 0; i < 87; ++i)
                         s += "\xC3\xA9";
                     return s;
                 }(), 0, "", Bytes(87, 0xE9)}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The program's own entry in a child, as `pagerprog ARGS` runs: COM3 is a
// pseudo-terminal whose other end the test holds, playing the pager, and
// the device scan sees an empty folder, so no real port takes part.
class PagingModeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ports.Attach(3, pty.path)); }

    ChildResult Run(const std::vector<std::string>& args, const std::function<void()>& pager = {})
    {
        return RunInChild(
            [&] {
                ::close(pty.master);
                ::close(pty.slave);
                for (const auto& [name, value] : env)
                    ::setenv(name.c_str(), value.c_str(), 1);
                std::vector<std::string> argStore = {"pagerprog"};
                argStore.insert(argStore.end(), args.begin(), args.end());
                std::vector<char*> argv;
                for (std::string& a : argStore)
                    argv.push_back(a.data());
                argv.push_back(nullptr);
                return pager::RunPagingMode(static_cast<int>(argStore.size()), argv.data());
            },
            pager);
    }

    // How every failed page ends: exit status 1, nothing on stdout and one
    // line on stderr.
    static void ExpectOneLineFailure(const ChildResult& r)
    {
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, pager::kPagingFailed);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
    }

    CleanPorts ports;
    Pty pty;
    std::vector<std::pair<std::string, std::string>> env;
};

TEST_F(PagingModeTest, AcknowledgedPageSendsExactlyTheRecordAndSaysNothing)
{
    std::vector<std::string> args = kPage;
    args.insert(args.begin(), "-icom3");
    Bytes received;
    const auto r = Run(args, [&] {
        received = pty.Receive(kRequestSize, 10000);
        ASSERT_TRUE(pty.Send({0x00, 0x00, 0x00, 0x00}));
    });

    Bytes expected{'R', '1'};
    expected.insert(expected.end(), kRecord.begin(), kRecord.end());
    EXPECT_EQ(received, expected);
    // The program has ended, so whatever it sent is queued on the line.
    EXPECT_TRUE(pty.Quiet(20)) << "nothing may follow the record";
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, pager::kPagingAcknowledged);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(PagingModeTest, LineThatHangsUpIsReportedAsSuchWithExitOne)
{
    const auto start = std::chrono::steady_clock::now();
    const auto r = Run(With(kPage, "-ICOM3"), [&] {
        pty.Receive(kRequestSize, 10000);
        pty.HangUp();  // the cable is pulled before the pager answers
    });
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_NO_FATAL_FAILURE(ExpectOneLineFailure(r));
    EXPECT_NE(r.err.find("COM3 (" + pty.path + ")"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the line failed"), std::string::npos) << r.err;
    EXPECT_LT(took, std::chrono::seconds(4)) << "a dead line is not waited out";
}

struct OpenFailureCase {
    std::string name;
    std::string port;   // the -I argument
    std::string env;    // PAGERPROG_COMn to set, empty for none
    std::string device; // its value; "@pty" for the test's pseudo-terminal
    bool holdPort;      // another process holds the port
    std::string says;   // the line names this besides COMn and the device
};

void PrintTo(const OpenFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagingOpenFailureTest : public PagingModeTest,
                              public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(PagingOpenFailureTest, OneLineNamingPortAndDeviceAndNothingSent)
{
    const OpenFailureCase& c = GetParam();
    const std::string device = c.device == "@pty" ? pty.path : c.device;
    if (!c.env.empty())
        env.push_back({c.env, device});
    int holder = -1;
    if (c.holdPort) {
        holder = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    const auto r = Run(With(kPage, c.port));
    if (holder >= 0)
        ::close(holder);

    ASSERT_NO_FATAL_FAILURE(ExpectOneLineFailure(r));
    EXPECT_NE(r.err.find("COM" + c.port.substr(5, 1)), std::string::npos) << r.err;
    if (!device.empty()) {
        EXPECT_NE(r.err.find(device), std::string::npos) << r.err;
    }
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(pty.Quiet(20)) << "nothing may reach the line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PagingOpenFailureTest,
    testing::Values(
        OpenFailureCase{"missing_device", "-ICOM2", "PAGERPROG_COM2", "/nonexistent/ttyPager", false,
                        "no such device"},
        OpenFailureCase{"no_device_for_number", "-ICOM5", "", "", false, "PAGERPROG_COM5"},
        OpenFailureCase{"held_by_another_program", "-ICOM3", "", "@pty", true, "another program"}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return info.param.name; });

} // namespace
