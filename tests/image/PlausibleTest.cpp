// Which 502-byte answers can be a pager's settings: every image the program
// writes passes, and breaking any one fixed byte is caught by its offset.

#include "image/Plausible.h"

#include "image/ConfigImage.h"
#include "image/Layout.h"
#include "image/Settings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Offsets = std::vector<std::size_t>;

pager::ConfigImage Filled(std::uint8_t value)
{
    pager::ConfigImage image;
    image.bytes().fill(value);
    return image;
}

// Every byte value somewhere, so that no field happens to hold its fixed value.
pager::ConfigImage Noise()
{
    pager::ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

} // namespace

TEST(Plausible, EveryImageTheProgramWritesPasses)
{
    EXPECT_EQ(pager::BrokenFixedBytes(pager::DefaultImage()), Offsets{});
    // A collect writes the fixed bytes whatever the image held before, so
    // even noise shown and collected again passes.
    for (const pager::ConfigImage& start : {Noise(), Filled(0), Filled(0xFF), pager::DefaultImage()}) {
        const pager::Collected collected = pager::Collect(pager::Show(start), start);
        ASSERT_TRUE(collected.ok());
        EXPECT_TRUE(pager::LooksLikeSettings(collected.image));
    }
}

TEST(Plausible, NoiseAndEmptyAnswersAreCaught)
{
    const struct {
        const char* what;
        pager::ConfigImage image;
        Offsets broken;
    } cases[] = {
        {"all 0x55", Filled(0x55), {36, 50, 52, 55, 56}},
        {"all zero", Filled(0x00), {52, 55, 56}},
        {"all 0xFF", Filled(0xFF), {36, 50, 52, 55, 56}},
        {"every byte value", Noise(), {36, 50, 52, 55, 56}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pager::BrokenFixedBytes(c.image), c.broken) << c.what;
        EXPECT_FALSE(pager::LooksLikeSettings(c.image)) << c.what;
    }
}

TEST(Plausible, EachFixedByteCountsOnItsOwn)
{
    const struct {
        std::size_t offset;
        std::uint8_t fixed;
    } fixedBytes[] = {
        {pager::layout::LogoLastByte, 0},
        {pager::layout::FreqStepHigh.offset, 0x00},
        {pager::layout::FreqStepLow.offset, 0x09},
        {pager::layout::Reserved55.offset, 1},
        {pager::layout::Reserved56.offset, 1},
    };
    for (const auto& f : fixedBytes) {
        ASSERT_EQ(pager::DefaultImage()[f.offset], f.fixed) << f.offset;
        for (const std::uint8_t other : {std::uint8_t(f.fixed + 1), std::uint8_t(f.fixed ^ 0x80)}) {
            pager::ConfigImage image = pager::DefaultImage();
            image[f.offset] = other;
            EXPECT_EQ(pager::BrokenFixedBytes(image), Offsets{f.offset})
                << "byte " << f.offset << " = " << int(other);
        }
    }
    // The bytes beside them are free: a frequency code and the carried
    // reserved bytes take any value.
    for (const std::size_t free : {std::size_t(35), std::size_t(51), std::size_t(53),
                                   std::size_t(54), std::size_t(57)}) {
        pager::ConfigImage image = pager::DefaultImage();
        image[free] ^= 0xA5;
        EXPECT_TRUE(pager::LooksLikeSettings(image)) << free;
    }
}
