// pagerctl from arguments to exit code, stdout and stderr: the port and CSV
// grammar, refusals before anything is sent, the file commands, and the
// transfers against simulated pagers on pseudo-terminals.

#include "SimulatedPagers.h"

#include "app/ctl/Ctl.h"
#include "app/ctl/PortList.h"
#include "image/Backups.h"
#include "image/ConfigImage.h"
#include "image/Layout.h"
#include "image/Plausible.h"
#include "link/Protocol.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "link/SerialPort.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "support/Simulator.h"
#include "text/TextForm.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace testsupport;
using ctltest::FilesIn;
using pager::ConfigImage;
namespace ctl = pager::ctl;

namespace {

// Exit code with everything the run wrote to stdout and stderr; the tests compare these against
// ctl::kDone, kFailed and kRefused and against exact or regex text.
struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Short waits: a simulated pager that does not answer is not among these
// tests, but a mistake must not hold the run up for the pager's 20 s.
using MakePort = std::function<std::unique_ptr<pager::CommPort>()>;

// Runs pagerctl in-process on string streams and returns its exit code and both outputs. Unlike
// ctltest::RunCtl it sets no stdin text and no page limit, so those keep what ctl::Io starts with;
// read and write each get 30 attempts. `terminal` is the Io's terminal flag, which is what makes
// write draw its progress lines.
RunResult RunCtl(const std::vector<std::string>& args, bool terminal = false, MakePort makePort = {})
{
    std::ostringstream out, err;
    // An empty factory means a real SerialPort opened by the run; EchoingCableIsNoSettings passes
    // a FakePort factory instead, so no device is touched.
    if (!makePort) {
        makePort = [] {
            auto port = std::make_unique<pager::SerialPort>();
            port->SetDiagnostics(false);
            return port;
        };
    }
    // Brace order as ctl::Io declares it: stdout, stderr, the terminal flag, an empty member, then
    // the factory each port is opened through.
    ctl::Io io{out, err, terminal, {}, makePort};
    io.timing.readAttempts = 30;
    io.timing.writeAttempts = 30;
    const int code = ctl::Run(args, io);
    return {code, out.str(), err.str()};
}

// Splits on '\n'; getline drops the newline, so "a\nb\n" and "a\nb" both give two lines and ""
// gives none. A '\r' stays in its line, which is how the progress test tells redraws apart.
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Binary, so "\r\n" in a CSV reaches the parser as written. The temporary stream closes at the end
// of the statement, so the file is complete before the next line reads it; a path that cannot be
// opened writes nothing and reports nothing.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The default image with only id1.number changed, through the same text form the YAML files use.
// EXPECT, not ASSERT: gtest's ASSERT macros return void and cannot stand in a function that
// returns an image.
ConfigImage WithId1(const std::string& number)
{
    const auto applied = pager::textform::Apply(pager::DefaultImage(), {{"id1.number", number}});
    EXPECT_TRUE(applied.ok());
    return applied.image;
}

// ---- Grammar ---------------------------------------------------------------------

TEST(CtlPorts, ListsRangesAndDevices)
{
    // Expected names are upper-cased and indexes are COM number minus one (COM12 -> 11); a device
    // path keeps its spelling and index -1. Ranges expand in order and spaces after a comma are
    // dropped.
    const struct {
        const char* portList;
        std::vector<std::string> names;
        std::vector<int> indexes;
    } cases[] = {
        {"COM1", {"COM1"}, {0}},
        {"com12", {"COM12"}, {11}},
        {"COM1,COM3,/dev/ttyUSB3", {"COM1", "COM3", "/dev/ttyUSB3"}, {0, 2, -1}},
        {"COM2-COM4", {"COM2", "COM3", "COM4"}, {1, 2, 3}},
        {"COM30-com31, COM1", {"COM30", "COM31", "COM1"}, {29, 30, 0}},
        {"COM5-COM5", {"COM5"}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portList);
        const auto parsed = ctl::ParsePorts(c.portList);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        std::vector<std::string> names;
        std::vector<int> indexes;
        for (const auto& p : parsed.value()) {
            names.push_back(p.name);
            indexes.push_back(p.index);
            // A COM name carries an empty device, a path carries itself as the device; which
            // device a COM number stands for is left for later.
            EXPECT_EQ(p.device, p.index < 0 ? p.name : "");
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(indexes, c.indexes);
    }
}

TEST(CtlPorts, RefusesWhatNamesNoPort)
{
    // Each error is a substring of the message: "COM0" must also carry the hint "use COM1 to
    // COM31", the others only their start. Duplicates are found after case folding ("COM1,com1")
    // and after a range is expanded ("COM1-COM3,COM2"). A leading zero, a missing bound or a
    // reversed range is refused, not corrected.
    const struct {
        const char* portList;
        const char* error;
    } cases[] = {
        {"COM0", "'COM0' is no port: use COM1 to COM31"},
        {"COM32", "'COM32' is no port"},
        {"COM01", "'COM01' is no port"},
        {"COM01-COM03", "'COM01-COM03' is no port"},
        {"LPT1", "'LPT1' is no port"},
        {"COM", "'COM' is no port"},
        {"COM1-", "'COM1-' is no port"},
        {"COM4-COM2", "'COM4-COM2' is an empty range"},
        {"COM1,,COM2", "an empty port name"},
        {"COM1,com1", "COM1 is named twice"},
        {"COM1-COM3,COM2", "COM2 is named twice"},
        {"", "an empty port name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portList);
        const auto parsed = ctl::ParsePorts(c.portList);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
}

TEST(CtlCsv, CellsQuotesAndLines)
{
    // One CSV with each rule at once: a CRLF ending, a blank line that yields no row, cells
    // trimmed (" 1000001 " -> "1000001"), a quoted cell keeping its comma and its doubled quotes
    // as single ones, a quoted newline, and a last line with no newline ending in an empty cell.
    const auto rows = ctl::ParseCsv("port,id1.number,logo\r\n"
                                    "\n"
                                    "COM1, 1000001 ,\"Fire, Crew \"\"A\"\"\"\n"
                                    "COM2,1000002,\"two\nlines\"\n"
                                    "COM3,1000003,");
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 4u);
    EXPECT_EQ(rows.value()[0].line, 1);
    EXPECT_EQ(rows.value()[0].cells, (std::vector<std::string>{"port", "id1.number", "logo"}));
    EXPECT_EQ(rows.value()[1].line, 3);
    EXPECT_EQ(rows.value()[1].cells, (std::vector<std::string>{"COM1", "1000001", "Fire, Crew \"A\""}));
    EXPECT_EQ(rows.value()[2].line, 4);
    EXPECT_EQ(rows.value()[2].cells[2], "two\nlines");
    EXPECT_EQ(rows.value()[3].line, 6);
    EXPECT_EQ(rows.value()[3].cells, (std::vector<std::string>{"COM3", "1000003", ""}));

    const auto open = ctl::ParseCsv("port,logo\nCOM1,\"never closed\n");
    ASSERT_FALSE(open.ok());
    EXPECT_EQ(open.error(), "2: a quote is not closed");
}

// The listing's text, whatever source made the listing.
TEST(CtlPortList, AlignedColumnsOrASayingWhenNone)
{
    EXPECT_EQ(ctl::FormatPortList({}), "no serial ports found (PAGERPROG_COM<n> names a device for COM<n>)\n");
    // A port that is free, one held by another program and one the user may not open. Rows keep
    // the given order (COM1, COM12, COM3) rather than sorting by index; an empty stable name or
    // adapter prints as "-".
    pager::PortInfo usb{0, "/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
                        "FTDI FT232R USB UART", pager::PortState::Free, "", ""};
    pager::PortInfo acm{11, "/dev/ttyACM1", "", "", pager::PortState::Held, "minicom, pid 4242", ""};
    pager::PortInfo denied{2, "/dev/ttyS4", "", "", pager::PortState::AccessDenied, "",
                           "join the group dialout"};
    // Each column is as wide as its longest entry plus two spaces: "COM12" is 5, so PORT is 7
    // wide; "/dev/ttyUSB0" is 12, so DEVICE is 14.
    EXPECT_EQ(ctl::FormatPortList({usb, acm, denied}),
              "PORT   DEVICE        STABLE NAME                                   ADAPTER               STATE\n"
              "COM1   /dev/ttyUSB0  /dev/serial/by-id/usb-FTDI_FT232R-if00-port0  FTDI FT232R USB UART  free\n"
              "COM12  /dev/ttyACM1  -                                             -                     held by minicom, pid 4242\n"
              "COM3   /dev/ttyS4    -                                             -                     permission denied: join the group dialout\n");
}

// ---- Refusals: exit 2, and nothing reaches the pager --------------------------------

class CtlRefusals : public testing::Test {
protected:
    // Files for each refusal case. XDG_DATA_HOME points into the scratch folder, so any backup
    // lands under data/pagerprog/backups, where the test looks. COM1 and COM2 both lead to the
    // simulator, so a case that got past its check would leave bytes in stored.psg.
    void SetUp() override
    {
        ASSERT_TRUE(SaveSettingsFile(dir.File("good.psg"), pager::DefaultImage()).ok());
        WriteText(dir.File("good.yaml"), pager::textform::Export(pager::DefaultImage()));
        WriteText(dir.File("bad.yaml"), "format: 1\nlogo: 5\nlcd_level: 300\n");
        WriteText(dir.File("short.psg"), "only a few bytes");
        WriteText(dir.File("fleet.csv"), "port,id1.number\nCOM1,1000001\nCOM2,1000002\n");
        WriteText(dir.File("badkey.csv"), "port,id1.colour\nCOM1,red\n");
        // The first data row is good and only the second is out of range; the whole run is
        // refused, so COM1 gets nothing either.
        WriteText(dir.File("badvalue.csv"), "port,id1.number\nCOM1,1000001\nCOM2,99999999\n");
        WriteText(dir.File("noport.csv"), "id1.number\n1000001\n");
        WriteText(dir.File("short.csv"), "port,id1.number\nCOM1\n");
        env.Set("XDG_DATA_HOME", dir.File("data"));
        ASSERT_TRUE(ports.Attach(1, sim.Device())) << sim.Error();
        ASSERT_TRUE(ports.Attach(2, sim.Device()));
    }

    // Members are built in declaration order: dir must come before sim, whose store path is one of
    // dir's files.
    ScratchDir dir{"pagerctl"};
    CleanPorts ports;
    EnvGuard env;
    Simulator sim{{"--no-pace", "--store", dir.File("stored.psg")}};
};

TEST_F(CtlRefusals, UsageAndFileErrorsSendNothing)
{
    // Patterns anchored with ^ and $ pin the whole stderr text; the others need only the part that
    // names the fault.
    const struct {
        std::vector<std::string> args;
        const char* error;  // regex on stderr
    } cases[] = {
        {{}, "^pagerctl: no command given; see pagerctl --help\n$"},
        {{"frobnicate"}, "^pagerctl: unknown command frobnicate; see pagerctl --help\n$"},
        {{"write", "--colour", dir.File("good.psg")}, "^pagerctl: unknown option --colour; see pagerctl write --help\n$"},
        {{"write"}, "^pagerctl: write takes one file"},
        {{"write", "-p"}, "^pagerctl: -p needs a value; see pagerctl write --help\n$"},
        {{"write", "-p", "COM0", dir.File("good.psg")}, "^pagerctl: 'COM0' is no port"},
        {{"write", dir.File("missing.psg")}, "^pagerctl: Cannot read .*missing\\.psg"},
        {{"write", dir.File("short.psg")}, "^pagerctl: .*short\\.psg"},
        {{"write", dir.File("good.txt")}, "^pagerctl: .*good\\.txt: not a \\.psg or \\.yaml file\n$"},
        {{"write", dir.File("bad.yaml")}, "^pagerctl: .*bad\\.yaml:3: lcd_level: 300 is out of range 0\\.\\.255\n"},
        {{"write", "--each", dir.File("missing.csv"), dir.File("good.psg")}, "missing\\.csv: cannot be read"},
        {{"write", "--each", dir.File("badkey.csv"), dir.File("good.psg")},
         "^pagerctl: .*badkey\\.csv:1: id1\\.colour: unknown key\n$"},
        {{"write", "--each", dir.File("badvalue.csv"), dir.File("good.yaml")},
         "^pagerctl: .*badvalue\\.csv:3: id1\\.number: 99999999 is out of range 0\\.\\.2097151\n$"},
        {{"write", "--each", dir.File("noport.csv"), dir.File("good.psg")},
         "noport\\.csv:1: the first column must be named port\n$"},
        {{"write", "--each", dir.File("short.csv"), dir.File("good.psg")},
         "short\\.csv:2: has 1 cells where the first row has 2\n$"},
        {{"write", "-p", "COM1-COM3", "--each", dir.File("fleet.csv"), dir.File("good.psg")},
         "^pagerctl: COM3 has no row in .*fleet\\.csv\n$"},
        {{"read", "-p", "COM1,COM2"}, "^pagerctl: read takes one port; see pagerctl read --help\n$"},
        {{"read", "-o", dir.File("out.txt")}, "the output must end in \\.psg or \\.yaml\n$"},
        {{"read", "-o", dir.File("no/such/folder.psg")},
         "^pagerctl: .*no/such/folder\\.psg: cannot be written \\(No such file or directory\\)\n$"},
        {{"read", "--no-verify"}, "read takes no --no-verify; see pagerctl read --help\n$"},
        {{"export", "-p", "COM1", dir.File("good.psg")}, "export takes no -p"},
    };
    // Every case must exit kRefused and leave stdout empty; a case that printed a table or a text
    // form would show here.
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const RunResult r = RunCtl(c.args);
        EXPECT_EQ(r.code, ctl::kRefused);
        EXPECT_TRUE(std::regex_search(r.err, std::regex(c.error))) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Nothing reached the pager and nothing was kept.
    EXPECT_TRUE(ReadFile(dir.File("stored.psg")).empty());
    // Neither a read nor a write got as far as keeping an image.
    EXPECT_TRUE(FilesIn(dir.File("data/pagerprog/backups")).empty());
}

// --help must name every command and the main options; --version must be three dotted numbers and
// a newline, nothing more.
TEST(CtlHelp, HelpAndVersionExitZero)
{
    const RunResult help = RunCtl({"--help"});
    EXPECT_EQ(help.code, ctl::kDone);
    for (const char* word : {"ports", "read", "write", "export", "import", "diff", "--each", "--no-verify",
                             "COM1-COM8", "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    const RunResult version = RunCtl({"--version"});
    EXPECT_EQ(version.code, ctl::kDone);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("pagerctl [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

// ---- Files ------------------------------------------------------------------------

TEST(CtlFiles, ExportImportAndDiff)
{
    // a is the default image and b differs from it in id1.number alone, so every diff below has at
    // most one line.
    ScratchDir dir("pagerctl");
    const ConfigImage a = pager::DefaultImage();
    const ConfigImage b = WithId1("1000001");
    ASSERT_TRUE(SaveSettingsFile(dir.File("a.psg"), a).ok());
    ASSERT_TRUE(SaveSettingsFile(dir.File("b.psg"), b).ok());

    const RunResult toStdout = RunCtl({"export", dir.File("a.psg")});
    EXPECT_EQ(toStdout.code, ctl::kDone);
    EXPECT_EQ(toStdout.out, pager::textform::Export(a));

    // Export to YAML then import back to .psg must give b byte for byte.
    ASSERT_EQ(RunCtl({"export", dir.File("b.psg"), "-o", dir.File("b.yaml")}).code, ctl::kDone);
    ASSERT_EQ(RunCtl({"import", dir.File("b.yaml"), "-o", dir.File("back.psg")}).code, ctl::kDone);
    const auto back = pager::LoadSettingsFile(dir.File("back.psg"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), b);

    // diff compares the images, whatever their form: b.yaml against b.psg is no difference. A
    // difference exits kFailed with "key: first -> second" lines; a missing file or a single
    // argument exits kRefused.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string out;
    } diffs[] = {
        {{"diff", dir.File("a.psg"), dir.File("a.psg")}, ctl::kDone, ""},
        {{"diff", dir.File("b.yaml"), dir.File("b.psg")}, ctl::kDone, ""},
        {{"diff", dir.File("a.psg"), dir.File("b.yaml")}, ctl::kFailed, "id1.number: 1234561 -> 1000001\n"},
        {{"diff", dir.File("b.psg"), dir.File("a.psg")}, ctl::kFailed, "id1.number: 1000001 -> 1234561\n"},
        {{"diff", dir.File("a.psg"), dir.File("none.psg")}, ctl::kRefused, ""},
        {{"diff", dir.File("a.psg")}, ctl::kRefused, ""},
    };
    for (const auto& d : diffs) {
        // The last argument tells the cases apart in a failure's trace.
        SCOPED_TRACE(d.args.back());
        const RunResult r = RunCtl(d.args);
        EXPECT_EQ(r.code, d.code) << r.err;
        EXPECT_EQ(r.out, d.out);
    }
}

// ---- Against simulated pagers ---------------------------------------------------------

// Simulated pagers on COM1..n, each starting from its own image and keeping
// what it is sent in a file; the backups go to a folder of the test's.
class CtlSimulated : public ctltest::SimulatedPagers {};

// One pager holding id1.number 777: a read to .psg, a read to stdout with a lower-case port name,
// and a read named by its device path to .yaml must all give that image.
TEST_F(CtlSimulated, ReadGivesThePagersBytesInEachForm)
{
    const ConfigImage start = WithId1("777");
    AddPager({}, start);

    const RunResult psg = RunCtl({"read", "-o", dir.File("r.psg")});
    ASSERT_EQ(psg.code, ctl::kDone) << psg.err;
    EXPECT_EQ(psg.out, "");
    EXPECT_EQ(psg.err, "");
    const auto read = pager::LoadSettingsFile(dir.File("r.psg"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), start);

    const RunResult text = RunCtl({"read", "-p", "com1"});
    ASSERT_EQ(text.code, ctl::kDone) << text.err;
    // Without -o the text form goes to stdout; "stdout" is only the source name for an error.
    const auto parsed = pager::textform::Import(text.out, "stdout");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value(), start);

    const RunResult byDevice = RunCtl({"read", "-p", sims[0]->Device(), "-o", dir.File("r.yaml")});
    ASSERT_EQ(byDevice.code, ctl::kDone) << byDevice.err;
    const RunResult same = RunCtl({"diff", dir.File("r.yaml"), dir.File("r.psg")});
    EXPECT_EQ(same.code, ctl::kDone) << same.out;

    // Each read is kept as the editor keeps it.
    const auto backups = Backups();
    // Three reads, three backups, each prefixed "read-" and each holding the image read.
    ASSERT_EQ(backups.size(), 3u);
    for (const std::string& name : backups) {
        EXPECT_EQ(name.rfind("read-", 0), 0u) << name;
        const auto kept = pager::LoadSettingsFile(dir.File("data/pagerprog/backups/" + name));
        ASSERT_TRUE(kept.ok());
        EXPECT_EQ(kept.value(), start);
    }
}

// On a terminal each pager has its line on stderr, redrawn in place and
// wiped at the end; stdout carries the same table as without it.
TEST_F(CtlSimulated, ProgressBarOnlyOnATerminal)
{
    // Two pagers written twice, once as a pipe and once as a terminal, so the two runs can be
    // compared.
    AddPager();
    AddPager();
    ASSERT_TRUE(SaveSettingsFile(dir.File("w.psg"), pager::DefaultImage()).ok());
    const RunResult plain = RunCtl({"write", "-p", "COM1,COM2", dir.File("w.psg")});
    ASSERT_EQ(plain.code, ctl::kDone) << plain.err;
    EXPECT_EQ(plain.err, "");
    const RunResult shown = RunCtl({"write", "-p", "COM1,COM2", dir.File("w.psg")}, true);
    ASSERT_EQ(shown.code, ctl::kDone) << shown.err;
    // Each line begins "\r\x1b[K" (back to the start, erase the line); the first frame draws
    // COM1's line, then COM2's.
    EXPECT_TRUE(std::regex_search(shown.err, std::regex(R"(^\r\x1b\[KCOM1 \(id1.number 1234561\)  \w+ +\d+%\n\r\x1b\[KCOM2 )")))
        << shown.err;
    EXPECT_TRUE(std::regex_search(shown.err, std::regex(R"(\r\x1b\[KCOM2 \(id1.number 1234561\)  writing +\d+%\n)")))
        << shown.err;
    // The last frame moves up two lines ("\x1b[2A"), redraws both at verified 100%, then moves up
    // again and erases to the end of the screen ("\x1b[J"), so nothing of the bars stays.
    EXPECT_TRUE(std::regex_search(shown.err, std::regex(R"(\x1b\[2A\r\x1b\[KCOM1 \(id1.number 1234561\)  verified +100%\n)"
                                                        R"(\r\x1b\[KCOM2 \(id1.number 1234561\)  verified +100%\n\x1b\[2A\r\x1b\[J$)")))
        << shown.err;
    // Same table on stdout either way, and no carriage return leaks into it.
    EXPECT_EQ(Lines(shown.out).size(), Lines(plain.out).size());
    EXPECT_EQ(shown.out.find('\r'), std::string::npos);
}

// No -p: the write goes to COM1, and a quiet run prints nothing at all.
TEST_F(CtlSimulated, WriteVerifiesAndKeepsBothImages)
{
    AddPager();
    const ConfigImage image = WithId1("4242");
    WriteText(dir.File("w.yaml"), pager::textform::Export(image));

    const RunResult r = RunCtl({"write", dir.File("w.yaml")});
    ASSERT_EQ(r.code, ctl::kDone) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const auto stored = pager::LoadSettingsFile(Stored(1));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value(), image);
    const auto backups = Backups();
    // Two kept images, one named "read-" and one "write-", in the order Backups() lists them.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].rfind("read-", 0), 0u);
    EXPECT_EQ(backups[1].rfind("write-", 0), 0u);
}

// A pager that reads back other bytes than it was sent, one that is not
// there and one another program holds: each fails with exit 1 and one
// stderr line naming its port; the others in the same run still verify.
TEST_F(CtlSimulated, FailuresNameTheirPortAndTheRestStillVerify)
{
    // COM2's simulator changes what it reads back, COM3's device is locked by a child process, and
    // COM4 names a path that does not exist.
    AddPager();
    AddPager({"--fault", "readback"});
    AddPager();
    ports.Attach(4, dir.File("no-such-tty"));
    const std::string held = sims[2]->Device();
    // The child opens the pty and takes an exclusive non-blocking flock; it reports whether it
    // holds the lock, and the test stops at once if not.
    HeldInChild holder([&held] {
        const int fd = ::open(held.c_str(), O_RDWR | O_NOCTTY);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    ASSERT_TRUE(holder.Holding());
    ASSERT_TRUE(SaveSettingsFile(dir.File("w.psg"), WithId1("31337")).ok());

    const RunResult r = RunCtl({"write", "-p", "COM1-COM4", dir.File("w.psg")});
    EXPECT_EQ(r.code, ctl::kFailed);
    const auto err = Lines(r.err);
    // One stderr line per failed port, in port order; the verified COM1 writes none.
    ASSERT_EQ(err.size(), 3u) << r.err;
    const std::string dev2 = sims[1]->Device();
    // The read-back difference is shown as a diff line, the changed byte escaped as the text form
    // writes it.
    EXPECT_EQ(err[0], "pagerctl: COM2 (" + dev2 + "): verify failed: the pager reads back other values (id3.fun_a.label: Source 3A -> Sourc\\x9a 3A)");
    EXPECT_EQ(err[1].rfind("pagerctl: COM3 (" + held + "): another program holds this port (", 0), 0u)
        << err[1];
    EXPECT_EQ(err[2], "pagerctl: COM4 (" + dir.File("no-such-tty") + "): no such device");

    const auto table = Lines(r.out);
    ASSERT_EQ(table.size(), 5u) << r.out;
    // Header and four rows: port, device, result and seconds with two decimals.
    const std::regex row(R"(^(COM\d) +(\S+) +(\w+) +\d+\.\d\d$)");
    const char* results[] = {"verified", "failed", "failed", "failed"};
    EXPECT_TRUE(std::regex_match(table[0], std::regex("^PORT +DEVICE +RESULT +SECONDS$"))) << table[0];
    for (int i = 0; i < 4; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(table[static_cast<std::size_t>(i + 1)], m, row)) << table[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(m[1], "COM" + std::to_string(i + 1));
        EXPECT_EQ(m[3], results[i]);
    }
    // COM1 was written and verified despite the three failures beside it.
    const auto stored = pager::LoadSettingsFile(Stored(1));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value(), WithId1("31337"));
    // The pager that was held never got the image.
    EXPECT_TRUE(ReadFile(Stored(3)).empty());

    // Without the read back, the same pager counts as written.
    const RunResult unverified = RunCtl({"write", "-p", "COM2", "--no-verify", dir.File("w.psg")});
    // With --no-verify nothing is read back, so COM2's altered read-back cannot fail the write.
    EXPECT_EQ(unverified.code, ctl::kDone) << unverified.err;
}

// A device that does not exist: one line on stderr, no output file and no backup, since no image
// was read.
TEST_F(CtlSimulated, ReadFromAMissingPortIsOneLine)
{
    ports.Attach(2, dir.File("gone"));
    const RunResult r = RunCtl({"read", "-p", "COM2", "-o", dir.File("never.psg")});
    EXPECT_EQ(r.code, ctl::kFailed);
    EXPECT_EQ(r.err, "pagerctl: COM2 (" + dir.File("gone") + "): no such device\n");
    EXPECT_TRUE(ReadFile(dir.File("never.psg")).empty());
    EXPECT_TRUE(Backups().empty());
}

// Four pagers from one file and a CSV: each ends with its own ID1 and its
// own label, every other byte the file's.
TEST_F(CtlSimulated, FleetWithEachGetsItsOwnFields)
{
    // A byte set away from the default, so the diff below proves each pager got the file's bytes
    // and not defaults with the row applied.
    ConfigImage base = pager::DefaultImage();
    base[pager::layout::Reserved61.offset] = 0xA5;
    ASSERT_TRUE(SaveSettingsFile(dir.File("fleet.psg"), base).ok());
    // Rows out of port order and a quoted comma in a label; the table still comes out by port.
    WriteText(dir.File("fleet.csv"), "port,id1.number,id1.fun_a.label\n"
                                     "COM4,1000004,Truck 4\n"
                                     "COM1,1000001,Truck 1\n"
                                     "COM3,1000003,\"Truck, 3\"\n"
                                     "COM2,1000002,Truck 2\n");
    for (int i = 0; i < 4; ++i)
        AddPager();

    const RunResult r = RunCtl({"write", "-p", "COM1-COM4", "--each", dir.File("fleet.csv"), dir.File("fleet.psg")});
    ASSERT_EQ(r.code, ctl::kDone) << r.err;
    EXPECT_EQ(r.err, "");
    const auto table = Lines(r.out);
    ASSERT_EQ(table.size(), 5u) << r.out;
    const char* labels[] = {"Truck 1", "Truck 2", "Truck, 3", "Truck 4"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("COM" + std::to_string(n));
        // Each row: port, a digit, that port's id1.number, its device, verified and the seconds.
        EXPECT_TRUE(std::regex_match(table[static_cast<std::size_t>(n)],
                                     std::regex("^COM" + std::to_string(n) + " +\\d +100000" + std::to_string(n) + " +"
                                                + sims[static_cast<std::size_t>(n - 1)]->Device() + " +verified +\\d+\\.\\d\\d$")))
            << table[static_cast<std::size_t>(n)];
        const auto stored = pager::LoadSettingsFile(Stored(n));
        ASSERT_TRUE(stored.ok());
        const ConfigImage& got = stored.value();
        EXPECT_EQ(pager::textform::FieldText(got, *pager::FindField("id1.number")), "100000" + std::to_string(n));
        // The first ID's first function label is the field the CSV calls id1.fun_a.label.
        EXPECT_EQ(pager::Show(got).ids[0].functions[0].label, labels[n - 1]);
        // Only the fields of the row differ from the file.
        std::vector<std::string> keys;
        for (const auto& d : pager::textform::Diff(base, got))
            keys.push_back(d.key);
        // Only the row's two fields differ from the file; the Reserved61 byte survived.
        EXPECT_EQ(keys, (std::vector<std::string>{"id1.number", "id1.fun_a.label"}));
    }
    // Without -p, the CSV's rows name the ports.
    const RunResult again = RunCtl({"write", "--each", dir.File("fleet.csv"), "--no-verify", dir.File("fleet.psg")});
    ASSERT_EQ(again.code, ctl::kDone) << again.err;
    EXPECT_EQ(Lines(again.out).size(), 5u);
}

// `ports` shows each COM number with its device and state; nothing is opened.
TEST_F(CtlSimulated, PortsListsDevicesAndState)
{
    // COM1 is a live simulator, COM2 a file with no permissions, COM3 a path that does not exist.
    AddPager();
    const std::string denied = dir.File("ttyDenied");
    WriteText(denied, "");
    ::chmod(denied.c_str(), 0);
    ports.Attach(2, denied);
    ports.Attach(3, dir.File("ttyGone"));
    const RunResult r = RunCtl({"ports"});
    ASSERT_EQ(r.code, ctl::kDone);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("^PORT +DEVICE +STABLE NAME +ADAPTER +STATE$")));
    // The simulator holds the pty's other end: the line's far side, not a
    // rival program.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("^COM1 +" + sims[0]->Device() + " +- +- +free$")))
        << lines[1];
    // COM2 is checked below, for the user who is not root.
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("^COM3 +" + dir.File("ttyGone") + " +- +- +no such device$"))) << lines[3];

    // The state says what this user may do; root may open anything, so the
    // refusal is seen as the user nobody, in a child.
    std::string asUser = lines[2];
    if (::geteuid() == 0) {
        // The scratch folder is opened for others, so the unprivileged user can reach ttyDenied
        // and its refusal comes from the file's own mode.
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const ChildResult child = RunInChild([] {
            // Groups are dropped first and the user last: once the user is changed the process may
            // no longer change its groups. Exit 3 marks that failure, apart from pagerctl's own
            // codes 0, 1 and 2.
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 3;
            const RunResult listed = RunCtl({"ports"});
            // The child's stdout is what RunInChild hands back as child.out.
            std::fputs(listed.out.c_str(), stdout);
            return listed.code;
        });
        ASSERT_TRUE(child.exited);
        ASSERT_EQ(child.code, 0) << child.err;
        const auto seen = Lines(child.out);
        ASSERT_EQ(seen.size(), 4u) << child.out;
        asUser = seen[2];
    }
    EXPECT_TRUE(std::regex_match(asUser, std::regex("^COM2 +" + denied + " +- +- +permission denied: .*$"))) << asUser;
}

// ---- Answers that are no settings ------------------------------------------------

std::vector<std::string> WithPrefix(const std::vector<std::string>& names, const std::string& prefix)
{
    // Names that start with prefix; rfind from position 0 is a starts-with test.
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (name.rfind(prefix, 0) == 0)
            found.push_back(name);
    return found;
}

// Line noise has the right length and the cable no checksum: read keeps
// it as a suspect backup, writes no output and fails, unless told to take it.
TEST_F(CtlSimulated, NoiseReadIsKeptAsSuspectAndWritesNoOutput)
{
    // The simulator's answer has the right length but is not settings. The read must fail, create
    // no output file and keep the answer once as a "suspect-" backup and nothing else.
    AddPager({"--fault", "garbage"});
    const std::string out = dir.File("r.psg");
    const RunResult r = RunCtl({"read", "-o", out});
    EXPECT_EQ(r.code, ctl::kFailed);
    EXPECT_EQ(r.err, "pagerctl: COM1 (" + sims[0]->Device() + "): the pager's answer does not look like pager settings\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(::access(out.c_str(), F_OK), -1) << "no output from a suspect answer";
    ASSERT_EQ(WithPrefix(Backups(), "suspect-").size(), 1u);
    EXPECT_EQ(Backups().size(), 1u);

    // A second read to stdout fails the same way and keeps a second suspect backup.
    const RunResult onStdout = RunCtl({"read"});
    EXPECT_EQ(onStdout.code, ctl::kFailed);
    EXPECT_EQ(onStdout.out, "") << "no text form of noise on stdout either";

    // With --accept-suspect the read succeeds with a warning; this is the third suspect backup
    // (one per read so far).
    const RunResult taken = RunCtl({"read", "--accept-suspect", "-o", out});
    ASSERT_EQ(taken.code, ctl::kDone) << taken.err;
    EXPECT_NE(taken.err.find("does not look like pager settings; taken as asked"), std::string::npos) << taken.err;
    const auto kept = WithPrefix(Backups(), "suspect-");
    ASSERT_EQ(kept.size(), 3u);
    const auto written = pager::LoadSettingsFile(out);
    // The written file must equal the newest suspect backup, the last one Backups() lists, and
    // must still not look like settings.
    const auto newest = pager::LoadSettingsFile(dir.File("data/pagerprog/backups/" + kept.back()));
    ASSERT_TRUE(written.ok() && newest.ok());
    EXPECT_EQ(written.value(), newest.value());
    EXPECT_FALSE(pager::LooksLikeSettings(written.value()));
}

// A cable that echoes the request puts the 5 header bytes in front of the
// pager's answer: the right length, every byte shifted.
TEST_F(CtlSimulated, EchoingCableIsNoSettings)
{
    // The answer is the 5 header bytes followed by the image minus its last 5, so it is exactly
    // ConfigImage::Size long and every settings byte sits 5 places late.
    const ConfigImage image = pager::DefaultImage();
    const pager::Header header = pager::ReadHeader(static_cast<int>(ConfigImage::Size));
    std::vector<std::uint8_t> answer(header.begin(), header.end());
    answer.insert(answer.end(), image.data(), image.data() + ConfigImage::Size - pager::kHeaderSize);
    // A scripted FakePort stands in for the serial line; no simulator is involved, so the error
    // names the fake's device.
    const MakePort echoing = [answer] {
        testsupport::LineScript script;
        script.requestBytes = static_cast<int>(pager::kHeaderSize);
        script.answer = answer;
        return std::make_unique<testsupport::FakePort>(script);
    };
    const RunResult r = RunCtl({"read", "-o", dir.File("echo.yaml")}, false, echoing);
    EXPECT_EQ(r.code, ctl::kFailed);
    EXPECT_EQ(r.err, "pagerctl: COM1 (/dev/fake): the pager's answer does not look like pager settings\n");
    // As with the simulator's noise: no output file and one suspect backup.
    EXPECT_EQ(::access(dir.File("echo.yaml").c_str(), F_OK), -1);
    EXPECT_EQ(WithPrefix(Backups(), "suspect-").size(), 1u);
}

// A file of noise (a suspect backup, say) is refused before anything is
// sent, for one port and for a fleet alike, to write, to verify against and
// to plan a dry run with; asked for, it goes out.
TEST_F(CtlSimulated, NoiseFileIsRefusedBeforeAnythingIsSent)
{
    AddPager();
    AddPager();
    // Bytes (i * 131 + 7) mod 256: 7, 138, 13, and so on. The assert proves the check rejects
    // them, or the refusals below would test nothing.
    ConfigImage noise;
    for (std::size_t i = 0; i < ConfigImage::Size; ++i)
        noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
    ASSERT_FALSE(pager::LooksLikeSettings(noise));
    ASSERT_TRUE(SaveSettingsFile(dir.File("noise.psg"), noise).ok());
    WriteText(dir.File("each.csv"), "port,id1.number\nCOM1,1000001\nCOM2,1000002\n");

    // Write, fleet write, dry run, verify and fleet verify: each must refuse the file before
    // opening a port, name the fixed bytes that fail and point to --accept-suspect.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"write", dir.File("noise.psg")},
          std::vector<std::string>{"write", "--each", dir.File("each.csv"), dir.File("noise.psg")},
          std::vector<std::string>{"write", "--dry-run", dir.File("noise.psg")},
          std::vector<std::string>{"verify", dir.File("noise.psg")},
          std::vector<std::string>{"verify", "--each", dir.File("each.csv"), dir.File("noise.psg")}}) {
        SCOPED_TRACE(args[1]);
        const RunResult r = RunCtl(args);
        EXPECT_EQ(r.code, ctl::kRefused);
        EXPECT_EQ(r.err.rfind("pagerctl: " + dir.File("noise.psg") + ": does not look like pager settings (the fixed bytes at ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--accept-suspect"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Nothing reached either pager and nothing was read, so no backup either.
    EXPECT_TRUE(ReadFile(Stored(1)).empty());
    EXPECT_TRUE(ReadFile(Stored(2)).empty());
    EXPECT_TRUE(Backups().empty());

    // Asked for, the same file is sent and stored unchanged.
    const RunResult sent = RunCtl({"write", "--accept-suspect", dir.File("noise.psg")});
    ASSERT_EQ(sent.code, ctl::kDone) << sent.err;
    const auto stored = pager::LoadSettingsFile(Stored(1));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value(), noise);

    // export does not take --accept-suspect and refuses it.
    const RunResult elsewhere = RunCtl({"export", "--accept-suspect", dir.File("noise.psg")});
    EXPECT_EQ(elsewhere.code, ctl::kRefused);
}

// ---- Terminal safety ----------------------------------------------------------------

// A label holding a terminal's escape sequence (from a pager, or a file
// made to attack) is printed escaped, as the text form writes it; no raw
// control byte reaches the terminal from diff or a message.
TEST(CtlEscaping, DiffAndMessagesEscapeControlCharacters)
{
    ScratchDir dir{"pagerctl-escape"};
    CleanPorts ports;
    // A default image with the first source label overwritten by the escape sequence.
    ConfigImage hostile = pager::DefaultImage();
    const std::string label = "\x1b]0;owned\x07";
    const auto slot = pager::layout::SourceLabel(0);
    std::copy(label.begin(), label.end(), hostile.data() + slot.offset);
    ASSERT_TRUE(SaveSettingsFile(dir.File("plain.psg"), pager::DefaultImage()).ok());
    ASSERT_TRUE(SaveSettingsFile(dir.File("hostile.psg"), hostile).ok());

    // The two images differ in that label, so diff exits kFailed.
    const RunResult diff = RunCtl({"diff", dir.File("plain.psg"), dir.File("hostile.psg")});
    EXPECT_EQ(diff.code, ctl::kFailed);
    // The diff shows the label as it is, escaped; the loop below sees that
    // no byte of it reached the terminal.
    EXPECT_EQ(diff.out.rfind("id1.fun_a.label: ", 0), 0u) << diff.out;
    EXPECT_NE(diff.out.find("\\x1b]0;owned\\x07"), std::string::npos) << diff.out;
    // Each run carries a control byte or a long value in a place that ends up in a message: a port
    // name, a command, a 3000-character port list, a device path.
    for (const RunResult& r : {diff, RunCtl({"write", "-p", "COM1\x1b[2J", dir.File("plain.psg")}),
                               RunCtl({"frobnicate\x1b[31m"}), RunCtl({"read", "-p", std::string(3000, 'C')}),
                               RunCtl({"write", "-p", dir.File("gone\x1b[2Jtty") + ",COM9", dir.File("plain.psg")})}) {
        const std::string all = r.out + r.err;
        // Counts bytes below 0x20 other than newline, and DEL: none may appear in stdout or stderr
        // of any run.
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](char c) {
                      return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F;
                  }), 0) << all;
        // The 3000-character value is cut short in its message, so stderr stays under 2000 bytes.
        EXPECT_LT(r.err.size(), 2000u) << "a long value is quoted in part";
    }
    // The escape byte in the unknown command comes back as the four characters "\x1b".
    EXPECT_NE(RunCtl({"frobnicate\x1b[31m"}).err.find("frobnicate\\x1b[31m"), std::string::npos);
}

// ---- A mark left behind ------------------------------------------------------------

// A program that ended without clearing its exclusive mark leaves a port
// that nobody holds and nobody can open: `ports` and the open both say so
// in the same words, with how to clear it, instead of blaming a holder.
TEST(CtlStrayMark, PortsAndTheOpenNameAMarkNobodyHolds)
{
    // A pseudo-terminal attached as COM1 and no simulator, so only the mark can stand in the way
    // of an open.
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    CleanPorts ports;
    ASSERT_TRUE(ports.Attach(1, pty.path));
    {
        // The program that marks the line and ends: its descriptor goes,
        // the mark stays while the line is up.
        const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // TIOCEXCL puts the tty in exclusive mode: later opens fail, except for root, until
        // TIOCNXCL. Closing the descriptor leaves the mode set while the pty stays open.
        ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
        ::close(fd);
    }
    const std::string stray = "the port is marked exclusive but no program holds it (left by a program "
                              "that ended without clearing it)";
    const RunResult listed = RunCtl({"ports"});
    ASSERT_EQ(listed.code, ctl::kDone);
    const auto lines = Lines(listed.out);
    ASSERT_EQ(lines.size(), 2u) << listed.out;
    // The listing's state carries the same words, then "; " and how to clear the mark.
    EXPECT_NE(lines[1].find(stray + "; "), std::string::npos) << lines[1];

    const RunResult read = RunCtl({"read"});
    EXPECT_EQ(read.code, ctl::kFailed);
    // The open fails with those same words and never blames "another program".
    EXPECT_EQ(read.err.rfind("pagerctl: COM1 (" + pty.path + "): " + stray + "; ", 0), 0u) << read.err;
    EXPECT_EQ(read.err.find("another program"), std::string::npos) << read.err;
    if (::geteuid() == 0) {
        // Only root is told to use TIOCNXCL.
        EXPECT_NE(read.err.find("TIOCNXCL"), std::string::npos) << "root is told how to clear it";
    }

    // Cleared through the descriptor the Pty already holds, so no new open is needed; the listing
    // then shows the port free.
    ASSERT_EQ(::ioctl(pty.slave, TIOCNXCL), 0);
    const auto cleared = Lines(RunCtl({"ports"}).out);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_TRUE(std::regex_search(cleared[1], std::regex(" free$"))) << cleared[1];
}

} // namespace
