#pragma once
// The settings image as a YAML text that people read, edit, diff and keep
// under version control.
//
// One key per field of the settings model, nested by the dots of its key
// ("id1.fun_a.type" is fun_a's type inside id1), in the field table's order,
// each with a comment giving its range. List values are the window's item
// texts; a stored value that no item names stays a number. Bytes that the
// fields do not carry (reserved ranges, the low bits of the IDs, bits beside
// the fields, what follows a text) are kept under `raw`, by offset, as hex,
// so that importing an exported image gives back exactly its 502 bytes.
//
// A text the file cannot carry as a value (a password of other characters
// than four digits, a label with control characters, a logo of 16) is
// written as `raw`: its bytes are kept under raw. An edited field is written
// over the raw bytes, its own bits only; a value that cannot be stored whole
// (a frequency on neither the step its digits pick nor the stored one, a
// label of 17) is refused with its line and key.

#include <string>
#include <string_view>
#include <vector>

#include "image/ConfigImage.h"
#include "image/Outcome.h"
#include "image/Settings.h"

namespace pager::textform {

inline constexpr int FormatVersion = 1;
inline constexpr const char* FormatKey = "format";
inline constexpr const char* RawKey = "raw";
inline constexpr const char* TextFormExtension = ".yaml";

// The whole text for image.
std::string Export(const ConfigImage& image);

// The image a text describes. Errors read "FILE:LINE: KEY: what is wrong"
// (without LINE or KEY where the text has none to name).
Outcome<ConfigImage> Import(std::string_view text, const std::string& fileName);

// A field's value as the text form writes it: the item text or a number
// for lists, "true"/"false", the number, the frequency text, the text.
std::string FieldText(const ConfigImage& image, const FieldInfo& field);

// A field set from a plain text, as a CSV cell gives it; key is the field's
// dotted key.
struct Assignment {
    std::string key;
    std::string value;
};

struct AssignmentFailure {
    std::string key;
    std::string message;
};

// image with the assigned fields changed and every other byte kept. The
// failure names the first assignment that was refused and why.
struct Applied {
    ConfigImage image;
    std::vector<AssignmentFailure> failures;
    bool ok() const { return failures.empty(); }
};
Applied Apply(const ConfigImage& image, const std::vector<Assignment>& assignments);

// One place where two images differ: a field by its key with its values as
// the text form writes them, or a byte that differs beyond what the
// differing fields explain as "raw.<offset>" with both bytes in hex.
struct Difference {
    std::string key;
    std::string a;
    std::string b;
};
// Empty exactly when the images are equal byte for byte.
std::vector<Difference> Diff(const ConfigImage& a, const ConfigImage& b);

} // namespace pager::textform
