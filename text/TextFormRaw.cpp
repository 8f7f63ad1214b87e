// The bytes beside the fields: what an export keeps under raw, and how an
// import lays the fields over them.

#include "text/TextFormInternal.h"

#include <cstdio>

#include "image/SettingsDiff.h"
#include "text/TextForm.h"

namespace pager::textform {

namespace detail {

// The image the fields alone make, every other byte 0.
namespace {

ConfigImage FromFields(const Settings& s)
{
    return Collect(s, ConfigImage{}).image;
}

} // namespace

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

using Bits = ConfigImage::Bytes;

// The image of fields s plus raw. Unedited, the two make the image they came
// from. A field whose value differs from what the raw bytes left there was
// edited: its bits come from the edit, every other bit stays. A field that
// still reads otherwise (a frequency whose step code was odd) takes the
// edit's whole bytes.
ConfigImage Build(const Settings& s, const Raw& raw)
{
    const ConfigImage edited = FromFields(s);
    ConfigImage image = edited;
    for (const auto& [offset, byte] : raw)
        image[offset] = byte;
    const std::vector<std::string> wanted = Tokens(s);
    const std::vector<std::string> left = Tokens(Held(image));
    if (left == wanted)
        return image;

    const auto& fields = SettingsFields();
    const auto take = [&](std::size_t field, bool wholeBytes) {
        const Bits bits = Footprint(fields[field]);
        for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
            const std::uint8_t mask = wholeBytes && bits[i] ? 0xFF : bits[i];
            image[i] = static_cast<std::uint8_t>((image[i] & ~mask) | (edited[i] & mask));
        }
    };
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (left[f] != wanted[f])
            take(f, false);
    }
    const std::vector<std::string> now = Tokens(Held(image));
    const std::vector<std::string> made = Tokens(Held(edited));
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (now[f] != wanted[f] && made[f] == wanted[f])
            take(f, true);
    }
    return image;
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
        out.push_back({d.field->key, FieldText(a, *d.field), FieldText(b, *d.field)});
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
