#include "image/SettingsDiff.h"

namespace pager {

namespace {

std::string WithoutTrailingBlanks(const std::string& text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string WithoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

std::string ValueText(const Settings& settings, const FieldInfo& field)
{
    // A number box pads its digits in front; a text is padded behind, and
    // its leading blanks place it on the pager's display.
    if (const std::string* text = TextValue(settings, field))
        return WithoutTrailingBlanks(field.kind == FieldKind::Number ? WithoutLeadingBlanks(*text)
                                                                     : *text);
    if (const int* index = IndexValue(settings, field)) {
        if (*index >= 0 && *index < static_cast<int>(field.items.size()))
            return field.items[static_cast<std::size_t>(*index)];
        return "(none)";
    }
    if (const bool* check = CheckValue(settings, field))
        return *check ? "on" : "off";
    return {};
}

std::vector<FieldDifference> DiffSettings(const Settings& left, const Settings& right)
{
    std::vector<FieldDifference> differences;
    for (const FieldInfo& field : SettingsFields()) {
        std::string a = ValueText(left, field);
        std::string b = ValueText(right, field);
        if (a != b)
            differences.push_back({&field, std::move(a), std::move(b)});
    }
    return differences;
}

} // namespace pager
