#include "image/ConfigImage.h"

#include <array>

namespace pager {

namespace {

// What File New puts into the working image.
constexpr auto DefaultBytes = std::to_array<std::uint8_t>({
    // 0: IDs 1-3
    0x96, 0xB4, 0x0F, 0x96, 0xB4, 0x15, 0x96, 0xB4, 0x1C,
    // 9: IDs 4-6
    0x96, 0xB4, 0x27, 0x96, 0xB4, 0x2D, 0xA2, 0xE9, 0x02,
    // 18: 1200 bps, manual + air programming, RF inverse; 19: mail drop menu; 20: ID1-ID3 enabled
    0x71, 0x10, 0x07,
    // 21: logo "pager Mr415K", NUL-filled
    'p', 'a', 'g', 'e', 'r', ' ', 'M', 'r', '4', '1', '5', 'K', 0, 0, 0, 0,
    // 37: language French(0); 38: LCD level 4
    0x00, 0x04,
    // 39: password 5962; 43: air password 8046
    '5', '9', '6', '2', '8', '0', '4', '6',
    // 47: channel 34768 at 12.5 kHz = 456.0000 MHz
    0x01, 0x0F, 0xA0, 0x00, 0x18, 0x09,
    // 53: reserved
    0x00, 0x00, 0x01, 0x01,
    // 57: sequential, unread, range icon times; 60: message start position
    0x00, 0x00, 0x00, 0x00,
    // 61: reserved
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00,
    // 75: every ID Personal
    0x00,
    // 76: no show-source or vibrate switch
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 82: every alert length none
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 88: every alert User Define
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 112: ID1 Numeric, Alphanum, Disable, Numeric; others all Numeric
    0x24, 0x00, 0x00, 0x00, 0x00, 0x00,
    // 118: source labels, 16 bytes per function slot
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '1', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '1', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '1', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '1', 'D', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '2', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '2', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '2', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '2', 'D', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '3', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '3', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '3', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '3', 'D', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '4', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '4', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '4', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '4', 'D', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '5', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '5', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '5', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '5', 'D', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '6', 'A', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '6', 'B', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '6', 'C', ' ', 0, 0, 0, 0, 0, 0,
    'S', 'o', 'u', 'r', 'c', 'e', ' ', '6', 'D', ' ', 0, 0, 0, 0, 0, 0,
});
static_assert(DefaultBytes.size() == ConfigImage::Size, "the default image must give every byte");

} // namespace

const ConfigImage& DefaultImage()
{
    static const ConfigImage image(DefaultBytes);
    return image;
}

} // namespace pager
