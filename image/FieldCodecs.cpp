#include "image/FieldCodecs.h"

#include <algorithm>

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

std::string Named(const FieldInfo& field, const std::string& reason)
{
    return field.caption + ": " + reason;
}

std::optional<std::string> CollectLogo(ConfigImage& image, const FieldInfo& field, const std::string& text)
{
    if (text.size() > layout::LogoMaxChars)
        return Named(field, "at most " + std::to_string(layout::LogoMaxChars) + " characters");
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
    // Up to 14 characters get a blank and a NUL behind them; a longer label,
    // as a pager or a file may hold one, fills the slot: its blank still
    // follows when there is room, and Show drops it again.
    const std::size_t size = layout::SourceLabelSize;
    if (text.size() > size)
        return Named(field, "at most " + std::to_string(size) + " characters");
    if (text.size() == size && text.back() == ' ')
        return Named(field, "a label of " + std::to_string(size) + " characters cannot end in a blank");
    if (text.size() <= layout::SourceLabelMaxChars) {
        SetSourceLabel(image, SlotOf(field), text);
        return std::nullopt;
    }
    std::uint8_t* p = image.data() + layout::SourceLabel(SlotOf(field)).offset;
    std::copy(text.begin(), text.end(), p);
    if (text.size() < size)
        p[text.size()] = ' ';
    return std::nullopt;
}

std::string ShowPassword(const ConfigImage& image, const FieldInfo& field)
{
    return field.place.offset == layout::Password.offset ? GetPassword(image) : GetAirPassword(image);
}

std::optional<std::string> CollectPassword(ConfigImage& image, const FieldInfo& field, const std::string& text)
{
    // Fewer digits are padded with zeros in front, as the password dialog pads.
    if (text.find_first_not_of("0123456789") != std::string::npos)
        return Named(field, "digits only");
    if (text.size() > field.place.size)
        return Named(field, "four digits, 0000 to 9999");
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
    const std::int32_t f = frequency.value();
    const auto step = StepHolding(f, image);
    if (!step)
        return OffRasterMessage(f, StepForFrequency(f));
    (void)SetFrequency(image, f, *step);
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
const TextCodec FrequencyCodec{ShowFrequency, CollectFrequency, HeldFrequency, true};

} // namespace pager
