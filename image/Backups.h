#pragma once
// Every image read from a pager and every image written to one is also kept
// as a settings file in the user's data folder, so that a pager's settings
// are never lost by writing over them. The newest files are kept, the older
// ones of ours pruned; files the user put there are never touched.
//
// Names are "read-", "write-" or "suspect-", the UTC time to the millisecond and ".psg"
// (read-20261213-014501-123.psg). UTC keeps the time part in order across
// daylight-saving changes; two backups within one millisecond get the next
// free millisecond.

#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <chrono>
#include <string>
#include <vector>

namespace pager {

inline constexpr int BackupsKept = 200;

// Suspect: an answer to a read that does not look like a pager's settings,
// kept so that nothing the pager sent is lost although it is not shown.
enum class BackupKind { Read, Write, Suspect };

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

// "read-YYYYMMDD-HHMMSS-mmm.psg", "write-..." or "suspect-..." for the time
// t in UTC.
std::string BackupFileName(BackupKind kind, BackupClock::time_point t);

// True for a name that BackupFileName makes; only those are ever pruned.
bool IsBackupFileName(const std::string& name);

// Writes the image into folder (made first if missing) under a fresh name for
// `now`, then prunes the folder to the newest `keep` backups. Returns the
// path written. The write replaces nothing and goes through a temporary file,
// so a half-written backup never appears under a backup's name.
Outcome<std::string> SaveBackup(const std::string& folder, BackupKind kind,
                                const ConfigImage& image,
                                BackupClock::time_point now = BackupClock::now(),
                                int keep = BackupsKept);

// Removes the oldest of our backups in folder until at most keep are left,
// oldest by the time in their names (a read and a write of the same moment
// keep their order by name). Returns the names removed.
std::vector<std::string> PruneBackups(const std::string& folder, int keep = BackupsKept);

} // namespace pager
