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

std::string Escaped(std::string_view s, bool keepLines)
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto code = [](std::string& out, unsigned value) {
        out += "\\x";
        out += hex[(value >> 4) & 0xF];
        out += hex[value & 0xF];
    };
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
        if (byte == '\n' && keepLines) {
            out += '\n';
        } else if (byte < 0x20 || byte == 0x7F) {
            code(out, byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080..U+009F in UTF-8: CSI and the other C1 controls.
            code(out, next);
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string Shown(std::string_view value)
{
    // Cut on a character's first byte, never inside a UTF-8 sequence.
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < value.size() && characters < QuotedMax) {
        ++end;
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
    return std::string(s.substr(first, last - first + 1));
}

} // namespace pager::ctl
