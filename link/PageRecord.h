#pragma once
// One page as the pager takes it over the programming cable: the request a
// caller fills, and the byte record sent after "R1".

#include "link/Protocol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pager {

using FrequencyWordBytes = std::array<std::uint8_t, kFrequencyWordSize>;

struct PageRequest {
    int portIndex = 0;                          // 0 = COM1
    FrequencyWordBytes frequency{};             // frequency word, high byte first
    char option = 0;                            // passed through to the pager untouched
    std::array<char, kPagerIdLength> pagerId{}; // right-aligned, '0'-filled
    char messageType = 0;                       // 'A' or 'N'
    std::string text;                           // at most kPageTextMax bytes

    friend bool operator==(const PageRequest&, const PageRequest&) = default;
};

// Frequency in kHz (0..999999 for a real frequency) to the pager's 24-bit
// synthesiser word: v * 4096 / 1625 in unsigned 32-bit arithmetic.
FrequencyWordBytes FrequencyWord(std::uint32_t kHz);

// Pager ID as the pager stores it: shorter values are filled with '0' on the
// left, longer ones keep their first seven characters.
std::array<char, kPagerIdLength> PagerIdField(const std::string& value);

// The record: frequency word, option, ID, type, text, CR (text + 13 bytes).
// Empty when the text does not fit the pager's buffer.
std::vector<std::uint8_t> BuildPageRecord(const PageRequest& request);

} // namespace pager
