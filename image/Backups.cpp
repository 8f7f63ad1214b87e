#include "image/Backups.h"

#include "image/FileSystem.h"
#include "image/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace pager {

namespace {

constexpr const char* ReadPrefix = "read-";
constexpr const char* WritePrefix = "write-";
constexpr const char* Tail = "pagerprog/backups";
// "YYYYMMDD-HHMMSS-mmm"
constexpr std::size_t StampLength = 19;

bool IsDigits(const std::string& s, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// The time part of one of our names; empty for a name that is not ours.
std::string StampOf(const std::string& name)
{
    if (!IsBackupFileName(name))
        return {};
    const std::size_t dash = name.find('-');
    return name.substr(dash + 1, StampLength);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace

std::string BackupFolderFor(const std::string& xdgDataHome, const std::string& home)
{
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return Joined(xdgDataHome, Tail);
    if (!home.empty())
        return Joined(home, std::string(".local/share/") + Tail);
    return {};
}

std::string BackupFileName(BackupKind kind, BackupClock::time_point t)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    const long long total = ms.count();
    // Floor division, so times before 1970 still give a valid name.
    long long seconds = total / 1000;
    long long milli = total % 1000;
    if (milli < 0) {
        milli += 1000;
        --seconds;
    }
    const std::time_t tt = static_cast<std::time_t>(seconds);
    const std::tm utc = files::Utc(tt);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milli));
    return std::string(kind == BackupKind::Read ? ReadPrefix : WritePrefix) + stamp
           + SettingsFileExtension;
}

bool IsBackupFileName(const std::string& name)
{
    std::size_t at = 0;
    if (name.rfind(ReadPrefix, 0) == 0)
        at = std::strlen(ReadPrefix);
    else if (name.rfind(WritePrefix, 0) == 0)
        at = std::strlen(WritePrefix);
    else
        return false;
    const std::string ext = SettingsFileExtension;
    return name.size() == at + StampLength + ext.size() && IsDigits(name, at, 8)
           && name[at + 8] == '-' && IsDigits(name, at + 9, 6) && name[at + 15] == '-'
           && IsDigits(name, at + 16, 3) && name.compare(at + StampLength, ext.size(), ext) == 0;
}

Outcome<std::string> SaveBackup(const std::string& folder, BackupKind kind,
                                const ConfigImage& image, BackupClock::time_point now, int keep)
{
    if (auto made = MakeBackupFolder(folder); !made)
        return Outcome<std::string>::Fail(made.error(), made.sysError());

    // Never replace an earlier backup: take the next free millisecond.
    std::string path = Joined(folder, BackupFileName(kind, now));
    for (int tries = 0; files::Exists(path) && tries < 1000; ++tries) {
        now += std::chrono::milliseconds(1);
        path = Joined(folder, BackupFileName(kind, now));
    }
    if (files::Exists(path))
        return Outcome<std::string>::Fail(path + ": " + std::strerror(EEXIST), EEXIST);

    if (auto saved = SaveSettingsFile(path, image); !saved)
        return Outcome<std::string>::Fail(saved.error(), saved.sysError());
    PruneBackups(folder, keep);
    return Outcome<std::string>::Ok(path);
}

std::vector<std::string> PruneBackups(const std::string& folder, int keep)
{
    std::vector<std::string> ours;
    // Only regular files: a folder or link that happens to carry one of our
    // names is the user's, not a backup.
    for (std::string& name : files::RegularFiles(folder))
        if (IsBackupFileName(name))
            ours.push_back(std::move(name));
    std::vector<std::string> removed;
    if (keep < 0)
        keep = 0;
    if (ours.size() <= static_cast<std::size_t>(keep))
        return removed;
    std::sort(ours.begin(), ours.end(), [](const std::string& a, const std::string& b) {
        const std::string sa = StampOf(a);
        const std::string sb = StampOf(b);
        return sa != sb ? sa < sb : a < b;
    });
    const std::size_t drop = ours.size() - static_cast<std::size_t>(keep);
    for (std::size_t i = 0; i < drop; ++i) {
        if (files::Remove(Joined(folder, ours[i])))
            removed.push_back(ours[i]);
    }
    return removed;
}

} // namespace pager
