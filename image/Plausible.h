#pragma once
// Whether 502 bytes can be a pager's settings at all. The cable carries no
// checksum, so a Read that caught line noise (or another device talking)
// delivers bytes of the right length that are no settings. Every image this
// program or the pager's vendor writes holds a few fixed bytes; an answer
// that breaks any of them did not come from a pager's settings.

#include "image/ConfigImage.h"

#include <cstddef>
#include <vector>

namespace pager {

// The offsets of the fixed bytes that image breaks, in order; empty for an
// image that can be a pager's settings.
std::vector<std::size_t> BrokenFixedBytes(const ConfigImage& image);

inline bool LooksLikeSettings(const ConfigImage& image)
{
    return BrokenFixedBytes(image).empty();
}

} // namespace pager
