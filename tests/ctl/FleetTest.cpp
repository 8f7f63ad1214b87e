// The workshop's runs in-process against simulated pagers: many pagers
// through one cable, the run's log, backups named by port and ID1, verify,
// the dry run, set and --set, page, and the command line's help and
// refusals.

#include "CtlRun.h"
#include "SimulatedPagers.h"

#include "app/cli/PagingMode.h"
#include "app/ctl/Csv.h"
#include "app/ctl/RunLog.h"
#include "image/Backups.h"
#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "support/Env.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "support/Simulator.h"
#include "text/TextForm.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;
using ctltest::FilesIn;
using ctltest::Lines;
using ctltest::Put;
using ctltest::RunCtl;
using pager::ConfigImage;
namespace ctl = pager::ctl;

namespace {

// Applies the assignments to base, DefaultImage unless given, through textform::Apply and returns
// the result. EXPECT rather than ASSERT is used because the helper returns a value; a rejected
// assignment marks the test failed but still hands back whatever image Apply produced.
ConfigImage With(const std::vector<pager::textform::Assignment>& fields, const ConfigImage& base = pager::DefaultImage())
{
    const auto applied = pager::textform::Apply(base, fields);
    EXPECT_TRUE(applied.ok());
    return applied.image;
}

// Returns a field's text as the settings format writes it. The key has to be one FindField knows,
// since its result is dereferenced without a check.
std::string Field(const ConfigImage& image, const char* key)
{
    return pager::textform::FieldText(image, *pager::FindField(key));
}

// Simulated pagers on COM1..n; the backups go to a folder of the test's.
class CtlFleet : public ctltest::SimulatedPagers {
protected:
    // The base setup runs first so that dir exists; f.psg then holds the default image and serves
    // as the FILE most tests write or verify. An ASSERT here ends the test before its body.
    void SetUp() override
    {
        SimulatedPagers::SetUp();
        ASSERT_TRUE(SaveSettingsFile(dir.File("f.psg"), pager::DefaultImage()).ok());
    }

    // Loads the file that simulated pager n stored and gives its id1.number. A pager that stored
    // nothing yields the text "(nothing stored)", so an expected ID fails with a readable value
    // rather than an error.
    std::string ID1Stored(int n) const
    {
        const auto stored = pager::LoadSettingsFile(Stored(n));
        return stored.ok() ? Field(stored.value(), "id1.number") : std::string("(nothing stored)");
    }
};

// ---- One cable, many pagers -------------------------------------------------------

const char* const FourOnOne = "port,id1.number\n"
                              "COM1,1000001\n"
                              "COM1,1000002\n"
                              "COM1,1000003\n"
                              "COM1,1000004\n";

// Builds the exact prompt for a row of FourOnOne, whose IDs are "100000" followed by the row's
// digit. For example, row 2 gives "... row 2 (id1.number 1000002) ...". This holds for rows 1 to 9
// only.
std::string Question(int row)
{
    return "COM1: connect the pager for row " + std::to_string(row) + " (id1.number 100000" + std::to_string(row)
           + "), then press Enter (s skips it, q stops)";
}

// Rows of one port run one after another, each after its answer: Enter
// goes on, s skips the row, q leaves the rest; the end of the input does
// as q. The summary has every row.
TEST_F(CtlFleet, RowsThroughOnePortGoSkipAndStop)
{
    // One pager on COM1 takes every row of FourOnOne, so each row after the first waits for an
    // answer.
    AddPager();
    Put(dir.File("fleet.csv"), FourOnOne);
    // Each case gives the piped input, the result per row, how many prompts appear and the ID the
    // pager holds at the end. In "\ns\nq\n", row 1 runs unasked, Enter runs row 2, s skips row 3
    // and q leaves row 4 not started. That makes 3 prompts, and 1000002 is the last ID written.
    // With empty input, the prompt for row 2 meets the end of input and acts as q: 1 prompt.
    const struct {
        const char* input;
        std::vector<std::string> results;
        int questions;
        const char* lastStored;
    } cases[] = {
        {"\ns\nq\n", {"verified", "verified", "skipped", "not started"}, 3, "1000002"},
        {"\n\n\n", {"verified", "verified", "verified", "verified"}, 3, "1000004"},
        {"\n", {"verified", "verified", "not started", "not started"}, 2, "1000002"},
        {"", {"verified", "not started", "not started", "not started"}, 1, "1000001"},
        // A reply that is none of the three is asked again.
        {"x\n\nq\n", {"verified", "verified", "not started", "not started"}, 2, "1000002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("input '") + c.input + "'");
        const auto r = RunCtl({"write", "--each", dir.File("fleet.csv"), dir.File("f.psg")}, {c.input});
        // Only a run whose last row verified ends in kDone. Every case that skips or leaves a row
        // not started expects kFailed.
        const bool allDone = c.results.back() == "verified";
        EXPECT_EQ(r.code, allDone ? ctl::kDone : ctl::kFailed) << r.err;
        std::vector<std::string> asked;
        // Prompts go to stderr; only lines asking to connect a pager are counted, so the rejection
        // message for "x" is not counted.
        for (const std::string& line : Lines(r.err)) {
            if (line.find("connect the pager") != std::string::npos)
                asked.push_back(line);
        }
        ASSERT_EQ(static_cast<int>(asked.size()), c.questions) << r.err;
        // Row 1 is never asked for, so prompt q names row q + 2. The order check is left out for
        // the case that starts with "x".
        for (std::size_t q = 0; q < asked.size() && c.input[0] != 'x'; ++q)
            EXPECT_EQ(asked[q], Question(static_cast<int>(q) + 2));
        const auto table = Lines(r.out);
        // Header plus one line per CSV row: 5 lines for 4 rows. Skipped and not-started rows still
        // appear.
        ASSERT_EQ(table.size(), 5u) << r.out;
        EXPECT_TRUE(std::regex_match(table[0], std::regex("^PORT +ROW +ID1 +DEVICE +RESULT +SECONDS$"))) << table[0];
        for (std::size_t row = 1; row <= 4; ++row) {
            const bool ran = c.results[row - 1] == "verified";
            // A row that ran shows the simulator's device; others show "-". Seconds always carry
            // two decimals.
            EXPECT_TRUE(std::regex_match(table[row], std::regex("^COM1 +" + std::to_string(row) + " +100000" + std::to_string(row)
                                                                + " +" + (ran ? Device(1) : std::string("-")) + " +"
                                                                + c.results[row - 1] + " +\\d+\\.\\d\\d$")))
                << table[row];
        }
        // The simulator keeps only the last image written, so it holds the ID of the last row that
        // ran.
        EXPECT_EQ(ID1Stored(1), c.lastStored);
    }
    // The reply that is no answer is named, and the question comes again.
    const auto odd = RunCtl({"write", "--each", dir.File("fleet.csv"), dir.File("f.psg")}, {"x\nq\n"});
    // The rejected reply is quoted back with the three accepted answers.
    EXPECT_NE(odd.err.find("COM1: 'x' is no answer: Enter, s or q\n"), std::string::npos) << odd.err;
}

// Different ports run side by side; only the second row of a port asks.
TEST_F(CtlFleet, PortsSideBySideRowsOfAPortInTurn)
{
    // Two pagers, on COM1 and COM2.
    AddPager();
    AddPager();
    // Semicolon separators and CRLF line ends. The table still parses into three rows: two on
    // COM1, one on COM2.
    Put(dir.File("fleet.csv"), "port;id1.number\r\nCOM1;1000001\r\nCOM2;1000002\r\nCOM1;1000003\r\n");
    // Rows 1 and 2 start at once on their own ports. Only row 3, the second on COM1, asks, and the
    // single "\n" answers it.
    const auto r = RunCtl({"write", "--each", dir.File("fleet.csv"), dir.File("f.psg")}, {"\n"});
    ASSERT_EQ(r.code, ctl::kDone) << r.err;
    // stderr holds exactly that one prompt and nothing else.
    EXPECT_EQ(r.err, Question(3) + "\n");
    const auto table = Lines(r.out);
    ASSERT_EQ(table.size(), 4u) << r.out;
    EXPECT_TRUE(std::regex_search(table[1], std::regex("^COM1 +1 +1000001 .* verified ")));
    EXPECT_TRUE(std::regex_search(table[2], std::regex("^COM2 +2 +1000002 .* verified ")));
    EXPECT_TRUE(std::regex_search(table[3], std::regex("^COM1 +3 +1000003 .* verified ")));
    // COM1 was written twice and keeps row 3's ID; COM2 keeps row 2's.
    EXPECT_EQ(ID1Stored(1), "1000003");
    EXPECT_EQ(ID1Stored(2), "1000002");

    // -p picks the rows of its ports only.
    const auto one = RunCtl({"write", "-p", "COM2", "--each", dir.File("fleet.csv"), dir.File("f.psg")});
    // With -p COM2 only row 2 runs; a run of one pager prints no table.
    ASSERT_EQ(one.code, ctl::kDone) << one.err;
    EXPECT_EQ(one.out, "");  // one pager: no table
    EXPECT_EQ(ID1Stored(2), "1000002");
}

// ---- The log ----------------------------------------------------------------------------

// One row per pager as it ends, appended run after run under one header;
// a failure's reason in its cell, quoted as CSV wants.
TEST_F(CtlFleet, LogHasARowPerPager)
{
    // COM1 behaves normally; COM2 is started with the readback fault, so its verify fails.
    AddPager();
    AddPager({"--fault", "readback"});
    Put(dir.File("fleet.csv"), "port,id1.number\nCOM1,1000001\nCOM1,1000003\nCOM2,1000002\n");
    const std::string log = dir.File("run.csv");
    // Rows 1 and 2 go to COM1 and row 3 to COM2. "s" skips row 2, and row 3 fails, so the run
    // exits kFailed.
    const auto r = RunCtl({"write", "--each", dir.File("fleet.csv"), "--log", log, dir.File("f.psg")}, {"s\n"});
    EXPECT_EQ(r.code, ctl::kFailed);
    // A second run without --each appends to the same log.
    const auto again = RunCtl({"write", "-p", "COM1", "--log", log, dir.File("f.psg")});
    EXPECT_EQ(again.code, ctl::kDone) << again.err;

    const auto text = ReadFile(log);
    const auto table = ctl::ParseCsv(std::string(text.begin(), text.end()));
    ASSERT_TRUE(table.ok()) << table.error();
    const auto& rows = table.value();
    // One header and four rows: three from the first run and one from the second. The header is
    // not written again when appending.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"time", "port", "device", "row", "id1.number", "result",
                                                       "seconds", "backup"}));
    const std::string backups = dir.File("data/pagerprog/backups/");
    // The order of the ports' rows follows their ends; find each by its row.
    const auto rowOf = [&rows](const std::string& port, const std::string& row) -> const ctl::CsvRow* {
        for (const auto& r : rows)
            if (r.cells.size() == 8 && r.cells[1] == port && r.cells[3] == row)
                return &r;
        return nullptr;
    };
    // UTC time to the second, in ISO 8601 form with a trailing Z.
    const std::regex time(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)");
    const std::regex seconds(R"(^\d+\.\d\d$)");
    const ctl::CsvRow* first = rowOf("COM1", "1");
    ASSERT_NE(first, nullptr) << std::string(text.begin(), text.end());
    EXPECT_TRUE(std::regex_match(first->cells[0], time)) << first->cells[0];
    EXPECT_EQ(first->cells[2], Device(1));
    EXPECT_EQ(first->cells[4], "1000001");
    EXPECT_EQ(first->cells[5], "verified");
    EXPECT_TRUE(std::regex_match(first->cells[6], seconds));
    // The backup cell holds the full path under the test's data folder. The name is write-, the
    // date, the time with milliseconds, the port and the seven-digit ID1.
    EXPECT_TRUE(std::regex_match(first->cells[7], std::regex("^" + backups + R"(write-\d{8}-\d{6}-\d{3}-COM1-1000001\.psg$)")))
        << first->cells[7];

    const ctl::CsvRow* skipped = rowOf("COM1", "2");
    ASSERT_NE(skipped, nullptr);
    EXPECT_EQ(skipped->cells[4], "1000003");
    EXPECT_EQ(skipped->cells[5], "skipped");
    // A skipped pager leaves the backup cell empty.
    EXPECT_EQ(skipped->cells[7], "");

    const ctl::CsvRow* failed = rowOf("COM2", "3");
    ASSERT_NE(failed, nullptr);
    // The whole failure reason fills one cell, with a byte the pager garbled shown escaped in the
    // read-back value.
    EXPECT_EQ(failed->cells[5], "failed: COM2 (" + Device(2)
                                    + "): verify failed: the pager reads back other values (id3.fun_a.label: Source 3A -> Sourc\\x9a 3A)")
        << failed->cells[5];
    // A reason with the separator or quotes in it stays one cell.
    for (const std::string cell : {"a, \"b\"", "two\nlines", "plain"}) {
        // CsvCell quotes a value so that ParseCsv returns it unchanged as a single cell, even with
        // commas, quotes or a newline in it.
        const auto back = ctl::ParseCsv("x," + ctl::CsvCell(cell) + "\n");
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value()[0].cells, (std::vector<std::string>{"x", cell}));
    }

    // The second run: no row, the file's ID.
    EXPECT_EQ(rows[4].cells[1], "COM1");
    // Without --each there is no row number, and the ID is f.psg's own id1.number.
    EXPECT_EQ(rows[4].cells[3], "");
    EXPECT_EQ(rows[4].cells[4], Field(pager::DefaultImage(), "id1.number"));

    // A log that cannot be kept is refused before anything is sent.
    const auto refused = RunCtl({"write", "--log", dir.File("no/such/run.csv"), dir.File("f.psg")});
    EXPECT_EQ(refused.code, ctl::kRefused);
    EXPECT_NE(refused.err.find("no/such/run.csv: cannot be written"), std::string::npos) << refused.err;
    ::mkdir(dir.File("folder.csv").c_str(), 0700);
    const auto folder = RunCtl({"write", "--log", dir.File("folder.csv"), dir.File("f.psg")});
    EXPECT_EQ(folder.err, "pagerctl: " + dir.File("folder.csv") + ": not a regular file\n");
    // verify keeps the same log, by the same rules.
    for (const char* command : {"write", "verify"}) {
        // write and verify share one rule: a log path must end in .csv.
        const auto notCsv = RunCtl({command, "--log", dir.File("run.txt"), dir.File("f.psg")});
        EXPECT_EQ(notCsv.code, ctl::kRefused) << command;
        EXPECT_EQ(notCsv.err, "pagerctl: " + dir.File("run.txt") + ": the log must end in .csv\n") << command;
    }
}

// A pager that never answers: the port, the wait and what to check.
TEST_F(CtlFleet, SilentPagerSaysWhatToCheck)
{
    // The simulated pager never answers.
    AddPager({"--fault", "silent"});
    ctltest::RunOptions oneSecond;
    // Ten read attempts are reported as a wait of 1 s in the message below.
    oneSecond.readAttempts = 10;
    const auto r = RunCtl({"read", "-o", dir.File("never.psg")}, oneSecond);
    EXPECT_EQ(r.code, ctl::kFailed);
    EXPECT_EQ(r.err, "pagerctl: COM1 (" + Device(1) + "): no answer within 1 s. Is the pager switched on and in "
                     "programming mode, and the cable firmly in?\n");
    // A failed read leaves the -o file without content.
    EXPECT_TRUE(ReadFile(dir.File("never.psg")).empty());
}

// ---- Backup names -------------------------------------------------------------------------

TEST(CtlBackupNames, SayWhosePagerTheyHold)
{
    using pager::BackupKind;
    // A fixed time point in milliseconds. Its millisecond part shows up as the "123" field of
    // every expected name.
    const auto at = pager::BackupClock::time_point(std::chrono::milliseconds(1797158531123LL));
    // ID 98765 is padded to seven digits, 0098765, in every name.
    const ConfigImage image = With({{"id1.number", "98765"}});
    const struct {
        BackupKind kind;
        std::string port;
        const char* name;
    } cases[] = {
        {BackupKind::Read, "COM1", "read-20261213-104211-123-COM1-0098765.psg"},
        {BackupKind::Write, "COM12", "write-20261213-104211-123-COM12-0098765.psg"},
        {BackupKind::Suspect, "/dev/ttyUSB0", "suspect-20261213-104211-123-ttyUSB0-0098765.psg"},
        {BackupKind::Replaced, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
         "replaced-20261213-104211-123-usb_FTDI_FT232R_if00_port0-0098765.psg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind gives the prefix. "/dev/" and any folders are dropped from the port, and dashes
        // in what is left become underscores. For example, "usb-FTDI_FT232R-if00-port0" becomes
        // "usb_FTDI_FT232R_if00_port0".
        const std::string name = pager::BackupFileName(c.kind, at, pager::BackupWhose(c.port, image));
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(pager::IsBackupFileName(name));
    }
    // Rejected names: an empty port-and-ID part, a dot inside it, no dash after the time, and a
    // slash.
    for (const char* foreign : {"read-20261213-104211-123-.psg", "read-20261213-104211-123-C.M1.psg",
                                "read-20261213-104211-123COM1-0098765.psg", "read-20261213-104211-123-COM1/x.psg"})
        EXPECT_FALSE(pager::IsBackupFileName(foreign)) << foreign;
}

// Pruning goes by the time in the name, whatever pager it names.
TEST(CtlBackupNames, PruningStillByTime)
{
    ScratchDir dir("backups");
    const std::string folder = dir.File("b");
    // A base time 56 years of 365 days after the epoch. Each backup is offset from it by its own
    // second.
    const auto t0 = pager::BackupClock::time_point(std::chrono::hours(24 * 365 * 56));
    const struct {
        int second;
        const char* port;
        const char* id;
    } saved[] = {{3, "COM1", "1"}, {1, "COM9", "2"}, {2, "/dev/ttyUSB0", "3"}, {4, "COM2", "4"}};
    std::vector<std::string> names;
    for (const auto& s : saved) {
        const auto path = pager::SaveBackup(folder, pager::BackupKind::Write, With({{"id1.number", s.id}}),
                                            t0 + std::chrono::seconds(s.second), 2, nullptr,
                                            pager::BackupWhose(s.port, With({{"id1.number", s.id}})));
        ASSERT_TRUE(path.ok()) << path.error();
    }
    // Only the two latest by the time in their names remain: second 3 (COM1, ID 1) and second 4
    // (COM2, ID 4). This holds whatever port or ID the others named.
    const auto left = FilesIn(folder);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(std::regex_match(left[0], std::regex(R"(^write-\d{8}-\d{6}-\d{3}-COM1-0000001\.psg$)"))) << left[0];
    EXPECT_TRUE(std::regex_match(left[1], std::regex(R"(^write-\d{8}-\d{6}-\d{3}-COM2-0000004\.psg$)"))) << left[1];
}

TEST_F(CtlFleet, TransfersKeepNamedBackups)
{
    // The pager starts out holding ID 98765.
    AddPager({}, With({{"id1.number", "98765"}}));
    ASSERT_EQ(RunCtl({"read", "-o", dir.File("r.psg")}).code, ctl::kDone);
    ASSERT_TRUE(SaveSettingsFile(dir.File("w.psg"), With({{"id1.number", "1000001"}})).ok());
    ASSERT_EQ(RunCtl({"write", dir.File("w.psg")}).code, ctl::kDone);
    // The read leaves one backup under 98765. The write adds a read backup and a write backup,
    // both under the ID it wrote, 1000001.
    const auto names = Backups();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(^read-\d{8}-\d{6}-\d{3}-COM1-0098765\.psg$)"))) << names[0];
    EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(^read-\d{8}-\d{6}-\d{3}-COM1-1000001\.psg$)"))) << names[1];
    EXPECT_TRUE(std::regex_match(names[2], std::regex(R"(^write-\d{8}-\d{6}-\d{3}-COM1-1000001\.psg$)"))) << names[2];
}

// ---- verify ---------------------------------------------------------------------------------

// A pager that holds FILE, one that holds another ID and one that answers
// noise: exit 1, the differing field named with both values, the noise a
// failed read.
TEST_F(CtlFleet, VerifyEqualDifferingAndNoise)
{
    const ConfigImage wanted = With({{"id1.number", "1000001"}});
    ASSERT_TRUE(SaveSettingsFile(dir.File("want.psg"), wanted).ok());
    // COM1 holds exactly want.psg.
    AddPager({}, wanted);
    // COM2 holds want.psg with only id1.number changed to 1000002.
    AddPager({}, With({{"id1.number", "1000002"}}, wanted));
    // COM3 is started with the garbage fault, so it answers with noise.
    AddPager({"--fault", "garbage"}, wanted);

    const auto equal = RunCtl({"verify", "-p", "COM1", dir.File("want.psg")});
    EXPECT_EQ(equal.code, ctl::kDone) << equal.err;
    EXPECT_EQ(equal.out, "");
    EXPECT_EQ(equal.err, "");

    const auto differing = RunCtl({"verify", "-p", "COM2", dir.File("want.psg")});
    EXPECT_EQ(differing.code, ctl::kFailed);
    // The pager is named by the file's ID. Each differing field is shown as the pager's value,
    // then an arrow, then the file's value.
    EXPECT_EQ(differing.out, "COM2 (id1.number 1000001): id1.number: 1000002 -> 1000001\n");
    // The field count in the summary equals the number of difference lines printed on stdout.
    EXPECT_EQ(differing.err, "pagerctl: COM2 (id1.number 1000001): differs from " + dir.File("want.psg") + " in 1 field\n");

    // Noise is questioned as read questions it: kept as a suspect backup,
    // compared with nothing, a failure.
    const auto noise = RunCtl({"verify", "-p", "COM3", dir.File("want.psg")});
    EXPECT_EQ(noise.code, ctl::kFailed);
    // No ID can be read from noise, so the pager is named by its device.
    EXPECT_EQ(noise.err, "pagerctl: COM3 (" + sims[2]->Device() + "): the pager's answer does not look like pager settings\n");
    EXPECT_EQ(noise.out, "");
    // Counts backups whose names start with "suspect-".
    const auto suspects = [this] {
        const auto names = Backups();
        return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("suspect-", 0) == 0; });
    };
    EXPECT_EQ(suspects(), 1);

    // Taken as asked, the noise is compared: it differs, and whatever it
    // held reaches the terminal escaped.
    const auto taken = RunCtl({"verify", "--accept-suspect", "-p", "COM3", dir.File("want.psg")});
    EXPECT_EQ(taken.code, ctl::kFailed);
    EXPECT_EQ(suspects(), 2);
    EXPECT_NE(taken.err.find("taken as asked (--accept-suspect)"), std::string::npos) << taken.err;
    EXPECT_FALSE(taken.out.empty());
    for (const std::string& line : Lines(taken.out)) {
        EXPECT_EQ(line.rfind("COM3 (id1.number 1000001): ", 0), 0u) << line;
        // No byte below 0x20 reaches stdout, so control characters from the noise are escaped. The
        // ch >= 0 test keeps bytes above 0x7F, which are negative as signed char, out of this
        // check.
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) { return ch >= 0 && ch < 0x20; })) << line;
    }

    // With --each, each row is what its pager should hold; nothing is written.
    Put(dir.File("rows.csv"), "port,id1.number\nCOM1,1000001\nCOM2,1000002\n");
    // Row 1 expects 1000001 on COM1 and row 2 expects 1000002 on COM2. Each matches its pager, so
    // the run is done.
    const auto rows = RunCtl({"verify", "--each", dir.File("rows.csv"), dir.File("want.psg")});
    EXPECT_EQ(rows.code, ctl::kDone) << rows.err;
    // Stored(n) is filled only by a write; it stays empty, which shows verify sent no settings.
    EXPECT_TRUE(ReadFile(Stored(1)).empty());
    EXPECT_TRUE(ReadFile(Stored(2)).empty());
}

// ---- dry run --------------------------------------------------------------------------------

TEST_F(CtlFleet, DryRunSendsNothing)
{
    AddPager();
    // An empty cell keeps FILE's value for that field. Row 2 changes only the label.
    Put(dir.File("fleet.csv"), "port,id1.number,id1.fun_a.label\nCOM1,1000001,\nCOM1,,Crew 2\nCOM2,1234561,\n");
    int portsMade = 0;
    // The fourth run option counts the serial ports opened.
    const auto r = RunCtl({"write", "--dry-run", "--each", dir.File("fleet.csv"), "--set", "logo=Station 7",
                        dir.File("f.psg")},
                       {"", false, false, &portsMade});
    EXPECT_EQ(r.code, ctl::kDone) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string file = Field(pager::DefaultImage(), "id1.number");
    const std::string logo = Field(pager::DefaultImage(), "logo");
    // One line per field that differs once --set and the row's values are applied to FILE, with
    // the --set change listed first. A row is named by the ID it will carry.
    EXPECT_EQ(r.out, "COM1 row 1 (id1.number 1000001): logo: " + logo + " -> Station 7\n"
                     "COM1 row 1 (id1.number 1000001): id1.number: " + file + " -> 1000001\n"
                     "COM1 row 2 (id1.number " + file + "): logo: " + logo + " -> Station 7\n"
                     "COM1 row 2 (id1.number " + file + "): id1.fun_a.label: "
                         + Field(pager::DefaultImage(), "id1.fun_a.label") + " -> Crew 2\n"
                     "COM2 row 3 (id1.number " + file + "): logo: " + logo + " -> Station 7\n");
    // No port is opened, nothing is stored, and no backup is kept.
    EXPECT_EQ(portsMade, 0);
    EXPECT_TRUE(ReadFile(Stored(1)).empty());
    EXPECT_TRUE(Backups().empty());
}

// ---- set and --set --------------------------------------------------------------------------

TEST_F(CtlFleet, SetChangesOnlyTheNamedFields)
{
    // set applies both assignments to f.psg and writes the result as YAML.
    const auto r = RunCtl({"set", dir.File("f.psg"), "id1.number=1000009", "id1.fun_a.label=Crew 9", "-o", dir.File("out.yaml")});
    ASSERT_EQ(r.code, ctl::kDone) << r.err;
    const auto text = ReadFile(dir.File("out.yaml"));
    const auto out = pager::textform::Import(std::string(text.begin(), text.end()), "out.yaml");
    ASSERT_TRUE(out.ok()) << out.error();
    std::vector<std::string> keys;
    // Diffing against the default image shows that only the two named fields changed, and to the
    // given values.
    for (const auto& d : pager::textform::Diff(pager::DefaultImage(), out.value()))
        keys.push_back(d.key + "=" + d.b);
    EXPECT_EQ(keys, (std::vector<std::string>{"id1.number=1000009", "id1.fun_a.label=Crew 9"}));

    // Each bad command line and the single stderr line it must give. The last case shows --set
    // values checked before a write starts.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"set", dir.File("f.psg"), "id1.colour=red", "-o", dir.File("x.psg")},
         "pagerctl: id1.colour: unknown key (pagerctl keys lists them)\n"},
        {{"set", dir.File("f.psg"), "id1.number=99999999", "-o", dir.File("x.psg")},
         "pagerctl: id1.number: 99999999 is out of range 0..2097151\n"},
        {{"set", dir.File("f.psg"), "id1.number", "-o", dir.File("x.psg")},
         "pagerctl: 'id1.number' is not key=value; see pagerctl set --help\n"},
        {{"set", dir.File("f.psg"), "id1.number=5"}, "pagerctl: set needs -o OUT (.psg or .yaml); see pagerctl set --help\n"},
        {{"write", "--set", "id1.number=99999999", dir.File("f.psg")},
         "pagerctl: --set id1.number: 99999999 is out of range 0..2097151\n"},
    };
    for (const auto& c : refused) {
        // args[2] is the assignment under test, or --set's key=value in the last case.
        SCOPED_TRACE(c.args[2]);
        const auto bad = RunCtl(c.args);
        EXPECT_EQ(bad.code, ctl::kRefused);
        EXPECT_EQ(bad.err, c.err);
    }
    // No refused case produced x.psg.
    EXPECT_TRUE(ReadFile(dir.File("x.psg")).empty());
}

// --set goes to every pager; a row's own value wins over it.
TEST_F(CtlFleet, SetOnWriteUnderTheRowsValues)
{
    AddPager();
    AddPager();
    // COM1's empty label cell takes the --set value; COM2's "Own" wins over it.
    Put(dir.File("fleet.csv"), "port,id1.fun_a.label\nCOM1,\nCOM2,Own\n");
    const auto r = RunCtl({"write", "--each", dir.File("fleet.csv"), "--set", "id1.fun_a.label=All", "--set",
                        "id1.number=777", dir.File("f.psg")});
    ASSERT_EQ(r.code, ctl::kDone) << r.err;
    const char* labels[] = {"All", "Own"};
    for (int n = 1; n <= 2; ++n) {
        const auto stored = pager::LoadSettingsFile(Stored(n));
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(Field(stored.value(), "id1.fun_a.label"), labels[n - 1]);
        // id1.number appears in no row, so --set reaches both pagers.
        EXPECT_EQ(Field(stored.value(), "id1.number"), "777");
    }
}

// ---- page -----------------------------------------------------------------------------------

// pagerctl page and the paging mode put the same bytes on the line for the
// same page, and both give up alike on a pager that does not answer.
TEST(CtlPage, SameRecordAsThePagingMode)
{
    // Port attachments made in this test are held by ports for the test's duration.
    CleanPorts ports;
    const struct {
        std::vector<std::string> ctlArgs;
        std::vector<std::string> modeArgs;
    } cases[] = {
        {{"page", "--id", "1234567", "--frequency", "153.275", "--option", "A", "--alpha", "Fire at station 3"},
         {"-ICOM1", "-C1234567", "-F153.275", "-BA", "-AFire at station 3"}},
        {{"page", "-p", "COM1", "--id", "42", "--frequency", "456.000", "--option", "3", "--numeric", "112"},
         {"-ICOM1", "-C42", "-F456.000", "-B3", "-N112"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeArgs.back());
        // Attaches a fresh pty as port 1 (COM1) and runs one sender. Every byte it puts on the
        // line is collected and its exit code stored in code.
        const auto sent = [&ports](const std::function<int()>& run, int& code) {
            Pty pty;
            EXPECT_TRUE(ports.Attach(1, pty.path));
            // Read while the run lasts, so that nothing it sent waits in the
            // line when its port closes; done once it ended and all is in.
            std::vector<std::uint8_t> bytes;
            std::atomic<bool> ended{false};
            // Polls the pty with a 50 ms wait for each read. It stops only once the run has ended
            // and a read comes back empty, so bytes sent just before the end are still caught.
            std::thread listener([&] {
                for (;;) {
                    const auto got = pty.Receive(4096, 50);
                    bytes.insert(bytes.end(), got.begin(), got.end());
                    if (got.empty() && ended)
                        break;
                }
            });
            code = run();
            ended = true;
            listener.join();
            return bytes;
        };
        int ctlCode = -1;
        int modeCode = -1;
        // Nobody answers: one 100 ms step of waiting is enough.
        ctltest::RunOptions brief;
        brief.pageAttempts = 1;
        const auto byCtl = sent([&] { return RunCtl(c.ctlArgs, brief).code; }, ctlCode);
        // The paging mode runs directly on a SerialPort with the same single attempt.
        const auto byMode = sent(
            [&] {
                pager::SerialPort port;
                port.SetDiagnostics(false);
                std::string report;
                pager::ExchangeTiming timing;
                timing.pageAttempts = 1;
                return pager::RunPagingMode(c.modeArgs, port, report, timing);
            },
            modeCode);
        EXPECT_FALSE(byCtl.empty());
        // Both must send the same non-empty bytes and both end in kPagingFailed.
        EXPECT_EQ(byCtl, byMode);
        EXPECT_EQ(ctlCode, pager::kPagingFailed);
        EXPECT_EQ(modeCode, pager::kPagingFailed);
    }
}

TEST(CtlPage, AcknowledgedAndRefused)
{
    CleanPorts ports;
    ScratchDir dir("pagerctl");
    // A simulator that stores what it receives, attached as COM2.
    Simulator sim({"--no-pace", "--store", dir.File("s.psg")});
    ASSERT_TRUE(ports.Attach(2, sim.Device())) << sim.Error();
    // The port is given in lower case, "com2", and is still accepted; the pager acknowledges, so
    // nothing is printed on stderr.
    const auto ok = RunCtl({"page", "-p", "com2", "--id", "1234567", "--frequency", "153.275", "--option", "A", "--alpha", "Hello"});
    EXPECT_EQ(ok.code, ctl::kDone) << ok.err;
    EXPECT_EQ(ok.err, "");

    // Each refused command line, with a regex for its message. The ID is checked for 1 to 7 digits
    // and for a value of at most 2097151. The alpha text allows at most 87 characters. A control
    // character is reported with its hex code and its 1-based position, so the "\r" in "12\r34" is
    // character 3.
    const struct {
        std::vector<std::string> args;
        const char* err;  // regex
    } refused[] = {
        // Each value is named by the option that gave it here.
        {{"page", "--id", "12345678", "--frequency", "153.275", "--option", "A", "--alpha", "x"},
         "^pagerctl: --id 12345678: the pager ID is 1 to 7 digits\n$"},
        {{"page", "--id", "2500000", "--frequency", "153.275", "--option", "A", "--alpha", "x"},
         "^pagerctl: --id 2500000: the pager ID is 0 to 2097151\n$"},
        {{"page", "--id", "5", "--frequency", "153.27", "--option", "A", "--alpha", "x"},
         "^pagerctl: --frequency 153\\.27: the frequency is three digits"},
        {{"page", "--id", "5", "--frequency", "153.275", "--option", "A", "--alpha", std::string(88, 'x')},
         "^pagerctl: --alpha: the text has 88 characters, the pager takes at most 87\n$"},
        {{"page", "--id", "5", "--frequency", "153.275", "--option", "A", "--numeric", "12\r34"},
         "^pagerctl: --numeric: the text holds the control character 0x0D at character 3; the pager takes printable characters only\n$"},
        {{"page", "--id", "x\x1b]0;", "--frequency", "x", "--option", "A", "--alpha", "x"},
         "^pagerctl: --id x\\\\x1b\\]0;: the pager ID is 1 to 7 digits; --frequency x: the frequency"},
        {{"page", "--id", "5", "--alpha", "x"},
         "^pagerctl: page needs --frequency, --option; see pagerctl page --help\n$"},
        {{"page", "--id", "5", "--frequency", "153.275", "--option", "A"},
         "^pagerctl: page takes one of --alpha TEXT and --numeric TEXT; see pagerctl page --help\n$"},
        {{"page", "-p", "COM1,COM2", "--id", "5", "--frequency", "153.275", "--option", "A", "--alpha", "x"},
         "^pagerctl: page takes one port; see pagerctl page --help\n$"},
    };
    // Every case exits kRefused, and its message must match the regex.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.err);
        const auto r = RunCtl(c.args);
        EXPECT_EQ(r.code, ctl::kRefused);
        EXPECT_TRUE(std::regex_search(r.err, std::regex(c.err))) << r.err;
    }
}

// ---- Help and refusals ------------------------------------------------------------------------

TEST(CtlCommandHelp, EachCommandHasItsOwn)
{
    // Each command's help goes to stdout with exit kDone and begins with that command's usage
    // line.
    for (const char* command : {"ports", "read", "write", "verify", "set", "page", "export", "import", "diff", "keys"}) {
        SCOPED_TRACE(command);
        const auto r = RunCtl({command, "--help"});
        EXPECT_EQ(r.code, ctl::kDone);
        EXPECT_EQ(r.out.rfind(std::string("usage: pagerctl ") + command, 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
        // The general usage names every command; a command's help only its own.
        EXPECT_EQ(r.out.find("pagerctl import FILE.yaml"), std::string(command) == "import" ? 7u : std::string::npos);
        // The exits that only some commands can take are told in their help.
        const std::string name = command;
        // Commands that write an output file mention the partial-write exit. Commands that talk to
        // a pager mention the exit after a signal. Each help contains exactly the texts that apply
        // to it.
        const bool writesOutput = name == "read" || name == "set" || name == "export" || name == "import";
        const bool transfers = name == "read" || name == "write" || name == "verify";
        EXPECT_EQ(r.out.find("cannot be written whole") != std::string::npos, writesOutput) << r.out;
        EXPECT_EQ(r.out.find("exit is 128 + the signal") != std::string::npos, transfers) << r.out;
    }
    // The general help names these commands and options and both exit texts.
    const auto all = RunCtl({"--help"});
    for (const char* command : {"verify", "set", "page", "keys", "--dry-run", "--json", "--log",
                                "could not be written whole", "128 + n"})
        EXPECT_NE(all.out.find(command), std::string::npos) << command;
}

// A command line that does not fit: exactly one line on stderr, naming the
// problem and the help to read; exit 2.
TEST(CtlCommandHelp, UsageErrorIsOneLine)
{
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"write", "--frobnicate", "f.psg"}, "pagerctl: unknown option --frobnicate; see pagerctl write --help"},
        {{"verify"}, "pagerctl: verify takes one file (.psg or .yaml); see pagerctl verify --help"},
        {{"diff", "--log", "x.csv", "a.psg", "b.psg"}, "pagerctl: diff takes no --log; see pagerctl diff --help"},
        {{"ports", "--each", "x.csv"}, "pagerctl: ports takes no --each; see pagerctl ports --help"},
        {{"read", "--json"}, "pagerctl: read --json needs -o FILE: stdout carries the JSON; see pagerctl read --help"},
        {{"write", "--dry-run", "--log", "x.csv", "f.psg"},
         "pagerctl: --dry-run takes no --log, --json or --no-verify; see pagerctl write --help"},
        {{"keys", "extra"}, "pagerctl: keys takes no arguments; see pagerctl keys --help"},
        {{"--each"}, "pagerctl: --each needs a value; see pagerctl --help"},
        {{"launch"}, "pagerctl: unknown command launch; see pagerctl --help"},
    };
    // Each case exits kRefused with exactly one line on stderr and nothing on stdout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = RunCtl(c.args);
        EXPECT_EQ(r.code, ctl::kRefused);
        EXPECT_EQ(r.err, std::string(c.line) + "\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(CtlKeys, EveryFieldOnce)
{
    const auto r = RunCtl({"keys"});
    ASSERT_EQ(r.code, ctl::kDone);
    const auto keys = Lines(r.out);
    // keys prints one line per settings field, and FindField knows each one.
    EXPECT_EQ(keys.size(), pager::SettingsFields().size());
    for (const std::string& key : keys)
        EXPECT_NE(pager::FindField(key), nullptr) << key;
    EXPECT_NE(std::find(keys.begin(), keys.end(), "id1.number"), keys.end());
}

} // namespace
