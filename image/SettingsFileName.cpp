#include "image/SettingsFile.h"

#include "image/FileSystem.h"

namespace pager {

std::string files::WrongSizeText(const std::string& path, long long size)
{
    return path + " is " + std::to_string(size) + " bytes long; a settings file holds exactly "
           + std::to_string(ConfigImage::Size) + " bytes";
}

std::string WithPsgExtension(const std::string& name)
{
    const std::string base = name.substr(files::NameStart(name));
    // A leading dot marks a hidden file, not an extension.
    if (base.empty() || base.find('.', 1) != std::string::npos)
        return name;
    return name + SettingsFileExtension;
}

} // namespace pager
