#pragma once
// Every image read from a pager and every image written to one is also kept
// as a settings file in the user's data folder, so that a pager's settings
// are never lost by writing over them. The newest files are kept, the older
// ones of ours pruned; files the user put there are never touched.
//
// Names are the kind ("read-", "write-", "suspect-" or "replaced-"), the UTC
// time to the millisecond, for a pager's image its port and ID1, and ".psg"
// (read-20261213-104211-123-COM1-0098765.psg, replaced-20261213-014501-123.psg). UTC keeps
// the time part in order across daylight-saving changes; two backups within
// one millisecond get the next free millisecond.
//
// The backups hold the pager's passwords: every file is 0600 whatever the
// umask, and a folder is only written into when it is a real folder (not a
// symbolic link) that belongs to this user and that nobody else may write.

#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pager {

inline constexpr int BackupsKept = 200;

enum class BackupKind {
    Read,     // an image read from a pager
    Write,    // an image written to a pager
    // A pager's answer to Read that does not look like settings: kept so
    // that nothing the pager sent is lost, although the window does not
    // take it. SaveBackup(BackupFolder(), BackupKind::Suspect, answer).
    Suspect,
    // What a settings file held before a save had to overwrite it in place
    // (SaveSettingsFile); any bytes, not only images.
    Replaced,
};

using BackupClock = std::chrono::system_clock;

// The folder for the given environment values (either may be empty):
// xdgDataHome/pagerprog/backups when it is an absolute path, else
// home/.local/share/pagerprog/backups. Empty when neither gives a folder.
std::string BackupFolderFor(const std::string& xdgDataHome, const std::string& home);

// The folder for this process: XDG_DATA_HOME, then HOME, then the user's
// home from the password database.
std::string BackupFolder();

// Creates the folder and any missing parent with mode 0700 (the backups hold
// the pager's passwords). An existing folder is left as it is.
Outcome<void> MakeBackupFolder(const std::string& folder);

// Ok when folder may take backups: a folder itself, not a symbolic link to
// one, owned by this process's user and not writable by group or others.
// Otherwise a reason for the status line that names the folder.
Outcome<void> CheckBackupFolder(const std::string& folder);

// "read-YYYYMMDD-HHMMSS-mmm.psg", "write-...", "suspect-..." or
// "replaced-..." for the time t in UTC; with whose (BackupWhose) before the
// ".psg": "read-YYYYMMDD-HHMMSS-mmm-COM1-0098765.psg".
std::string BackupFileName(BackupKind kind, BackupClock::time_point t, const std::string& whose = {});

// Whose pager an image is, for its backup's name: the port ("COM1", or a
// device path's last part) and the ID1 number in seven digits, as
// "COM1-0098765". Characters a file name should not carry become '_'.
std::string BackupWhose(const std::string& port, const ConfigImage& image);

// True for a name that BackupFileName makes; only those are ever pruned.
bool IsBackupFileName(const std::string& name);

// What SaveBackup did besides writing its file.
struct BackupReport {
    // Older backups of ours that were removed to keep the limit.
    std::vector<std::string> pruned;
    // Not empty when the user should hear of the folder: every other backup
    // in it is dated after the one just written (the clock was ahead when
    // they were made, or is behind now), so these are pruned before any of
    // them. A sentence for the status line.
    std::string notice;
};

// Makes the folder if missing, checks it (CheckBackupFolder) and writes the
// image into it under a fresh name for `now`, then prunes the folder to
// `keep` backups: the file just written always stays, the others go oldest
// first by the time in their names. Returns the path written. The write
// replaces nothing and goes through a temporary file, so a half-written
// backup never appears under a backup's name.
Outcome<std::string> SaveBackup(const std::string& folder, BackupKind kind,
                                const ConfigImage& image,
                                BackupClock::time_point now = BackupClock::now(),
                                int keep = BackupsKept, BackupReport* report = nullptr,
                                const std::string& whose = {});

// The same for any bytes.
Outcome<std::string> SaveBackupBytes(const std::string& folder, BackupKind kind,
                                     const std::uint8_t* data, std::size_t size,
                                     BackupClock::time_point now = BackupClock::now(),
                                     int keep = BackupsKept, BackupReport* report = nullptr,
                                     const std::string& whose = {});

// Removes the oldest of our backups in folder until at most keep are left,
// oldest by the time in their names (a read and a write of the same moment
// keep their order by name); the backup named `spare`, if any, is never
// removed. Returns the names removed.
std::vector<std::string> PruneBackups(const std::string& folder, int keep = BackupsKept,
                                      const std::string& spare = {});

} // namespace pager
