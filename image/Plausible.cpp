/*
 * Checks an image against a short table of offsets whose byte every collect writes the same.
 * BrokenFixedBytes walks that table and reports each offset that holds another value, so one call
 * tells both whether and where an image fails.
 */
#include "image/Plausible.h"

#include "image/Layout.h"

#include <array>
#include <cstdint>

namespace pager {

namespace {

struct FixedByte {
    std::size_t offset;
    std::uint8_t value;
};

// The bytes that every collect writes the same, whatever the settings.
constexpr std::array kFixed{
    FixedByte{layout::LogoLastByte, 0},
    FixedByte{layout::FreqStepHigh.offset, layout::FreqStepHighValue},
    FixedByte{layout::FreqStepLow.offset, layout::FreqStepLowValue},
    FixedByte{layout::Reserved55.offset, layout::Reserved55Value},
    FixedByte{layout::Reserved56.offset, layout::Reserved56Value},
};

} // namespace

// Offsets come out in the table's order, not sorted.
std::vector<std::size_t> BrokenFixedBytes(const ConfigImage& image)
{
    std::vector<std::size_t> broken;
    for (const FixedByte& fixed : kFixed)
        if (image[fixed.offset] != fixed.value)
            broken.push_back(fixed.offset);
    return broken;
}

} // namespace pager
