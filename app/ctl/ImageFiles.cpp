/*
 * Handles the files pagerctl reads and writes, told apart only by their ending through KindOf.
 * LoadImage sends .psg paths to the settings-file loader and .yaml or .yml paths through the
 * text-form import. LoadImageToSend adds the fixed-byte check on top of LoadImage. SaveImage
 * writes the 502 bytes for .psg, and the text form for any other path, or onto a stream when the
 * path is empty. OutputProblem lets a command find an unwritable output folder before any port is
 * opened.
 */
#include "app/ctl/ImageFiles.h"

#include "app/ctl/Strings.h"
#include "image/Plausible.h"
#include "image/SettingsFile.h"
#include "text/TextForm.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace pager::ctl {

namespace {

constexpr const char* PsgExtension = SettingsFileExtension;
constexpr const char* YamlExtension = textform::TextFormExtension;

} // namespace

// The .psg ending is tested first; ".yml" counts as text form as well as the text form's own
// ending.
FileKind KindOf(const std::string& path)
{
    if (EndsWith(path, PsgExtension))
        return FileKind::Psg;
    if (EndsWith(path, YamlExtension) || EndsWith(path, ".yml"))
        return FileKind::Yaml;
    return FileKind::Other;
}

Outcome<std::string> ReadText(const std::string& path)
{
    return LoadTextFile(path);
}

Outcome<ConfigImage> LoadImage(const std::string& path)
{
    switch (KindOf(path)) {
    case FileKind::Psg:
        return LoadSettingsFile(path);
    case FileKind::Yaml: {
        const auto text = ReadText(path);
        if (!text)
            return Outcome<ConfigImage>::Fail(text.error());
        // The path is passed to Import along with the text.
        return textform::Import(text.value(), path);
    }
    case FileKind::Other:
        break;
    }
    return Outcome<ConfigImage>::Fail(path + ": not a .psg or .yaml file");
}

// The text's bytes are saved unchanged; on failure the system error is passed along with the
// message.
Outcome<void> WriteText(const std::string& path, const std::string& text)
{
    const auto saved = SaveFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                     text.size());
    if (!saved)
        return Outcome<void>::Fail(saved.error(), saved.sysError());
    return Outcome<void>::Ok();
}

std::string OutputProblem(const std::string& path)
{
    const auto slash = path.rfind('/');
    // The folder is the part before the last slash. For example, "out.psg" gives ".", "/out.psg"
    // gives "/", and "a/b/out.psg" gives "a/b".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // Creating a file in the folder needs both write and search permission. Only the folder is
    // checked here, not an existing file at path.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return path + ": cannot be written (" + std::strerror(errno) + ")";
    return {};
}

namespace {

// Why image, loaded from path, is not sent as it is; empty when it passes.
std::string SuspectFileProblem(const std::string& path, const ConfigImage& image)
{
    // An empty list of offsets means the image passes.
    const std::vector<std::size_t> broken = BrokenFixedBytes(image);
    if (broken.empty())
        return {};
    std::string offsets;
    for (const std::size_t offset : broken)
        offsets += (offsets.empty() ? "" : ", ") + std::to_string(offset);
    // The grammar follows the count. Offsets 0 and 5 give "the fixed bytes at 0, 5 differ"; offset
    // 0 alone gives "the fixed byte at 0 differs".
    return path + ": does not look like pager settings (the fixed byte" + (broken.size() == 1 ? "" : "s")
           + " at " + offsets + " differ" + (broken.size() == 1 ? "s" : "")
           + "); --accept-suspect sends it all the same";
}

} // namespace

Outcome<ConfigImage> LoadImageToSend(const std::string& path, bool acceptSuspect)
{
    auto image = LoadImage(path);
    // Load failures pass through unchanged, and acceptSuspect skips the check entirely.
    if (!image || acceptSuspect)
        return image;
    if (std::string suspect = SuspectFileProblem(path, image.value()); !suspect.empty())
        return Outcome<ConfigImage>::Fail(std::move(suspect));
    return image;
}

Outcome<void> SaveImage(const std::string& path, const ConfigImage& image, std::ostream& out)
{
    if (path.empty()) {
        out << textform::Export(image);
        return Outcome<void>::Ok();
    }
    // Any path that is not .psg gets the text form, even one of kind Other, so callers must refuse
    // other endings first, as Set does.
    if (KindOf(path) == FileKind::Psg) {
        const auto saved = SaveSettingsFile(path, image);
        if (!saved)
            return Outcome<void>::Fail(saved.error(), saved.sysError());
        return Outcome<void>::Ok();
    }
    return WriteText(path, textform::Export(image));
}

} // namespace pager::ctl
