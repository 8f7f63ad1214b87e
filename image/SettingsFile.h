#pragma once
// A settings file (*.psg) is the 502 image bytes and nothing else.

#include <string>

#include "image/ConfigImage.h"
#include "image/Outcome.h"

namespace pager {

inline constexpr const char* SettingsFileExtension = ".psg";

// Reads a settings file. Anything but exactly 502 bytes is refused, with a
// text naming the file and its size; a file that cannot be opened or read
// gives the system's reason. The caller's image is untouched on failure
// because nothing is returned then.
Outcome<ConfigImage> LoadSettingsFile(const std::string& path);

// Writes the image so that the old file is never lost: the bytes go to a new
// temporary file beside the target, are flushed to disk and only then renamed
// over the target. On failure the temporary file is removed, an existing
// target keeps its old content, and the error carries the system's reason.
// A file the caller may not write is refused, not replaced. A replaced file
// keeps its permission bits; a new one gets 0666 less the umask.
// If the target is a symbolic link, the file it points to is replaced.
Outcome<void> SaveSettingsFile(const std::string& path, const ConfigImage& image);

// A name whose last path component has no extension gets ".psg"; a name
// that already has one stays as it is.
std::string WithPsgExtension(const std::string& name);

} // namespace pager
