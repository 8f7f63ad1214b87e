#pragma once
// The text fields of the image. Texts are std::string of single bytes: every
// byte value from 0x01 to 0xFF goes through unchanged (no character set is
// assumed here; the window maps them as Latin-1).

#include <string>
#include <string_view>

#include "image/ConfigImage.h"

namespace pager {

// A character no pager text holds: the C0 controls, DEL and the C1
// controls (0x80..0x9F), which would reach the pager's display and any
// terminal that shows the text.
constexpr bool IsControlCharacter(unsigned c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Logo, bytes 21..36. Reading drops blanks from the end of the 16 bytes
// (a NUL at byte 36 stops that at once), then cuts at the first NUL.
std::string GetLogo(const ConfigImage& image);
// Stores at most 15 characters, fills up with blanks and ends with byte 36 = 0.
void SetLogo(ConfigImage& image, std::string_view text);

// Source label of function slot k (0..23), 16 bytes each.
// Reading gives the bytes up to the first NUL, at most 16; never more.
std::string GetSourceLabel(const ConfigImage& image, int slot);
// Stores at most 14 characters, one blank, one NUL; the slot's bytes after
// that NUL keep what they held.
void SetSourceLabel(ConfigImage& image, int slot, std::string_view text);

// Password (39..42) and air password (43..46): four bytes cut at the first NUL.
std::string GetPassword(const ConfigImage& image);
std::string GetAirPassword(const ConfigImage& image);
// Stores the first four characters; a shorter text is padded with leading
// "0" characters ("12" -> "0012"), as the password dialog pads.
void SetPassword(ConfigImage& image, std::string_view text);
void SetAirPassword(ConfigImage& image, std::string_view text);

} // namespace pager
