#pragma once
// The field table: every setting declared once, with everything there is to
// know about it: a stable dotted key for text forms and diffs, the caption
// the window shows, its kind, range or items, what a user may type, where
// its value lives in a Settings, where its bits lie in the image and how
// they are written, and its place in the collect order.
//
// Show, Collect, the text form, the differences and the window's entry rules
// walk this table; none of them names a setting of its own. Adding a setting
// is one entry in BuildFields (SettingsFields.cpp) and its offset in
// Layout.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/ConfigImage.h"
#include "image/Layout.h"

namespace pager {

struct Settings;

enum class FieldKind {
    Text,       // a free text (std::string)
    Number,     // a text that collect converts to an integer (std::string)
    Frequency,  // the frequency text, see FrequencyTextLength (std::string)
    List,       // an item index into items (int)
    Check,      // on or off (bool)
    Choice,     // one of a group of buttons, index into items (int)
};

struct NumberRange {
    std::int64_t min;
    std::int64_t max;
};

struct FieldInfo;

// How a Text or Frequency field goes between its bytes and its text. A
// Number, List, Choice or Check field needs none: its value is the number
// its bits hold.
struct TextCodec {
    // The text the field shows for image.
    std::string (*show)(const ConfigImage& image, const FieldInfo& field);
    // Writes text into the field's bytes; the reason when the text cannot
    // be stored whole (nothing is written then).
    std::optional<std::string> (*collect)(ConfigImage& image, const FieldInfo& field,
                                          const std::string& text);
    // What the image holds, exactly, in one spelling per value: two images
    // hold the same value exactly when these agree. Where a field shows all
    // of its value, this is the shown text.
    std::string (*held)(const ConfigImage& image, const FieldInfo& field);
    // Whether an unedited value is written again (when that holds the same
    // value) rather than left as its bytes came: a frequency is encoded
    // afresh with the step the rule picks for it.
    bool rewriteUnedited = false;
};

struct FieldInfo {
    std::string key;          // "id3.fun_c.alert"
    std::string caption;      // "ID3 FUN-C Alert Type"
    FieldKind kind;
    std::vector<std::string> items;       // List, Choice: texts by index
    int typingLimit = 0;                  // Text, Number: characters a user may type
    int storedLength = 0;                 // Text: the most characters the image keeps whole
    bool digits = false;                  // Text: digits only (a password)
    // Number: what the image can hold. List, Choice: the numbers the image
    // can store, items or not (Collect writes any of them).
    std::optional<NumberRange> storable;
    std::optional<NumberRange> hinted;    // Number: the range its hint names
    const char* numberFormat = "%2lld";   // Number: how its box shows the value

    int id = 0;       // 0..5 for a field of one ID
    int letter = 0;   // 0..3 for a field of one function (FUN-A .. FUN-D)

    // The bytes that hold the value. For a Number, List, Choice or Check the
    // value is the bits of mask within them, read as one big-endian number
    // (at most four bytes); a Text or Frequency owns every bit of its bytes
    // and goes through codec.
    layout::Field place{0, 0};
    std::uint32_t mask = 0;
    const TextCodec* codec = nullptr;

    // Where the value lives in a Settings: the one of the three that fits
    // the kind.
    std::string& (*text)(Settings&, const FieldInfo&) = nullptr;
    int& (*index)(Settings&, const FieldInfo&) = nullptr;
    bool& (*check)(Settings&, const FieldInfo&) = nullptr;

    // Collect writes the fields step by step in this order; within a step,
    // in the table's order.
    int step = 0;
};

// Bits that every collect sets to a fixed value although no field shows
// them, written at their step of the collect order.
struct FixedBits {
    std::size_t offset;
    std::uint8_t mask;
    std::uint8_t value;
    int step;
};

// Every field, in the order a text form lists them.
const std::vector<FieldInfo>& SettingsFields();
// The field of key, or nullptr.
const FieldInfo* FindField(std::string_view key);
const std::vector<FixedBits>& FixedCollectBits();

// The bits of the image that a field's value decides, by byte.
ConfigImage::Bytes Footprint(const FieldInfo& field);

// The number the bits of a Number, List, Choice or Check field hold, also
// when no item names it (Show gives -1 then); -1 for a Text or Frequency.
std::int64_t StoredNumber(const ConfigImage& image, const FieldInfo& field);
// The same for a List or Choice only; -1 for any other kind.
int StoredIndex(const ConfigImage& image, const FieldInfo& field);
// What image holds for field, exactly, in one spelling per value: two
// images hold the same value exactly when these agree.
std::string HeldValue(const ConfigImage& image, const FieldInfo& field);

// Puts value's low bits into the field's bits; the others stay.
void StoreNumber(ConfigImage& image, const FieldInfo& field, std::int64_t value);

// The value of field in settings, by kind: texts for Text, Number and
// Frequency; indexes for List and Choice; checks for Check. Asked for
// another kind they give nullptr.
std::string* TextValue(Settings& settings, const FieldInfo& field);
const std::string* TextValue(const Settings& settings, const FieldInfo& field);
int* IndexValue(Settings& settings, const FieldInfo& field);
const int* IndexValue(const Settings& settings, const FieldInfo& field);
bool* CheckValue(Settings& settings, const FieldInfo& field);
const bool* CheckValue(const Settings& settings, const FieldInfo& field);

// Whether field reads the same in a and b.
bool SameValue(const Settings& a, const Settings& b, const FieldInfo& field);

} // namespace pager
