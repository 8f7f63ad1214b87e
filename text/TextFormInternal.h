#pragma once
// The parts of the text form that its writing, reading and comparing share:
// a field's value as text, the raw bytes beside the fields, the key tree.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/ConfigImage.h"
#include "image/Settings.h"

namespace pager::textform::detail {

// ---- Field values (TextFormValues.cpp) ---------------------------------------------

bool IsIndexKind(FieldKind kind);
// What the fields hold, with the stored number of every list, also where no
// item names it.
Settings Held(const ConfigImage& image);
// A field's value in one spelling per meaning: number texts by their value
// (" 5" and "5" alike), lists by their stored number.
std::string Token(const Settings& s, const FieldInfo& f);
std::vector<std::string> Tokens(const Settings& s);
std::string Latin1ToUtf8(std::string_view bytes);
// Nothing when a character lies beyond U+00FF or the text is no UTF-8.
std::optional<std::string> Utf8ToLatin1(std::string_view text);
std::string Trimmed(std::string_view s);
std::string Range(const NumberRange& r);
std::string JoinItems(const std::vector<std::string>& items);
// What the comment beside a field says.
std::string RangeComment(const FieldInfo& f);
bool IsPlainInteger(std::string_view s);
// Reads one field's value from its text into s; the reason when refused.
// quoted: the file gave the value in quotes (a string, never a number or a
// switch).
std::optional<std::string> ReadValue(const FieldInfo& f, const std::string& text, bool quoted, Settings& s);
// What the text form writes for a value left to the raw bytes.
inline constexpr const char* RawValue = "raw";
// What a field's text holds meanwhile: a NUL, which no text the form takes
// holds, and no frequency.
inline const std::string RawMark(1, '\0');
// A field's value as the text form writes it.
std::string TextFormValue(const Settings& s, const FieldInfo& f);

// ---- The key tree: the dotted keys as nested maps ------------------------------------

struct KeyNode {
    std::string name;
    const FieldInfo* field = nullptr;                // a leaf
    std::vector<std::unique_ptr<KeyNode>> children;  // a map, in table order

    KeyNode* Child(const std::string& n)
    {
        for (auto& c : children) {
            if (c->name == n)
                return c.get();
        }
        return nullptr;
    }
};
const KeyNode& KeyTree();

// ---- Raw bytes (TextFormRaw.cpp) -----------------------------------------------------

// Raw bytes by offset.
using Raw = std::map<std::size_t, std::uint8_t>;
using Bits = ConfigImage::Bytes;

// The bytes of image that its fields alone do not give back.
Raw RawOf(const ConfigImage& image);
// Whether the text form takes bytes as the value of text field f: four
// digits for a password; else at most its stored length, no control
// characters.
bool TakesText(const FieldInfo& f, std::string_view bytes);
// Whether f's value in s is left to the raw bytes: a text the text form
// would not take, as a pager may hold one, or a frequency beyond what the
// window shows. The file says `raw` for it.
bool IsRawOnly(const Settings& s, const FieldInfo& f);

struct Built {
    ConfigImage image;
    std::vector<std::pair<const FieldInfo*, std::string>> failures;
};
// The image of fields s over raw. Unedited, the two make the image they
// came from; an edited field is written over the raw bytes, and one that
// cannot be stored whole (a frequency on neither step) is a failure.
Built Build(const Settings& s, const Raw& raw);
std::string Hex(std::uint8_t b);
// Consecutive raw bytes as runs: first offset and the bytes.
std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> Runs(const Raw& raw);

} // namespace pager::textform::detail
