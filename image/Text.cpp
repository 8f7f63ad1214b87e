/*
 * Reads and writes the image's text fields at the offsets that layout gives, and each getter cuts
 * at the first NUL inside its field. Each setter first shortens its text: the logo is padded with
 * blanks and its last byte set to NUL, a source label gets a blank and a NUL after its text, and
 * each password is right-aligned behind leading '0' bytes.
 */
#include "image/Text.h"

#include <algorithm>
#include <cstring>

#include "image/Layout.h"

namespace pager {

namespace {

std::string UpToNul(const std::uint8_t* p, std::size_t maxLen)
{
    // With no NUL present all maxLen bytes are taken, so a full field gives a string of exactly
    // its size.
    const auto* end = std::find(p, p + maxLen, std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
}

std::string GetFourDigits(const ConfigImage& image, const layout::Field& field)
{
    return UpToNul(image.data() + field.offset, field.size);
}

void SetFourDigits(ConfigImage& image, const layout::Field& field, std::string_view text)
{
    text = text.substr(0, field.size);
    std::uint8_t* p = image.data() + field.offset;
    // The text was cut to field.size, so pad cannot wrap; in a four-byte field "12" gives pad 2
    // and the bytes "0012".
    const std::size_t pad = field.size - text.size();
    std::fill(p, p + pad, std::uint8_t{'0'});
    std::memcpy(p + pad, text.data(), text.size());
}

} // namespace

std::string GetLogo(const ConfigImage& image)
{
    const std::uint8_t* p = image.data() + layout::Logo.offset;
    std::size_t len = layout::Logo.size;
    while (len > 0 && p[len - 1] == ' ')
        --len;
    return UpToNul(p, len);
}

void SetLogo(ConfigImage& image, std::string_view text)
{
    text = text.substr(0, layout::LogoMaxChars);
    std::uint8_t* p = image.data() + layout::Logo.offset;
    std::memcpy(p, text.data(), text.size());
    std::fill(p + text.size(), p + layout::Logo.size, std::uint8_t{' '});
    image[layout::LogoLastByte] = 0;
}

std::string GetSourceLabel(const ConfigImage& image, int slot)
{
    const layout::Field f = layout::SourceLabel(slot);
    return UpToNul(image.data() + f.offset, f.size);
}

void SetSourceLabel(ConfigImage& image, int slot, std::string_view text)
{
    text = text.substr(0, layout::SourceLabelMaxChars);
    std::uint8_t* p = image.data() + layout::SourceLabel(slot).offset;
    std::memcpy(p, text.data(), text.size());
    // For a 14-character label, the blank and the NUL land in slot bytes 14 and 15.
    p[text.size()] = ' ';
    p[text.size() + 1] = 0;
}

std::string GetPassword(const ConfigImage& image) { return GetFourDigits(image, layout::Password); }
std::string GetAirPassword(const ConfigImage& image) { return GetFourDigits(image, layout::AirPassword); }
void SetPassword(ConfigImage& image, std::string_view text) { SetFourDigits(image, layout::Password, text); }
void SetAirPassword(ConfigImage& image, std::string_view text) { SetFourDigits(image, layout::AirPassword, text); }

} // namespace pager
