// The CSV of `--each` as spreadsheets save it: byte order mark, CRLF, ';'
// or tab between cells, quoted cells, empty cells that keep the file's
// value, and files that are not UTF-8.

#include "CtlRun.h"

#include "app/ctl/Csv.h"
#include "app/ctl/Fleet.h"
#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "support/Files.h"
#include "text/TextForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ctl = pager::ctl;
using ctltest::Put;
using Cells = std::vector<std::vector<std::string>>;

namespace {

TEST(CtlSpreadsheetCsv, ParsesWhatSpreadsheetsSave)
{
    const struct {
        const char* name;
        std::string text;
        char separator;
        Cells rows;
        std::vector<int> lines;
    } cases[] = {
        {"semicolon, byte order mark and CRLF (a spreadsheet's CSV UTF-8 in a comma-decimal locale)",
         "\xEF\xBB\xBFport;id1.number;id1.fun_a.label\r\nCOM1;1000001;\"Truck; 1\"\r\nCOM2;1000002;\r\n", ';',
         {{"port", "id1.number", "id1.fun_a.label"}, {"COM1", "1000001", "Truck; 1"}, {"COM2", "1000002", ""}},
         {1, 2, 3}},
        {"tab between cells", "port\tid1.number\nCOM1\t1000001\n", '\t', {{"port", "id1.number"}, {"COM1", "1000001"}},
         {1, 2}},
        {"commas win a tie with none", "port,id1.number\nCOM1,1;2\n", ',', {{"port", "id1.number"}, {"COM1", "1;2"}},
         {1, 2}},
        {"a comma inside a semicolon file is text", "port;logo\nCOM1;a,b\n", ';', {{"port", "logo"}, {"COM1", "a,b"}},
         {1, 2}},
        {"quoted blanks stay, unquoted ones go", "port,logo\nCOM1,\"  Crew A  \"\nCOM2,  Crew B  \n", ',',
         {{"port", "logo"}, {"COM1", "  Crew A  "}, {"COM2", "Crew B"}}, {1, 2, 3}},
        {"quotes and a CRLF line break inside a cell", "port;logo\r\nCOM1;\"say \"\"hi\"\"\r\nthere\"\r\nCOM2;x\r\n",
         ';', {{"port", "logo"}, {"COM1", "say \"hi\"\nthere"}, {"COM2", "x"}}, {1, 2, 4}},
        {"every cell quoted, the separator inside the header's quotes ignored",
         "\"port;x\",\"id1.number\"\n\"COM1\",\"5\"", ',', {{"port;x", "id1.number"}, {"COM1", "5"}}, {1, 2}},
        {"blank lines and a last line without its end", "port;logo\r\n\r\n;\r\nCOM1;x", ';',
         {{"port", "logo"}, {"", ""}, {"COM1", "x"}}, {1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ParseCsvTable picks the separator itself and reports it, so each case checks the choice
        // as well as the cells it produced.
        const auto table = ctl::ParseCsvTable(c.text);
        ASSERT_TRUE(table.ok()) << table.error();
        EXPECT_EQ(table.value().separator, c.separator);
        Cells rows;
        std::vector<int> lines;
        for (const ctl::CsvRow& row : table.value().rows) {
            rows.push_back(row.cells);
            lines.push_back(row.line);
            // Each cell carries its own quoted flag, so the two lists must be the same length for
            // every row.
            EXPECT_EQ(row.quoted.size(), row.cells.size());
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(lines, c.lines);
    }

    // Each error starts with the file line of the bad row, then the reason.
    const struct {
        const char* text;
        const char* error;
    } refused[] = {
        {"port,logo\nCOM1,\"never closed\n", "2: a quote is not closed"},
        {"port;logo\r\nCOM1;\"a\"b\r\n", "2: text after a closing quote"},
    };
    // A refused text yields no table at all, only the error text.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        const auto table = ctl::ParseCsvTable(r.text);
        ASSERT_FALSE(table.ok());
        EXPECT_EQ(table.error(), r.error);
    }
}

// IsUtf8 must reject overlong forms, surrogates and values past the Unicode range. It must also
// reject a sequence cut short, both at the end and before a plain ASCII byte. The empty string
// counts as UTF-8.
TEST(CtlSpreadsheetCsv, TellsUtf8FromOtherText)
{
    const struct {
        std::string text;
        bool utf8;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e", true},   // "Grüße"
        {"Gr\xFC\xDF" "e", false},          // the same in Latin-1
        {"\xF0\x9F\x93\x9F", true},         // four bytes
        {"\xC0\xAF", false},                // overlong '/'
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xE2\x82", false},                // cut short at the end
        {"\xE2\x82x", false},               // cut short inside
        {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
        {"\x80", false},                    // a continuation byte alone
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ctl::IsUtf8(c.text), c.utf8);
    }
}

// The plan from a spreadsheet's file: an empty cell keeps the file's value,
// a quoted cell keeps its blanks, a quoted empty cell empties the text.
TEST(CtlSpreadsheetCsv, EmptyCellsKeepTheFilesValue)
{
    testsupport::ScratchDir dir("pagerctl");
    // The base image gets a label and a logo of its own, so a cell that keeps the file's value
    // shows up as "Station" or "Fire Brigade" rather than a default.
    const auto applied = pager::textform::Apply(pager::DefaultImage(),
                                                {{"id1.fun_a.label", "Station"}, {"logo", "Fire Brigade"}});
    ASSERT_TRUE(applied.ok());
    const pager::ConfigImage base = applied.image;
    // Row 1 leaves label and logo empty and unquoted, so both keep the file's values. Row 2 leaves
    // the number empty, quotes the label with its leading blanks, and gives the logo as a quoted
    // empty cell.
    Put(dir.File("sheet.csv"), "\xEF\xBB\xBFport;id1.number;id1.fun_a.label;logo\r\n"
                               "COM1;1000001;;\r\n"
                               "COM1;;\"  Crew 2\";\"\"\r\n");
    ctl::Args args;
    args.each = dir.File("sheet.csv");
    const auto fleet = ctl::Fleet(args, base);
    ASSERT_TRUE(fleet.ok()) << fleet.error();
    // The header is not a plan entry, so two data rows give two entries.
    ASSERT_EQ(fleet.value().size(), 2u);

    const pager::Settings first = pager::Show(fleet.value()[0].image);
    EXPECT_EQ(first.ids[0].number, "1000001");
    EXPECT_EQ(first.ids[0].functions[0].label, "Station");
    EXPECT_EQ(first.logo, "Fire Brigade");
    EXPECT_EQ(fleet.value()[0].row, 1);

    const pager::Settings second = pager::Show(fleet.value()[1].image);
    // An empty unquoted number cell leaves the base image's number in place.
    EXPECT_EQ(second.ids[0].number, pager::Show(base).ids[0].number);
    EXPECT_EQ(second.ids[0].functions[0].label, "  Crew 2");
    // An emptied logo passes whether it comes back empty or padded with spaces; any other
    // character fails.
    EXPECT_EQ(second.logo.find_first_not_of(' '), std::string::npos) << second.logo;
    EXPECT_EQ(fleet.value()[1].row, 2);
}

TEST(CtlSpreadsheetCsv, RefusesWhatIsNotUtf8ByName)
{
    // The settings file is the default image, so only the CSV's encoding decides the outcome.
    testsupport::ScratchDir dir("pagerctl");
    ASSERT_TRUE(pager::SaveSettingsFile(dir.File("f.psg"), pager::DefaultImage()).ok());
    // A spreadsheet's "CSV" in a Western code page: ü as the one byte FC.
    Put(dir.File("t.csv"), "port;id1.fun_a.label\r\nCOM1;M\xFCller\r\n");
    // --dry-run makes the run show its plan without writing to any port, so the whole check rests
    // on reading the CSV.
    const auto r = ctltest::RunCtl({"write", "--dry-run", "--each", dir.File("t.csv"), dir.File("f.psg")});
    // The refusal comes before any plan is printed, so standard output stays empty.
    EXPECT_EQ(r.code, ctl::kRefused);
    EXPECT_EQ(r.err, "pagerctl: " + dir.File("t.csv") + " is not UTF-8 text; save it as CSV UTF-8\n");
    EXPECT_EQ(r.out, "");

    // The same saved as CSV UTF-8 is taken, ü and all.
    Put(dir.File("u.csv"), "\xEF\xBB\xBFport;id1.fun_a.label\r\nCOM1;M\xC3\xBCller\r\n");
    // This file has the byte order mark and a two-byte ü, so the same row now passes the encoding
    // check.
    const auto u = ctltest::RunCtl({"write", "--dry-run", "--each", dir.File("u.csv"), dir.File("f.psg")});
    EXPECT_EQ(u.code, ctl::kDone) << u.err;
    // The planned change is listed under its key, which shows the row was applied.
    EXPECT_NE(u.out.find("id1.fun_a.label"), std::string::npos) << u.out;
}

} // namespace
