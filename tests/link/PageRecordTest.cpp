/*
 * Checks the byte layout of a page record built from a PageRequest: a three-byte big-endian
 * frequency word, the option character, a seven-character pager ID, the message type, the text
 * copied unchanged, and a closing carriage return. It also checks the length limit: text of
 * kPageTextMax characters fills the record to kPageRecordMax, and one character more gives an
 * empty record. Several inputs pin down FrequencyWord.
 */
#include "link/PageRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

pager::PageRequest Example()
{
    pager::PageRequest r;
    r.frequency = pager::FrequencyWord(153275);
    r.option = 'B';
    // A five-digit ID is left-padded with zeros to seven characters, as the expected bytes show.
    r.pagerId = pager::PagerIdField("98765");
    r.messageType = 'A';
    r.text = "Hi\r\n";
    return r;
}

TEST(PageRecord, FieldsInPagerOrderEndingWithCarriageReturn)
{
    const std::vector<std::uint8_t> expected = {
        0x05, 0xE5, 0x2B,                        // 153.275 MHz
        'B',                                     // option character
        '0', '0', '9', '8', '7', '6', '5',       // pager ID
        'A',                                     // message type
        'H', 'i', 0x0D, 0x0A,                    // text, byte for byte
        0x0D,
    };
    EXPECT_EQ(pager::BuildPageRecord(Example()), expected);
}

TEST(PageRecord, LongestTextFillsTheBufferAndOneMoreIsRefused)
{
    pager::PageRequest r = Example();
    r.text = std::string(pager::kPageTextMax, 'x');
    const std::vector<std::uint8_t> record = pager::BuildPageRecord(r);
    ASSERT_EQ(record.size(), pager::kPageRecordMax);
    // The last text byte sits just before the closing carriage return, which is the final byte of
    // a full record.
    EXPECT_EQ(record[98], 'x');
    EXPECT_EQ(record[99], 0x0D);

    r.text.push_back('x');
    // An empty result is how an oversized request is refused.
    EXPECT_TRUE(pager::BuildPageRecord(r).empty());
}

TEST(PageRecord, FrequencyWordBigEndian)
{
    using B = std::array<std::uint8_t, 3>;
    EXPECT_EQ(pager::FrequencyWord(153275), (B{0x05, 0xE5, 0x2B}));
    EXPECT_EQ(pager::FrequencyWord(999999), (B{0x26, 0x76, 0x24}));
    EXPECT_EQ(pager::FrequencyWord(0), (B{0x00, 0x00, 0x00}));
    // 1625 kHz is exactly 4096 steps: the middle byte alone.
    EXPECT_EQ(pager::FrequencyWord(1625), (B{0x00, 0x10, 0x00}));
}

} // namespace
