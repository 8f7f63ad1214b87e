// The read, write and page exchanges end to end: the program's side through
// SerialPort, the pager's side played by pagerprog-sim or by the test.

#include "LinkTestSupport.h"

#include "link/Exchanges.h"
#include "link/PortTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace linktest;
using pager::LinkOutcome;
using pager::PageOutcome;

namespace {

constexpr int ImageSize = 502;

std::vector<std::uint8_t> Pattern(int seed)
{
    // Every byte value appears (502 > 256), CR, LF, XON, XOFF and 0xFF too.
    std::vector<std::uint8_t> v(ImageSize);
    for (int i = 0; i < ImageSize; ++i)
        v[i] = static_cast<std::uint8_t>(seed + i * (seed % 2 ? 1 : 255));
    return v;
}

const std::vector<std::string> Answered{"tone 2000 100"};
const std::vector<std::string> DoubleTone{"tone 2000 100", "pause 100", "tone 2000 800"};

std::vector<std::string> Ending(const RecordingObserver& o)
{
    return {o.events.begin() + 1, o.events.end()};  // after ProgressStart
}

class ExchangeTest : public ::testing::Test {
protected:
    void UseSimulator(std::vector<std::string> args)
    {
        sim = std::make_unique<Simulator>(args);
        ASSERT_EQ(sim->ExportLine(), "PAGERPROG_COM1=" + sim->Device());
        ::setenv("PAGERPROG_COM1", sim->Device().c_str(), 1);
    }

    // A read that has to fail: the image it was given comes back unchanged.
    LinkOutcome ReadIntoKeptImage(std::uint8_t fill)
    {
        const std::vector<std::uint8_t> before(ImageSize, fill);
        auto image = before;
        const LinkOutcome outcome = pager::ReadPagerImage(port, 0, image.data(), ImageSize, observer);
        EXPECT_EQ(image, before) << "a failed read changed the image";
        return outcome;
    }

    // How every failed exchange ends: the double tone, the port closed.
    void ExpectFailureEnding(const RecordingObserver& o)
    {
        EXPECT_EQ(Ending(o), DoubleTone);
        EXPECT_FALSE(port.IsOpen());
    }

    CleanPorts clean;
    std::unique_ptr<Simulator> sim;
    pager::SerialPort port = MakePort();
    RecordingObserver observer;
};

TEST_F(ExchangeTest, ReadAndWriteCarryEveryByteValueExactly)
{
    const auto inPager = Pattern(1);
    const std::string imageFile = clean.Dir() + "/pager.psg";
    const std::string storeFile = clean.Dir() + "/stored.psg";
    WriteFile(imageFile, inPager);
    UseSimulator({"--image", imageFile, "--store", storeFile});

    std::vector<std::uint8_t> image(ImageSize, 0);
    EXPECT_EQ(pager::ReadPagerImage(port, 0, image.data(), ImageSize, observer), LinkOutcome::Answered);
    EXPECT_EQ(image, inPager);
    EXPECT_EQ(observer.events.front(), "start 200");
    EXPECT_EQ(observer.statuses, (std::vector<std::string>{pager::ReadStatusText, "     "}));
    EXPECT_EQ(Ending(observer), Answered);
    EXPECT_GE(observer.steps, 1);
    EXPECT_FALSE(port.IsOpen());

    const auto edited = Pattern(2);
    RecordingObserver w;
    EXPECT_EQ(pager::WritePagerImage(port, 0, edited.data(), ImageSize, w), LinkOutcome::Answered);
    EXPECT_EQ(w.events.front(), "start 1016");
    EXPECT_EQ(w.statuses, (std::vector<std::string>{pager::WriteStatusText, "     "}));
    EXPECT_EQ(Ending(w), Answered);
    EXPECT_EQ(ReadFile(storeFile), edited);

    // The pager now holds what was written, and gives it back unchanged.
    RecordingObserver again;
    EXPECT_EQ(pager::ReadPagerImage(port, 0, image.data(), ImageSize, again), LinkOutcome::Answered);
    EXPECT_EQ(image, edited);
}

TEST_F(ExchangeTest, LongAnswerGivesTheFirstBytesAndGarbageCountsAsAnAnswer)
{
    for (const char* fault : {"long", "garbage"}) {
        SCOPED_TRACE(fault);
        const auto inPager = Pattern(3);
        WriteFile(clean.Dir() + "/pager.psg", inPager);
        UseSimulator({"--image", clean.Dir() + "/pager.psg", "--fault", fault});
        std::vector<std::uint8_t> image(ImageSize, 0);
        RecordingObserver o;
        EXPECT_EQ(pager::ReadPagerImage(port, 0, image.data(), ImageSize, o), LinkOutcome::Answered);
        if (std::string(fault) == "long")
            EXPECT_EQ(image, inPager);
        else
            EXPECT_NE(image, std::vector<std::uint8_t>(ImageSize, 0));
        EXPECT_EQ(Ending(o), Answered);
        sim.reset();
    }
}

TEST_F(ExchangeTest, ShortReadAnswerIsNoAnswerAndLeavesTheImage)
{
    UseSimulator({"--fault", "short"});
    EXPECT_EQ(ReadIntoKeptImage(0x77), LinkOutcome::NoAnswer);
    EXPECT_EQ(observer.steps, pager::ReadAttempts);
    EXPECT_EQ(observer.statuses.back(), pager::NoAnswerText);
    ExpectFailureEnding(observer);
}

TEST_F(ExchangeTest, SilentPagerEndsWriteAndPageWithNoAnswer)
{
    UseSimulator({"--fault", "silent"});
    const auto image = Pattern(4);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pager::WritePagerImage(port, 0, image.data(), ImageSize, observer), LinkOutcome::NoAnswer);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(observer.steps, pager::WriteAttempts) << "the bar moves at most 100 of its 1016 steps";
    EXPECT_GE(took, std::chrono::milliseconds(9500)) << "the attempts keep their 100 ms";
    EXPECT_EQ(observer.statuses.back(), pager::NoAnswerText);
    ExpectFailureEnding(observer);

    std::vector<std::uint8_t> record{0x05, 0xE5, 0x2B, 'x', '0', '0', '9', '8', '7', '6', '5', 'A', 'H', 'i', 0x0D};
    EXPECT_EQ(pager::SendPageRecord(port, 0, record.data(), 2), PageOutcome::NoAnswer);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(ExchangeTest, HangUpMidAnswerIsALineErrorAndLeavesTheImage)
{
    UseSimulator({"--fault", "hangup"});
    EXPECT_EQ(ReadIntoKeptImage(0x33), LinkOutcome::ReadError);
    EXPECT_LT(observer.steps, pager::ReadAttempts) << "a dead line is not polled to the end";
    const std::string& text = observer.statuses.back();
    EXPECT_NE(text.find("COM1 (" + sim->Device() + ")"), std::string::npos) << text;
    ExpectFailureEnding(observer);
}

TEST_F(ExchangeTest, PageRecordGoesOutByteExactAndTheAckEndsIt)
{
    Pty pty;
    ::setenv("PAGERPROG_COM3", pty.path.c_str(), 1);
    // The longest text: the record fills its 100 bytes exactly.
    std::vector<std::uint8_t> record{0x05, 0xE5, 0x2B, '#', '0', '0', '9', '8', '7', '6', '5', 'A'};
    for (int i = 0; i < static_cast<int>(pager::kPageTextMax); ++i)
        record.push_back(static_cast<std::uint8_t>(i == 40 ? 0x11 : 'a' + i % 26));
    record.push_back(0x0D);
    ASSERT_EQ(record.size(), 100u);

    std::vector<std::uint8_t> onLine;
    std::thread pagerSide([&] {
        onLine = pty.Receive(2 + record.size());
        pty.Send({0, 0, 0, 0});
    });
    EXPECT_EQ(pager::SendPageRecord(port, 2, record.data(), static_cast<int>(pager::kPageTextMax)), PageOutcome::Acknowledged);
    pagerSide.join();
    std::vector<std::uint8_t> expected{'R', '1'};
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(onLine, expected);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(ExchangeTest, SimulatorAcknowledgesAPage)
{
    UseSimulator({});
    std::vector<std::uint8_t> record{0x05, 0xE5, 0x2B, 'x', '0', '0', '9', '8', '7', '6', '5', 'N', '1', '2', 0x0D};
    EXPECT_EQ(pager::SendPageRecord(port, 0, record.data(), 2), PageOutcome::Acknowledged);
}

struct OpenFailureCase {
    const char* name;
    int comNumber;      // the COM number the exchange uses
    const char* device;  // PAGERPROG_COM<n>, relative to the test's folder; "" = unset
    bool holdIt;         // another process holds the device
    const char* reason;
};

void PrintTo(const OpenFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenFailureTest : public ExchangeTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, EndsWithPortDeviceAndReasonAndLeavesTheImage)
{
    const auto& c = GetParam();
    Pty pty;
    std::string device;
    if (c.holdIt)
        device = pty.path;
    else if (*c.device)
        device = clean.Dir() + "/" + c.device;
    if (!device.empty())
        ::setenv(("PAGERPROG_COM" + std::to_string(c.comNumber)).c_str(), device.c_str(), 1);

    int toChild[2] = {-1, -1}, toParent[2] = {-1, -1};
    pid_t holder = -1;
    if (c.holdIt) {
        ASSERT_EQ(::pipe(toChild), 0);
        ASSERT_EQ(::pipe(toParent), 0);
        holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            auto held = MakePort(c.comNumber - 1);
            char ok = held.Open() ? 'y' : 'n';
            (void)!::write(toParent[1], &ok, 1);
            (void)!::read(toChild[0], &ok, 1);
            held.Close();
            ::_exit(0);
        }
        char ok = 0;
        ASSERT_EQ(::read(toParent[0], &ok, 1), 1);
        ASSERT_EQ(ok, 'y');
    }

    const std::vector<std::uint8_t> before(ImageSize, 0x42);
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "read" : "write");
        auto image = before;
        RecordingObserver o;
        ::testing::internal::CaptureStderr();
        LinkOutcome outcome = reading
            ? pager::ReadPagerImage(port, c.comNumber - 1, image.data(), ImageSize, o)
            : pager::WritePagerImage(port, c.comNumber - 1, image.data(), ImageSize, o);
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << "the reason also goes to stderr";
        EXPECT_EQ(outcome, LinkOutcome::OpenFailed);
        EXPECT_EQ(image, before);
        EXPECT_EQ(o.steps, 0) << "nothing is awaited";
        ASSERT_EQ(o.statuses.size(), 2u);
        const std::string& text = o.statuses[1];
        std::string where = "COM" + std::to_string(c.comNumber);
        if (!device.empty())
            where += " (" + device + ")";
        EXPECT_EQ(text.rfind(where + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        ExpectFailureEnding(o);
    }
    std::uint8_t record[13] = {0, 0, 0, 'x', '0', '0', '0', '0', '0', '0', '1', 'A', 0x0D};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(pager::SendPageRecord(port, c.comNumber - 1, record, 0), PageOutcome::OpenFailed);
    ::testing::internal::GetCapturedStderr();

    if (holder > 0) {
        char go = 0;
        (void)!::write(toChild[1], &go, 1);
        ::waitpid(holder, nullptr, 0);
        // Once the other program lets go, the same port object opens it.
        EXPECT_TRUE(port.SetPort(c.comNumber - 1));
        EXPECT_TRUE(port.Open());
        port.Close();
        for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
            ::close(fd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, OpenFailureTest,
    ::testing::Values(OpenFailureCase{"MissingDevice", 2, "ttyUSB7", false, "no such device"},
                      OpenFailureCase{"NoDeviceForTheNumber", 9, "", false, "no such device"},
                      OpenFailureCase{"HeldByAnotherProgram", 1, "", true, "another program holds this port"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenFailureText, PermissionDeniedNamesAGroupOnlyWhenItGrantsAccess)
{
    // Root is never refused, so the text is checked on its own.
    std::string dir = TempDir();
    std::string device = dir + "/ttyUSB0";
    WriteFile(device, {});
    struct stat st{};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string where = "COM5 (" + device + "): permission denied; ";
    struct Case {
        mode_t mode;
        std::string text;
    };
    for (const Case& c : {Case{0660, where + "membership of the group " + std::string(g->gr_name)
                                         + " grants access"},
                          Case{0640, where + "the device grants access to no group, ask the administrator"},
                          Case{0600, where + "the device grants access to no group, ask the administrator"}}) {
        ASSERT_EQ(::chmod(device.c_str(), c.mode), 0);
        EXPECT_EQ(pager::OpenFailureText(4, device, EACCES), c.text) << std::oct << c.mode;
    }
    ::unlink(device.c_str());
    ::rmdir(dir.c_str());
}

TEST(Headers, CarryCommandAndLengthHighByteFirst)
{
    EXPECT_EQ(pager::ReadHeader(502), (std::array<std::uint8_t, 5>{0x30, 0x02, 0x20, 0x01, 0xF6}));
    EXPECT_EQ(pager::WriteHeader(502), (std::array<std::uint8_t, 5>{0x31, 0x03, 0x20, 0x01, 0xF6}));
}

} // namespace
