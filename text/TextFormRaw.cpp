// The bytes beside the fields: what an export keeps under raw, and how an
// import lays the fields over them.

#include "text/TextFormInternal.h"

#include <cstdio>

#include "image/SettingsDiff.h"
#include "text/TextForm.h"

namespace pager::textform {

namespace detail {

namespace {

// The image the fields alone make: each written as an edit, the bits every
// collect sets, every other byte 0. A text that the text form would not
// take (a password of other characters, control characters, a logo of 16)
// is left to the raw bytes.
ConfigImage FromFields(const Settings& s)
{
    ConfigImage image;
    SetFixedBits(image);
    for (const FieldInfo& f : SettingsFields()) {
        if (!IsRawOnly(s, f))
            (void)CollectField(s, f, image);
    }
    return image;
}

} // namespace

bool IsRawOnly(const Settings& s, const FieldInfo& f)
{
    if (f.kind == FieldKind::Frequency)
        return *TextValue(s, f) == RawMark;
    return f.kind == FieldKind::Text && !TakesText(f, *TextValue(s, f));
}

Raw RawOf(const ConfigImage& image)
{
    const ConfigImage made = FromFields(Held(image));
    Raw raw;
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (made[i] != image[i])
            raw[i] = image[i];
    }
    return raw;
}

Built Build(const Settings& s, const Raw& raw)
{
    Built out{FromFields(s), {}};
    for (const auto& [offset, byte] : raw)
        out.image[offset] = byte;
    // What the raw bytes leave in a field that was not edited is its value;
    // an edited one is written over them, its own bits only.
    const Settings left = Held(out.image);
    for (const FieldInfo& f : SettingsFields()) {
        // Without its bytes under raw, `raw` would stand for whatever the
        // fields around them left there.
        if (f.kind == FieldKind::Frequency && IsRawOnly(s, f) && !IsRawOnly(left, f))
            out.failures.push_back({&f, std::string(RawValue) + " stands for a frequency of 1000 MHz or more kept under "
                                            + RawValue + ", and " + RawValue + " holds none"});
        if (IsRawOnly(s, f) || Token(left, f) == Token(s, f))
            continue;
        if (auto problem = CollectField(s, f, out.image))
            out.failures.push_back({&f, std::move(*problem)});
    }
    return out;
}

std::string Hex(std::uint8_t b)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", b);
    return buf;
}

// Consecutive raw bytes as runs: first offset and the bytes.
std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> Runs(const Raw& raw)
{
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> runs;
    for (const auto& [offset, byte] : raw) {
        if (runs.empty() || runs.back().first + runs.back().second.size() != offset)
            runs.push_back({offset, {}});
        runs.back().second.push_back(byte);
    }
    return runs;
}


} // namespace detail

using namespace detail;

std::vector<Difference> Diff(const ConfigImage& a, const ConfigImage& b)
{
    std::vector<Difference> out;
    // Bits a differing field explains; any other differing bit is a raw one.
    Bits explained{};
    for (const FieldDifference& d : DiffSettings(a, b)) {
        out.push_back({d.field->key, d.left, d.right});
        const Bits bits = Footprint(*d.field);
        for (std::size_t i = 0; i < ConfigImage::Size; ++i)
            explained[i] = static_cast<std::uint8_t>(explained[i] | bits[i]);
    }
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (((a[i] ^ b[i]) & ~explained[i]) != 0)
            out.push_back({std::string(RawKey) + "." + std::to_string(i), Hex(a[i]), Hex(b[i])});
    }
    return out;
}

} // namespace pager::textform
