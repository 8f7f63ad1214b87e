/*
 * Converts a pager's configuration image to and from a YAML text with one dotted key per settings
 * field, and compares or edits images field by field. Export reads the fields with Held, nests
 * their keys by dots through KeyTree and EmitNode with a range comment on each, and writes any
 * bytes the fields do not give back under the raw key as hex runs. Import parses with yaml-cpp,
 * lets Reader check the format key, every field and the raw bytes while collecting all errors,
 * then Build lays the fields and raw bytes back into one image. Apply edits fields by key the same
 * way, and Diff reports changed fields and raw bytes. Footprints, worked out once by probing each
 * field, tells Build and Diff which bits belong to which field.
 */
#include "text/TextForm.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <yaml-cpp/yaml.h>

#include "image/Codecs.h"
#include "image/Convert.h"

namespace pager::textform {

namespace {

// Raw bytes by offset.
using Raw = std::map<std::size_t, std::uint8_t>;

// List and Choice both store an index into items, so wherever a value is that number they are
// handled alike.
bool IsIndexKind(FieldKind kind)
{
    return kind == FieldKind::List || kind == FieldKind::Choice;
}

// What the fields hold, with the stored number of every list, also where no
// item names it.
Settings Held(const ConfigImage& image)
{
    // Show's values for texts, numbers and checks are kept; only the index kinds are replaced
    // below, so an index outside the item list is carried rather than lost.
    Settings s = Show(image);
    for (const FieldInfo& f : SettingsFields()) {
        if (IsIndexKind(f.kind))
            *IndexValue(s, f) = StoredIndex(image, f);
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
    case FieldKind::Number: {
        // A text StrToInt cannot read is returned as it stands, so two unreadable number texts
        // still compare by their spelling.
        const auto n = StrToInt(*TextValue(s, f));
        return n ? std::to_string(n.value()) : *TextValue(s, f);
    }
    case FieldKind::List:
    case FieldKind::Choice:
        return std::to_string(*IndexValue(s, f));
    case FieldKind::Check:
        return *CheckValue(s, f) ? "true" : "false";
    }
    // Reached only for a kind outside the enumerators handled above.
    return {};
}

// Tokens follow SettingsFields order, so two vectors compare field by field at matching positions,
// which Build and Diff rely on.
std::vector<std::string> Tokens(const Settings& s)
{
    std::vector<std::string> tokens;
    tokens.reserve(SettingsFields().size());
    for (const FieldInfo& f : SettingsFields())
        tokens.push_back(Token(s, f));
    return tokens;
}

// The image the fields alone make, every other byte 0.
ConfigImage FromFields(const Settings& s)
{
    return Collect(s, ConfigImage{}).image;
}

// The bytes of image that its fields alone do not give back.
Raw RawOf(const ConfigImage& image)
{
    // Fields are read with Held, so an out-of-list index is collected back as stored. Example: a
    // byte that no field writes, holding 0x12, differs from the 0 that FromFields puts there and
    // becomes raw[offset] = 0x12; a byte equal to what the fields make stays out of raw.
    const ConfigImage made = FromFields(Held(image));
    Raw raw;
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (made[i] != image[i])
            raw[i] = image[i];
    }
    return raw;
}

using Bits = ConfigImage::Bytes;

// Texts and numbers that, set one after another, move every bit a field's
// value decides.
std::vector<std::string> ProbeTexts(const FieldInfo& f)
{
    // Each set of probes is meant to set and clear every value bit between them: Text uses empty,
    // a full-length run of 0xFF, a full-length run of 'A' and a single 0x01; Number uses min, max
    // and max masked with two alternating bit patterns; Frequency uses base, max and fixed texts.
    switch (f.kind) {
    case FieldKind::Text:
        return {"", std::string(static_cast<std::size_t>(f.storedLength), '\xff'),
                std::string(static_cast<std::size_t>(f.storedLength), 'A'), "\x01"};
    case FieldKind::Number:
        return {std::to_string(f.storable->min), std::to_string(f.storable->max),
                std::to_string(f.storable->max & 0x555555), std::to_string(f.storable->max & 0x2AAAAA)};
    case FieldKind::Frequency:
        return {FormatFrequencyText(FrequencyBase), FormatFrequencyText(FrequencyMax),
                "150.0000", "199.9975", "456.0125", "456.0100", "153.2750", "987.6550"};
    default:
        // Checks and index kinds are probed inside Footprints, so they get no texts here.
        return {};
    }
}

// The bits of the image that each field's value decides, by field. A byte
// that collecting always writes the same, right after a byte of a field,
// belongs to that field too (the logo's closing NUL, the frequency's fixed
// step bytes): an edited field gets them as the editor writes them.
const std::vector<Bits>& Footprints()
{
    // Computed once on the first call and kept for the program's life. Each field is probed from
    // the default image's settings with only that field changed, and its bits are the OR of (first
    // probe XOR each other probe). Example: probes that give 0x00, 0x0F and 0xF0 at one offset
    // leave 0x0F | 0xF0 = 0xFF there.
    static const std::vector<Bits> footprints = [] {
        std::vector<Bits> all;
        const Settings base = Show(DefaultImage());
        for (const FieldInfo& f : SettingsFields()) {
            std::vector<Settings> probes;
            if (f.kind == FieldKind::Check) {
                for (const bool on : {false, true}) {
                    probes.push_back(base);
                    *CheckValue(probes.back(), f) = on;
                }
            } else if (IsIndexKind(f.kind)) {
                // Index kinds use 0, max, and max masked with the alternating patterns 0x55 and
                // 0xAA, so each bit below max's top bit is set in one probe and clear in another.
                for (const std::int64_t v : {std::int64_t{0}, f.storable->max, f.storable->max & 0x55,
                                             f.storable->max & 0xAA}) {
                    probes.push_back(base);
                    *IndexValue(probes.back(), f) = static_cast<int>(v);
                }
            } else {
                for (const std::string& t : ProbeTexts(f)) {
                    probes.push_back(base);
                    *TextValue(probes.back(), f) = t;
                }
            }
            Bits bits{};
            const ConfigImage first = FromFields(probes.front());
            for (const Settings& p : probes) {
                const ConfigImage other = FromFields(p);
                for (std::size_t i = 0; i < ConfigImage::Size; ++i)
                    bits[i] = static_cast<std::uint8_t>(bits[i] | (first[i] ^ other[i]));
            }
            all.push_back(bits);
        }
        // any collects every bit that some field moves.
        Bits any{};
        for (const Bits& bits : all) {
            for (std::size_t i = 0; i < ConfigImage::Size; ++i)
                any[i] = static_cast<std::uint8_t>(any[i] | bits[i]);
        }
        // Collecting the same settings onto all-zero and all-ones images shows which bits
        // collecting writes itself: where low and high agree the bit is fixed. Example: low 0x00
        // and high 0xFF give fixed 0, a byte collecting leaves alone; low and high both 0x00 give
        // fixed 0xFF.
        ConfigImage ones;
        ones.bytes().fill(0xFF);
        const ConfigImage low = Collect(base, ConfigImage{}).image;
        const ConfigImage high = Collect(base, ones).image;
        // Starts at 1 because each byte is matched with the byte before it. Since bytes are
        // visited in ascending order and bits[i] is set before i+1 is checked, a run of such fixed
        // bytes after a field all join that field.
        for (std::size_t i = 1; i < ConfigImage::Size; ++i) {
            const auto fixed = static_cast<std::uint8_t>(~(low[i] ^ high[i]));
            // Skipped: bytes some field already moves, and bytes collecting leaves wholly to
            // whatever was underneath.
            if (any[i] != 0 || fixed == 0)
                continue;
            for (Bits& bits : all) {
                if (bits[i - 1] != 0)
                    bits[i] = fixed;
            }
        }
        return all;
    }();
    return footprints;
}

// The image of fields s plus raw. Unedited, the two make the image they came
// from. A field whose value differs from what the raw bytes left there was
// edited: its bits come from the edit, every other bit stays. A field that
// still reads otherwise (a frequency whose step code was odd) takes the
// edit's whole bytes.
ConfigImage Build(const Settings& s, const Raw& raw)
{
    // edited holds the fields alone on a zero image; image starts as that with the raw bytes laid
    // on top.
    const ConfigImage edited = FromFields(s);
    ConfigImage image = edited;
    for (const auto& [offset, byte] : raw)
        image[offset] = byte;
    const std::vector<std::string> wanted = Tokens(s);
    const std::vector<std::string> left = Tokens(Held(image));
    // When every field reads back as wanted, the raw bytes disturbed no field, so an unedited
    // export imported again returns the very image it came from.
    if (left == wanted)
        return image;

    const auto& fields = SettingsFields();
    // Copies from edited only the bits in the field's footprint and keeps every other bit;
    // wholeBytes widens each touched byte to all eight bits. Example: footprint 0x0F, image 0xA5,
    // edited 0x30 give (0xA5 & 0xF0) | (0x30 & 0x0F) = 0xA0 partially, or 0x30 whole.
    const auto take = [&](std::size_t field, bool wholeBytes) {
        const Bits& bits = Footprints()[field];
        for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
            const std::uint8_t mask = wholeBytes && bits[i] ? 0xFF : bits[i];
            image[i] = static_cast<std::uint8_t>((image[i] & ~mask) | (edited[i] & mask));
        }
    };
    // First pass: each field whose value the raw bytes changed takes its bits from the edit.
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (left[f] != wanted[f])
            take(f, false);
    }
    // Second pass on the result of the first: a field still wrong takes whole bytes, but only if
    // edited alone reads right; a field that edited cannot give as wanted is left as it is.
    const std::vector<std::string> now = Tokens(Held(image));
    const std::vector<std::string> made = Tokens(Held(edited));
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (now[f] != wanted[f] && made[f] == wanted[f])
            take(f, true);
    }
    return image;
}

// ---- Texts: the image's single bytes as Latin-1, the file's as UTF-8 ----------

std::string Latin1ToUtf8(std::string_view bytes)
{
    // Bytes of 0x80 and above become two UTF-8 bytes. Example: 0xE9 gives 0xC0 | (0xE9 >> 6) =
    // 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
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
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if ((u == 0xC2 || u == 0xC3) && i + 1 < text.size()
                   && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Only lead bytes 0xC2 and 0xC3 encode U+0080..U+00FF, and the lead's low two bits are
            // the top two of the result: C3 A9 gives (3 << 6) | 0x29 = 0xE9. Other leads, stray
            // continuation bytes and a lead at the end are refused.
            out += static_cast<char>(((u & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string Trimmed(std::string_view s)
{
    // Removes leading spaces only; an all-space text gives an empty string.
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
        return "text, up to " + std::to_string(f.storedLength) + " characters";
    case FieldKind::Number:
        // The hinted range is shown, with the storable one in parentheses, only when both exist
        // and differ.
        if (f.hinted && f.storable && (f.hinted->min != f.storable->min || f.hinted->max != f.storable->max))
            return Range(*f.hinted) + " (the pager keeps " + Range(*f.storable) + ")";
        return Range(*f.storable);
    case FieldKind::Frequency:
        // The base is trimmed of its leading padding, the max is not.
        return "MHz, " + Trimmed(FormatFrequencyText(FrequencyBase)) + ".."
               + FormatFrequencyText(FrequencyMax);
    case FieldKind::List:
    case FieldKind::Choice:
        return JoinItems(f.items) + "; or a stored number " + Range(*f.storable);
    case FieldKind::Check:
        return "true or false";
    }
    return {};
}

bool IsPlainInteger(std::string_view s)
{
    // Digits only, with no sign or spaces, and at most 10 of them, so the std::stoll that follows
    // cannot overflow.
    return !s.empty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one field's value from its text into s; the reason when refused.
// quoted: the file gave the value in quotes (a string, never a number or a
// switch).
std::optional<std::string> ReadValue(const FieldInfo& f, const std::string& text, bool quoted,
                                     Settings& s)
{
    switch (f.kind) {
    case FieldKind::Text: {
        // The length limit counts Latin-1 bytes, so a character written as two UTF-8 bytes counts
        // as one.
        const auto bytes = Utf8ToLatin1(text);
        if (!bytes)
            return "'" + text + "' has a character the pager cannot show (only Latin-1)";
        if (bytes->find('\0') != std::string::npos)
            return "a text cannot hold a NUL character";
        if (bytes->size() > static_cast<std::size_t>(f.storedLength))
            return "'" + text + "' is longer than " + std::to_string(f.storedLength) + " characters";
        *TextValue(s, f) = *bytes;
        return std::nullopt;
    }
    case FieldKind::Number: {
        // A quoted value is refused even when it is all digits, since the file then gave a string.
        if (quoted || !IsPlainInteger(text))
            return "'" + text + "' is not a whole number (" + Range(*f.storable) + ")";
        const long long n = std::stoll(text);
        if (n < f.storable->min || n > f.storable->max)
            return text + " is out of range " + Range(*f.storable);
        *TextValue(s, f) = std::to_string(n);
        return std::nullopt;
    }
    case FieldKind::Frequency: {
        // "98.5000" stands for the window's " 98.5000".
        std::string padded = text;
        // Leading spaces are added until the point sits at FrequencyPointPosition, matching the
        // window's padded form.
        const auto point = padded.find(FrequencyPoint);
        if (point != std::string::npos && point < FrequencyPointPosition)
            padded.insert(0, FrequencyPointPosition - point, ' ');
        const auto f100Hz = ParseFrequencyText(padded);
        // After padding, a text whose first non-space is the point had no digit before it and is
        // refused; substr(5) drops the "MHz, " prefix from the comment, leaving the range.
        if (!f100Hz || padded.find_first_not_of(' ') == FrequencyPointPosition)
            return "'" + text + "' is not a frequency in MHz with four decimals (" + RangeComment(f).substr(5) + ")";
        *TextValue(s, f) = FormatFrequencyText(f100Hz.value());
        return std::nullopt;
    }
    case FieldKind::List:
    case FieldKind::Choice: {
        // Items are matched exactly and case-sensitively before numbers are tried, so an item
        // whose text is digits wins over a stored number.
        const auto item = std::find(f.items.begin(), f.items.end(), text);
        if (item != f.items.end()) {
            *IndexValue(s, f) = static_cast<int>(item - f.items.begin());
            return std::nullopt;
        }
        // An unquoted plain integer within the storable range is kept as the stored number, even
        // where no item names it.
        if (!quoted && IsPlainInteger(text)) {
            const long long n = std::stoll(text);
            if (n < f.storable->min || n > f.storable->max)
                return text + " is out of range " + Range(*f.storable);
            *IndexValue(s, f) = static_cast<int>(n);
            return std::nullopt;
        }
        return "'" + text + "' is none of " + JoinItems(f.items) + " (nor a stored number "
               + Range(*f.storable) + ")";
    }
    case FieldKind::Check: {
        std::string lower = text;
        // Lowercases ASCII letters only, so "TRUE" and "True" are accepted; a quoted "true" is
        // refused.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!quoted && (lower == "true" || lower == "false")) {
            *CheckValue(s, f) = lower == "true";
            return std::nullopt;
        }
        return "'" + text + "' is not true or false";
    }
    }
    // Reached only for a kind outside the enumerators.
    return "unknown kind";
}

std::string ValueText(const Settings& s, const FieldInfo& f)
{
    switch (f.kind) {
    case FieldKind::Text:
        return Latin1ToUtf8(*TextValue(s, f));
    case FieldKind::Frequency:
        return Trimmed(*TextValue(s, f));
    case FieldKind::List:
    case FieldKind::Choice: {
        const int index = *IndexValue(s, f);
        // An index with no item is written as its number, which Export leaves unquoted so that
        // Import reads it back as a stored number.
        if (index >= 0 && index < static_cast<int>(f.items.size()))
            return f.items[static_cast<std::size_t>(index)];
        return std::to_string(index);
    }
    default:
        return Token(s, f);
    }
}

std::string Hex(std::uint8_t b)
{
    // Four chars hold two lowercase hex digits and the NUL.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", b);
    return buf;
}

// Consecutive raw bytes as runs: first offset and the bytes.
std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> Runs(const Raw& raw)
{
    // The map yields offsets in ascending order, and a new run starts wherever an offset does not
    // follow the last run's end. Example: offsets 10, 11, 12 and 20 give a run of three bytes at
    // 10 and a run of one at 20.
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> runs;
    for (const auto& [offset, byte] : raw) {
        if (runs.empty() || runs.back().first + runs.back().second.size() != offset)
            runs.push_back({offset, {}});
        runs.back().second.push_back(byte);
    }
    return runs;
}

// ---- The key tree: the dotted keys as nested maps --------------------------------

struct KeyNode {
    // A leaf has field set; a map node has children.
    std::string name;
    const FieldInfo* field = nullptr;                // a leaf
    std::vector<std::unique_ptr<KeyNode>> children;  // a map, in table order

    // Linear search by name; returns nullptr when there is no such child.
    KeyNode* Child(const std::string& n)
    {
        for (auto& c : children) {
            if (c->name == n)
                return c.get();
        }
        return nullptr;
    }
};

const KeyNode& KeyTree()
{
    // Built once: a key "a.b.c" makes or reuses nodes a and b and puts the field on c. Children
    // follow their first appearance in SettingsFields, which sets the order of keys in the
    // exported file.
    static const std::unique_ptr<KeyNode> root = [] {
        auto r = std::make_unique<KeyNode>();
        for (const FieldInfo& f : SettingsFields()) {
            KeyNode* node = r.get();
            std::size_t start = 0;
            while (true) {
                const auto dot = f.key.find('.', start);
                // With dot at npos, substr takes the rest of the key.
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
            node->field = &f;
        }
        return r;
    }();
    return *root;
}

// Writes depth-first: inner nodes become nested maps and leaves become values.
void EmitNode(YAML::Emitter& out, const KeyNode& node, const Settings& s)
{
    for (const auto& child : node.children) {
        out << YAML::Key << child->name << YAML::Value;
        if (!child->field) {
            out << YAML::BeginMap;
            EmitNode(out, *child, s);
            out << YAML::EndMap;
            continue;
        }
        const FieldInfo& f = *child->field;
        const std::string value = ValueText(s, f);
        // Texts, frequencies and item names are double-quoted, while numbers, checks and
        // out-of-list indexes stay plain, matching the quoted and unquoted rules ReadValue applies
        // on import.
        if (f.kind == FieldKind::Text || f.kind == FieldKind::Frequency)
            out << YAML::DoubleQuoted << value;
        else if (IsIndexKind(f.kind) && std::find(f.items.begin(), f.items.end(), value) != f.items.end())
            out << YAML::DoubleQuoted << value;
        else
            out << value;
        // Each value is followed by its range comment.
        out << YAML::Comment(RangeComment(f));
    }
}

// ---- Import ------------------------------------------------------------------------

struct Reader {
    // given records which fields the file named, so Import can report the rest as missing; raw
    // takes the hex bytes by offset.
    const std::string& file;
    std::vector<std::string> errors;
    Settings settings;
    std::set<const FieldInfo*> given;
    Raw raw;

    void Error(const YAML::Mark& mark, const std::string& key, const std::string& message)
    {
        std::string e = file + ":";
        if (!mark.is_null())
            e += std::to_string(mark.line + 1) + ":";
        if (!key.empty())
            e += " " + key + ":";
        errors.push_back(e + " " + message);
    }

    // yaml-cpp gives quoted scalars the non-specific tag "!".
    static bool Quoted(const YAML::Node& n) { return n.Tag() == "!"; }

    void ReadMap(const YAML::Node& map, const KeyNode& tree, const std::string& prefix)
    {
        // seen is per map, so a duplicate is caught within one level.
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const YAML::Node k = it->first;
            const YAML::Node v = it->second;
            if (!k.IsScalar()) {
                // The map's own key path, without its trailing dot, names where the bad key sits.
                Error(k.Mark(), prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1),
                      "a key must be a plain name");
                continue;
            }
            const std::string name = k.Scalar();
            const std::string key = prefix + name;
            if (!seen.insert(name).second) {
                Error(k.Mark(), key, "given twice");
                continue;
            }
            // The format and raw keys are recognised only at the top level.
            if (prefix.empty() && name == FormatKey) {
                // The version is compared as text, so "01" is refused.
                if (!v.IsScalar() || v.Scalar() != std::to_string(FormatVersion))
                    Error(v.Mark(), key, "this program reads format " + std::to_string(FormatVersion));
                continue;
            }
            if (prefix.empty() && name == RawKey) {
                ReadRaw(v);
                continue;
            }
            const KeyNode* child = nullptr;
            for (const auto& c : tree.children) {
                if (c->name == name)
                    child = c.get();
            }
            if (!child) {
                Error(k.Mark(), key, "unknown key");
                continue;
            }
            if (!child->field) {
                if (!v.IsMap())
                    Error(v.Mark(), key, "expected the keys of " + key + " beneath it");
                else
                    ReadMap(v, *child, key + ".");
                continue;
            }
            const FieldInfo& f = *child->field;
            // Recorded before the value is checked, so a bad value gets its own error rather than
            // also "missing".
            given.insert(&f);
            std::string text;
            if (v.IsScalar()) {
                text = v.Scalar();
            } else if (!(v.IsNull() && f.kind == FieldKind::Text)) {
                Error(v.Mark(), key, "expected a single value (" + RangeComment(f) + ")");
                continue;
            }
            if (const auto problem = ReadValue(f, text, Quoted(v), settings))
                Error(v.Mark(), key, *problem);
        }
    }

    void ReadRaw(const YAML::Node& node)
    {
        // A raw key with nothing beneath it means no raw bytes.
        if (node.IsNull())
            return;
        if (!node.IsMap()) {
            Error(node.Mark(), RawKey, "expected offsets with hex bytes beneath it");
            return;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const YAML::Node k = it->first;
            const YAML::Node v = it->second;
            const std::string key = std::string(RawKey) + "." + (k.IsScalar() ? k.Scalar() : "?");
            // The offset must be plain digits below Size, checked before std::stoul reads it.
            if (!k.IsScalar() || !IsPlainInteger(k.Scalar()) || std::stoll(k.Scalar()) >= static_cast<long long>(ConfigImage::Size)) {
                Error(k.Mark(), key, "expected an offset 0.." + std::to_string(ConfigImage::Size - 1));
                continue;
            }
            std::size_t offset = std::stoul(k.Scalar());
            if (!v.IsScalar()) {
                Error(v.Mark(), key, "expected hex bytes such as \"0f 1c\"");
                continue;
            }
            const std::string& hex = v.Scalar();
            std::size_t i = 0;
            bool any = false;
            // Bytes are pairs of hex digits separated by spaces; each pair must be followed by a
            // space or the end of the value.
            while (i < hex.size()) {
                if (hex[i] == ' ') {
                    ++i;
                    continue;
                }
                const auto digit = [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                };
                if (i + 1 >= hex.size() || !digit(hex[i]) || !digit(hex[i + 1])
                    || (i + 2 < hex.size() && hex[i + 2] != ' ')) {
                    Error(v.Mark(), key, "'" + hex + "' is not hex bytes such as \"0f 1c\"");
                    return;
                }
                // A run whose start is valid but which passes the last byte is refused here.
                if (offset >= ConfigImage::Size) {
                    Error(v.Mark(), key, "runs past the last byte (" + std::to_string(ConfigImage::Size - 1) + ")");
                    return;
                }
                // A byte already given by another run is refused.
                if (!raw.emplace(offset, static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16))).second) {
                    Error(v.Mark(), key, "byte " + std::to_string(offset) + " is given twice");
                    return;
                }
                any = true;
                ++offset;
                i += 2;
            }
            // An empty value, or one of spaces only, gave no byte.
            if (!any)
                Error(v.Mark(), key, "expected hex bytes such as \"0f 1c\"");
        }
    }
};

} // namespace

// One field's value as the file would spell it.
std::string FieldText(const ConfigImage& image, const FieldInfo& field)
{
    return ValueText(Held(image), field);
}

std::string Export(const ConfigImage& image)
{
    const Settings s = Held(image);
    YAML::Emitter out;
    out.SetIndent(2);
    out << YAML::BeginMap;
    out << YAML::Key << FormatKey << YAML::Value << FormatVersion;
    EmitNode(out, KeyTree(), s);

    // The raw section appears only when some byte is not given back by the fields.
    const Raw raw = RawOf(image);
    if (!raw.empty()) {
        out << YAML::Key << RawKey << YAML::Value
            << YAML::Comment("bytes no field above carries, by offset, as hex; keep them");
        out << YAML::BeginMap;
        for (const auto& [offset, bytes] : Runs(raw)) {
            std::string hex;
            for (const std::uint8_t b : bytes)
                hex += (hex.empty() ? "" : " ") + Hex(b);
            // Each key is a run's first offset and each value its quoted hex pairs, the shape
            // ReadRaw reads back.
            out << YAML::Key << offset << YAML::Value << YAML::DoubleQuoted << hex;
        }
        out << YAML::EndMap;
    }
    out << YAML::EndMap;

    // The header comment goes before the YAML text, and a final newline follows it.
    std::string text =
        "# A pager's settings, one key per field of the editor window. Keep the\n"
        "# keys; lists take the item texts named in the comments.\n";
    text += out.c_str();
    text += "\n";
    return text;
}

Outcome<ConfigImage> Import(std::string_view text, const std::string& fileName)
{
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        // A parse error reports the exception's 1-based line.
        return Outcome<ConfigImage>::Fail(fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    Reader reader{fileName, {}, {}, {}, {}};
    if (!root.IsMap()) {
        reader.Error(root.Mark(), "", "expected the keys of a pager's settings");
    } else {
        // A missing format key is reported here; ReadMap checks its value when present.
        if (!root[FormatKey])
            reader.Error(YAML::Mark::null_mark(), FormatKey, "missing");
        reader.ReadMap(root, KeyTree(), "");
        // Every field must appear in the file.
        for (const FieldInfo& f : SettingsFields()) {
            if (!reader.given.count(&f))
                reader.Error(YAML::Mark::null_mark(), f.key, "missing");
        }
    }
    // All errors are joined by newlines, so every problem is reported at once and no image is
    // built.
    if (!reader.errors.empty()) {
        std::string all;
        for (const std::string& e : reader.errors)
            all += (all.empty() ? "" : "\n") + e;
        return Outcome<ConfigImage>::Fail(all);
    }
    return Outcome<ConfigImage>::Ok(Build(reader.settings, reader.raw));
}

Applied Apply(const ConfigImage& image, const std::vector<Assignment>& assignments)
{
    // Starts from Held, so fields not named keep their values; each assignment is read as
    // unquoted.
    Settings s = Held(image);
    Applied out{image, {}};
    for (const Assignment& a : assignments) {
        const FieldInfo* f = FindField(a.key);
        if (!f) {
            out.failures.push_back({a.key, "unknown key"});
            continue;
        }
        if (const auto problem = ReadValue(*f, a.value, false, s))
            out.failures.push_back({a.key, *problem});
    }
    // Only with no failure is the image rebuilt; otherwise out.image stays the input. Raw comes
    // from the original image, so bytes no field holds stay.
    if (out.ok())
        out.image = Build(s, RawOf(image));
    return out;
}

std::vector<Difference> Diff(const ConfigImage& a, const ConfigImage& b)
{
    std::vector<Difference> out;
    const Settings sa = Held(a);
    const Settings sb = Held(b);
    const auto& fields = SettingsFields();
    // Bits a differing field explains; any other differing bit is a raw one.
    Bits explained{};
    for (std::size_t f = 0; f < fields.size(); ++f) {
        // Fields are compared by Token, so " 5" and "5" count as equal.
        if (Token(sa, fields[f]) == Token(sb, fields[f]))
            continue;
        out.push_back({fields[f].key, ValueText(sa, fields[f]), ValueText(sb, fields[f])});
        // The footprint of each differing field is marked as explained.
        for (std::size_t i = 0; i < ConfigImage::Size; ++i)
            explained[i] = static_cast<std::uint8_t>(explained[i] | Footprints()[f][i]);
    }
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        // Only differing bits that no differing field explains produce raw entries, one per byte,
        // as old and new hex.
        if (((a[i] ^ b[i]) & ~explained[i]) != 0)
            out.push_back({std::string(RawKey) + "." + std::to_string(i), Hex(a[i]), Hex(b[i])});
    }
    return out;
}

} // namespace pager::textform
