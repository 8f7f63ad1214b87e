#pragma once
// The settings as the editor's controls show them, and the two ways between
// them and the image.
//
// Show turns an image into what each control shows, with every formatting
// rule; Collect writes such values back into an image, with every conversion
// and byte rule. A front end only copies these values to and from its own
// controls and never touches a byte itself.
//
// Every value has one entry in the field table (SettingsFields.h); Show,
// Collect and whatever else needs to walk the fields walk that table.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/ConfigImage.h"
#include "image/Layout.h"
#include "image/SettingsFields.h"

namespace pager {

inline constexpr int IdCount = layout::IdCount;
inline constexpr int FunctionsPerId = layout::FunctionsPerId;
// Characters of the logo that the image keeps (its 16th byte is always 0).
inline constexpr int LogoLength = static_cast<int>(layout::LogoMaxChars);
// Characters of a source label that the image keeps (then a blank and a NUL).
inline constexpr int SourceLabelLength = static_cast<int>(layout::SourceLabelMaxChars);

// Texts are std::string of single bytes (the window maps them as Latin-1).
// A list index or a choice of -1 selects no item.
struct FunctionSettings {
    int type = -1;            // MsgTypeItems
    bool showSource = false;
    std::string label;
    int alert = -1;           // AlertItems
    bool vibrate = false;
    int alertLength = -1;     // AlertLengItems

    friend bool operator==(const FunctionSettings&, const FunctionSettings&) = default;
};

struct IdSettings {
    std::string number;       // "%07d"
    bool enabled = false;
    bool mailDrop = false;    // false: Personal
    std::array<FunctionSettings, FunctionsPerId> functions{};  // FUN-A .. FUN-D

    friend bool operator==(const IdSettings&, const IdSettings&) = default;
};

// The values of the fields that no member of Settings names, by field key:
// texts (Text, Number and Frequency fields, numbers as their boxes show
// them), list indexes and checks. A setting added to the field table alone
// keeps its value here.
struct ValuesByKey {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, int, std::less<>> indexes;
    std::map<std::string, bool, std::less<>> checks;

    friend bool operator==(const ValuesByKey&, const ValuesByKey&) = default;
};
// Every field kept by key, at its empty value ("", -1, false), so that
// reading one never adds it.
const ValuesByKey& EmptyValuesByKey();

struct Settings {
    // The values that code outside the field table reads by name.
    std::string logo;
    std::array<IdSettings, IdCount> ids{};
    std::string frequency;    // "456.0125", as the frequency box shows it
    int language = -1;        // LanguageItems

    // Every other field.
    ValuesByKey byKey = EmptyValuesByKey();

    friend bool operator==(const Settings&, const Settings&) = default;
};

// What each control shows for image.
Settings Show(const ConfigImage& image);

struct CollectFailure {
    std::string key;        // the field whose text did not convert
    std::string message;    // what the user is told
};

struct Collected {
    // The image with every field up to the failing one written; the failing
    // field and every later one keep what the image held.
    ConfigImage image;
    std::optional<CollectFailure> failure;

    bool ok() const { return !failure; }
};

// Writes settings into a copy of image, field by field in the fixed collect
// order, and stops at the first text that does not convert or cannot be
// stored whole. A field whose value is what image shows was not edited: it
// keeps its bytes, apart from the bits every collect sets (FixedBits); a
// frequency is encoded again when that gives the same frequency. Lists
// with no item and no selected rate keep what the image holds; an index
// past the items that the field's storable range allows is stored as it is.
// A frequency is written exactly, with the step StepHolding picks.
Collected Collect(const Settings& settings, const ConfigImage& image);

// Writes one field's value of settings into image as an edit: its own bits
// only, nothing fixed. The reason when the value does not convert or cannot
// be stored whole (nothing is written then).
std::optional<std::string> CollectField(const Settings& settings, const FieldInfo& field, ConfigImage& image);
// Sets the bits that every collect sets (FixedCollectBits).
void SetFixedBits(ConfigImage& image);

// What the window cannot show of image and keeps unless edited (a
// frequency of 1000 MHz or more), said for the message panel; nothing when
// it shows everything.
std::optional<std::string> HiddenValueNotice(const ConfigImage& image);

// Whether a and b collected over base give the same image. Settings that do
// not collect differ from any that do, and from each other unless equal.
bool SameWhenCollected(const Settings& a, const Settings& b, const ConfigImage& base);

// ---- What a box takes while the user types -----------------------------------

enum class Entry {
    Acceptable,  // a value the field takes
    Partial,     // on the way to one (empty, or a start of an item)
    Refused,     // no further typing can make it one
};

// A number box takes decimal digits only, at most typingLimit of them, for
// a value within the hinted range (within what the field can store where no
// hint names one). Blanks in front are the shown form's and do not count.
Entry CheckNumberEntry(const FieldInfo& field, std::string_view text);
// The nearest value a number box can take for text: a number above the
// range gives its top. Empty when text holds no number.
std::string NearestNumberEntry(const FieldInfo& field, std::string_view text);

// A list that takes typing takes only its items: the item text names, or
// the first item it is the start of (letter case aside); -1 for none.
int CompletedItem(const FieldInfo& field, std::string_view text);
Entry CheckItemEntry(const FieldInfo& field, std::string_view text);

// Why a box refuses text, for the message panel: "digits only" for a
// number box or password with anything but digits, "ID: 0 to 2097151" for
// a number past its range, the most characters a text takes. Nothing when
// the text may stand (or may still grow into a value).
std::optional<std::string> RefusalReason(const FieldInfo& field, std::string_view text);

// Why a complete frequency text cannot be stored over image: not a
// frequency, or on neither the step its digits pick nor the one image
// holds ("456.0050 is not on the 12.5 kHz raster; the nearest are 456.0000
// and 456.0125"). Nothing when it can be stored exactly.
std::optional<std::string> FrequencyRefusal(std::string_view text, const ConfigImage& image);


} // namespace pager
