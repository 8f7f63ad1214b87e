#pragma once
// The few questions the image library asks the file system, answered by
// FileSystem.cpp on POSIX systems and FileSystem_win.cpp on Windows (which
// also hold each system's BackupFolder and MakeBackupFolder), and what the
// two systems' settings-file code shares (SettingsFileName.cpp). Paths are
// UTF-8.

#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace pager::files {

// True when anything at all stands under the name, a dangling link included.
bool Exists(const std::string& path);

// The names of the regular files in folder (no folders, links or devices);
// empty when it cannot be read.
std::vector<std::string> RegularFiles(const std::string& folder);

// True when the file is gone.
bool Remove(const std::string& path);

// The calendar time of t in UTC.
std::tm Utc(std::time_t t);

// Why a file of that size is no settings file, in the same words on every
// system.
std::string WrongSizeText(const std::string& path, long long size);

// The image from what reading a file whose size was right gave: got bytes
// of buf, read up to one byte past the image so that a file that grew or
// shrank meanwhile is refused instead of cut.
Outcome<ConfigImage> ImageFromRead(const std::string& path, const std::uint8_t* buf,
                                   std::size_t got);

// Where the last component of a path starts: after the last '/' (on Windows
// also '\'), or 0.
std::size_t NameStart(const std::string& path);

} // namespace pager::files
