/*
 * Turns the texts from the window's boxes into numbers and back, and builds the messages shown
 * when a text is refused. Each parser walks its text once, character by character. On refusal it
 * returns a failed Outcome whose message quotes the text through QuotedValue, so the user sees at
 * most 40 characters of what was typed. The frequency functions share the shape of three whole
 * digits, a point and four fraction digits declared with them.
 */
#include "image/Convert.h"

#include <cstdio>

#include "image/Codecs.h"

namespace pager {

namespace {

// Returns -1 for any character that is not a hexadecimal digit; StrToInt treats that as a failure.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string QuotedValue(std::string_view text)
{
    constexpr std::size_t Shown = 40;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < Shown; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up are copied unchanged; only ASCII control characters and DEL are
        // escaped.
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += text[i];
        }
    }
    if (text.size() > Shown)
        out += "...";
    return out;
}

std::string InvalidIntegerMessage(std::string_view text)
{
    // Built up in steps: GCC 12 warns (-Wrestrict) about the one-expression
    // form in optimised builds, wrongly.
    std::string message = "'";
    message += QuotedValue(text);
    message += "' is not a valid integer value";
    return message;
}

std::string InvalidFrequencyMessage(std::string_view text)
{
    std::string message = "'";
    message += QuotedValue(text);
    message += "' is not a valid frequency";
    return message;
}

Outcome<std::int32_t> StrToInt(std::string_view text)
{
    const auto fail = [&] { return Outcome<std::int32_t>::Fail(InvalidIntegerMessage(text)); };

    // Only leading blanks are skipped; a blank after the sign or the digits fails.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return fail();

    // A hexadecimal number needs at least one digit after its marker, so "$" or "-x" alone fails.
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        ++i;
        if (i == text.size())
            return fail();
        std::uint64_t v = 0;
        for (; i < text.size(); ++i) {
            const int d = HexValue(text[i]);
            if (d < 0)
                return fail();
            v = v * 16 + static_cast<std::uint64_t>(d);
            // The check runs after every digit, so v never nears 2^64 and "$100000000" fails.
            if (v > 0xFFFFFFFFu)
                return fail();
        }
        std::uint32_t u = static_cast<std::uint32_t>(v);
        // Negating in unsigned arithmetic wraps: "-$1" becomes 0xFFFFFFFF, which is read as -1.
        if (negative)
            u = 0u - u;
        return Outcome<std::int32_t>::Ok(static_cast<std::int32_t>(u));
    }

    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return fail();
        v = v * 10 + (text[i] - '0');
        // 2^31 itself is let through so that "-2147483648" parses; without a minus sign it fails
        // at the INT32_MAX check.
        if (v > std::int64_t{1} << 31)
            return fail();
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return fail();
    return Outcome<std::int32_t>::Ok(static_cast<std::int32_t>(v));
}

std::string FormatFrequencyText(std::int32_t f)
{
    constexpr int digits = FrequencyWholeDigits + FrequencyFractionDigits;
    char buf[16];
    // Right-aligned in seven characters so the point lands after the third: 985000 becomes "
    // 985000", then " 98.5000".
    std::snprintf(buf, sizeof buf, "%*d", digits, static_cast<int>(f));
    const std::string s(buf);
    return s.substr(0, FrequencyWholeDigits) + FrequencyPoint
           + s.substr(FrequencyWholeDigits, FrequencyFractionDigits);
}

std::string FrequencyMHzText(std::int64_t f)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%04lld", static_cast<long long>(f / 10000),
                  static_cast<long long>(f % 10000));
    return buf;
}

Outcome<std::int32_t> ParseFrequencyText(std::string_view text)
{
    const auto fail = [&] { return Outcome<std::int32_t>::Fail(InvalidFrequencyMessage(text)); };
    if (text.size() != FrequencyTextLength || text[FrequencyPointPosition] != FrequencyPoint)
        return fail();

    std::int32_t f = 0;
    bool seenDigit = false;
    // For example, in " 98.5000" the blank is skipped and the digits 9, 8, 5, 0, 0, 0 build up to
    // 985000.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == FrequencyPointPosition)
            continue;
        const char c = text[i];
        if (IsDigit(c)) {
            seenDigit = true;
            f = f * 10 + (c - '0');
        } else if (c == ' ' && i < FrequencyPointPosition && !seenDigit) {
            // Show puts leading blanks before frequencies under 100 MHz.
        } else {
            return fail();
        }
    }
    // An all-blank whole part such as "   .0000" gives 0 and fails here, as does any text under
    // 21.4 MHz.
    if (f < FrequencyBase)
        return fail();
    return Outcome<std::int32_t>::Ok(f);
}

} // namespace pager
