#pragma once
// The pager's whole configuration: 502 bytes, exactly as the pager, the
// programming cable and a .psg file carry them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pager {

class ConfigImage {
public:
    static constexpr std::size_t Size = 502;
    using Bytes = std::array<std::uint8_t, Size>;

    ConfigImage() { bytes_.fill(0); }
    explicit ConfigImage(const Bytes& b) : bytes_(b) {}

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return Size; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    friend bool operator==(const ConfigImage&, const ConfigImage&) = default;

private:
    Bytes bytes_;
};

// The built-in image that File New copies over the working image.
const ConfigImage& DefaultImage();

} // namespace pager
