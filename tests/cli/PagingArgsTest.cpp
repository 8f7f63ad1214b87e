/*
 * Tests how the command line of the paging mode is read. ParsePagingArgs is driven by a table of
 * cases: each case's arguments are added after a complete page unless it asks otherwise, and the
 * result is checked either as the request's fields or as a phrase in the usage reason. Exact
 * reasons, the naming of every missing option, the help and version texts, the usage text and the
 * choice between editor and paging at start are each tested on their own below.
 */
#include "app/cli/PagingMode.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes3 = std::array<std::uint8_t, 3>;

// A complete page; most cases append to it, so the later arguments win.
const std::vector<std::string> kComplete = {"-C1234567", "-F153.275", "-BA", "-AHello"};

// One row of the table. The defaults are the request that kComplete alone yields, so a row sets
// only the fields its own arguments change.
struct ArgsCase {
    std::string name;
    std::vector<std::string> args;
    // False when the arguments must stand alone, as when a row needs an option to be missing or
    // given without a value.
    bool appendToComplete = true;
    std::string problem = {}; // non-empty: a usage error whose reason contains this
    int port = 0;
    // The bytes expected for kComplete's -F153.275; the frequency_comma row expects them unchanged
    // for -F153,275.
    Bytes3 frequency = {0x05, 0xE5, 0x2B};
    char option = 'A';
    std::string pagerId = "1234567";
    char type = 'A';
    std::string text = "Hello";
};

// Test names and failures show the arguments, not the bytes of the case.
void PrintTo(const ArgsCase& c, std::ostream* os)
{
    // Each argument is quoted and followed by a space, so a blank inside one stays visible: {"-C",
    // "12 4"} prints as "-C" "12 4".
    for (const std::string& a : c.args)
        *os << '"' << a << "\" ";
}

// Gives n copies of one character, for texts just at and just past the 87-character limit.
std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// Repeats a whole string, so a multi-byte UTF-8 sequence can be repeated: 87 copies of the
// two-byte "\xC3\xA9" are 174 bytes but 87 characters.
std::string Repeat8(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// The port index is the COM number minus one: -ICOM3 gives 2 and -ICOM31 gives 30. A later valid
// value replaces an earlier one, but a refused value fails the page even when a valid one follows
// it, as in port_refused_despite_later.
const ArgsCase kCases[] = {
    {.name = "complete", .args = {}},
    {.name = "port_lower_case", .args = {"-icom3"}, .port = 2},
    {.name = "port_mixed_case", .args = {"-ICoM3"}, .port = 2},
    {.name = "port_two_digits", .args = {"-ICOM12"}, .port = 11},
    {.name = "port_ten", .args = {"-icom10"}, .port = 9},
    {.name = "port_highest", .args = {"-ICOM31"}, .port = 30},
    {.name = "port_in_next_argument", .args = {"-I", "com7"}, .port = 6},
    {.name = "port_later_wins", .args = {"-ICOM4", "-ICOM5"}, .port = 4},
    // Every other port value is refused: a mistyped port must never page
    // the pager on another one.
    {.name = "port_zero_refused", .args = {"-ICOM0"}, .problem = "-ICOM0 names no port"},
    {.name = "port_above_range_refused", .args = {"-ICOM32"}, .problem = "-ICOM32 names no port"},
    {.name = "port_tail_refused", .args = {"-ICOM1x"}, .problem = "-ICOM1x names no port"},
    {.name = "port_path_tail_refused", .args = {"-ICOM9/dev/ttyS0"}, .problem = "-ICOM9/dev/ttyS0"},
    {.name = "port_without_number_refused", .args = {"-ICOM"}, .problem = "-ICOM names no port"},
    {.name = "port_leading_zero_refused", .args = {"-ICOM01"}, .problem = "-ICOM01"},
    {.name = "port_three_digits_refused", .args = {"-ICOM100"}, .problem = "-ICOM100"},
    {.name = "port_sign_refused", .args = {"-ICOM-1"}, .problem = "-ICOM-1"},
    {.name = "port_wrong_letters_refused", .args = {"-IXYZ3"}, .problem = "-IXYZ3"},
    {.name = "port_not_digit_refused", .args = {"-ICOMx"}, .problem = "-ICOMx"},
    {.name = "port_alone_refused", .args = {"-I"}, .problem = "-I names no port"},
    {.name = "port_refused_despite_earlier", .args = {"-ICOM4", "-IXYZ5"}, .problem = "-IXYZ5"},
    {.name = "port_refused_despite_later", .args = {"-ICOM0", "-ICOM2"}, .problem = "-ICOM0"},
    {.name = "port_refusal_names_the_range", .args = {"-ICOM40"}, .problem = "-ICOM1 to -ICOM31"},
    {.name = "id_short_zero_filled", .args = {"-C98765"}, .pagerId = "0098765"},
    {.name = "id_lower_letter", .args = {"-c42"}, .pagerId = "0000042"},
    {.name = "id_zero", .args = {"-C0"}, .pagerId = "0000000"},
    {.name = "id_in_next_argument", .args = {"-C", "2054321"}, .pagerId = "2054321"},
    {.name = "id_next_argument_zero_filled", .args = {"-c", "98765"}, .pagerId = "0098765"},
    {.name = "id_largest", .args = {"-C2097151"}, .pagerId = "2097151"},
    // Beyond 21 bits the air would carry another pager's ID.
    {.name = "id_over_21_bits_refused", .args = {"-C2500000"}, .problem = "-C2500000: the pager ID is 0 to 2097151"},
    {.name = "id_just_over_refused", .args = {"-C2097152"}, .problem = "0 to 2097151"},
    {.name = "id_largest_digits_refused", .args = {"-C9999999"}, .problem = "-C9999999"},
    {.name = "id_too_long_refused", .args = {"-C98765432"}, .problem = "-C98765432: the pager ID is 1 to 7 digits"},
    {.name = "id_letters_refused", .args = {"-Cabc"}, .problem = "-Cabc"},
    {.name = "id_letter_among_digits_refused", .args = {"-C12a4"}, .problem = "-C12a4"},
    {.name = "id_blank_refused", .args = {"-C", "12 4"}, .problem = "-C 12 4"},
    {.name = "id_alone_is_missing",
     .args = {"-C", "-F153.275", "-BA", "-AHello"},
     .appendToComplete = false,
     .problem = "missing -C"},
    {.name = "id_alone_keeps_earlier", .args = {"-C"}},
    {.name = "frequency_comma", .args = {"-F153,275"}},
    {.name = "frequency_in_next_argument", .args = {"-F", "456,000"}, .frequency = {0x11, 0x89, 0xD8}},
    {.name = "frequency_largest", .args = {"-F999.999"}, .frequency = {0x26, 0x76, 0x24}},
    {.name = "frequency_zero", .args = {"-F000.000"}, .frequency = {0x00, 0x00, 0x00}},
    {.name = "frequency_tail_refused", .args = {"-f153.2759999"}, .problem = "-f153.2759999: the frequency"},
    {.name = "frequency_letter_refused", .args = {"-F1a3.275"}, .problem = "-F1a3.275"},
    {.name = "frequency_other_separator_refused", .args = {"-F153x275"}, .problem = "-F153x275"},
    {.name = "frequency_too_short_refused", .args = {"-F153.27"}, .problem = "-F153.27"},
    {.name = "frequency_too_short_is_missing",
     .args = {"-C1234567", "-F153.27", "-BA", "-AHello"},
     .appendToComplete = false,
     .problem = "-F"},
    {.name = "option_first_character", .args = {"-bxyz"}, .option = 'x'},
    {.name = "option_in_next_argument", .args = {"-B", "7"}, .option = '7'},
    {.name = "option_dash_attached", .args = {"-B-"}, .option = '-'},
    {.name = "option_alone_is_missing",
     .args = {"-C1234567", "-F153.275", "-B", "-AHello"},
     .appendToComplete = false,
     .problem = "-B"},
    {.name = "numeric_message", .args = {"-nHello"}, .type = 'N'},
    {.name = "message_in_next_argument", .args = {"-N", "555 1234"}, .type = 'N', .text = "555 1234"},
    {.name = "message_next_argument_not_an_option", .args = {"-A", "-NSecond"}, .type = 'N', .text = "Second"},
    {.name = "last_message_wins", .args = {"-AFirst", "-NSecond"}, .type = 'N', .text = "Second"},
    {.name = "message_alone_keeps_earlier", .args = {"-A"}},
    {.name = "message_alone_is_missing",
     .args = {"-C1234567", "-F153.275", "-BA", "-A"},
     .appendToComplete = false,
     .problem = "-A or -N"},
    {.name = "message_keeps_blanks_and_dashes", .args = {"-A  a-b -c "}, .text = "  a-b -c "},
    {.name = "message_87_accepted", .args = {"-A" + Repeat('m', 87)}, .text = Repeat('m', 87)},
    {.name = "message_88_refused", .args = {"-A" + Repeat('m', 88)}, .problem = "at most 87"},
    {.name = "long_message_replaced_by_short", .args = {"-A" + Repeat('m', 88), "-NOK"}, .type = 'N', .text = "OK"},
    // The text reaches the pager in Latin-1, one byte a character, as its
    // labels are stored; the limit counts those bytes.
    {.name = "message_utf8_to_latin1", .args = {"-AGr\xC3\xBC\xC3\x9F" "e caf\xC3\xA9"}, .text = "Gr\xFC\xDF" "e caf\xE9"},
    {.name = "message_latin1_top", .args = {"-A\xC2\xA0\xC3\xBF"}, .text = "\xA0\xFF"},
    {.name = "message_87_latin1_accepted", .args = {"-A" + Repeat8("\xC3\xA9", 87)}, .text = Repeat('\xE9', 87)},
    {.name = "message_88_latin1_refused", .args = {"-A" + Repeat8("\xC3\xA9", 88)}, .problem = "has 88 characters"},
    // A control character would end the record early or start another
    // exchange on the line.
    {.name = "message_cr_refused", .args = {"-AFire\rR1"}, .problem = "-A: the text holds the control character 0x0D at character 5"},
    {.name = "message_lf_refused", .args = {"-Na\nb"}, .problem = "-N: the text holds the control character 0x0A"},
    {.name = "message_del_refused", .args = {"-Aab\x7F"}, .problem = "control character 0x7F at character 3"},
    {.name = "message_c1_control_refused", .args = {"-Aa\xC2\x8C"}, .problem = "control character 0x8C"},
    {.name = "message_second_page_refused",
     .args = {"-AFire\rR1\x17\x8C\x5E" "A7654321AEvacuate"},
     .problem = "0x0D"},
    {.name = "message_outside_latin1_refused", .args = {"-A5 \xE2\x82\xAC"}, .problem = "U+20AC '\xE2\x82\xAC' at character 3 is not in Latin-1"},
    {.name = "message_emoji_refused", .args = {"-A\xF0\x9F\x94\xA5"}, .problem = "U+1F525"},
    {.name = "message_direction_mark_named_only", .args = {"-Aab\xE2\x80\xAE"}, .problem = "U+202E at character 3"},
    {.name = "message_not_utf8_refused", .args = {"-Aab\xE9"}, .problem = "not UTF-8 (byte 0xE9 at character 3)"},
    {.name = "message_overlong_refused", .args = {"-A\xC0\xAF"}, .problem = "not UTF-8"},
    {.name = "message_surrogate_refused", .args = {"-A\xED\xA0\x80"}, .problem = "not UTF-8"},
    {.name = "message_cut_sequence_refused", .args = {"-Aab\xC3"}, .problem = "not UTF-8"},
    {.name = "refused_message_replaced_by_clean", .args = {"-Aa\rb", "-NOK"}, .type = 'N', .text = "OK"},
    {.name = "values_in_next_arguments",
     .args = {"-I", "COM2", "-C", "42", "-F", "000.000", "-B", "z", "-N", "9"},
     .appendToComplete = false,
     .port = 1,
     .frequency = {0, 0, 0},
     .option = 'z',
     .pagerId = "0000042",
     .type = 'N',
     .text = "9"},
    {.name = "non_options_ignored", .args = {"x", "Hello", "-", "--", "-Zfoo", "-1", "--long"}},
    {.name = "no_option_at_all", .args = {"x"}, .appendToComplete = false, .problem = "missing -C"},
};

// Parameterized over kCases; each row runs as its own test, named by its name field.
class ParsePagingArgsTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(ParsePagingArgsTest, GivesRequestOrUsageError)
{
    // The row comes from INSTANTIATE_TEST_SUITE_P below, one run per entry of kCases.
    const ArgsCase& c = GetParam();
    // The complete page is copied first so the row's arguments come after it and win: for
    // {"-ICOM4"} the parser sees -C1234567 -F153.275 -BA -AHello -ICOM4.
    std::vector<std::string> args = c.appendToComplete ? kComplete : std::vector<std::string>{};
    args.insert(args.end(), c.args.begin(), c.args.end());

    const pager::PagingArgs parsed = pager::ParsePagingArgs(args);

    // A refusal must give no request at all, and its reason only has to contain the row's phrase;
    // the whole wording is pinned in SaysEachRefusalOnce.
    if (!c.problem.empty()) {
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        return;
    }
    // ASSERT rather than EXPECT, because the request is dereferenced next; the streamed reason
    // shows why parsing failed.
    ASSERT_TRUE(parsed.request.has_value()) << parsed.problem;
    const pager::PageRequest& r = *parsed.request;
    EXPECT_EQ(r.portIndex, c.port);
    EXPECT_EQ(r.frequency, c.frequency);
    EXPECT_EQ(r.option, c.option);
    // The ID is compared as characters, so zero filling is checked exactly: -C42 must give
    // "0000042".
    EXPECT_EQ(std::string(r.pagerId.begin(), r.pagerId.end()), c.pagerId);
    EXPECT_EQ(r.messageType, c.type);
    EXPECT_EQ(r.text, c.text);
}

// The row's name becomes the test's name, so names must be unique and hold only letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Table, ParsePagingArgsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ArgsCase>& info) { return info.param.name; });

// The whole reason, exactly: a refused value is not called missing as well,
// and refusals of several options are all named.
TEST(ParsePagingArgs, SaysEachRefusalOnce)
{
    // Each case pairs arguments with the whole expected reason, compared for equality.
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // The third case shows how refusals are joined: in argument order, separated by "; ", with
    // options that are still missing named after them. A refused -Cx is not also called missing.
    const Case cases[] = {
        {{"-C98765432", "-F153.275", "-BA", "-AHi"}, "-C98765432: the pager ID is 1 to 7 digits"},
        {{"-C1", "-F", "153.2", "-BA", "-AHi"},
         "-F 153.2: the frequency is three digits, a point and three digits, in MHz (153.275)"},
        {{"-ICOM0", "-Cx", "-BA", "-AHi"},
         "-ICOM0 names no port (use -ICOM1 to -ICOM31); -Cx: the pager ID is 1 to 7 digits; "
         "missing -F (frequency as ddd.ddd MHz)"},
    };
    // Every case must yield no request and exactly its reason.
    for (const Case& c : cases) {
        const pager::PagingArgs parsed = pager::ParsePagingArgs(c.args);
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_EQ(parsed.problem, c.problem);
    }
}

TEST(ParsePagingArgs, NamesEveryMissingOption)
{
    // A lone non-option leaves every required option unset, so the reason must name each one.
    const pager::PagingArgs parsed = pager::ParsePagingArgs({"x"});
    ASSERT_FALSE(parsed.request.has_value());
    // "-A or -N" is looked for as one phrase because either message option fills the same need.
    for (const char* option : {"-C", "-F", "-B", "-A or -N"})
        EXPECT_NE(parsed.problem.find(option), std::string::npos) << option << " in " << parsed.problem;
}

} // namespace

namespace {

// Only the exact words --help, -h and --version ask for information, wherever they stand among
// other options; near forms such as -H, --helpme, -hx or the text of -Ahelp give nothing.
TEST(InformationRequested, HelpAndVersionGoToStdout)
{
    struct Case {
        std::vector<std::string> args;
        // The start of the text that is expected.
        std::string starts;  // "" = nothing asked
    };
    const Case cases[] = {
        {{"--help"}, "usage: pagerprog "},
        {{"-h"}, "usage: pagerprog "},
        {{"-ICOM1", "-C1", "--help"}, "usage: pagerprog "},
        {{"--version"}, "pagerprog " PAGERPROG_TEST_VERSION "\n"},
        {{"-C1234567", "--version"}, "pagerprog " PAGERPROG_TEST_VERSION "\n"},
        {{"-H"}, ""},
        {{"--helpme"}, ""},
        {{"-hx"}, ""},
        {{"-Ahelp"}, ""},
        {{"x"}, ""},
        {{}, ""},
    };
    // Each case's arguments are joined into one string so that a failure shows which case it was.
    for (const Case& c : cases) {
        const auto info = pager::InformationRequested(c.args);
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        if (c.starts.empty()) {
            EXPECT_FALSE(info.has_value()) << shown;
            continue;
        }
        ASSERT_TRUE(info.has_value()) << shown;
        // rfind with position 0 can only match at the start, so this is a prefix test and does not
        // match the phrase later in the text.
        EXPECT_EQ(info->rfind(c.starts, 0), 0u) << shown << ": " << *info;
    }
    // The version line is the whole of --version.
    EXPECT_EQ(pager::InformationRequested({"--version"}), std::string("pagerprog " PAGERPROG_TEST_VERSION "\n"));
    // The usage names every option and the forms of a value.
    const std::string usage = pager::PagingUsage();
    // Each fragment must appear somewhere in the usage, covering every option, both forms of
    // giving a value (-Cid and -C 1234567) and the settings-file form.
    for (const char* part : {"-ICOMn", "COM31", "-Cid", "-Fddd.ddd", "-Bc", "-Atext", "-Ntext",
                             "-C 1234567", "--help", "--version", "FILE.psg"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// The editor starts with no arguments, or with exactly one argument that is an existing file or a
// name ending in .psg, .yaml or .yml in any case, whether or not that file exists. A bare
// extension, another final extension, a directory, any option or a second argument means paging.
TEST(ChooseStartMode, OneSettingsFileOpensTheEditor)
{
    // A real scratch directory holds an existing file, so the case of a file with no settings
    // extension is tested against something on disk; the assertions end the test if this setup
    // fails.
    testsupport::ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // Named .bin on purpose: only its existence makes the editor take it.
    const std::string existing = dir.File("unit7.bin");
    ASSERT_TRUE(testsupport::WriteFile(existing, {1, 2, 3}));
    using pager::StartMode;
    struct Case {
        std::vector<std::string> args;
        StartMode mode;
    };
    const Case cases[] = {
        {{}, StartMode::Editor},
        {{existing}, StartMode::EditorWithFile},
        {{"missing.psg"}, StartMode::EditorWithFile},
        {{dir.File("NEW.PSG")}, StartMode::EditorWithFile},
        {{"missing.yaml"}, StartMode::EditorWithFile},
        {{"Fleet.YML"}, StartMode::EditorWithFile},
        {{dir.File("unit7.Yaml")}, StartMode::EditorWithFile},
        {{".psg"}, StartMode::Paging},
        {{".yaml"}, StartMode::Paging},
        {{"missing.yaml.txt"}, StartMode::Paging},
        {{"missing.yaml", "-C1234567"}, StartMode::Paging},
        {{dir.Path()}, StartMode::Paging},
        {{"x"}, StartMode::Paging},
        {{"--help"}, StartMode::Paging},
        {{"-h"}, StartMode::Paging},
        {{"--version"}, StartMode::Paging},
        {{"-C1234567"}, StartMode::Paging},
        {{existing, "-C1234567"}, StartMode::Paging},
        {{"a.psg", "b.psg"}, StartMode::Paging},
        {{"-ICOM1", "-C1234567", "-F153.275", "-BA", "-AHello"}, StartMode::Paging},
    };
    // The arguments are joined again so that a failing case can be told apart from the others.
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        EXPECT_EQ(pager::ChooseStartMode(c.args), c.mode) << shown;
    }
}

} // namespace
