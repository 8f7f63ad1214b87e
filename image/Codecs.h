#pragma once
// Pure conversions between image bytes and the values the window edits.
// None of them keeps state; the image-level accessors only read or write the
// bytes of their own field.

#include <cstdint>
#include <optional>
#include <string>

#include "image/ConfigImage.h"
#include "image/Layout.h"

namespace pager {

// ---- IDs -----------------------------------------------------------------------
// Three big-endian bytes to an ID 0..2097151; the low three bits are ignored.
std::uint32_t DecodeId(const std::uint8_t* b);
// Stores the low 21 bits (two's complement, so 2097152 -> 0 and -1 -> 2097151)
// times 8: the low three bits of b[2] always end up 0.
void EncodeId(std::int64_t id, std::uint8_t* b);

// idNumber is 1..6.
std::uint32_t GetId(const ConfigImage& image, int idNumber);
void SetId(ConfigImage& image, int idNumber, std::int64_t id);

// ---- Bit rate ------------------------------------------------------------------
// 512, 1200 or 2400 for rate codes 0, 1, 2 in bits 0-2 of byte 18; nothing for 3-7.
std::optional<int> DecodeBitRate(std::uint8_t bpsFlags);
// The rate code (0..2) for 512/1200/2400 bps, nothing for any other rate.
std::optional<std::uint8_t> BitRateCode(int bitsPerSecond);

// ---- Frequency -----------------------------------------------------------------
// Frequencies are whole numbers of 100 Hz units: 4560000 is 456.0000 MHz.
inline constexpr std::int32_t FrequencyBase = 214000;  // 21.4 MHz: channel 0
inline constexpr std::int32_t FrequencyMax = 9999999;  // 999.9999 MHz: seven digits

struct FrequencyStep {
    std::int32_t units;  // step width in 100 Hz units
    std::uint8_t code;   // what byte 51 holds for it
    friend bool operator==(const FrequencyStep&, const FrequencyStep&) = default;
};
inline constexpr FrequencyStep Step25kHz{250, 28};
inline constexpr FrequencyStep Step10kHz{100, 30};
inline constexpr FrequencyStep Step2k5Hz{25, 80};
inline constexpr FrequencyStep Step12k5Hz{125, 24};

// Step width for a step code read from a pager: unknown codes mean 12.5 kHz.
std::int32_t StepUnitsForCode(std::uint8_t code);
// The step a code stands for, with its standard code (an unknown code
// stands for 12.5 kHz, code 24).
FrequencyStep StepForCode(std::uint8_t code);
// The step a frequency is written with, chosen from its seven-digit form:
// 1xx.xxxx -> 2.5 kHz, 9xx.xxxx -> 25 kHz, else xxx.xx00 -> 10 kHz, else 12.5 kHz.
FrequencyStep StepForFrequency(std::int32_t f);
// Whether F is a whole number of steps above the base.
bool OnStep(std::int32_t f, const FrequencyStep& step);

// Six bytes 47..52 to F.
std::int32_t DecodeFrequency(const std::uint8_t* b);
// Writes the six bytes 47..52 for F in whole steps of step. F must lie in
// FrequencyBase..FrequencyMax on that step; for any other F nothing is
// written and false comes back: the pager knows whole channels only, and a
// frequency is never moved to one.
bool EncodeFrequency(std::int32_t f, const FrequencyStep& step, std::uint8_t* b);

std::int32_t GetFrequency(const ConfigImage& image);
// F with the step StepForFrequency picks for it.
bool SetFrequency(ConfigImage& image, std::int32_t f);
bool SetFrequency(ConfigImage& image, std::int32_t f, const FrequencyStep& step);

// The step that F is written with over image: the one StepForFrequency
// picks when F is on it, else the step image holds (its standard code) when
// F is on that; nothing when F is on neither.
std::optional<FrequencyStep> StepHolding(std::int32_t f, const ConfigImage& image);
// Why F cannot be written with step: "456.0050 is not on the 12.5 kHz
// raster; the nearest are 456.0000 and 456.0125".
std::string OffRasterMessage(std::int32_t f, const FrequencyStep& step);

// ---- Per-ID bit switches ---------------------------------------------------------
bool IdEnabled(const ConfigImage& image, int idNumber);
void SetIdEnabled(ConfigImage& image, int idNumber, bool on);
bool IdMailDrop(const ConfigImage& image, int idNumber);
void SetIdMailDrop(ConfigImage& image, int idNumber, bool on);

// Function slot k = 4 * (ID - 1) + letter.
bool Vibrate(const ConfigImage& image, int slot);
void SetVibrate(ConfigImage& image, int slot, bool on);
bool ShowSource(const ConfigImage& image, int slot);
void SetShowSource(ConfigImage& image, int slot, bool on);

// ---- Per-ID 2-bit groups (AlertLeng, MsgType) -------------------------------------
// The group of function slot k in a field of one byte per ID.
std::uint8_t GetGroup(const ConfigImage& image, const layout::Field& field, int slot);
// Stores value 0..3 into the slot's two bits and leaves the other three groups
// alone. A value outside 0..3 is refused (false, nothing written): the caller
// decides what to keep, so a stray -1 from an empty list never spills over.
bool SetGroup(ConfigImage& image, const layout::Field& field, int slot, int value);

inline std::uint8_t GetAlertLeng(const ConfigImage& image, int slot) { return GetGroup(image, layout::AlertLeng, slot); }
inline bool SetAlertLeng(ConfigImage& image, int slot, int value) { return SetGroup(image, layout::AlertLeng, slot, value); }
inline std::uint8_t GetMsgType(const ConfigImage& image, int slot) { return GetGroup(image, layout::MsgType, slot); }
inline bool SetMsgType(ConfigImage& image, int slot, int value) { return SetGroup(image, layout::MsgType, slot, value); }

// ---- Whole-byte fields -------------------------------------------------------------
inline std::uint8_t GetAlert(const ConfigImage& image, int slot) { return image[layout::AlertByte(slot)]; }
inline void SetAlert(ConfigImage& image, int slot, std::uint8_t v) { image[layout::AlertByte(slot)] = v; }

// A number stored into a one-byte field keeps its low 8 bits (300 -> 44, -1 -> 255).
constexpr std::uint8_t LowByte(std::int64_t v) { return static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) & 0xFFu); }

} // namespace pager
