// What the boxes take while the user types, by the rules of the field table.

#include <algorithm>

#include "image/Settings.h"

#include <cstdio>

#include "image/Codecs.h"
#include "image/Convert.h"
#include "image/Text.h"

namespace pager {

namespace {

// Only spaces in front are dropped; a blank inside or behind the digits stays and later makes
// DigitsValue fail.
std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// A field with no hint uses what its bits can store, and one with neither takes only 0, so any
// digit above 0 is refused there.
NumberRange EntryRange(const FieldInfo& field)
{
    if (field.hinted)
        return *field.hinted;
    return field.storable.value_or(NumberRange{0, 0});
}

// The digits' value, saturating far above any range; nothing when text holds
// anything but digits.
std::optional<std::int64_t> DigitsValue(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The cap at 2^40 keeps a long digit string from overflowing; twenty nines stop at
        // 1099511627776, still above any range a 32-bit mask gives.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value;
}

char Lower(char c)
{
    // ASCII only: letters outside A to Z, Latin-1 ones included, compare as they are.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithAnyCase(std::string_view item, std::string_view start)
{
    if (start.size() > item.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (Lower(item[i]) != Lower(start[i]))
            return false;
    }
    return true;
}

} // namespace

Entry CheckNumberEntry(const FieldInfo& field, std::string_view text)
{
    // An emptied box is Partial so it can be typed into again. A non-digit, or more digits than
    // typingLimit (0 means no limit), is refused outright.
    const std::string_view digits = WithoutLeadingBlanks(text);
    if (digits.empty())
        return Entry::Partial;
    const auto value = DigitsValue(digits);
    if (!value || (field.typingLimit > 0 && static_cast<int>(digits.size()) > field.typingLimit))
        return Entry::Refused;
    const NumberRange range = EntryRange(field);
    // Past the top no further digit can help, since each added digit only makes the value larger;
    // for LCD Level, 0 to 15 with two digits, "7" is Acceptable and "16" Refused.
    if (*value > range.max)
        return Entry::Refused;
    // Digits only: nothing below zero can be typed, but a range may start
    // higher, and a shorter start may still grow into it.
    return *value < range.min ? Entry::Partial : Entry::Acceptable;
}

std::string NearestNumberEntry(const FieldInfo& field, std::string_view text)
{
    const auto value = DigitsValue(WithoutLeadingBlanks(text));
    if (!value)
        return {};
    const NumberRange range = EntryRange(field);
    // Clamps from both sides, so 99 in 0 to 15 gives "15" and a value under a range that starts
    // above 0 gives its minimum. A trailing blank makes the text hold no number, giving empty.
    return std::to_string(std::clamp(*value, range.min, range.max));
}

int CompletedItem(const FieldInfo& field, std::string_view text)
{
    // An empty text would be the start of every item, so it names none.
    if (text.empty())
        return -1;
    // An exact, case-sensitive match wins first, so an item that is the start of another can still
    // be chosen; only then does the first item in table order whose start matches, letter case
    // aside, count.
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        if (field.items[i] == text)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        if (StartsWithAnyCase(field.items[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

Entry CheckItemEntry(const FieldInfo& field, std::string_view text)
{
    if (text.empty())
        return Entry::Partial;
    for (const std::string& item : field.items) {
        if (item == text)
            return Entry::Acceptable;
    }
    // Text that is no exact item but starts one is Partial; a whole item typed in other letter
    // case stays Partial until the list completes it.
    return CompletedItem(field, text) >= 0 ? Entry::Partial : Entry::Refused;
}

std::optional<std::string> RefusalReason(const FieldInfo& field, std::string_view text)
{
    // A number box explains only what CheckNumberEntry refuses; empty, in-range or still-growing
    // text gets no reason.
    if (field.kind == FieldKind::Number) {
        const std::string_view digits = WithoutLeadingBlanks(text);
        if (digits.empty())
            return std::nullopt;
        if (!DigitsValue(digits))
            return "digits only";
        if (CheckNumberEntry(field, text) != Entry::Refused)
            return std::nullopt;
        // The range is the same for every ID: its name without the number.
        std::string name = field.caption;
        // Only trailing digits go, so caption "ID3" gives "ID: 0 to ..." while "LCD Level" stays
        // whole, as in "LCD Level: 0 to 15".
        while (!name.empty() && name.back() >= '0' && name.back() <= '9')
            name.pop_back();
        const NumberRange range = EntryRange(field);
        return name + ": " + std::to_string(range.min) + " to " + std::to_string(range.max);
    }
    // Lists, choices, checks and frequencies get no reason here; a frequency's reason comes from
    // FrequencyRefusal.
    if (field.kind != FieldKind::Text)
        return std::nullopt;
    // Blanks are not stripped here, so a leading blank in a password counts as a non-digit; an
    // empty password passes.
    if (field.digits && !text.empty() && !DigitsValue(text))
        return "digits only";
    // The checks run digits, then control characters, then length, and only the first reason found
    // is given.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsControlCharacter(u))
            return field.caption + ": no control characters";
    }
    // Counted in bytes, one per character, since texts hold single bytes.
    if (text.size() > static_cast<std::size_t>(field.storedLength))
        return field.caption + ": at most " + std::to_string(field.storedLength) + " characters";
    return std::nullopt;
}

std::optional<std::string> FrequencyRefusal(std::string_view text, const ConfigImage& image)
{
    // Text that does not parse gets the parser's message. Text that parses but fits no step names
    // the nearest values on the step its own digits pick, not the one the image holds.
    const auto f = ParseFrequencyText(text);
    if (!f)
        return f.error();
    if (!StepHolding(f.value(), image))
        return OffRasterMessage(f.value(), StepForFrequency(f.value()));
    return std::nullopt;
}

} // namespace pager
