#pragma once
// A settings file (*.psg) is the 502 image bytes and nothing else.
//
// Paths are byte strings as the system has them; nothing here decodes or
// re-encodes a name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

#include "image/ConfigImage.h"
#include "image/Outcome.h"

namespace pager {

inline constexpr const char* SettingsFileExtension = ".psg";

// Reads a settings file. Anything but exactly 502 bytes is refused, with a
// text naming the file and its size; a file that cannot be opened or read
// gives the system's reason. The caller's image is untouched on failure
// because nothing is returned then.
Outcome<ConfigImage> LoadSettingsFile(const std::string& path);

// The most a text file the user names (the text form, a CSV of values) may
// hold: far more than any settings text, far less than memory.
inline constexpr std::size_t TextFileLimit = 1 << 20;

// Reads a text file the user named. Only a regular file is read: a FIFO, a
// device (a link to /dev/zero, say) or a folder is refused at once, without
// waiting on it or reading it; so is a file of more than TextFileLimit
// bytes. The reasons name the file.
Outcome<std::string> LoadTextFile(const std::string& path);

// What a successful save did besides writing the file.
struct SaveReport {
    // Set when the file had to be overwritten in place: the backup that
    // holds what the file held before.
    std::string keptCopy;
};

// Writes the image so that the old file is never lost.
//
// Normally the bytes go to a new temporary file beside the target, are
// flushed to disk and only then renamed over the target. A replaced file
// keeps its owner, group and permission bits (root saving over a user's file
// leaves it the user's); a new one gets 0666 less the umask.
//
// When the folder takes no new file (no write permission there), or the
// owner or group cannot be given to a new file, but the target itself may be
// written, the old contents are first kept in the backups folder (see
// Backups.h; SaveReport::keptCopy names the copy) and the target is then
// overwritten in place. Without that copy nothing is written.
//
// A symbolic link is followed, also when it dangles: the file it names is
// written (made when missing), the link stays. A file the caller may not
// write is refused, not replaced. Names as long as the system allows work
// (the temporary name is short). Temporary files that a save killed half-way
// left in the folder are removed (see RemoveStaleTemporaries).
//
// On failure nothing is left behind, an existing target keeps its old
// content, and the error carries the system's reason.
Outcome<SaveReport> SaveSettingsFile(const std::string& path, const ConfigImage& image);

// The same for any bytes (the text form, say): every rule above holds.
Outcome<SaveReport> SaveFileBytes(const std::string& path, const std::uint8_t* data,
                                  std::size_t size);

// Writes size bytes as a new file at path, readable and writable by its owner
// only whatever the umask. An existing path is never replaced (fails with
// EEXIST); the file appears whole under its name or not at all.
Outcome<void> CreatePrivateFile(const std::string& path, const std::uint8_t* data,
                                std::size_t size);

// Temporary files are named ".pagerprog-PID-XXXXXXXX.tmp": the process that
// writes one is known by its name. True for such a name; pid gets the number.
bool IsTemporaryFileName(const std::string& name, pid_t* pid = nullptr);

// Removes the temporary files of ours in folder whose process is gone (a save
// that was killed half-way) and that belong to this user. Returns the names
// removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

// A name whose last path component has no extension gets ".psg"; a name
// that already has one stays as it is.
std::string WithPsgExtension(const std::string& name);

} // namespace pager
