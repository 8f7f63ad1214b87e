// Writing the text form.

#include "text/TextForm.h"

#include <algorithm>

#include <yaml-cpp/yaml.h>

#include "image/Codecs.h"
#include "image/Convert.h"
#include "text/TextFormInternal.h"

namespace pager::textform {

using namespace detail;

namespace {

// What the comment beside a field says of the value written.
std::string Comment(const FieldInfo& f, const Settings& s, const ConfigImage& image)
{
    // A frequency field whose value the pager holds only as raw bytes gets a comment that names
    // the held frequency and the upper limit, and says a new frequency in MHz may be given
    // instead; every other field gets its range comment.
    if (f.kind == FieldKind::Frequency && IsRawOnly(s, f))
        return "the pager holds " + FrequencyMHzText(GetFrequency(image)) + " MHz, beyond "
               + FormatFrequencyText(FrequencyMax) + ": kept under raw; or a new frequency in MHz";
    return RangeComment(f);
}

// Walks the key tree depth first: a child without a field becomes a nested map of its own
// children, and a child with a field becomes one scalar with its comment on the same line.
void EmitNode(YAML::Emitter& out, const KeyNode& node, const Settings& s, const ConfigImage& image)
{
    for (const auto& child : node.children) {
        out << YAML::Key << child->name << YAML::Value;
        if (!child->field) {
            out << YAML::BeginMap;
            EmitNode(out, *child, s, image);
            out << YAML::EndMap;
            continue;
        }
        const FieldInfo& f = *child->field;
        const std::string value = TextFormValue(s, f);
        // Raw-only values and list values that match none of the field's item texts go out plain,
        // while texts, frequencies and list values that name an item go out double-quoted.
        if (IsRawOnly(s, f))
            out << value;
        else if (f.kind == FieldKind::Text || f.kind == FieldKind::Frequency)
            out << YAML::DoubleQuoted << value;
        else if (IsIndexKind(f.kind) && std::find(f.items.begin(), f.items.end(), value) != f.items.end())
            out << YAML::DoubleQuoted << value;
        else
            out << value;
        out << YAML::Comment(Comment(f, s, image));
    }
}


} // namespace

// The value of one field exactly as Export would write it, taken from the settings the image
// holds.
std::string FieldText(const ConfigImage& image, const FieldInfo& field)
{
    return TextFormValue(Held(image), field);
}

std::string Export(const ConfigImage& image)
{
    const Settings s = Held(image);
    YAML::Emitter out;
    out.SetIndent(2);
    out << YAML::BeginMap;
    // The format key and version come first, ahead of every field key.
    out << YAML::Key << FormatKey << YAML::Value << FormatVersion;
    EmitNode(out, KeyTree(), s, image);

    // The raw map is written only when some bytes are carried by no field; each run of bytes
    // becomes one entry, keyed by its offset.
    const Raw raw = RawOf(image);
    if (!raw.empty()) {
        out << YAML::Key << RawKey << YAML::Value
            << YAML::Comment("bytes no field above carries, by offset, as hex; keep them");
        out << YAML::BeginMap;
        for (const auto& [offset, bytes] : Runs(raw)) {
            std::string hex;
            for (const std::uint8_t b : bytes)
                hex += (hex.empty() ? "" : " ") + Hex(b);
            out << YAML::Key << offset << YAML::Value << YAML::DoubleQuoted << hex;
        }
        out << YAML::EndMap;
    }
    out << YAML::EndMap;

    // The header comment is put in front of the emitter's text, and a final newline is added after
    // it.
    std::string text =
        "# A pager's settings, one key per field of the editor window. Keep the\n"
        "# keys; lists take the item texts named in the comments.\n";
    text += out.c_str();
    text += "\n";
    return text;
}


} // namespace pager::textform
