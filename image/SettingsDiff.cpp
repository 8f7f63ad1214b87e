#include "image/SettingsDiff.h"

namespace pager {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string ValueText(const Settings& settings, const FieldInfo& field)
{
    // A number box pads its digits; a text keeps its blanks, which place it
    // on the pager's display.
    if (const std::string* text = TextValue(settings, field))
        return field.kind == FieldKind::Number ? Trimmed(*text) : *text;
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
