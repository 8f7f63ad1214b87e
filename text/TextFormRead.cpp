// Reading the text form, and fields set one by one.

#include "text/TextForm.h"

#include <map>
#include <set>

#include <yaml-cpp/yaml.h>

#include "text/TextFormInternal.h"

namespace pager::textform {

using namespace detail;

namespace {

// ---- Import ------------------------------------------------------------------------

struct Reader {
    // Names the file in every error message; it refers to the caller's string, which outlives the
    // Reader inside Import.
    const std::string& file;
    // Every error found, kept in the order found, so one import reports all of them at once rather
    // than stopping at the first.
    std::vector<std::string> errors;
    Settings settings;
    // Fields whose key appeared, even when their value was refused, so a bad value is not reported
    // a second time as missing.
    std::set<const FieldInfo*> given;
    std::map<const FieldInfo*, YAML::Mark> marks;   // where each field's value stands
    // Bytes read from the raw map, by offset; Build lays the fields over them.
    Raw raw;

    // Builds "FILE:LINE: KEY: message": the YAML mark's line is zero-based, hence the +1; a null
    // mark drops the line and an empty key drops the key.
    void Error(const YAML::Mark& mark, const std::string& key, const std::string& message)
    {
        std::string e = file + ":";
        if (!mark.is_null())
            e += std::to_string(mark.line + 1) + ":";
        if (!key.empty())
            e += " " + key + ":";
        errors.push_back(e + " " + message);
    }

    // yaml-cpp tags a quoted scalar "!" and a plain one "?", so this tells "5" apart from 5 and
    // "true" from true.
    static bool Quoted(const YAML::Node& n) { return n.Tag() == "!"; }

    // Walks one YAML map against the key tree node at the same depth; prefix is the dotted path so
    // far, ending in a dot, or empty at the top.
    void ReadMap(const YAML::Node& map, const KeyNode& tree, const std::string& prefix)
    {
        // Names already met in this map, so that a key written twice is refused instead of one
        // value silently winning.
        std::set<std::string> seen;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const YAML::Node k = it->first;
            const YAML::Node v = it->second;
            if (!k.IsScalar()) {
                // The error names the enclosing key, that is, the prefix without its trailing dot.
                Error(k.Mark(), prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1),
                      "a key must be a plain name");
                continue;
            }
            const std::string name = k.Scalar();
            const std::string key = prefix + name;
            if (!seen.insert(name).second) {
                Error(k.Mark(), key, "given twice");
                continue;
            }
            // format and raw are recognised only at the top level; nested beneath a field group
            // they fall through as unknown keys.
            if (prefix.empty() && name == FormatKey) {
                if (!v.IsScalar() || v.Scalar() != std::to_string(FormatVersion))
                    Error(v.Mark(), key, "this program reads format " + std::to_string(FormatVersion));
                continue;
            }
            if (prefix.empty() && name == RawKey) {
                ReadRaw(v);
                continue;
            }
            const KeyNode* child = nullptr;
            for (const auto& c : tree.children) {
                if (c->name == name)
                    child = c.get();
            }
            if (!child) {
                Error(k.Mark(), key, "unknown key");
                continue;
            }
            // A node without a field is a group such as id1, so its value must be a nested map and
            // is read one level deeper.
            if (!child->field) {
                if (!v.IsMap())
                    Error(v.Mark(), key, "expected the keys of " + key + " beneath it");
                else
                    ReadMap(v, *child, key + ".");
                continue;
            }
            const FieldInfo& f = *child->field;
            given.insert(&f);
            // Kept so that a failure Build reports later for this field can still point at the
            // value's line.
            marks[&f] = v.Mark();
            std::string text;
            if (v.IsScalar()) {
                text = v.Scalar();
            } else if (!(v.IsNull() && f.kind == FieldKind::Text)) {
                Error(v.Mark(), key, "expected a single value (" + RangeComment(f) + ")");
                continue;
            }
            if (const auto problem = ReadValue(f, text, Quoted(v), settings))
                Error(v.Mark(), key, *problem);
        }
    }

    // Reads raw's offsets, each with a run of bytes starting there, into raw; a null raw means no
    // bytes beside the fields.
    void ReadRaw(const YAML::Node& node)
    {
        if (node.IsNull())
            return;
        if (!node.IsMap()) {
            Error(node.Mark(), RawKey, "expected offsets with hex bytes beneath it");
            return;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const YAML::Node k = it->first;
            const YAML::Node v = it->second;
            const std::string key = std::string(RawKey) + "." + (k.IsScalar() ? k.Scalar() : "?");
            // IsPlainInteger allows at most ten digits and no sign, so stoll cannot overflow and a
            // negative offset is refused.
            if (!k.IsScalar() || !IsPlainInteger(k.Scalar()) || std::stoll(k.Scalar()) >= static_cast<long long>(ConfigImage::Size)) {
                Error(k.Mark(), key, "expected an offset 0.." + std::to_string(ConfigImage::Size - 1));
                continue;
            }
            std::size_t offset = std::stoul(k.Scalar());
            if (!v.IsScalar()) {
                Error(v.Mark(), key, "expected hex bytes such as \"0f 1c\"");
                continue;
            }
            const std::string& hex = v.Scalar();
            std::size_t i = 0;
            bool any = false;
            // Reads space-separated pairs of hex digits; for example, key 40 with value "0f 1c"
            // sets byte 40 to 0x0f and byte 41 to 0x1c.
            while (i < hex.size()) {
                if (hex[i] == ' ') {
                    ++i;
                    continue;
                }
                const auto digit = [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                };
                // A pair must be followed by a space or the end of the text, so "0f1c" or "0f1" is
                // refused; the first malformed value ends the reading of raw.
                if (i + 1 >= hex.size() || !digit(hex[i]) || !digit(hex[i + 1])
                    || (i + 2 < hex.size() && hex[i + 2] != ' ')) {
                    Error(v.Mark(), key, "'" + hex + "' is not hex bytes such as \"0f 1c\"");
                    return;
                }
                if (offset >= ConfigImage::Size) {
                    Error(v.Mark(), key, "runs past the last byte (" + std::to_string(ConfigImage::Size - 1) + ")");
                    return;
                }
                // emplace fails when an earlier run already set this offset, for instance "10: 00
                // 01" together with "11: 02".
                if (!raw.emplace(offset, static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16))).second) {
                    Error(v.Mark(), key, "byte " + std::to_string(offset) + " is given twice");
                    return;
                }
                any = true;
                ++offset;
                i += 2;
            }
            // A value of spaces only carries no byte.
            if (!any)
                Error(v.Mark(), key, "expected hex bytes such as \"0f 1c\"");
        }
    }
};


} // namespace

// YAML syntax errors end the import at once with one message; everything after that collects
// errors into the Reader.
Outcome<ConfigImage> Import(std::string_view text, const std::string& fileName)
{
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        return Outcome<ConfigImage>::Fail(fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    Reader reader{fileName, {}, {}, {}, {}, {}};
    if (!root.IsMap()) {
        reader.Error(root.Mark(), "", "expected the keys of a pager's settings");
    } else {
        // Checked separately because ReadMap only sees keys that are present.
        if (!root[FormatKey])
            reader.Error(YAML::Mark::null_mark(), FormatKey, "missing");
        reader.ReadMap(root, KeyTree(), "");
        for (const FieldInfo& f : SettingsFields()) {
            if (!reader.given.count(&f))
                reader.Error(YAML::Mark::null_mark(), f.key, "missing");
        }
    }
    Built built;
    // Build runs only on a text free of errors, so every field was given and marks holds a
    // position for each failure it reports.
    if (reader.errors.empty()) {
        built = Build(reader.settings, reader.raw);
        for (const auto& [field, message] : built.failures)
            reader.Error(reader.marks[field], field->key, message);
    }
    if (!reader.errors.empty()) {
        std::string all;
        for (const std::string& e : reader.errors)
            all += (all.empty() ? "" : "\n") + e;
        return Outcome<ConfigImage>::Fail(all);
    }
    return Outcome<ConfigImage>::Ok(built.image);
}

// Starts from Held, so every field that is not assigned keeps its stored value, including list
// numbers that no item names.
Applied Apply(const ConfigImage& image, const std::vector<Assignment>& assignments)
{
    Settings s = Held(image);
    Applied out{image, {}};
    for (const Assignment& a : assignments) {
        const FieldInfo* f = FindField(a.key);
        if (!f) {
            out.failures.push_back({a.key, "unknown key"});
            continue;
        }
        // quoted is false, as a CSV cell has no quotes: the cell text raw therefore means the raw
        // bytes for a text or frequency field.
        if (const auto problem = ReadValue(*f, a.value, false, s))
            out.failures.push_back({a.key, *problem});
    }
    // Values refused on reading stop the work before Build, so the image comes back unchanged.
    if (!out.ok())
        return out;
    // RawOf keeps every byte the fields do not carry; Build then rewrites only fields whose Token
    // differs from what the image holds.
    Built built = Build(s, RawOf(image));
    for (const auto& [field, message] : built.failures)
        out.failures.push_back({field->key, message});
    // Every refused assignment is listed, and the input image is returned untouched unless none
    // was refused.
    if (out.ok())
        out.image = built.image;
    return out;
}


} // namespace pager::textform
