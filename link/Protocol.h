#pragma once
// What travels on the programming cable: the line format, the request
// headers, the answers' sizes and the page record. The program and the
// simulated pager both take these from here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pager {

// The line format the pager talks, and the driver queue sizes the port asks
// for. parity: 0 none, 1 odd, 2 even, 3 mark, 4 space. stopBits: 0 one,
// 1 one and a half, 2 two.
struct LineSettings {
    std::uint32_t baudRate;
    std::uint8_t parity;
    std::uint8_t byteSize;
    std::uint8_t stopBits;
    std::uint32_t inQueue;
    std::uint32_t outQueue;
};

inline constexpr LineSettings kPagerLine{9600, 0, 8, 0, 4096, 4096};

// Bits one character takes on the line: start bit, data, parity, stop bits
// (one and a half counts as two).
constexpr int BitsPerChar(const LineSettings& line)
{
    return 1 + line.byteSize + (line.parity != 0 ? 1 : 0) + (line.stopBits != 0 ? 2 : 1);
}

// Nanoseconds one character takes on the line.
constexpr std::int64_t CharNanos(const LineSettings& line)
{
    return line.baudRate == 0 ? 0
                              : std::int64_t{BitsPerChar(line)} * 1'000'000'000 / line.baudRate;
}

// Read and write requests begin with a 5-byte header: command character,
// command code, the fixed value 32, and the image length high byte first.
inline constexpr std::size_t kHeaderSize = 5;
inline constexpr std::uint8_t kReadCommand = '0';
inline constexpr std::uint8_t kReadCode = 0x02;
inline constexpr std::uint8_t kWriteCommand = '1';
inline constexpr std::uint8_t kWriteCode = 0x03;
inline constexpr std::uint8_t kHeaderFixed = 0x20;

using Header = std::array<std::uint8_t, kHeaderSize>;

constexpr Header MakeHeader(std::uint8_t command, std::uint8_t code, int length)
{
    return {command, code, kHeaderFixed, static_cast<std::uint8_t>((length >> 8) & 0xFF),
            static_cast<std::uint8_t>(length & 0xFF)};
}

constexpr Header ReadHeader(int length)
{
    return MakeHeader(kReadCommand, kReadCode, length);
}

constexpr Header WriteHeader(int length)
{
    return MakeHeader(kWriteCommand, kWriteCode, length);
}

// The pager answers a read with the image itself and acknowledges a write
// or a page with this many bytes, whose content nobody examines.
inline constexpr int kAckSize = 4;

// A page goes out as "R1", then the record.
inline constexpr std::array<std::uint8_t, 2> kPageHello{'R', '1'};

// The pager copies the record into a 100-byte buffer; 13 bytes are fixed
// fields (frequency word 3, option 1, ID 7, type 1, final CR 1), which
// leaves 87 for the message text.
inline constexpr std::size_t kFrequencyWordSize = 3;
inline constexpr std::size_t kPagerIdLength = 7;
inline constexpr std::size_t kPageRecordMax = 100;
inline constexpr std::size_t kPageRecordFixed = kFrequencyWordSize + 1 + kPagerIdLength + 1 + 1;
inline constexpr std::size_t kPageTextMax = kPageRecordMax - kPageRecordFixed;
inline constexpr std::uint8_t kPageRecordEnd = 0x0D;

} // namespace pager
