#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "image/Codecs.h"
#include "image/Convert.h"

using namespace pager;

namespace {

// A text and the number it gives, or nullopt where it has to be refused.
struct ParseCase {
    std::string text;
    std::optional<std::int32_t> value;
};

// A refused text is named, quoted (control characters escaped), in front
// of refusal.
template <typename Parse>
void ExpectParses(Parse parse, const std::vector<ParseCase>& cases, const std::string& refusal)
{
    for (const auto& c : cases) {
        const auto r = parse(c.text);
        ASSERT_EQ(r.ok(), c.value.has_value()) << "'" << c.text << "'";
        if (c.value)
            EXPECT_EQ(r.value(), *c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(r.error(), "'" + pager::QuotedValue(c.text) + "' " + refusal);
    }
}

} // namespace

TEST(StrToInt, AcceptsAndRefuses)
{
    ExpectParses(StrToInt, {
        {"0", 0},
        {"12", 12},
        {" 12", 12},
        {"   7", 7},
        {"-1", -1},
        {"+7", 7},
        {"0076543", 76543},
        {"9999999", 9999999},
        {"$FF", 255},
        {"x1f", 31},
        {"X10", 16},
        {"$ff", 255},
        {"-$10", -16},
        {" $7FFFFFFF", INT32_MAX},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$000000001", 1},  // leading zeros do not count against the 32 bits
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"12a", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},   // the hex mark must come first, not after a 0
        {"$G", std::nullopt},
        {"1.5", std::nullopt},
        {"\t1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"\xB2", std::nullopt},
    }, "is not a valid integer value");
}

TEST(StrToInt, OneByteFieldsKeepLowBits)
{
    EXPECT_EQ(LowByte(StrToInt("300").value()), 44);
    EXPECT_EQ(LowByte(StrToInt("-1").value()), 255);
}

TEST(FrequencyText, FormatsAsTheBoxShowsIt)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {4560000, "456.0000"},
        {985000, " 98.5000"},
        {214000, " 21.4000"},
        {9999999, "999.9999"},
        {1500125, "150.0125"},
        {12345678, "123.4567"},  // eight digits: only the first seven show
        {2097365750, "209.7365"},
    };
    for (const auto& [f, text] : cases)
        EXPECT_EQ(FormatFrequencyText(f), text) << f;
}

TEST(FrequencyText, ParsesEightCharacterForm)
{
    ExpectParses(ParseFrequencyText, {
        {"456.0000", 4560000},
        {" 98.5000", 985000},
        {"098.5000", 985000},
        {" 21.4000", 214000},
        {"999.9999", 9999999},
        {"150.0000", 1500000},
        {" 21.3999", std::nullopt},   // below 21.4 MHz
        {"000.0000", std::nullopt},
        {"   .1234", std::nullopt},
        {"456.00_0", std::nullopt},
        {"456.000 ", std::nullopt},
        {"_56.0000", std::nullopt},   // only blanks may lead
        {"4 6.0000", std::nullopt},   // a blank after the first digit
        {"45 .0000", std::nullopt},
        {"456,0000", std::nullopt},
        {"456.000a", std::nullopt},
        {"456.000", std::nullopt},
        {"456.00000", std::nullopt},
        {"4560000", std::nullopt},
        {"", std::nullopt},
        {"___.____", std::nullopt},
        {"+45.0000", std::nullopt},
    }, "is not a valid frequency");
}

TEST(FrequencyText, ShownTextsParseBack)
{
    for (std::int32_t f = FrequencyBase; f <= FrequencyMax; f += 9973) {
        const auto r = ParseFrequencyText(FormatFrequencyText(f));
        ASSERT_TRUE(r.ok()) << f;
        EXPECT_EQ(r.value(), f);
    }
}

// A value in a message: escaped where it would act on a terminal, and cut
// after 40 characters with a mark that more followed.
TEST(QuotedValue, EscapesAndShortens)
{
    EXPECT_EQ(pager::QuotedValue("12ab"), "12ab");
    EXPECT_EQ(pager::QuotedValue("\t1"), "\\x091");
    EXPECT_EQ(pager::QuotedValue("A\x1b]0;x\x7f"), "A\\x1b]0;x\\x7f");
    EXPECT_EQ(pager::QuotedValue(std::string(40, 'y')), std::string(40, 'y'));
    EXPECT_EQ(pager::QuotedValue(std::string(41, 'y')), std::string(40, 'y') + "...");
}
