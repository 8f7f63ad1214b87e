#include "app/cli/PagingMode.h"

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

struct ArgsCase {
    std::string name;
    std::vector<std::string> args;
    bool appendToComplete = true;
    std::string problem = {}; // non-empty: a usage error whose reason contains this
    int port = 0;
    Bytes3 frequency = {0x05, 0xE5, 0x2B};
    char option = 'A';
    std::string pagerId = "1234567";
    char type = 'A';
    std::string text = "Hello";
};

// Test names and failures show the arguments, not the bytes of the case.
void PrintTo(const ArgsCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << '"' << a << "\" ";
}

std::string Repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

const ArgsCase kCases[] = {
    {.name = "complete", .args = {}},
    {.name = "port_lower_case", .args = {"-icom3"}, .port = 2},
    {.name = "port_mixed_case", .args = {"-ICoM3"}, .port = 2},
    {.name = "port_tail_ignored", .args = {"-ICOM9/dev/ttyS0"}, .port = 8},
    {.name = "port_too_short_ignored", .args = {"-ICOM"}},
    {.name = "port_wrong_letters_ignored", .args = {"-IXYZ3"}},
    {.name = "port_not_digit_ignored", .args = {"-ICOMx"}},
    {.name = "port_ignored_keeps_earlier", .args = {"-ICOM4", "-IXYZ5", "-ICOM"}, .port = 3},
    {.name = "port_zero_refused", .args = {"-ICOM0"}, .problem = "-ICOM0"},
    {.name = "port_zero_then_valid", .args = {"-ICOM0", "-ICOM2"}, .port = 1},
    {.name = "id_short_zero_filled", .args = {"-C98765"}, .pagerId = "0098765"},
    {.name = "id_long_cut", .args = {"-C98765432"}, .pagerId = "9876543"},
    {.name = "id_lower_letter", .args = {"-c42"}, .pagerId = "0000042"},
    {.name = "id_alone_is_missing",
     .args = {"-C", "-F153.275", "-BA", "-AHello"},
     .appendToComplete = false,
     .problem = "-C"},
    {.name = "id_alone_keeps_earlier", .args = {"-C"}},
    {.name = "frequency_comma", .args = {"-F153,275"}},
    {.name = "frequency_tail_ignored", .args = {"-f153.2759999"}},
    {.name = "frequency_largest", .args = {"-F999.999"}, .frequency = {0x26, 0x76, 0x24}},
    {.name = "frequency_zero", .args = {"-F000.000"}, .frequency = {0x00, 0x00, 0x00}},
    // Not a digit: its distance from '0' is taken all the same (49 for 'a').
    {.name = "frequency_letter_not_refused", .args = {"-F1a3.275"}, .frequency = {0x16, 0xD1, 0x7A}},
    {.name = "frequency_too_short_is_missing",
     .args = {"-C1234567", "-F153.27", "-BA", "-AHello"},
     .appendToComplete = false,
     .problem = "-F"},
    {.name = "option_first_character", .args = {"-bxyz"}, .option = 'x'},
    {.name = "option_alone_is_missing",
     .args = {"-C1234567", "-F153.275", "-B", "-AHello"},
     .appendToComplete = false,
     .problem = "-B"},
    {.name = "numeric_message", .args = {"-nHello"}, .type = 'N'},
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
    {.name = "non_options_ignored", .args = {"x", "Hello", "-", "--", "-Zfoo", "-1"}},
    {.name = "no_option_at_all", .args = {"x"}, .appendToComplete = false, .problem = "missing -C"},
};

class ParsePagingArgsTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(ParsePagingArgsTest, GivesRequestOrUsageError)
{
    const ArgsCase& c = GetParam();
    std::vector<std::string> args = c.appendToComplete ? kComplete : std::vector<std::string>{};
    args.insert(args.end(), c.args.begin(), c.args.end());

    const pager::PagingArgs parsed = pager::ParsePagingArgs(args);

    if (!c.problem.empty()) {
        EXPECT_FALSE(parsed.request.has_value());
        EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        return;
    }
    ASSERT_TRUE(parsed.request.has_value()) << parsed.problem;
    const pager::PageRequest& r = *parsed.request;
    EXPECT_EQ(r.portIndex, c.port);
    EXPECT_EQ(r.frequency, c.frequency);
    EXPECT_EQ(r.option, c.option);
    EXPECT_EQ(std::string(r.pagerId.begin(), r.pagerId.end()), c.pagerId);
    EXPECT_EQ(r.messageType, c.type);
    EXPECT_EQ(r.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, ParsePagingArgsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ArgsCase>& info) { return info.param.name; });

TEST(ParsePagingArgs, NamesEveryMissingOption)
{
    const pager::PagingArgs parsed = pager::ParsePagingArgs({"x"});
    ASSERT_FALSE(parsed.request.has_value());
    for (const char* option : {"-C", "-F", "-B", "-A or -N"})
        EXPECT_NE(parsed.problem.find(option), std::string::npos) << option << " in " << parsed.problem;
}

} // namespace
