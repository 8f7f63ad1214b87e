// `set` and `keys`: fields changed without a text editor, and the keys
// that name them.

#include "app/ctl/Commands.h"
#include "app/ctl/ImageFiles.h"
#include "app/ctl/Strings.h"
#include "image/Settings.h"
#include "text/TextForm.h"

namespace pager::ctl {

// files[0] is FILE and the rest are KEY=VALUE texts. The output's kind is checked before FILE is
// loaded, so a bad -o is refused without reading anything.
int Set(const Args& a, Io& io)
{
    if (a.files.size() < 2)
        return Misuse(io, "set", "set takes FILE and at least one KEY=VALUE");
    if (a.output.empty())
        return Misuse(io, "set", "set needs -o OUT (.psg or .yaml)");
    if (KindOf(a.output) == FileKind::Other)
        return Refuse(io, a.output + ": the output must end in .psg or .yaml");
    const auto image = LoadImage(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    std::vector<textform::Assignment> assignments;
    for (std::size_t i = 1; i < a.files.size(); ++i) {
        const auto kv = SplitKeyValue(a.files[i]);
        if (!kv)
            return Misuse(io, "set", kv.error());
        // Every key is checked as it is split; the first bad one ends the command before any
        // change is applied.
        if (!FindField(kv.value().key))
            return Refuse(io, Shown(kv.value().key) + ": unknown key (pagerctl keys lists them)");
        assignments.push_back({kv.value().key, kv.value().value});
    }
    // All assignments are applied together, and only the first failure is reported.
    const auto applied = textform::Apply(image.value(), assignments);
    if (!applied.ok())
        return Refuse(io, applied.failures.front().key + ": " + applied.failures.front().message);
    if (auto saved = SaveImage(a.output, applied.image, io.out); !saved)
        return OutputFailed(io, saved.error());
    return kDone;
}

// One key per line, in the order SettingsFields gives them.
int Keys(Io& io)
{
    for (const FieldInfo& field : SettingsFields())
        io.out << field.key << "\n";
    return kDone;
}

} // namespace pager::ctl
