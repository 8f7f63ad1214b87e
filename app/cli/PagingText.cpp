#include "app/cli/PagingText.h"

#include <cstdint>
#include <cstdio>

namespace pager {

namespace {

std::string Hex(std::uint32_t value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, static_cast<unsigned>(value));
    return buf;
}

// The code point starting at text[i] and its length in bytes, or length 0
// for bytes that are no UTF-8: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a value beyond U+10FFFF.
std::pair<std::uint32_t, std::size_t> Decode(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, lowest = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > text.size())
        return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {0, 0};
    return {cp, length};
}

// Characters that change how text shows or reads (directions, joiners,
// invisible marks) are named by number only, never echoed.
bool ShowsItself(std::uint32_t cp)
{
    return !(cp >= 0x2000 && cp <= 0x206F) && !(cp >= 0xFE00 && cp <= 0xFE0F)
           && !(cp >= 0xFFF0 && cp <= 0xFFFF) && !(cp >= 0xE0000 && cp <= 0xE0FFF);
}

} // namespace

std::optional<std::string> PageTextToLatin1(std::string_view utf8, std::string& problem)
{
    std::string out;
    std::size_t character = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        ++character;
        const auto [cp, length] = Decode(utf8, i);
        const std::string where = " at character " + std::to_string(character);
        if (length == 0) {
            problem = "the text is not UTF-8 (byte 0x" +
                      Hex(static_cast<unsigned char>(utf8[i]), 2) + where + ")";
            return std::nullopt;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            problem = "the text holds the control character 0x" + Hex(cp, 2) + where +
                      "; the pager takes printable characters only";
            return std::nullopt;
        }
        if (cp > 0xFF) {
            const std::string name = "U+" + Hex(cp, 4);
            problem = (ShowsItself(cp) ? name + " '" + std::string(utf8.substr(i, length)) + "'"
                                       : name) +
                      where + " is not in Latin-1, the only characters the pager shows";
            return std::nullopt;
        }
        out += static_cast<char>(cp);
        i += length;
    }
    return out;
}

} // namespace pager
