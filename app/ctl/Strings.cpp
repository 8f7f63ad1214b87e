/*
 * Small text routines for messages on a terminal: ASCII upper-casing, a suffix test, trimming,
 * UTF-8 validation and escaping of control bytes. Shown and Escaped work together. Shown cuts a
 * value after QuotedMax characters without splitting a UTF-8 sequence. Escaped then decides once
 * for the whole string whether to read its bytes as UTF-8 or Latin-1, and writes each control
 * character as \xNN.
 */
#include "app/ctl/Strings.h"

namespace pager::ctl {

std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string Shown(std::string_view value)
{
    // Cut on a character's first byte, never inside a UTF-8 sequence.
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < value.size() && characters < QuotedMax) {
        ++end;
        // Continuation bytes (10xxxxxx) join the character that began before them. With 41
        // two-byte characters, end stops at byte 80 and "..." is appended.
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return Escaped(value.substr(0, end)) + (end < value.size() ? "..." : "");
}

std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    // last exists whenever first does, so the substring always holds at least one character.
    return std::string(s.substr(first, last - first + 1));
}

bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1, min = 0x80, cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2, min = 0x800, cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, cp = b & 0x07u;
        } else {
            return false;
        }
        // The lead byte needs `more` continuation bytes after it, so the sequence must end before
        // text.size(). A lone C3 as the last byte fails here.
        if (i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below min 0x80), values past U+10FFFF and
        // the surrogate range.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

std::string Escaped(std::string_view s, bool keepLines)
{
    static const char* const hex = "0123456789abcdef";
    const auto escape = [](unsigned b) { return std::string("\\x") + hex[(b >> 4) & 15] + hex[b & 15]; };
    // The choice is made once for the whole string: one invalid sequence makes every byte from
    // 0x80 up be read as Latin-1.
    const bool utf8 = IsUtf8(s);
    std::string e;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '\n' && keepLines) {
            e += '\n';
        } else if (b < 0x20 || b == 0x7F) {
            e += escape(b);
        } else if (b < 0x80) {
            e += static_cast<char>(b);
        } else if (utf8) {
            // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
            const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
            // C2 followed by 80..9F is a C1 control and is escaped as its second byte, so C2 9B
            // becomes \x9b. Other UTF-8 bytes are copied unchanged.
            if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
                e += escape(next);
                ++i;
            } else {
                e += static_cast<char>(b);
            }
        } else if (b < 0xA0) {
            // In Latin-1, bytes 80..9F are the C1 controls, so they are escaped.
            e += escape(b);
        } else {
            // Latin-1 A0..FF is re-encoded as two UTF-8 bytes, so E9 becomes C3 A9.
            e += static_cast<char>(0xC0 | (b >> 6));
            e += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return e;
}

} // namespace pager::ctl
