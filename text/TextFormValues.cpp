// A field's value as the text form writes and reads it.

#include "text/TextFormInternal.h"

#include <algorithm>

#include "image/Codecs.h"
#include "image/Convert.h"
#include "image/Text.h"
#include "text/TextForm.h"

namespace pager::textform::detail {

// Both kinds store an index into items, read and written through IndexValue.
bool IsIndexKind(FieldKind kind)
{
    return kind == FieldKind::List || kind == FieldKind::Choice;
}

// What the fields hold, with the stored number of every list, also where no
// item names it.
Settings Held(const ConfigImage& image)
{
    // Show gives what the window shows; the index is then replaced by StoredIndex so that a number
    // no item names survives into the export.
    Settings s = Show(image);
    for (const FieldInfo& f : SettingsFields()) {
        if (IsIndexKind(f.kind))
            *IndexValue(s, f) = StoredIndex(image, f);
        // The box shows only the first seven digits of 1000 MHz and more:
        // such a frequency is left to the raw bytes, never written as the
        // other frequency those digits name.
        if (f.kind == FieldKind::Frequency && GetFrequency(image) > FrequencyMax)
            *TextValue(s, f) = RawMark;
    }
    return s;
}

// A field's value in one spelling per meaning: number texts by their value
// (" 5" and "5" alike), lists by their stored number.
std::string Token(const Settings& s, const FieldInfo& f)
{
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Frequency:
        return *TextValue(s, f);
    // A number text that StrToInt cannot read is kept as it is, so two different unreadable texts
    // still compare as unequal.
    case FieldKind::Number: {
        const auto n = StrToInt(*TextValue(s, f));
        return n ? std::to_string(n.value()) : *TextValue(s, f);
    }
    case FieldKind::List:
    case FieldKind::Choice:
        return std::to_string(*IndexValue(s, f));
    case FieldKind::Check:
        return *CheckValue(s, f) ? "true" : "false";
    }
    return {};
}

// One token per field, in the field table's order.
std::vector<std::string> Tokens(const Settings& s)
{
    std::vector<std::string> tokens;
    tokens.reserve(SettingsFields().size());
    for (const FieldInfo& f : SettingsFields())
        tokens.push_back(Token(s, f));
    return tokens;
}

// ---- Texts: the image's single bytes as Latin-1, the file's as UTF-8 ----------

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Nothing when a character lies beyond U+00FF or the text is no UTF-8.
std::optional<std::string> Utf8ToLatin1(std::string_view text)
{
    // Only the lead bytes C2 and C3 encode U+0080..U+00FF; C3 A9 gives ((3&3)<<6)|0x29 = 0xE9. Any
    // other byte of 0x80 or more refuses the whole text, including a stray continuation byte.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if ((u == 0xC2 || u == 0xC3) && i + 1 < text.size()
                   && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((u & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Drops leading spaces only; trailing spaces stay, and a text of spaces only becomes empty.
std::string Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string Range(const NumberRange& r)
{
    return std::to_string(r.min) + ".." + std::to_string(r.max);
}

std::string JoinItems(const std::vector<std::string>& items)
{
    std::string joined;
    for (const std::string& item : items) {
        if (!joined.empty())
            joined += ", ";
        joined += item;
    }
    return joined;
}

// What the comment beside a field says.
std::string RangeComment(const FieldInfo& f)
{
    switch (f.kind) {
    case FieldKind::Text:
        if (f.digits)
            return "four digits 0000..9999, or raw for other bytes kept under raw";
        return "Latin-1 text, up to " + std::to_string(f.storedLength)
               + " characters, no control characters; or raw for bytes kept under raw";
    case FieldKind::Number:
        // Shows both ranges when the hinted one differs from the stored one; for example, hinted
        // 1..10 and storable 0..15 give "1..10 (the pager keeps 0..15)".
        if (f.hinted && f.storable && (f.hinted->min != f.storable->min || f.hinted->max != f.storable->max))
            return Range(*f.hinted) + " (the pager keeps " + Range(*f.storable) + ")";
        return Range(*f.storable);
    case FieldKind::Frequency:
        // The base is formatted with padding for the window, hence Trimmed.
        return "MHz, " + Trimmed(FormatFrequencyText(FrequencyBase)) + ".." + FormatFrequencyText(FrequencyMax)
               + "; or raw for 1000 MHz and more, kept under raw";
    case FieldKind::List:
    case FieldKind::Choice:
        return JoinItems(f.items) + "; or a stored number " + Range(*f.storable);
    case FieldKind::Check:
        return "true or false";
    }
    return {};
}

// For a digits field, exactly place.size ASCII digits; for any other text, no more than
// storedLength bytes and no control character, so an empty text is taken.
bool TakesText(const FieldInfo& f, std::string_view bytes)
{
    if (f.digits)
        return bytes.size() == f.place.size && bytes.find_first_not_of("0123456789") == std::string_view::npos;
    if (bytes.size() > static_cast<std::size_t>(f.storedLength))
        return false;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (IsControlCharacter(u))
            return false;
    }
    return true;
}

bool IsPlainInteger(std::string_view s)
{
    // Ten digits at most keep the value within a long long, which both stoll and the range checks
    // rely on.
    return !s.empty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one field's value from its text into s; the reason when refused.
// quoted: the file gave the value in quotes (a string, never a number or a
// switch).
std::optional<std::string> ReadValue(const FieldInfo& f, const std::string& text, bool quoted,
                                     Settings& s)
{
    // Each case writes s only on success; on refusal s keeps whatever it held before.
    switch (f.kind) {
    // Only the unquoted word raw marks the raw bytes; "raw" in quotes is the literal text of three
    // letters.
    case FieldKind::Text: {
        // A text the file cannot carry is kept by the raw bytes; a NUL
        // stands for it here, as no text the form takes holds one.
        if (!quoted && text == RawValue) {
            *TextValue(s, f) = RawMark;
            return std::nullopt;
        }
        // Checked on the UTF-8 text, which is the same as its Latin-1 form because digits are
        // ASCII.
        if (f.digits && !TakesText(f, text))
            return "'" + QuotedValue(text) + "' is not four digits 0000..9999 (or " + RawValue
                   + " for the bytes under " + RawKey + ")";
        const auto bytes = Utf8ToLatin1(text);
        if (!bytes)
            return "'" + QuotedValue(text) + "' has a character the pager cannot show (only Latin-1)";
        // Refused because RawMark is a lone NUL, so a NUL inside a text would be taken for that
        // mark.
        if (bytes->find('\0') != std::string::npos)
            return "a text cannot hold a NUL character";
        // Length counts Latin-1 bytes, so é counts once although it takes two bytes in the file.
        if (bytes->size() > static_cast<std::size_t>(f.storedLength))
            return "'" + QuotedValue(text) + "' is longer than " + std::to_string(f.storedLength) + " characters";
        // Length and NUL have already passed, so the only way TakesText can fail here is a control
        // character.
        if (!TakesText(f, *bytes))
            return "'" + QuotedValue(text) + "' has a control character";
        *TextValue(s, f) = *bytes;
        return std::nullopt;
    }
    case FieldKind::Number: {
        // Quoted digits are refused, and so are signs and spaces; the stored text is the canonical
        // decimal, so 007 becomes 7.
        if (quoted || !IsPlainInteger(text))
            return "'" + QuotedValue(text) + "' is not a whole number (" + Range(*f.storable) + ")";
        const long long n = std::stoll(text);
        if (n < f.storable->min || n > f.storable->max)
            return QuotedValue(text) + " is out of range " + Range(*f.storable);
        *TextValue(s, f) = std::to_string(n);
        return std::nullopt;
    }
    case FieldKind::Frequency: {
        if (!quoted && text == RawValue) {
            *TextValue(s, f) = RawMark;
            return std::nullopt;
        }
        // "98.5000" stands for the window's " 98.5000".
        std::string padded = text;
        const auto point = padded.find(FrequencyPoint);
        if (point != std::string::npos && point < FrequencyPointPosition)
            padded.insert(0, FrequencyPointPosition - point, ' ');
        const auto f100Hz = ParseFrequencyText(padded);
        // Also refused when the first non-space character is the point itself, as in .5000, which
        // has no whole MHz digit.
        if (!f100Hz || padded.find_first_not_of(' ') == FrequencyPointPosition)
            return "'" + QuotedValue(text) + "' is not a frequency in MHz with four decimals ("
                   + Trimmed(FormatFrequencyText(FrequencyBase)) + ".." + FormatFrequencyText(FrequencyMax) + ")";
        *TextValue(s, f) = FormatFrequencyText(f100Hz.value());
        return std::nullopt;
    }
    case FieldKind::List:
    case FieldKind::Choice: {
        // An item text wins over a number, and the match is exact, including case.
        const auto item = std::find(f.items.begin(), f.items.end(), text);
        if (item != f.items.end()) {
            *IndexValue(s, f) = static_cast<int>(item - f.items.begin());
            return std::nullopt;
        }
        // A quoted number can only match an item text, never a stored number.
        if (!quoted && IsPlainInteger(text)) {
            const long long n = std::stoll(text);
            if (n < f.storable->min || n > f.storable->max)
                return QuotedValue(text) + " is out of range " + Range(*f.storable);
            *IndexValue(s, f) = static_cast<int>(n);
            return std::nullopt;
        }
        return "'" + QuotedValue(text) + "' is none of " + JoinItems(f.items) + " (nor a stored number "
               + Range(*f.storable) + ")";
    }
    case FieldKind::Check: {
        std::string lower = text;
        // ASCII-only case folding, so TRUE and False are taken, but not when quoted.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!quoted && (lower == "true" || lower == "false")) {
            *CheckValue(s, f) = lower == "true";
            return std::nullopt;
        }
        return "'" + QuotedValue(text) + "' is not true or false";
    }
    }
    return "unknown kind";
}

// A list value outside items comes back as its number, for example 7 in a list of five items;
// Number and Check use Token.
std::string TextFormValue(const Settings& s, const FieldInfo& f)
{
    switch (f.kind) {
    case FieldKind::Text:
        return IsRawOnly(s, f) ? RawValue : Latin1ToUtf8(*TextValue(s, f));
    case FieldKind::Frequency:
        return IsRawOnly(s, f) ? RawValue : Trimmed(*TextValue(s, f));
    case FieldKind::List:
    case FieldKind::Choice: {
        const int index = *IndexValue(s, f);
        if (index >= 0 && index < static_cast<int>(f.items.size()))
            return f.items[static_cast<std::size_t>(index)];
        return std::to_string(index);
    }
    default:
        return Token(s, f);
    }
}


const KeyNode& KeyTree()
{
    // Built once, on the first call, from the field table; function-local static initialisation is
    // thread-safe in C++11.
    static const std::unique_ptr<KeyNode> root = [] {
        auto r = std::make_unique<KeyNode>();
        for (const FieldInfo& f : SettingsFields()) {
            KeyNode* node = r.get();
            std::size_t start = 0;
            // Splits the key at each dot, reusing a child already made, so "id1.fun_a.type" goes
            // root, id1, fun_a, type, and the group id1 is shared with every key that begins with
            // it.
            while (true) {
                const auto dot = f.key.find('.', start);
                // With no dot left, npos as the length takes the rest of the key.
                const std::string part = f.key.substr(start, dot == std::string::npos ? dot : dot - start);
                KeyNode* next = node->Child(part);
                if (!next) {
                    node->children.push_back(std::make_unique<KeyNode>());
                    next = node->children.back().get();
                    next->name = part;
                }
                node = next;
                if (dot == std::string::npos)
                    break;
                start = dot + 1;
            }
            // The last part of the key is the leaf that names the field; a node whose field stays
            // null is a group.
            node->field = &f;
        }
        return r;
    }();
    return *root;
}

} // namespace pager::textform::detail
