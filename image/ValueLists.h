#pragma once
// The items of the window's lists and radio groups; the image stores the
// position in the list.

#include <array>
#include <string_view>

namespace pager {

inline constexpr std::array<std::string_view, 7> LanguageItems{
    "French(0)", "English(1)", "Spanish(2)", "German/Swiss(3)", "German(4)", "French/Swiss(5)", "Farsi(6)",
};

inline constexpr std::array<std::string_view, 13> AlertItems{
    "User Define", "Tone 1", "Tone 2", "Tone 3", "Tone 4", "Tone 5", "Tone 6",
    "Tone 7", "Tone 8", "Tone 9", "Vibrate", "Vibrate+Beep", "Short Beep",
};

inline constexpr std::array<std::string_view, 4> AlertLengItems{
    "none", "7 Sec", "14 Sec", "Contd Beep",
};

// A stored group of 3 names no item.
inline constexpr std::array<std::string_view, 3> MsgTypeItems{
    "Numeric(4Bit)", "Alphanum(7Bit)", "Disable",
};

// The bit-rate buttons by rate code: 0 = 512 bps, 1 = 1200, 2 = 2400.
inline constexpr std::array<std::string_view, 3> BitRateItems{
    "512", "1200", "2400",
};

} // namespace pager
