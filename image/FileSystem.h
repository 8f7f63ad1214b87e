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

// A folder held open: every file made, listed or removed through it is in
// that very folder, even when its path is swapped for a symbolic link
// meanwhile. On Windows it keeps the path (the user's %LOCALAPPDATA%, which
// other users cannot change).
class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Opens path as the backups folder: never through a symbolic link, and
    // checked on the open folder itself (CheckBackupFolder's rules).
    static Outcome<OpenFolder> OpenBackups(const std::string& path);

    const std::string& Path() const { return path_; }
    // A new file `name` holding data, 0600 whatever the umask, whole or not
    // at all (written to a temporary name first); EEXIST when name is taken.
    Outcome<void> CreatePrivate(const std::string& name, const std::uint8_t* data,
                                std::size_t size) const;
    // The names of the regular files in it (no folders, links or devices).
    std::vector<std::string> RegularFiles() const;
    bool Remove(const std::string& name) const;

private:
    // Temporary files of saves that were killed half-way (see
    // RemoveStaleTemporaries in SettingsFile.h).
    void RemoveStaleTemporaries() const;

    std::string path_;
    int fd_ = -1;
};

// Where the last component of a path starts: after the last '/' (on Windows
// also '\'), or 0.
std::size_t NameStart(const std::string& path);

} // namespace pager::files
