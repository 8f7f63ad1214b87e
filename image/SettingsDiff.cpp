/*
 * Compares two images field by field through the settings table. DiffSettings keeps a field only
 * when HeldValue differs between the images, and then ShownValue renders both sides for a user.
 */
#include "image/SettingsDiff.h"

#include "image/Codecs.h"
#include "image/Convert.h"

namespace pager {

namespace {

std::string WithoutTrailingBlanks(const std::string& text)
{
    // For an empty or all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace

std::string ShownValue(const ConfigImage& image, const FieldInfo& field)
{
    switch (field.kind) {
    case FieldKind::Text:
        return WithoutTrailingBlanks(field.codec->show(image, field));
    case FieldKind::Frequency:
        // Reads the frequency from the image rather than through the codec's show, so a value the
        // box cannot show still reads in MHz.
        return FrequencyMHzText(GetFrequency(image));
    case FieldKind::Number:
        return std::to_string(StoredNumber(image, field));
    case FieldKind::List:
    case FieldKind::Choice: {
        // A stored number past the items, such as 7 for a three-item list, falls through to its
        // digits, "7".
        const std::int64_t index = StoredNumber(image, field);
        if (index < static_cast<std::int64_t>(field.items.size()))
            return field.items[static_cast<std::size_t>(index)];
        return std::to_string(index);
    }
    case FieldKind::Check:
        return StoredNumber(image, field) ? "on" : "off";
    }
    return {};
}

std::vector<FieldDifference> DiffSettings(const ConfigImage& left, const ConfigImage& right)
{
    std::vector<FieldDifference> differences;
    for (const FieldInfo& field : SettingsFields()) {
        if (HeldValue(left, field) != HeldValue(right, field))
            differences.push_back({&field, ShownValue(left, field), ShownValue(right, field)});
    }
    return differences;
}

} // namespace pager
