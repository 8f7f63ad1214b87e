/*
 * Saves a pager's settings as backup files and trims old ones. Each file is named from a kind
 * prefix, a UTC stamp down to the millisecond, an optional owner part and the settings extension.
 * SaveBackupBytes creates the folder, opens it once, writes under the first free name and then
 * prunes, always sparing the file it just wrote. IsBackupFileName is the one test of such names:
 * listing, stamp extraction and pruning all go through it, so files in the folder with any other
 * name are never touched.
 */
#include "image/Backups.h"

#include "image/FileSystem.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>


namespace pager {

namespace {

// Each kind's name prefix, in the order of BackupKind.
constexpr const char* KindPrefixes[] = {"read-", "write-", "suspect-", "replaced-"};
// Appended to the data home to give the backup folder.
constexpr const char* Tail = "pagerprog/backups";
// "YYYYMMDD-HHMMSS-mmm"
constexpr std::size_t StampLength = 19;

// True when each of the count characters from position from is a digit; running past the end gives
// false, and a count of 0 gives true.
bool IsDigits(const std::string& s, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// What a backup's name may carry of whose pager it was.
bool IsWhoseChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Avoids a doubled slash: "/a/" and "b" give "/a/b", as do "/a" and "b".
std::string Joined(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The time part of one of our names; empty for a name that is not ours.
std::string StampOf(const std::string& name)
{
    // Only names that pass IsBackupFileName reach the substr below, so it cannot read past the
    // end.
    if (!IsBackupFileName(name))
        return {};
    // Each prefix's only dash is its last character, so the first dash ends the prefix and the
    // next 19 characters are the stamp.
    const std::size_t dash = name.find('-');
    return name.substr(dash + 1, StampLength);
}

// Our backups in folder: regular files with our names. A folder or link
// that happens to carry one of our names is the user's, not a backup.
std::vector<std::string> ListBackups(const files::OpenFolder& folder)
{
    std::vector<std::string> ours;
    for (std::string& name : folder.RegularFiles())
        if (IsBackupFileName(name))
            ours.push_back(std::move(name));
    return ours;
}

// Removes the backups with the oldest stamps until at most keep remain, counting spare but never
// removing it; ties are broken by the full name. Example: 7 backups, keep 5, spare among them:
// drop is 2, taken from the other 6. A file whose Remove fails stays in place, is not reported,
// and is not replaced by another candidate.
std::vector<std::string> Prune(const files::OpenFolder& folder, int keep, const std::string& spare)
{
    std::vector<std::string> ours = ListBackups(folder);
    std::vector<std::string> removed;
    if (keep < 0)
        keep = 0;
    if (ours.size() <= static_cast<std::size_t>(keep))
        return removed;
    std::size_t drop = ours.size() - static_cast<std::size_t>(keep);
    // The spare counts towards the limit but is never a candidate.
    std::erase(ours, spare);
    std::sort(ours.begin(), ours.end(), [](const std::string& a, const std::string& b) {
        const std::string sa = StampOf(a);
        const std::string sb = StampOf(b);
        return sa != sb ? sa < sb : a < b;
    });
    // With keep 0 and the spare present, 3 backups give a drop of 3, but only 2 candidates remain,
    // so drop becomes 2.
    drop = std::min(drop, ours.size());
    for (std::size_t i = 0; i < drop; ++i) {
        if (folder.Remove(ours[i]))
            removed.push_back(ours[i]);
    }
    return removed;
}


} // namespace

// Uses an absolute XDG_DATA_HOME first, then HOME/.local/share; with neither, the result is empty.
std::string BackupFolderFor(const std::string& xdgDataHome, const std::string& home)
{
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return Joined(xdgDataHome, Tail);
    if (!home.empty())
        return Joined(home, std::string(".local/share/") + Tail);
    return {};
}

std::string BackupFileName(BackupKind kind, BackupClock::time_point t, const std::string& whose)
{
    // Example: -1500 ms gives seconds -1 and milli -500, which the correction below turns into -2
    // and 500.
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
    // The kind's enum value indexes KindPrefixes. A non-empty whose is joined with a '-', which
    // IsBackupFileName expects.
    return std::string(KindPrefixes[static_cast<int>(kind)]) + stamp + (whose.empty() ? "" : "-" + whose)
           + SettingsFileExtension;
}

std::string BackupWhose(const std::string& port, const ConfigImage& image)
{
    // Keeps the port's last path component, so "/dev/ttyUSB0" gives "ttyUSB0". Each disallowed
    // character and each dash becomes '_', so the dash added after the name is the only one
    // between port and number. A port ending in '/' gives "port".
    std::string name = port.substr(port.rfind('/') == std::string::npos ? 0 : port.rfind('/') + 1);
    for (char& c : name)
        if (!IsWhoseChar(c) || c == '-')
            c = '_';
    return (name.empty() ? std::string("port") : name) + "-" + Show(image).ids[0].number;
}

// The loop keeps the last prefix that matches, but none of the four prefixes begins another, so at
// most one can match.
bool IsBackupFileName(const std::string& name)
{
    std::size_t at = 0;
    for (const char* prefix : KindPrefixes)
        if (name.rfind(prefix, 0) == 0)
            at = std::strlen(prefix);
    if (at == 0)
        return false;
    const std::string ext = SettingsFileExtension;
    // The length test comes first, so every index read below lies within the name. The layout
    // checked is 8 digits, '-', 6 digits, '-', 3 digits, then the extension at the very end.
    if (name.size() < at + StampLength + ext.size() || !IsDigits(name, at, 8) || name[at + 8] != '-'
        || !IsDigits(name, at + 9, 6) || name[at + 15] != '-' || !IsDigits(name, at + 16, 3)
        || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // After the time, nothing or "-" and whose pager it was.
    const std::size_t whoseFrom = at + StampLength;
    const std::size_t whoseTo = name.size() - ext.size();
    if (whoseFrom == whoseTo)
        return true;
    // Rejects an owner part that is only "-".
    if (name[whoseFrom] != '-' || whoseTo - whoseFrom < 2)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(whoseFrom + 1),
                       name.begin() + static_cast<std::ptrdiff_t>(whoseTo), IsWhoseChar);
}

Outcome<std::string> SaveBackupBytes(const std::string& folder, BackupKind kind,
                                     const std::uint8_t* data, std::size_t size,
                                     BackupClock::time_point now, int keep, BackupReport* report,
                                     const std::string& whose)
{
    if (auto made = MakeBackupFolder(folder); !made)
        return Outcome<std::string>::Fail(made.error(), made.sysError());
    // Opened once and checked as opened: a folder swapped for a link after
    // the check cannot lead the pager's passwords elsewhere.
    auto opened = files::OpenFolder::OpenBackups(folder);
    if (!opened)
        return Outcome<std::string>::Fail(opened.error(), opened.sysError());
    const files::OpenFolder& held = opened.value();

    // Never replace an earlier backup: take the next free millisecond.
    std::string name;
    Outcome<void> written = Outcome<void>::Fail("");
    // Tries up to 1000 names, each one millisecond later than the last. Only EEXIST moves on to
    // the next name; any other failure ends the loop and is returned. If all 1000 names are taken,
    // the last EEXIST failure is returned.
    for (int tries = 0; tries < 1000; ++tries, now += std::chrono::milliseconds(1)) {
        name = BackupFileName(kind, now, whose);
        written = held.CreatePrivate(name, data, size);
        if (written || written.sysError() != EEXIST)
            break;
    }
    if (!written)
        return Outcome<std::string>::Fail(written.error(), written.sysError());

    // Prunes after writing, with the new name as the spare, so even with keep 0 the backup just
    // made survives.
    std::vector<std::string> pruned = Prune(held, keep, name);
    if (report) {
        report->pruned = std::move(pruned);
        report->notice.clear();
        const std::string stamp = StampOf(name);
        bool others = false;
        // The notice needs at least one other backup, and each of them must be strictly later; one
        // with an equal stamp, as another kind can have, suppresses it.
        bool allLater = true;
        for (const std::string& other : ListBackups(held)) {
            if (other == name)
                continue;
            others = true;
            allLater = allLater && StampOf(other) > stamp;
        }
        if (others && allLater)
            report->notice = "every other backup in " + folder
                             + " is dated after this one (was the clock ahead?)";
    }
    // The full path, not just the name.
    return Outcome<std::string>::Ok(Joined(folder, name));
}

Outcome<std::string> SaveBackup(const std::string& folder, BackupKind kind,
                                const ConfigImage& image, BackupClock::time_point now, int keep,
                                BackupReport* report, const std::string& whose)
{
    return SaveBackupBytes(folder, kind, image.data(), image.size(), now, keep, report, whose);
}

// A folder that cannot be opened gives an empty list and nothing is removed.
std::vector<std::string> PruneBackups(const std::string& folder, int keep,
                                      const std::string& spare)
{
    auto opened = files::OpenFolder::OpenBackups(folder);
    if (!opened)
        return {};
    return Prune(opened.value(), keep, spare);
}

} // namespace pager
