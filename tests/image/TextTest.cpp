/*
 * Checks how the text fields of a ConfigImage are decoded and encoded: the 16-byte logo at offset
 * 21, the 16-byte source-label slots, and the two 4-byte passwords at 39 and 43. Each test either
 * writes raw bytes with Put and decodes them with a Get… function, or encodes with a Set… function
 * and inspects the raw bytes with Get. Encoding tests often first fill the whole image with a
 * marker byte, so a write outside a field shows up in its neighbours. The cases fix where decoding
 * stops, how encoding truncates and pads, and that high and control bytes pass through unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/Layout.h"
#include "image/Text.h"

using namespace pager;

namespace {

// Copies every byte of bytes, embedded NULs included, so a std::string built with an explicit
// length can place a NUL at a chosen spot in the field.
void Put(ConfigImage& image, std::size_t offset, const std::string& bytes)
{
    std::memcpy(image.data() + offset, bytes.data(), bytes.size());
}

// Returns exactly n raw bytes, NULs included, so a comparison also sees the terminator and any
// padding the encoder wrote.
std::string Get(const ConfigImage& image, std::size_t offset, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(image.data() + offset), n);
}

// Builds the 128 characters 0x80 to 0xFF, the values that are negative where char is signed.
std::string HighBytes()
{
    std::string s;
    for (int c = 0x80; c <= 0xFF; ++c)
        s += static_cast<char>(c);
    return s;
}

} // namespace

TEST(Logo, Decode)
{
    // With a NUL in the field, decoding cuts there and keeps any blanks before it. With no NUL,
    // all 16 bytes are taken and only trailing blanks are trimmed, so sixteen blanks give an empty
    // string and leading blanks stay.
    const std::vector<std::pair<std::string, std::string>> cases{
        {std::string("pager Mr415K\0\0\0\0", 16), "pager Mr415K"},
        {std::string("pager Mr415K   \0", 16), "pager Mr415K   "},  // NUL at 36 stops the trim
        {"pager Mr415K    ", "pager Mr415K"},
        {std::string(16, ' '), ""},
        {std::string("ab\0cd           ", 16), "ab"},
        {"0123456789ABCDEF", "0123456789ABCDEF"},
        {std::string("  x\0            ", 16), "  x"},
    };
    for (const auto& [bytes, text] : cases) {
        ConfigImage image;
        Put(image, layout::Logo.offset, bytes);
        EXPECT_EQ(GetLogo(image), text);
    }
}

TEST(Logo, EncodeStoresFifteenCharactersThenBlanksAndNul)
{
    // Encoding keeps at most 15 characters, pads with blanks to 15 and writes a NUL as byte 16.
    // Twelve characters become twelve plus three blanks plus NUL, and 16 or 18 characters lose
    // everything after the fifteenth.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"pager Mr415K", std::string("pager Mr415K   \0", 16)},
        {"0123456789ABCDEF", std::string("0123456789ABCDE\0", 16)},
        {"0123456789ABCDEFGH", std::string("0123456789ABCDE\0", 16)},
        {"", std::string("               \0", 16)},
    };
    for (const auto& [text, bytes] : cases) {
        ConfigImage image;
        // Filling with 0x77 makes any write outside offsets 21 to 36 visible at the neighbours 20
        // and 37.
        image.bytes().fill(0x77);
        SetLogo(image, text);
        EXPECT_EQ(Get(image, 21, 16), bytes) << text;
        EXPECT_EQ(image[20], 0x77);
        EXPECT_EQ(image[37], 0x77);
    }
}

TEST(Logo, CollectedFormIsStable)
{
    ConfigImage image;
    SetLogo(image, "pager Mr415K");
    const ConfigImage once = image;
    // Encoding gives 12 characters, three blanks and a NUL. Decoding keeps the blanks because the
    // NUL stops the trim, and re-encoding those 15 characters writes the same 16 bytes, so the
    // image compares equal.
    SetLogo(image, GetLogo(image));
    EXPECT_EQ(image, once);
}

TEST(SourceLabel, DecodeStopsAtNulOrSlotEnd)
{
    ConfigImage image;
    Put(image, layout::SourceLabel(4).offset, "0123456789ABCDEF");  // no NUL at all
    Put(image, layout::SourceLabel(5).offset, std::string("next\0", 5));
    // Slot 5 was written after slot 4, yet slot 4 still reads all 16 bytes. So a read with no NUL
    // stops at its own slot's end instead of running into the next slot's text.
    EXPECT_EQ(GetSourceLabel(image, 4), "0123456789ABCDEF");
    EXPECT_EQ(GetSourceLabel(image, 5), "next");

    // The last slot ends with the image.
    Put(image, layout::SourceLabel(23).offset, "FEDCBA9876543210");
    EXPECT_EQ(GetSourceLabel(image, 23), "FEDCBA9876543210");
    // 486 plus the slot's 16 bytes gives 502, so the read of slot 23 takes the image's final
    // bytes.
    EXPECT_EQ(layout::SourceLabel(23).offset, 486u);
}

TEST(SourceLabel, EncodeWritesTextBlankNulAndKeepsTheRest)
{
    struct Case { std::string text; std::string slot; };
    // A label keeps at most 14 characters, then one blank and a NUL, and leaves the rest of the
    // slot alone. Nine characters take 11 bytes and leave five 'y'; an empty text takes only the
    // blank and NUL; 15 characters lose the last one.
    const std::vector<Case> cases{
        {"Source 1A", std::string("Source 1A \0", 11) + "yyyyy"},
        {"Source 1A ", std::string("Source 1A  \0", 12) + "yyyy"},
        {"0123456789ABCDE", std::string("0123456789ABCD \0", 16)},
        {"", std::string(" \0", 2) + std::string(14, 'y')},
    };
    for (const auto& c : cases) {
        ConfigImage image;
        image.bytes().fill('y');
        SetSourceLabel(image, 7, c.text);
        EXPECT_EQ(Get(image, layout::SourceLabel(7).offset, 16), c.slot) << c.text;
        // The byte just before slot 7 and the first byte of slot 8 still hold 'y', so the write
        // stays within its slot.
        EXPECT_EQ(image[layout::SourceLabel(7).offset - 1], 'y');
        EXPECT_EQ(image[layout::SourceLabel(8).offset], 'y');
    }
}

TEST(Password, DecodeCutsAtNul)
{
    ConfigImage image;
    // The password is written without a NUL and fills its four bytes, so its read must stop at
    // offset 43, where the air password begins. The air password is cut at the NUL after "80".
    Put(image, 39, "5962");
    Put(image, 43, std::string("80\0" "6", 4));
    EXPECT_EQ(GetPassword(image), "5962");
    EXPECT_EQ(GetAirPassword(image), "80");
}

TEST(Password, EncodePadsWithLeadingZeros)
{
    // Shorter texts get leading zeros up to four digits and longer ones keep their first four, so
    // "12" becomes "0012" and "123456" becomes "1234".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"5962", "5962"}, {"12", "0012"}, {"", "0000"}, {"123456", "1234"}, {"7", "0007"},
    };
    for (const auto& [text, stored] : cases) {
        ConfigImage image;
        image.bytes().fill(0x11);
        SetPassword(image, text);
        SetAirPassword(image, text);
        EXPECT_EQ(Get(image, 39, 4), stored);
        EXPECT_EQ(Get(image, 43, 4), stored);
        // Bytes 38 and 47 keep 0x11, so the two passwords together occupy exactly 39 to 46.
        EXPECT_EQ(image[38], 0x11);
        EXPECT_EQ(image[47], 0x11);
    }
}

TEST(TextFields, HighBytesSurviveBothWays)
{
    const std::string high = HighBytes();
    ConfigImage image;
    // Eight chunks of 15 bytes, starting at 0x80, 0x8F and so on, the last one starting at 0xE9.
    for (std::size_t start = 0; start + 15 <= high.size(); start += 15) {
        // Fifteen characters fill the logo up to its final NUL, so no blank follows.
        const std::string part = high.substr(start, 15);
        SetLogo(image, part);
        EXPECT_EQ(GetLogo(image), part);
    }
    // Ten chunks of 14 bytes, the last holding only 0xFE and 0xFF. Decoding returns the blank the
    // encoder put before the NUL, hence part plus a blank.
    for (std::size_t start = 0; start < high.size(); start += 14) {
        const std::string part = high.substr(start, 14);
        SetSourceLabel(image, 3, part);
        EXPECT_EQ(GetSourceLabel(image, 3), part + " ");
        // A password needs four characters, so the final two-byte chunk is skipped.
        if (part.size() >= 4) {
            SetPassword(image, part.substr(0, 4));
            EXPECT_EQ(GetPassword(image), part.substr(0, 4));
        }
    }
    // Control bytes other than NUL are kept too.
    SetSourceLabel(image, 0, "\x01\x1F\x7F");
    EXPECT_EQ(GetSourceLabel(image, 0), "\x01\x1F\x7F ");
}
