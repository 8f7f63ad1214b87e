#pragma once
// Byte patterns that show any byte a link or a file changes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// size bytes (an image's 502 by default) stepping through the byte values,
// so that from 256 bytes on each value appears, CR, LF, XON, XOFF and 0xFF
// among them. Different seeds give different patterns.
inline Bytes EveryByteValue(int seed, int size = 502)
{
    Bytes v(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(seed + i * (seed % 2 ? 1 : 255));
    return v;
}

} // namespace testsupport
