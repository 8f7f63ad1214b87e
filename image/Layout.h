#pragma once
// Where every field of the 502-byte configuration image lives. This is the
// only place that knows offsets, sizes and bit positions; everything else asks
// here. Ranges whose meaning is unknown are named too, so that the table
// covers every byte and they can be carried unchanged.

#include <array>
#include <cstddef>
#include <cstdint>

#include "image/ConfigImage.h"

namespace pager::layout {

struct Field {
    std::size_t offset;
    std::size_t size;
    constexpr std::size_t end() const { return offset + size; }
};

inline constexpr int IdCount = 6;          // ID1 .. ID6
inline constexpr int FunctionsPerId = 4;   // FUN-A .. FUN-D
inline constexpr int SlotCount = IdCount * FunctionsPerId;

// Function slot k = 4 * (ID number - 1) + letter index (A = 0 .. D = 3).
constexpr int Slot(int idNumber, int letter) { return FunctionsPerId * (idNumber - 1) + letter; }
constexpr int SlotIdNumber(int slot) { return slot / FunctionsPerId + 1; }
constexpr int SlotLetter(int slot) { return slot % FunctionsPerId; }

// ---- IDs: 24-bit big-endian, the ID in bits 23..3 ----------------------------
inline constexpr Field IDCodes{0, 18};
inline constexpr std::size_t IDCodeSize = 3;
inline constexpr int IDCodeShift = 3;             // low three bits carry no ID
inline constexpr std::uint32_t IDCodeMask = 0x1FFFFF; // 21 bits
constexpr Field IDCode(int idNumber) { return {IDCodes.offset + IDCodeSize * (idNumber - 1), IDCodeSize}; }

// ---- Byte 18: bit rate and receiver/menu options ----------------------------
inline constexpr Field BpsFlags{18, 1};
namespace bps {
inline constexpr std::uint8_t RateMask = 0x07;   // bits 0-2
inline constexpr std::uint8_t Rate512 = 0;
inline constexpr std::uint8_t Rate1200 = 1;
inline constexpr std::uint8_t Rate2400 = 2;
inline constexpr std::uint8_t NumChars = 1u << 3;   // numeric characters type [ABCDE]
inline constexpr std::uint8_t ManualProg = 1u << 4; // manual programming enabled
inline constexpr std::uint8_t AirProg = 1u << 5;    // air programming enabled
inline constexpr std::uint8_t RfInverse = 1u << 6;  // RF signal inverse
inline constexpr std::uint8_t Unused = 1u << 7;     // always written as 0
} // namespace bps

// ---- Byte 19: page options, one bit per check box ----------------------------
inline constexpr Field PageFlags{19, 1};
namespace page {
inline constexpr std::uint8_t BattVol = 1u << 0;
inline constexpr std::uint8_t UnreadAlarm = 1u << 1;
inline constexpr std::uint8_t UnreadVibrate = 1u << 2;
inline constexpr std::uint8_t DateType = 1u << 3;   // date shown as DD/MM
inline constexpr std::uint8_t MailMenu = 1u << 4;   // mail drop menu
inline constexpr std::uint8_t AirDelete = 1u << 5;
inline constexpr std::uint8_t HourType = 1u << 6;   // 12/24 hour display
inline constexpr std::uint8_t Backlight = 1u << 7;
} // namespace page

// ---- Byte 20: bit n-1 = ID n enabled; bits 6-7 written as 0 ------------------
inline constexpr Field IDEnable{20, 1};
// ---- Byte 75: bit n-1 set = ID n receives as Mail Drop, clear = Personal ------
inline constexpr Field MailDrop{75, 1};
constexpr std::uint8_t IdBit(int idNumber) { return static_cast<std::uint8_t>(1u << (idNumber - 1)); }
inline constexpr std::uint8_t IdBitsMask = 0x3F;

// ---- Texts and small numbers --------------------------------------------------
inline constexpr Field Logo{21, 16};
inline constexpr std::size_t LogoLastByte = 36;        // always written as NUL
inline constexpr std::size_t LogoMaxChars = 15;
inline constexpr Field Language{37, 1};
inline constexpr Field LcdLevel{38, 1};
inline constexpr Field Password{39, 4};
inline constexpr Field AirPassword{43, 4};

// ---- Frequency: channel x 2 in 47-49, step word 00 <code> 09 in 50-52 ----------
inline constexpr Field FreqChannel{47, 3};
inline constexpr Field FreqStepHigh{50, 1};
inline constexpr Field FreqStepCode{51, 1};
inline constexpr Field FreqStepLow{52, 1};
inline constexpr Field Frequency{47, 6};
inline constexpr std::uint8_t FreqStepHighValue = 0x00;
inline constexpr std::uint8_t FreqStepLowValue = 0x09;

// ---- Reserved ranges: carried, or set to fixed values by every collect --------
inline constexpr Field Reserved53{53, 2};   // carried unchanged
inline constexpr Field Reserved55{55, 1};   // written as 1
inline constexpr Field Reserved56{56, 1};   // written as 1
inline constexpr std::uint8_t Reserved55Value = 1;
inline constexpr std::uint8_t Reserved56Value = 1;

inline constexpr Field SequTime{57, 1};
inline constexpr Field UnReadTime{58, 1};
inline constexpr Field RangeIconTime{59, 1};
inline constexpr Field MsgStartPos{60, 1};

inline constexpr Field Reserved61{61, 14};  // carried unchanged

// ---- Per-function fields -------------------------------------------------------
// One byte per ID: bits 0-3 vibrate FUN-A..D, bits 4-7 show source FUN-A..D.
inline constexpr Field ShowVibrate{76, 6};
inline constexpr int VibrateBit0 = 0;
inline constexpr int ShowBit0 = 4;
constexpr std::size_t ShowVibrateByte(int idNumber) { return ShowVibrate.offset + (idNumber - 1); }
constexpr std::uint8_t VibrateBit(int letter) { return static_cast<std::uint8_t>(1u << (VibrateBit0 + letter)); }
constexpr std::uint8_t ShowBit(int letter) { return static_cast<std::uint8_t>(1u << (ShowBit0 + letter)); }

// One byte per ID holding a 2-bit group per function: FUN-A bits 0-1 .. FUN-D bits 6-7.
inline constexpr Field AlertLeng{82, 6};
inline constexpr Field MsgType{112, 6};
inline constexpr int GroupBits = 2;
inline constexpr std::uint8_t GroupMask = 0x03;
constexpr std::size_t GroupByte(const Field& f, int slot) { return f.offset + slot / FunctionsPerId; }
constexpr int GroupShift(int slot) { return GroupBits * (slot % FunctionsPerId); }

// One byte per function slot.
inline constexpr Field Alert{88, 24};
constexpr std::size_t AlertByte(int slot) { return Alert.offset + slot; }

// 24 slots of 16 bytes, NUL-terminated text.
inline constexpr Field SourceLabels{118, 384};
inline constexpr std::size_t SourceLabelSize = 16;
inline constexpr std::size_t SourceLabelMaxChars = 14;  // + one blank + one NUL when written
constexpr Field SourceLabel(int slot) { return {SourceLabels.offset + SourceLabelSize * slot, SourceLabelSize}; }

// Every range of the map in order; the check below proves it covers 0..501
// exactly once, so a typo in an offset fails the build.
inline constexpr std::array Map{
    IDCodes, BpsFlags, PageFlags, IDEnable, Logo, Language, LcdLevel, Password, AirPassword,
    FreqChannel, FreqStepHigh, FreqStepCode, FreqStepLow, Reserved53, Reserved55, Reserved56,
    SequTime, UnReadTime, RangeIconTime, MsgStartPos, Reserved61, MailDrop, ShowVibrate,
    AlertLeng, Alert, MsgType, SourceLabels,
};

constexpr bool MapTilesImage()
{
    std::size_t next = 0;
    for (const Field& f : Map) {
        if (f.offset != next)
            return false;
        next = f.end();
    }
    return next == ConfigImage::Size;
}
static_assert(MapTilesImage(), "the field table must cover every byte of the image exactly once");
static_assert(IDCodes.size == IDCodeSize * IdCount);
static_assert(Alert.size == SlotCount);
static_assert(SourceLabels.size == SourceLabelSize * SlotCount);
static_assert(AlertLeng.size == IdCount && MsgType.size == IdCount && ShowVibrate.size == IdCount);
static_assert(Logo.end() - 1 == LogoLastByte);
static_assert(Frequency.offset == FreqChannel.offset && Frequency.end() == FreqStepLow.end());

} // namespace pager::layout
