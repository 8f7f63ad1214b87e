/*
 * Checks the byte-level codecs that read and write fields of a ConfigImage. Ids are kept to 21
 * bits, multiplied by eight and stored as three bytes, high byte first. The bit-rate code sits in
 * the low three bits of an options byte. Frequencies are stored as a channel count times a step
 * above a base. Each codec is tested on raw byte buffers and then through the image accessors,
 * which must leave every byte outside their own field unchanged.
 */
#include <gtest/gtest.h>

#include <optional>

#include <array>
#include <cstdint>
#include <vector>

#include "image/Codecs.h"
#include "image/Layout.h"

using namespace pager;

namespace {

using Bytes3 = std::array<std::uint8_t, 3>;
using Bytes6 = std::array<std::uint8_t, 6>;

Bytes3 Encoded(std::int64_t id)
{
    // The 0xAA fill shows up in the result if EncodeId leaves any of its three bytes unwritten.
    Bytes3 b{0xAA, 0xAA, 0xAA};
    EncodeId(id, b.data());
    return b;
}

Bytes6 EncodedFrequency(std::int32_t f)
{
    // Filling with 0xEE exposes unwritten bytes, and the EXPECT_TRUE sits here so a refused encode
    // is reported with the frequency that caused it.
    Bytes6 b{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_TRUE(EncodeFrequency(f, StepForFrequency(f), b.data())) << f;
    return b;
}

} // namespace

TEST(IdCodec, EncodeKeepsLow21BitsTimesEight)
{
    struct Case { std::int64_t id; Bytes3 bytes; };
    // Each id is cut to its low 21 bits and multiplied by eight, e.g. 1234567 * 8 = 9876536 =
    // 0x96B438; 2097152 is exactly 2^21 and so wraps to zero, while -1 keeps all 21 low bits set.
    const std::vector<Case> cases{
        {1, {0x00, 0x00, 0x08}},
        {0, {0x00, 0x00, 0x00}},
        {2097151, {0xFF, 0xFF, 0xF8}},
        {2097152, {0x00, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xF8}},
        {9999999, Encoded(1611391)},             // 9999999 mod 2^21
        {INT32_MIN, {0x00, 0x00, 0x00}},         // 32-bit input: low 21 bits are 0
        {INT64_MIN + 5, {0x00, 0x00, 0x28}},     // 64-bit input: low 21 bits are 5
        {1234567, {0x96, 0xB4, 0x38}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.id), c.bytes) << c.id;
        // Whatever the id, the three low bits of the last byte stay clear.
        EXPECT_EQ(Encoded(c.id)[2] & 7, 0) << c.id;
    }
    EXPECT_EQ(DecodeId(Encoded(-1).data()), 2097151u);
}

TEST(IdCodec, DecodeIgnoresLowThreeBits)
{
    // DecodeId shifts the 24-bit value right by three, so 0x96B40F and 0x96B408 both give 0x12D681
    // = 1234561.
    const std::vector<std::pair<Bytes3, std::uint32_t>> cases{
        {{0x00, 0x00, 0x0F}, 1},
        {{0x00, 0x00, 0x08}, 1},
        {{0x00, 0x00, 0x07}, 0},
        {{0xFF, 0xFF, 0xFF}, 2097151},
        {{0x96, 0xB4, 0x0F}, 1234561},
        {{0x96, 0xB4, 0x08}, 1234561},
    };
    for (const auto& [bytes, id] : cases)
        EXPECT_EQ(DecodeId(bytes.data()), id);
}

TEST(IdCodec, ImageAccessorsTouchOnlyTheirId)
{
    ConfigImage image;
    image.bytes().fill(0x5A);
    // Id 4 occupies bytes 9 to 11, three bytes per id counting from byte 0, and the 0x5A fill
    // around it must survive.
    SetId(image, 4, 76543);
    EXPECT_EQ(GetId(image, 4), 76543u);
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (i < 9 || i >= 12) {
            EXPECT_EQ(image[i], 0x5A) << i;
        }
    }
}

TEST(BitRate, DecodesLowThreeBitsOnly)
{
    // Only the low three bits choose the rate: 0x71 and 0xFA end in 1 and 2, while 3 to 7 have no
    // rate, including 0x0C, whose low bits are 4.
    const std::vector<std::pair<std::uint8_t, std::optional<int>>> cases{
        {0x00, 512}, {0x01, 1200}, {0x02, 2400}, {0x71, 1200}, {0xFA, 2400},
        {0x03, std::nullopt}, {0x07, std::nullopt}, {0x0C, std::nullopt}, {0xFF, std::nullopt},
    };
    for (const auto& [byte, rate] : cases)
        EXPECT_EQ(DecodeBitRate(byte), rate) << int(byte);
    EXPECT_EQ(BitRateCode(2400), layout::bps::Rate2400);
    EXPECT_EQ(BitRateCode(9600), std::nullopt);
}

TEST(BitRate, DefaultOptionsByte)
{
    // 0x71 is the options byte the default image carries; besides its 1200 bps code it sets the
    // manual, air and inverse flags but not NumChars.
    const std::uint8_t b = 0x71;
    EXPECT_EQ(DecodeBitRate(b), 1200);
    EXPECT_TRUE(b & layout::bps::ManualProg);
    EXPECT_TRUE(b & layout::bps::AirProg);
    EXPECT_TRUE(b & layout::bps::RfInverse);
    EXPECT_FALSE(b & layout::bps::NumChars);
}

TEST(FrequencyCodec, StepCodes)
{
    // Codes 28, 30 and 80 give 25 kHz, 10 kHz and 2.5 kHz in 100 Hz units; 24 and every other code
    // fall back to 125, that is 12.5 kHz.
    const std::vector<std::pair<int, std::int32_t>> cases{
        {28, 250}, {30, 100}, {80, 25}, {24, 125}, {0, 125}, {255, 125}, {29, 125},
    };
    for (const auto& [code, units] : cases)
        EXPECT_EQ(StepUnitsForCode(static_cast<std::uint8_t>(code)), units) << code;
}

TEST(FrequencyCodec, DecodesChannelTimesStep)
{
    // The first three bytes shifted right by one are the channel and byte five is the step code:
    // 0x010FA0 >> 1 = 34768, and 34768 * 125 + 214000 = 4560000.
    EXPECT_EQ(DecodeFrequency(Bytes6{0x01, 0x0F, 0xA0, 0x00, 0x18, 0x09}.data()), 4560000);
    // Unknown step codes decode with 12.5 kHz.
    EXPECT_EQ(DecodeFrequency(Bytes6{0x01, 0x0F, 0xA0, 0x00, 0x00, 0x09}.data()), 4560000);
    EXPECT_EQ(DecodeFrequency(Bytes6{0x01, 0x0F, 0xA0, 0x00, 0xFF, 0x09}.data()), 4560000);
    // Bit 0 of the channel bytes is not part of the channel; 50 and 52 are ignored.
    EXPECT_EQ(DecodeFrequency(Bytes6{0x01, 0x0F, 0xA1, 0x77, 0x18, 0x00}.data()), 4560000);
    // A zero channel decodes to the base of 214000, whatever the step.
    EXPECT_EQ(DecodeFrequency(Bytes6{0x00, 0x00, 0x00, 0x00, 0x1C, 0x09}.data()), 214000);
    // The largest channel at the widest step still fits.
    EXPECT_EQ(DecodeFrequency(Bytes6{0xFF, 0xFF, 0xFF, 0x00, 0x1C, 0x09}.data()), 8388607 * 250 + 214000);
}

TEST(FrequencyCodec, EncodeChoosesStepFromDigits)
{
    struct Case { std::int32_t f; Bytes6 bytes; };
    // Encoding writes the channel doubled, so bit 0 stays clear, then the step code and a constant
    // 0x09: at 10 kHz, (4560000 - 214000) / 100 = 43460, and 43460 * 2 = 0x015388.
    const std::vector<Case> cases{
        {4560000, {0x01, 0x53, 0x88, 0x00, 0x1E, 0x09}},  // channel 43460 at 10 kHz
        {1500000, {0x01, 0x91, 0xE0, 0x00, 0x50, 0x09}},  // first digit 1 beats "00"
        {9000250, {0x01, 0x12, 0x92, 0x00, 0x1C, 0x09}},  // first digit 9: 25 kHz
        {4560100, {0x01, 0x53, 0x8A, 0x00, 0x1E, 0x09}},
        {4560125, {0x01, 0x0F, 0xA2, 0x00, 0x18, 0x09}},
        {214000, {0x00, 0x00, 0x00, 0x00, 0x1E, 0x09}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodedFrequency(c.f), c.bytes) << c.f;

    // These pin the step the rule picks for frequencies outside the encode cases above.
    EXPECT_EQ(StepForFrequency(1500000), Step2k5Hz);
    EXPECT_EQ(StepForFrequency(9000125), Step25kHz);
    EXPECT_EQ(StepForFrequency(985000), Step10kHz);
    EXPECT_EQ(StepForFrequency(4560125), Step12k5Hz);
}

TEST(FrequencyCodec, RoundTripKeepsWholeChannels)
{
    EXPECT_EQ(DecodeFrequency(EncodedFrequency(4560000).data()), 4560000);
    // Every frequency that is a whole step above the base comes back as it was.
    for (std::int32_t f = 214000; f <= FrequencyMax; f += 12345) {
        const std::int32_t step = StepForFrequency(f).units;
        // Subtracts the remainder of f - FrequencyBase over the step, so the value lies on that
        // step's raster and the encode below cannot be refused for being off it.
        const std::int32_t whole = f - (f - FrequencyBase) % step;
        EXPECT_EQ(DecodeFrequency(EncodedFrequency(whole).data()), whole) << whole;
    }
}

TEST(FrequencyCodec, RefusesFrequenciesOutsideItsRange)
{
    // Every refusal below must leave this buffer as it was, which is checked after them.
    Bytes6 b{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(EncodeFrequency(213999, Step12k5Hz, b.data()));
    EXPECT_FALSE(EncodeFrequency(-5, Step12k5Hz, b.data()));
    EXPECT_FALSE(EncodeFrequency(10000000, Step10kHz, b.data()));
    // Off its step: never moved to a channel.
    EXPECT_FALSE(EncodeFrequency(4560050, Step12k5Hz, b.data()));
    EXPECT_FALSE(EncodeFrequency(FrequencyMax, Step25kHz, b.data()));
    EXPECT_EQ(b, (Bytes6{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(EncodeFrequency(9999750, Step25kHz, b.data()));
}

// The step a frequency is written with: the rule's when it holds the
// frequency, else the one the image holds, else none, with the reason.
TEST(FrequencyCodec, StepHoldingAndTheReasonForNone)
{
    // The image is default-constructed and only byte 51 is set, the step-code byte of the
    // frequency field at bytes 47 to 52.
    const auto stored = [](std::uint8_t code) {
        ConfigImage image;
        image[51] = code;
        return image;
    };
    struct Case {
        std::int32_t f;
        std::uint8_t storedCode;
        std::optional<FrequencyStep> step;
    };
    const Case cases[] = {
        {4560000, 24, Step10kHz},   // the rule's step wins
        {4560025, 80, Step2k5Hz},   // only the stored 2.5 kHz holds it
        {9295625, 24, Step12k5Hz},  // 25 kHz by the rule, 12.5 kHz stored
        {4560050, 24, std::nullopt},
        {4560025, 0, std::nullopt}, // an unknown code stands for 12.5 kHz
        {4560125, 0, Step12k5Hz},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepHolding(c.f, stored(c.storedCode)), c.step) << c.f << " over code " << int(c.storedCode);
    EXPECT_EQ(StepForCode(0), Step12k5Hz);
    EXPECT_EQ(StepForCode(80), Step2k5Hz);

    // The message gives the frequency in the eight-character MHz form and the raster points below
    // and above it, or only the lower one when the upper lies past 999.9999, as for 9999999.
    EXPECT_EQ(OffRasterMessage(4560050, Step12k5Hz),
              "456.0050 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125");
    EXPECT_EQ(OffRasterMessage(9999999, Step25kHz),
              "999.9999 is not on the 25 kHz raster; the nearest is 999.9750");
    EXPECT_EQ(OffRasterMessage(985050, Step10kHz),
              "98.5050 is not on the 10 kHz raster; the nearest are 98.5000 and 98.5100");
    EXPECT_EQ(OffRasterMessage(1500010, Step2k5Hz),
              "150.0010 is not on the 2.5 kHz raster; the nearest are 150.0000 and 150.0025");
}

TEST(FrequencyCodec, ImageAccessorsUseBytes47To52)
{
    ConfigImage image;
    image.bytes().fill(0x33);
    // SetFrequency picks the step itself and writes bytes 47 to 52, the only ones allowed to
    // change.
    ASSERT_TRUE(SetFrequency(image, 4560000));
    EXPECT_EQ(GetFrequency(image), 4560000);
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (i < 47 || i > 52) {
            EXPECT_EQ(image[i], 0x33) << i;
        }
    }
}

TEST(TwoBitGroups, EachFunctionOwnsItsBits)
{
    ConfigImage image;
    // ID2 FUN-D's alert length lives in bits 6-7 of byte 83.
    ASSERT_TRUE(SetAlertLeng(image, layout::Slot(2, 3), 3));
    // Value 3 in bits 6-7 alone gives 0xC0.
    EXPECT_EQ(image[83], 0xC0);
    ASSERT_TRUE(SetMsgType(image, layout::Slot(1, 1), 1));
    ASSERT_TRUE(SetMsgType(image, layout::Slot(1, 2), 2));
    // Slot(1,1) holding 1 sets bits 2-3 and Slot(1,2) holding 2 sets bits 4-5, so 0b00100100 =
    // 0x24; by these checks slot k reads byte 112 + k / 4 at bits 2 * (k % 4).
    EXPECT_EQ(image[112], 0x24);
    EXPECT_EQ(GetMsgType(image, 0), 0);
    EXPECT_EQ(GetMsgType(image, 1), 1);
    EXPECT_EQ(GetMsgType(image, 2), 2);

    image[117] = 0xFF;
    ASSERT_TRUE(SetMsgType(image, layout::Slot(6, 1), 0));
    // Clearing Slot(6,1) zeroes only bits 2-3 of 0xFF, giving 0xF3, while Slot(6,0) still reads 3
    // from bits 0-1.
    EXPECT_EQ(image[117], 0xF3);
    EXPECT_EQ(GetMsgType(image, layout::Slot(6, 0)), 3);
}

TEST(TwoBitGroups, OutOfRangeValuesAreRefusedWithoutSpilling)
{
    ConfigImage image;
    // A different value in each pair makes any spill into a neighbouring group visible; values
    // outside 0 to 3 must be refused and leave the whole image unchanged.
    image[84] = 0b10'01'11'00;
    const ConfigImage before = image;
    for (int bad : {-1, 4, 255, 256})
        for (int letter = 0; letter < 4; ++letter)
            EXPECT_FALSE(SetAlertLeng(image, layout::Slot(3, letter), bad));
    EXPECT_EQ(image, before);
}

TEST(PerIdSwitches, BitsFollowTheMap)
{
    ConfigImage image;
    // ID3 FUN-C: vibrate bit 2 and show bit 6 of byte 78.
    SetVibrate(image, layout::Slot(3, 2), true);
    // Each switch is a single bit, so vibrate alone gives 0x04, adding show gives 0x44, and
    // clearing vibrate then leaves 0x40.
    EXPECT_EQ(image[78], 0x04);
    SetShowSource(image, layout::Slot(3, 2), true);
    EXPECT_EQ(image[78], 0x44);
    EXPECT_TRUE(Vibrate(image, layout::Slot(3, 2)));
    EXPECT_FALSE(Vibrate(image, layout::Slot(3, 3)));
    SetVibrate(image, layout::Slot(3, 2), false);
    EXPECT_EQ(image[78], 0x40);

    SetIdEnabled(image, 6, true);
    SetIdMailDrop(image, 2, true);
    // Id n's enable switch is bit n - 1 of byte 20, so id 6 gives 0x20; its mail-drop switch is
    // bit n - 1 of byte 75, so id 2 gives 0x02.
    EXPECT_EQ(image[20], 0x20);
    EXPECT_EQ(image[75], 0x02);
    EXPECT_TRUE(IdEnabled(image, 6));
    EXPECT_FALSE(IdEnabled(image, 1));
    EXPECT_TRUE(IdMailDrop(image, 2));
    SetIdMailDrop(image, 2, false);
    EXPECT_EQ(image[75], 0x00);

    // ID4 FUN-B's alert is byte 101.
    SetAlert(image, layout::Slot(4, 1), 12);
    EXPECT_EQ(image[101], 12);
}

TEST(Numbers, LowByteKeepsLowEightBits)
{
    // 300 - 256 = 44, and -1 and INT32_MIN wrap to 255 and 0.
    EXPECT_EQ(LowByte(300), 44);
    EXPECT_EQ(LowByte(-1), 255);
    EXPECT_EQ(LowByte(99), 99);
    EXPECT_EQ(LowByte(INT32_MIN), 0);
}
