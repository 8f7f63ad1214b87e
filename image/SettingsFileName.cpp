/*
 * Shared settings-file helpers: the wrong-size message, checking a finished read before copying it
 * into an image, saving an image through SaveFileBytes, and adding the settings extension to a
 * bare file name.
 */
#include "image/SettingsFile.h"

#include "image/FileSystem.h"

#include <cstring>

namespace pager {

std::string files::WrongSizeText(const std::string& path, long long size)
{
    return path + " is " + std::to_string(size) + " bytes long; a settings file holds exactly "
           + std::to_string(ConfigImage::Size) + " bytes";
}

Outcome<ConfigImage> files::ImageFromRead(const std::string& path, const std::uint8_t* buf,
                                          std::size_t got)
{
    // Callers read one byte past Size, so a file that grew or shrank after its size check ends up
    // here.
    if (got != ConfigImage::Size)
        return Outcome<ConfigImage>::Fail(path + " changed size while it was read ("
                                          + std::to_string(got) + " bytes)");
    ConfigImage image;
    std::memcpy(image.data(), buf, ConfigImage::Size);
    return Outcome<ConfigImage>::Ok(image);
}

Outcome<SaveReport> SaveSettingsFile(const std::string& path, const ConfigImage& image)
{
    return SaveFileBytes(path, image.data(), ConfigImage::Size);
}

std::string WithPsgExtension(const std::string& name)
{
    const std::string base = name.substr(files::NameStart(name));
    // A leading dot marks a hidden file, not an extension.
    if (base.empty() || base.find('.', 1) != std::string::npos)
        return name;
    // Only a name with no dot after its first character gets the extension: "notes" and ".hidden"
    // do, "a.psg" does not.
    return name + SettingsFileExtension;
}

} // namespace pager
