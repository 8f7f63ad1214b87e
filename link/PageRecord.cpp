/*
 * Turns page settings into the pager's byte forms: a kHz frequency into a three-byte synthesiser
 * word, an ID string into a fixed-width field, and a whole request into one record.
 * BuildPageRecord copies the request's frequency and ID unchanged, so they must already be in the
 * forms the first two functions give.
 */
#include "link/PageRecord.h"

namespace pager {

FrequencyWordBytes FrequencyWord(std::uint32_t kHz)
{
    // The pager's reference divides 1 kHz steps by 1625/4096; the product of
    // the largest frequency, 999999 * 4096, still fits 32 bits.
    const std::uint32_t word = kHz * 4096u / 1625u;
    // Division truncates, so 1625 kHz gives 4096, sent as 0x00 0x10 0x00; even 999999 kHz gives
    // 2520612, which fits 24 bits.
    return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word)};
}

std::array<char, kPagerIdLength> PagerIdField(const std::string& value)
{
    std::array<char, kPagerIdLength> id;
    id.fill('0');
    // With seven places, "42" has pad 5 and becomes "0000042".
    const std::size_t n = value.size() < kPagerIdLength ? value.size() : kPagerIdLength;
    const std::size_t pad = kPagerIdLength - n;
    for (std::size_t i = 0; i < n; ++i)
        id[pad + i] = value[i];
    return id;
}

std::vector<std::uint8_t> BuildPageRecord(const PageRequest& request)
{
    // An over-long text yields an empty record, which callers must check for before sending.
    if (request.text.size() > kPageTextMax)
        return {};
    std::vector<std::uint8_t> record;
    record.reserve(request.text.size() + kPageRecordFixed);
    record.insert(record.end(), request.frequency.begin(), request.frequency.end());
    record.push_back(static_cast<std::uint8_t>(request.option));
    for (char c : request.pagerId)
        record.push_back(static_cast<std::uint8_t>(c));
    record.push_back(static_cast<std::uint8_t>(request.messageType));
    for (char c : request.text)
        record.push_back(static_cast<std::uint8_t>(c));
    record.push_back(kPageRecordEnd);
    return record;
}

} // namespace pager
