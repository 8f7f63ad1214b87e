/*
 * Converts between the raw bytes of a ConfigImage and the numbers and switches the window edits.
 * Two private helpers read and write three big-endian bytes, and a third sets or clears the bits
 * under a mask; the public codecs build on them, with the layout offsets choosing where each field
 * lives. A frequency is stored as a count of channels above FrequencyBase together with a step
 * code, so the step chosen on writing decides how the same bytes read back. Each accessor reads or
 * writes only its own field's bytes and keeps no state.
 */
#include "image/Codecs.h"

#include "image/Convert.h"

namespace pager {

namespace {

// Big-endian: b[0] holds the most significant of the 24 bits.
std::uint32_t Get24(const std::uint8_t* b)
{
    return (std::uint32_t{b[0]} << 16) | (std::uint32_t{b[1]} << 8) | b[2];
}

void Put24(std::uint32_t v, std::uint8_t* b)
{
    b[0] = static_cast<std::uint8_t>(v >> 16);
    b[1] = static_cast<std::uint8_t>(v >> 8);
    b[2] = static_cast<std::uint8_t>(v);
}

// Only the bits in mask change; every other bit of byte keeps its value.
void SetBit(std::uint8_t& byte, std::uint8_t mask, bool on)
{
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

} // namespace

std::uint32_t DecodeId(const std::uint8_t* b)
{
    return Get24(b) >> layout::IDCodeShift;
}

void EncodeId(std::int64_t id, std::uint8_t* b)
{
    // Unsigned arithmetic gives the two's complement low bits for negative IDs too.
    const std::uint32_t low21 = static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) & layout::IDCodeMask);
    Put24(low21 << layout::IDCodeShift, b);
}

std::uint32_t GetId(const ConfigImage& image, int idNumber)
{
    return DecodeId(image.data() + layout::IDCode(idNumber).offset);
}

void SetId(ConfigImage& image, int idNumber, std::int64_t id)
{
    EncodeId(id, image.data() + layout::IDCode(idNumber).offset);
}

std::optional<int> DecodeBitRate(std::uint8_t bpsFlags)
{
    switch (bpsFlags & layout::bps::RateMask) {
    case layout::bps::Rate512: return 512;
    case layout::bps::Rate1200: return 1200;
    case layout::bps::Rate2400: return 2400;
    default: return std::nullopt;
    }
}

std::optional<std::uint8_t> BitRateCode(int bitsPerSecond)
{
    switch (bitsPerSecond) {
    case 512: return layout::bps::Rate512;
    case 1200: return layout::bps::Rate1200;
    case 2400: return layout::bps::Rate2400;
    default: return std::nullopt;
    }
}

// Gives the same width as StepForCode; any unmatched code, including Step12k5Hz's own, falls
// through to 125 units.
std::int32_t StepUnitsForCode(std::uint8_t code)
{
    if (code == Step25kHz.code)
        return Step25kHz.units;
    if (code == Step10kHz.code)
        return Step10kHz.units;
    if (code == Step2k5Hz.code)
        return Step2k5Hz.units;
    return Step12k5Hz.units;
}

FrequencyStep StepForCode(std::uint8_t code)
{
    for (const FrequencyStep& step : {Step25kHz, Step10kHz, Step2k5Hz}) {
        if (code == step.code)
            return step;
    }
    return Step12k5Hz;
}

// For example, 4560000 (456.0000 MHz) has first digit 4 and ends in 00, so it gets 10 kHz. 985000
// has first digit 0 in the seven-digit form, so only its last two digits decide.
FrequencyStep StepForFrequency(std::int32_t f)
{
    // The first digit of the seven-digit form decides before the last two do,
    // so 150.0000 MHz still gets 2.5 kHz steps.
    const std::int32_t firstDigit = f / 1000000;
    if (firstDigit == 1)
        return Step2k5Hz;
    if (firstDigit == 9)
        return Step25kHz;
    if (f % 100 == 0)
        return Step10kHz;
    return Step12k5Hz;
}

bool OnStep(std::int32_t f, const FrequencyStep& step)
{
    // A frequency below FrequencyBase is never on a step, so the remainder is never taken of a
    // negative difference.
    return f >= FrequencyBase && (f - FrequencyBase) % step.units == 0;
}

std::int32_t DecodeFrequency(const std::uint8_t* b)
{
    // The channel sits in the upper 23 bits of the three bytes, and the lowest bit is dropped to
    // match the channel * 2 in EncodeFrequency. The step code lies inside the same six-byte block,
    // so it is addressed relative to b.
    const std::uint32_t channel = Get24(b) >> 1;
    const std::uint8_t code = b[layout::FreqStepCode.offset - layout::Frequency.offset];
    // At most (2^23 - 1) * 250 + 214000, which fits in 31 bits.
    return static_cast<std::int32_t>(std::int64_t{channel} * StepUnitsForCode(code) + FrequencyBase);
}

bool EncodeFrequency(std::int32_t f, const FrequencyStep& step, std::uint8_t* b)
{
    // The check comes before any write, so a refused frequency leaves the bytes as they were.
    if (f < FrequencyBase || f > FrequencyMax || !OnStep(f, step))
        return false;
    // For example, 4560000 at 10 kHz gives (4560000 - 214000) / 100 = 43460 channels, stored as
    // 86920. Even at 2.5 kHz the largest on-step channel is 391439, so doubling it still fits in
    // 24 bits.
    const std::uint32_t channel = static_cast<std::uint32_t>((f - FrequencyBase) / step.units);
    Put24(channel * 2, b);
    const std::size_t base = layout::Frequency.offset;
    // Both fixed bytes around the step code are rewritten on every encode, not only the code
    // itself.
    b[layout::FreqStepHigh.offset - base] = layout::FreqStepHighValue;
    b[layout::FreqStepCode.offset - base] = step.code;
    b[layout::FreqStepLow.offset - base] = layout::FreqStepLowValue;
    return true;
}

std::int32_t GetFrequency(const ConfigImage& image)
{
    return DecodeFrequency(image.data() + layout::Frequency.offset);
}

bool SetFrequency(ConfigImage& image, std::int32_t f)
{
    return SetFrequency(image, f, StepForFrequency(f));
}

bool SetFrequency(ConfigImage& image, std::int32_t f, const FrequencyStep& step)
{
    return EncodeFrequency(f, step, image.data() + layout::Frequency.offset);
}

std::optional<FrequencyStep> StepHolding(std::int32_t f, const ConfigImage& image)
{
    // A step that neither the rule nor the pager chose might not tune.
    const FrequencyStep chosen = StepForFrequency(f);
    // The rule's step wins whenever F is on it, so the bytes come out as SetFrequency(image, f)
    // would write them. The image's stored step is tried only as a fallback.
    if (OnStep(f, chosen))
        return chosen;
    const FrequencyStep stored = StepForCode(image[layout::FreqStepCode.offset]);
    if (OnStep(f, stored))
        return stored;
    return std::nullopt;
}

std::string OffRasterMessage(std::int32_t f, const FrequencyStep& step)
{
    // Rounds down to the step below: 4560050 at 125 units leaves a remainder of 50, so below is
    // 4560000 and the next step is 4560125. The kHz text for 125 is "12" plus ".5", while 250
    // gives just "25".
    const std::int32_t below = f - (f - FrequencyBase) % step.units;
    const std::string kHz = std::to_string(step.units / 10)
                            + (step.units % 10 ? "." + std::to_string(step.units % 10) : std::string());
    const std::string start = FrequencyMHzText(f) + " is not on the " + kHz + " kHz raster; the nearest ";
    // Past 999.9999 MHz no frequency can be typed: naming one would invite
    // a value the boxes refuse.
    if (below + step.units > FrequencyMax)
        return start + "is " + FrequencyMHzText(below);
    return start + "are " + FrequencyMHzText(below) + " and " + FrequencyMHzText(below + step.units);
}

bool IdEnabled(const ConfigImage& image, int idNumber)
{
    // Each ID owns one bit of the shared enable byte, picked by layout::IdBit.
    return image[layout::IDEnable.offset] & layout::IdBit(idNumber);
}

void SetIdEnabled(ConfigImage& image, int idNumber, bool on)
{
    SetBit(image[layout::IDEnable.offset], layout::IdBit(idNumber), on);
}

bool IdMailDrop(const ConfigImage& image, int idNumber)
{
    return image[layout::MailDrop.offset] & layout::IdBit(idNumber);
}

void SetIdMailDrop(ConfigImage& image, int idNumber, bool on)
{
    SetBit(image[layout::MailDrop.offset], layout::IdBit(idNumber), on);
}

bool Vibrate(const ConfigImage& image, int slot)
{
    // The slot's ID picks the byte and its letter picks the bit, so the vibrate and show-source
    // switches of one ID share a byte.
    return image[layout::ShowVibrateByte(layout::SlotIdNumber(slot))] & layout::VibrateBit(layout::SlotLetter(slot));
}

void SetVibrate(ConfigImage& image, int slot, bool on)
{
    SetBit(image[layout::ShowVibrateByte(layout::SlotIdNumber(slot))], layout::VibrateBit(layout::SlotLetter(slot)), on);
}

bool ShowSource(const ConfigImage& image, int slot)
{
    return image[layout::ShowVibrateByte(layout::SlotIdNumber(slot))] & layout::ShowBit(layout::SlotLetter(slot));
}

void SetShowSource(ConfigImage& image, int slot, bool on)
{
    SetBit(image[layout::ShowVibrateByte(layout::SlotIdNumber(slot))], layout::ShowBit(layout::SlotLetter(slot)), on);
}

std::uint8_t GetGroup(const ConfigImage& image, const layout::Field& field, int slot)
{
    return (image[layout::GroupByte(field, slot)] >> layout::GroupShift(slot)) & layout::GroupMask;
}

bool SetGroup(ConfigImage& image, const layout::Field& field, int slot, int value)
{
    if (value < 0 || value > layout::GroupMask)
        return false;
    std::uint8_t& byte = image[layout::GroupByte(field, slot)];
    const int shift = layout::GroupShift(slot);
    // The shifted mask clears the slot's two bits, then the value is ORed in, so the other groups
    // in the byte keep their bits.
    byte = static_cast<std::uint8_t>((byte & ~(layout::GroupMask << shift)) | (value << shift));
    return true;
}

} // namespace pager
