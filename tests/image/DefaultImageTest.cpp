/*
 * Checks the image returned by DefaultImage against fixed values: the six ids, option and setting
 * bytes, the frequency field, the per-slot type and alert groups, and the source labels. It also
 * checks the item lists that name coded values. Many checks go through the Codecs accessors, so
 * they also tie those accessors to the default layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "image/Codecs.h"
#include "image/Layout.h"
#include "image/Text.h"
#include "image/ValueLists.h"

using namespace pager;

namespace {

std::string Slot(int k)
{
    // Reads the whole fixed-size label field for slot k straight from the image, padding included,
    // unlike GetSourceLabel.
    const auto f = layout::SourceLabel(k);
    return std::string(reinterpret_cast<const char*>(DefaultImage().data() + f.offset), f.size);
}

} // namespace

TEST(DefaultImage, IdsAreConsecutiveWithASixthFarAbove)
{
    const ConfigImage& d = DefaultImage();
    const std::uint8_t ids[18] = {0x96, 0xB4, 0x0F, 0x96, 0xB4, 0x15, 0x96, 0xB4, 0x1C,
                                  0x96, 0xB4, 0x27, 0x96, 0xB4, 0x2D, 0xA2, 0xE9, 0x02};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(d[i], ids[i]) << i;
    // The other ids are checked against the first: ids 2 to 5 follow it by one each, and id 6 lies
    // 99999 above it.
    const std::uint32_t b = GetId(d, 1);
    EXPECT_EQ(b, 1234561u);
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(GetId(d, n), b + static_cast<std::uint32_t>(n - 1)) << n;
    EXPECT_EQ(GetId(d, 6), b + 99999);
}

TEST(DefaultImage, OptionsAndSettings)
{
    const ConfigImage& d = DefaultImage();
    EXPECT_EQ(d[18], 0x71);
    EXPECT_EQ(DecodeBitRate(d[18]), 1200);
    EXPECT_EQ(d[19], layout::page::MailMenu);
    // 0x07 sets bits 0 to 2, so only ids 1 to 3 are enabled, which the loop confirms through
    // IdEnabled.
    EXPECT_EQ(d[20], 0x07);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(IdEnabled(d, n), n <= 3) << n;
        EXPECT_FALSE(IdMailDrop(d, n)) << n;
    }
    EXPECT_EQ(GetLogo(d), "pager Mr415K");
    for (std::size_t i = 33; i <= 36; ++i)
        EXPECT_EQ(d[i], 0) << i;
    EXPECT_EQ(LanguageItems[d[37]], "French(0)");
    EXPECT_EQ(d[38], 4);
    EXPECT_EQ(GetPassword(d), "5962");
    EXPECT_EQ(GetAirPassword(d), "8046");
    EXPECT_EQ(GetFrequency(d), 4560000);
    const std::uint8_t freq[6] = {0x01, 0x0F, 0xA0, 0x00, 0x18, 0x09};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d[47 + i], freq[i]);
    EXPECT_EQ(d[53], 0);
    EXPECT_EQ(d[54], 0);
    EXPECT_EQ(d[55], 1);
    EXPECT_EQ(d[56], 1);
    for (std::size_t i = 57; i <= 111; ++i)
        EXPECT_EQ(d[i], 0) << i;
    EXPECT_EQ(d[112], 0x24);
    for (std::size_t i = 113; i <= 117; ++i)
        EXPECT_EQ(d[i], 0) << i;
    // Byte 112 is 0x24, so slots 0 and 3 read 0, slot 1 reads 1 and slot 2 reads 2.
    EXPECT_EQ(MsgTypeItems[GetMsgType(d, 0)], "Numeric(4Bit)");
    EXPECT_EQ(MsgTypeItems[GetMsgType(d, 1)], "Alphanum(7Bit)");
    EXPECT_EQ(MsgTypeItems[GetMsgType(d, 2)], "Disable");
    EXPECT_EQ(MsgTypeItems[GetMsgType(d, 3)], "Numeric(4Bit)");
    EXPECT_EQ(AlertItems[GetAlert(d, 17)], "User Define");
    EXPECT_EQ(AlertLengItems[GetAlertLeng(d, 17)], "none");
}

TEST(DefaultImage, SourceLabels)
{
    // Each label field is 16 bytes: the text with a trailing blank, then zero padding; slot 5 is
    // id 2 letter B and slot 23 is id 6 letter D.
    EXPECT_EQ(Slot(0), std::string("Source 1A \0\0\0\0\0\0", 16));
    EXPECT_EQ(Slot(5), std::string("Source 2B \0\0\0\0\0\0", 16));
    EXPECT_EQ(Slot(23), std::string("Source 6D \0\0\0\0\0\0", 16));
    for (int k = 0; k < layout::SlotCount; ++k) {
        std::string expected = "Source ";
        expected += static_cast<char>('0' + layout::SlotIdNumber(k));
        expected += static_cast<char>('A' + layout::SlotLetter(k));
        expected += ' ';
        // GetSourceLabel drops the zero padding but keeps the trailing blank.
        EXPECT_EQ(GetSourceLabel(DefaultImage(), k), expected) << k;
    }
    EXPECT_EQ(DefaultImage()[501], 0);
}

TEST(ValueLists, ItemsAsTheWindowShowsThem)
{
    EXPECT_EQ(LanguageItems.size(), 7u);
    EXPECT_EQ(LanguageItems[3], "German/Swiss(3)");
    EXPECT_EQ(LanguageItems[6], "Farsi(6)");
    EXPECT_EQ(AlertItems.size(), 13u);
    EXPECT_EQ(AlertItems[9], "Tone 9");
    EXPECT_EQ(AlertItems[11], "Vibrate+Beep");
    EXPECT_EQ(AlertItems[12], "Short Beep");
    EXPECT_EQ(AlertLengItems[3], "Contd Beep");
    EXPECT_EQ(MsgTypeItems.size(), 3u);
}
