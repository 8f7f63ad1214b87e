// The exchanges end to end through SerialPort on real pseudo-terminals, the
// pager played by pagerprog-sim or by the test: the bytes on the line, and
// each kind of fault once as the kernel delivers it, with short limits.

#include "link/Exchanges.h"
#include "link/SerialPort.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Patterns.h"
#include "support/Pty.h"
#include "support/RecordingObserver.h"
#include "support/Simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/ioctl.h>
#include <termios.h>

using namespace testsupport;
using pager::LinkOutcome;
using pager::PageOutcome;

namespace {

// Image length handed to every read and write in this file.
constexpr int ImageSize = 502;

// Long enough for the unpaced simulator's answer, short enough that a
// silent line is given up at once.
const pager::ExchangeTiming Quick{.readAttempts = 4, .writeAttempts = 4, .pageAttempts = 4,
                                  .intervalMs = 25, .writeDeadlineMs = 100};



// Fixture shared by the line tests. clean supplies the test's folder and points COM numbers at
// device paths through Attach. sim is the simulator process when one is used. port is the single
// SerialPort that every exchange in a test opens and must leave closed. COM n is aimed at with
// SetPort(n - 1), so COM1 is index 0.
class ExchangeLineTest : public ::testing::Test {
protected:
    // The simulator on COM1, answering without line pacing unless args
    // hold otherwise.
    void UseSimulator(std::vector<std::string> args)
    {
        // --no-pace goes first, ahead of any arguments the caller passes.
        args.insert(args.begin(), "--no-pace");
        sim = std::make_unique<Simulator>(args);
        ASSERT_EQ(sim->Error(), "");
        // The simulator's exported line must name COM1 and its own device, so the COM1 attached
        // next is the one the simulator serves.
        ASSERT_EQ(sim->ExportLine(), "PAGERPROG_COM1=" + sim->Device());
        ASSERT_TRUE(clean.Attach(1, sim->Device()));
        // Index 0 aims the port at COM1, the number Attach just set.
        port.SetPort(0);
    }

    // A read that has to fail: the image it was given comes back unchanged.
    LinkOutcome ReadIntoKeptImage(RecordingObserver& o)
    {
        const Bytes before(ImageSize, 0x5C);
        Bytes image = before;
        const LinkOutcome outcome = pager::ReadPagerImage(port, image.data(), ImageSize, o, Quick);
        EXPECT_EQ(image, before) << "a failed read changed the image";
        return outcome;
    }

    CleanPorts clean;
    std::unique_ptr<Simulator> sim;
    pager::SerialPort port;
};

TEST_F(ExchangeLineTest, ReadAndWriteCarryEveryByteValueExactly)
{
    // The simulator loads the pager's image from the file given with --image, and an image written
    // to the pager lands in the file named by --store.
    const Bytes inPager = EveryByteValue(1);
    const std::string imageFile = clean.Dir() + "/pager.psg";
    const std::string storeFile = clean.Dir() + "/stored.psg";
    ASSERT_TRUE(WriteFile(imageFile, inPager));
    UseSimulator({"--image", imageFile, "--store", storeFile});

    Bytes image(ImageSize, 0);
    RecordingObserver read;
    EXPECT_EQ(pager::ReadPagerImage(port, image.data(), ImageSize, read), LinkOutcome::Answered);
    EXPECT_EQ(image, inPager);
    EXPECT_EQ(read.Ending(), RecordingObserver::AnsweredEnding());
    // Each exchange opens the port itself and closes it before returning, so the next exchange can
    // open it again.
    EXPECT_FALSE(port.IsOpen());

    const Bytes edited = EveryByteValue(2);
    RecordingObserver write;
    EXPECT_EQ(pager::WritePagerImage(port, edited.data(), ImageSize, write), LinkOutcome::Answered);
    EXPECT_EQ(write.Ending(), RecordingObserver::AnsweredEnding());
    // The store file receives exactly the bytes written.
    EXPECT_EQ(ReadFile(storeFile), edited);

    // The pager now holds what was written, and gives it back unchanged.
    RecordingObserver again;
    // This second read returns the edited bytes, not the file loaded at start.
    EXPECT_EQ(pager::ReadPagerImage(port, image.data(), ImageSize, again), LinkOutcome::Answered);
    EXPECT_EQ(image, edited);
}

TEST_F(ExchangeLineTest, PagerFaultsAsTheyArriveOnARealLine)
{
    struct Case {
        const char* fault;
        LinkOutcome outcome;
        bool keepsImage;
    };
    // Silent and short answers count as no answer and keep the image. A long answer counts and
    // yields its first 502 bytes, and garbage counts too, replacing the image. A hangup is a line
    // failure that keeps the image.
    for (const Case& c : {Case{"silent", LinkOutcome::NoAnswer, true},
                          Case{"short", LinkOutcome::NoAnswer, true},
                          Case{"long", LinkOutcome::Answered, false},
                          Case{"garbage", LinkOutcome::Answered, false},
                          Case{"hangup", LinkOutcome::ReadError, true}}) {
        SCOPED_TRACE(c.fault);
        const Bytes inPager = EveryByteValue(3);
        // The image file and the simulator are made anew for every case, and UseSimulator attaches
        // COM1 to the new device.
        ASSERT_TRUE(WriteFile(clean.Dir() + "/pager.psg", inPager));
        UseSimulator({"--image", clean.Dir() + "/pager.psg", "--fault", c.fault});
        const Bytes before(ImageSize, 0x5C);
        Bytes image = before;
        RecordingObserver o;
        EXPECT_EQ(pager::ReadPagerImage(port, image.data(), ImageSize, o, Quick), c.outcome);
        if (c.keepsImage)
            EXPECT_EQ(image, before);
        else if (std::string(c.fault) == "long")
            EXPECT_EQ(image, inPager);
        else
            EXPECT_NE(image, before);
        EXPECT_EQ(o.Ending(), c.outcome == LinkOutcome::Answered ? RecordingObserver::AnsweredEnding()
                                                                 : RecordingObserver::FailedEnding());
        if (c.outcome == LinkOutcome::ReadError) {
            // The last status must start with COM1, the simulator's device and the line-failure
            // phrase; rfind(..., 0) == 0 is a prefix test.
            const std::string& text = o.statuses.back();
            EXPECT_EQ(text.rfind("COM1 (" + sim->Device() + "): the line failed", 0), 0u) << text;
        }
        EXPECT_FALSE(port.IsOpen());
        // Ending the simulator here frees its device before the next case starts another.
        sim.reset();
    }
}

TEST_F(ExchangeLineTest, StoppedLineIsALineFailureWithinTheWriteDeadline)
{
    Pty pty;
    // COM1 is a pseudo-terminal with no program on its other side.
    ASSERT_TRUE(clean.Attach(1, pty.path));
    // The line's output is suspended and never resumes: not one byte of a
    // request gets out.
    ASSERT_EQ(::tcflow(pty.slave, TCOOFF), 0);
    const auto start = std::chrono::steady_clock::now();
    // A page record with empty text: three leading bytes, the option, seven ID digits, the type
    // letter and the closing 0x0D, 13 bytes in all.
    std::uint8_t record[13] = {0, 0, 0, 'x', '0', '0', '0', '0', '0', '0', '1', 'A', 0x0D};
    ::testing::internal::CaptureStderr();
    // The text length 0 matches the record. Its write never completes, so once Quick's 100 ms
    // deadline passes the send ends as a line error with a timed-out fault.
    EXPECT_EQ(pager::SendPageRecord(port, record, 0, Quick), PageOutcome::LineError);
    EXPECT_EQ(port.LastError().fault, pager::PortFault::TimedOut);

    RecordingObserver o;
    Bytes image(ImageSize, 0x33);
    // The image exchange stalls on its first write the same way and ends as a read error without
    // polling for an answer.
    EXPECT_EQ(pager::WritePagerImage(port, image.data(), ImageSize, o, Quick), LinkOutcome::ReadError);
    // One line from each stalled exchange: the page send and the image write.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "poll failed with error 110.\npoll failed with error 110.\n");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(o.steps, 0) << "no answer is awaited from a line that takes nothing";
    EXPECT_EQ(o.statuses.back(), "COM1 (" + pty.path + "): the line failed while waiting for the pager "
                                                       "(output stalled for 100 ms)");
    EXPECT_EQ(o.Ending(), RecordingObserver::FailedEnding());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(pty.Quiet(0));
    EXPECT_LT(took, std::chrono::seconds(2)) << "two writes of 100 ms each";
}

// A user who stops a transfer while the line takes nothing is heard at
// once, not after the write's deadline: the write hands control back while
// it waits, and the stop ends the exchange as a cancel.
TEST_F(ExchangeLineTest, StopOnAStalledLineEndsTheWriteBeforeItsDeadline)
{
    Pty pty;
    ASSERT_TRUE(clean.Attach(1, pty.path));
    ASSERT_EQ(::tcflow(pty.slave, TCOOFF), 0);
    // Quick's attempts stay and only the write deadline grows to a minute, so an end before then
    // can come only from the stop.
    pager::ExchangeTiming patient = Quick;
    patient.writeDeadlineMs = 60000;  // the stop, not the deadline, must end it
    Bytes image(ImageSize, 0x33);
    // Read first, then write, both on the same port, which each must have closed again.
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        RecordingObserver o;
        // The observer asks to stop on its third wait; waits ending at 3 shows no further wait
        // followed the stop.
        o.stopAtWait = 3;
        ::testing::internal::CaptureStderr();
        const LinkOutcome outcome =
            write ? pager::WritePagerImage(port, image.data(), ImageSize, o, patient)
                  : pager::ReadPagerImage(port, image.data(), ImageSize, o, patient);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, LinkOutcome::Cancelled);
        EXPECT_EQ(o.waits, 3);
        EXPECT_EQ(o.Ending(), std::vector<std::string>{}) << "a cancel shows and sounds nothing";
        EXPECT_FALSE(port.IsOpen());
        EXPECT_TRUE(pty.Quiet(0));
    }
    EXPECT_EQ(image, Bytes(ImageSize, 0x33)) << "a cancelled read leaves the buffer alone";
}

TEST_F(ExchangeLineTest, PageRecordGoesOutByteExactAndTheAckEndsIt)
{
    Pty pty;
    // COM3 is the pseudo-terminal, and index 2 aims the port at it.
    ASSERT_TRUE(clean.Attach(3, pty.path));
    port.SetPort(2);
    // Twelve leading bytes, 87 text bytes with 0x11 at text position 40, then 0x0D: 100 bytes,
    // every one of which must cross the line unaltered.
    Bytes record{0x05, 0xE5, 0x2B, '#', '0', '0', '9', '8', '7', '6', '5', 'A'};
    for (int i = 0; i < 87; ++i)
        record.push_back(static_cast<std::uint8_t>(i == 40 ? 0x11 : 'a' + i % 26));
    record.push_back(0x0D);

    Bytes onLine;
    // The pager side reads the "R1" prefix plus the 100-byte record, 102 bytes, then answers with
    // four zero bytes, which end the send as acknowledged.
    std::thread pagerSide([&] {
        onLine = pty.Receive(2 + record.size());
        pty.Send({0, 0, 0, 0});
    });
    // 87 is the text length of the record built above.
    EXPECT_EQ(pager::SendPageRecord(port, record.data(), 87), PageOutcome::Acknowledged);
    // Joining before the comparison guarantees onLine is complete and no longer touched by the
    // thread.
    pagerSide.join();
    Bytes expected{'R', '1'};
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(onLine, expected);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(ExchangeLineTest, SimulatorAcknowledgesAPage)
{
    UseSimulator({});
    // Text "12" with type 'N' gives 12 + 2 + 1 = 15 bytes, so the text length passed is 2.
    Bytes record{0x05, 0xE5, 0x2B, 'x', '0', '0', '9', '8', '7', '6', '5', 'N', '1', '2', 0x0D};
    EXPECT_EQ(pager::SendPageRecord(port, record.data(), 2), PageOutcome::Acknowledged);
}

struct OpenFailureCase {
    const char* name;
    int comNumber;       // the COM number the exchange uses
    const char* device;  // PAGERPROG_COM<n>, relative to the test's folder; "" = unset
    bool holdIt;         // another process holds the device
    // Text that the failure status must contain.
    const char* reason;
};

// Lets gtest print a case by its name.
void PrintTo(const OpenFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Derives from the line fixture, so each case has clean and port at hand.
class OpenFailureTest : public ExchangeLineTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, EndsWithPortDeviceAndReasonAndLeavesTheImage)
{
    const auto& c = GetParam();
    Pty pty;
    std::string device;
    // A held port uses the pseudo-terminal, and a named device is a path inside the test folder.
    // With an empty name nothing is attached, so the COM number maps to no device at all.
    if (c.holdIt)
        device = pty.path;
    else if (*c.device)
        device = clean.Dir() + "/" + c.device;
    if (!device.empty())
        clean.Attach(c.comNumber, device);

    std::unique_ptr<HeldInChild> holder;
    if (c.holdIt) {
        // The child process opens the port and keeps it open; the static SerialPort outlives the
        // lambda, so nothing closes it on return.
        holder = std::make_unique<HeldInChild>([&] {
            static pager::SerialPort held(c.comNumber - 1);
            return held.Open();
        });
        ASSERT_TRUE(holder->Holding());
    }

    const Bytes before(ImageSize, 0x42);
    // Read, then write, each from a fresh copy of the 0x42 image.
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "read" : "write");
        auto image = before;
        RecordingObserver o;
        port.SetPort(c.comNumber - 1);
        ::testing::internal::CaptureStderr();
        LinkOutcome outcome = reading
            ? pager::ReadPagerImage(port, image.data(), ImageSize, o)
            : pager::WritePagerImage(port, image.data(), ImageSize, o);
        EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << "the reason also goes to stderr";
        EXPECT_EQ(outcome, LinkOutcome::OpenFailed);
        EXPECT_EQ(image, before);
        EXPECT_EQ(o.steps, 0) << "nothing is awaited";
        // Exactly two statuses: the exchange's own first status, then the failure text.
        ASSERT_EQ(o.statuses.size(), 2u);
        const std::string& text = o.statuses[1];
        std::string where = "COM" + std::to_string(c.comNumber);
        if (!device.empty())
            where += " (" + device + ")";
        // The failure text starts with "COMn", then the device in parentheses when one was
        // attached, then ": ".
        EXPECT_EQ(text.rfind(where + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(o.Ending(), RecordingObserver::FailedEnding());
        EXPECT_FALSE(port.IsOpen());
    }
    std::uint8_t record[13] = {0, 0, 0, 'x', '0', '0', '0', '0', '0', '0', '1', 'A', 0x0D};
    ::testing::internal::CaptureStderr();
    // A page send to the same unopenable port also ends as OpenFailed.
    EXPECT_EQ(pager::SendPageRecord(port, record, 0), PageOutcome::OpenFailed);
    ::testing::internal::GetCapturedStderr();

    if (holder) {
        holder->Release();
        // Its exclusive mark outlives it only because the test keeps the
        // terminal open; a real port loses it with the last close.
        ::ioctl(pty.slave, TIOCNXCL);
        // Once the other program lets go, the same port object opens it.
        EXPECT_TRUE(port.SetPort(c.comNumber - 1));
        EXPECT_TRUE(port.Open());
        port.Close();
    }
}

// Three cases: COM2 attached to a path where no device is, COM9 with nothing attached, and COM1 on
// a pseudo-terminal that another process holds.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, OpenFailureTest,
    ::testing::Values(OpenFailureCase{"MissingDevice", 2, "ttyUSB7", false, "no such device"},
                      OpenFailureCase{"NoDeviceForTheNumber", 9, "", false, "no such device"},
                      OpenFailureCase{"HeldByAnotherProgram", 1, "", true, "another program holds this port"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
