#include "image/FieldCodecs.h"

#include "image/Codecs.h"
#include "image/Convert.h"
#include "image/Text.h"

namespace pager {

namespace {

int SlotOf(const FieldInfo& field)
{
    return layout::Slot(field.id + 1, field.letter);
}

std::string ShowLogo(const ConfigImage& image, const FieldInfo&)
{
    return GetLogo(image);
}

std::optional<std::string> CollectLogo(ConfigImage& image, const FieldInfo&, const std::string& text)
{
    SetLogo(image, text);
    return std::nullopt;
}

std::string ShowLabel(const ConfigImage& image, const FieldInfo& field)
{
    // Collect ends every label with one blank; dropping it here again keeps
    // a label the same however often it goes round.
    std::string label = GetSourceLabel(image, SlotOf(field));
    if (!label.empty() && label.back() == ' ')
        label.pop_back();
    return label;
}

std::optional<std::string> CollectLabel(ConfigImage& image, const FieldInfo& field, const std::string& text)
{
    SetSourceLabel(image, SlotOf(field), text);
    return std::nullopt;
}

std::string ShowPassword(const ConfigImage& image, const FieldInfo& field)
{
    return field.place.offset == layout::Password.offset ? GetPassword(image) : GetAirPassword(image);
}

std::optional<std::string> CollectPassword(ConfigImage& image, const FieldInfo& field, const std::string& text)
{
    if (field.place.offset == layout::Password.offset)
        SetPassword(image, text);
    else
        SetAirPassword(image, text);
    return std::nullopt;
}

std::string ShowFrequency(const ConfigImage& image, const FieldInfo&)
{
    return FormatFrequencyText(GetFrequency(image));
}

std::optional<std::string> CollectFrequency(ConfigImage& image, const FieldInfo&, const std::string& text)
{
    const auto frequency = ParseFrequencyText(text);
    if (!frequency)
        return frequency.error();
    (void)SetFrequency(image, frequency.value());
    return std::nullopt;
}

// The frequency exactly, also where the box shows only its first digits.
std::string HeldFrequency(const ConfigImage& image, const FieldInfo&)
{
    return std::to_string(GetFrequency(image));
}

} // namespace

const TextCodec LogoCodec{ShowLogo, CollectLogo, ShowLogo};
const TextCodec SourceLabelCodec{ShowLabel, CollectLabel, ShowLabel};
const TextCodec PasswordCodec{ShowPassword, CollectPassword, ShowPassword};
const TextCodec FrequencyCodec{ShowFrequency, CollectFrequency, HeldFrequency};

} // namespace pager
