#pragma once
// Text <-> number conversions used when the window's texts go back into the
// image. Failures come back as values carrying the message the user sees.

#include <cstdint>
#include <string>
#include <string_view>

#include "image/Outcome.h"

namespace pager {

// text for a message: at most 40 characters, "..." where more were left
// off, control characters as \xNN.
std::string QuotedValue(std::string_view text);

// The classic text-to-integer rule: leading blanks, an optional sign, then
// decimal digits or a hexadecimal number introduced by '$', 'x' or 'X', and
// nothing after the digits. Decimal must fit in 32 signed bits; hexadecimal
// may use the full 32 bits and is read as two's complement ("$FFFFFFFF" is -1).
// Failure message: "'<text>' is not a valid integer value".
Outcome<std::int32_t> StrToInt(std::string_view text);
std::string InvalidIntegerMessage(std::string_view text);

// The shape of a frequency text: whole megahertz, a point, the fraction
// down to 100 Hz ("456.0125"). The frequency box takes its mask from here.
inline constexpr int FrequencyWholeDigits = 3;
inline constexpr int FrequencyFractionDigits = 4;
inline constexpr char FrequencyPoint = '.';
inline constexpr int FrequencyPointPosition = FrequencyWholeDigits;
inline constexpr int FrequencyTextLength = FrequencyWholeDigits + 1 + FrequencyFractionDigits;

// F (100 Hz units) as the frequency box shows it: "%7d", a point after the
// third character, eight characters in all (4560000 -> "456.0000",
// 985000 -> " 98.5000"; an F of eight digits shows its first seven).
std::string FormatFrequencyText(std::int32_t f);

// F in MHz with four decimals and nothing cut, for messages and lists
// (4560125 -> "456.0125", 10000000 -> "1000.0000", 985000 -> "98.5000").
std::string FrequencyMHzText(std::int64_t f);

// The reverse of FormatFrequencyText: three characters, a point, four digits. Blanks are allowed
// only before the first digit of the first three positions; a blank or '_'
// anywhere else, any other character, another length, or a frequency below
// 21.4 MHz fails with "'<text>' is not a valid frequency".
Outcome<std::int32_t> ParseFrequencyText(std::string_view text);
std::string InvalidFrequencyMessage(std::string_view text);

} // namespace pager
