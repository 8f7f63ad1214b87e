/*
 * Answers the image library's file-system questions on POSIX and guards the backups folder. The
 * free functions in files work on paths. OpenFolder keeps one descriptor for the backups folder
 * and does every later create, list and remove relative to it with the *at calls. OpenBackups must
 * succeed first; CreatePrivate then writes each file under a random temporary name and moves it
 * into place without replacing anything.
 */
#include "image/FileSystem.h"

#include "image/Backups.h"
#include "image/SettingsFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <random>

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pager {

namespace files {

bool Exists(const std::string& path)
{
    struct stat st{};
    // lstat, not stat, so the name itself is looked at and a link is never followed to its target.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> RegularFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            struct stat st{};
            // lstat again: a symbolic link to a regular file is left out, and . and .. fall out as
            // folders.
            if (::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(std::move(name));
        }
        ::closedir(dir);
    }
    return names;
}

bool Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

std::tm Utc(std::time_t t)
{
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    return utc;
}

std::size_t NameStart(const std::string& path)
{
    const auto slash = path.rfind('/');
    // For /a/b.txt the last slash is at 2, so the name starts at 3; a bare b.txt gives 0.
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace files

std::string BackupFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    // Only when HOME is unset or empty is the password database asked for the user's home folder;
    // the 16384-byte buffer holds the entry's strings.
    if (homeDir.empty()) {
        std::string buf(16384, '\0');
        passwd pw{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found
            && found->pw_dir)
            homeDir = found->pw_dir;
    }
    return BackupFolderFor(xdg ? xdg : "", homeDir);
}

Outcome<void> MakeBackupFolder(const std::string& folder)
{
    if (folder.empty())
        return Outcome<void>::Fail("no folder for backups (neither XDG_DATA_HOME nor HOME is set)");
    // Each missing component in turn, so that the parents are private too.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: for /home/u/x the parts are /home,
        // /home/u, then the whole path once find gives npos, which ends the loop.
        pos = folder.find('/', pos + 1);
        const std::string part = folder.substr(0, pos);
        if (part.empty())
            continue;
        // New folders get 0700 less any umask bits; an existing one (EEXIST) is left as it is, its
        // mode and owner unchecked here.
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        const int err = errno;
        return Outcome<void>::Fail("cannot create the folder " + part + ": " + std::strerror(err),
                                   err);
    }
    struct stat st{};
    // stat follows links, so this only proves that the path ends at a folder; CheckBackupFolder is
    // what refuses links and loose rights.
    if (::stat(folder.c_str(), &st) != 0) {
        const int err = errno;
        return Outcome<void>::Fail(folder + ": " + std::strerror(err), err);
    }
    if (!S_ISDIR(st.st_mode))
        return Outcome<void>::Fail(folder + ": " + std::strerror(ENOTDIR), ENOTDIR);
    return Outcome<void>::Ok();
}

namespace {

// Takes a stat already made, so the path check (lstat) and the open-descriptor check (fstat) apply
// the same rules.
Outcome<void> CheckFolderStat(const std::string& folder, const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return Outcome<void>::Fail("the backups folder " + folder
                                   + " is a symbolic link; backups go only into a real folder");
    if (!S_ISDIR(st.st_mode))
        return Outcome<void>::Fail(folder + ": " + std::strerror(ENOTDIR), ENOTDIR);
    if (st.st_uid != ::geteuid())
        return Outcome<void>::Fail("the backups folder " + folder + " belongs to user "
                                   + std::to_string(st.st_uid) + ", not to this user ("
                                   + std::to_string(::geteuid()) + ")");
    // For mode 040775 the low twelve bits print as 0775, and its group-write bit makes the check
    // fail.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return Outcome<void>::Fail("the backups folder " + folder + " may be written by others (mode "
                                   + mode + "); chmod 700 it to keep backups there");
    }
    return Outcome<void>::Ok();
}

constexpr const char* TemporaryPrefix = ".pagerprog-";
constexpr const char* TemporarySuffix = ".tmp";

} // namespace

Outcome<void> CheckBackupFolder(const std::string& folder)
{
    struct stat st{};
    if (::lstat(folder.c_str(), &st) != 0) {
        const int err = errno;
        return Outcome<void>::Fail("the backups folder " + folder + ": " + std::strerror(err), err);
    }
    return CheckFolderStat(folder, st);
}

namespace files {

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Outcome<OpenFolder> OpenFolder::OpenBackups(const std::string& path)
{
    OpenFolder folder;
    folder.path_ = path;
    // The folder is opened once; what is checked is what is written into.
    folder.fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder.fd_ < 0) {
        const int err = errno;
        struct stat st{};
        // O_NOFOLLOW on a link fails with ELOOP, or ENOTDIR with O_DIRECTORY; lstat then lets
        // CheckFolderStat name the real cause, and when it finds nothing wrong the plain system
        // error is given.
        if ((err == ELOOP || err == ENOTDIR) && ::lstat(path.c_str(), &st) == 0)
            if (auto refused = CheckFolderStat(path, st); !refused)
                return Outcome<OpenFolder>::Fail(refused.error(), err);
        return Outcome<OpenFolder>::Fail("the backups folder " + path + ": " + std::strerror(err), err);
    }
    struct stat st{};
    // The checks run on the opened descriptor's own stat, so owner and mode are those of the
    // folder all later writes go into.
    if (::fstat(folder.fd_, &st) != 0) {
        const int err = errno;
        return Outcome<OpenFolder>::Fail("the backups folder " + path + ": " + std::strerror(err), err);
    }
    if (auto refused = CheckFolderStat(path, st); !refused)
        return Outcome<OpenFolder>::Fail(refused.error(), refused.sysError());
    return Outcome<OpenFolder>::Ok(std::move(folder));
}

Outcome<void> OpenFolder::CreatePrivate(const std::string& name, const std::uint8_t* data,
                                        std::size_t size) const
{
    const auto fail = [&](int err) {
        return Outcome<void>::Fail("Cannot save " + path_ + "/" + name + ": " + std::strerror(err), err);
    };
    RemoveStaleTemporaries();
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    std::mt19937 gen(entropy() ^ ++counter);
    std::uniform_int_distribution<int> pick(0, sizeof Alphabet - 2);
    std::string tmp;
    int fd = -1;
    // O_EXCL makes a taken name fail with EEXIST, which only draws another name; after 100 taken
    // names the save fails with EEXIST.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string random(8, ' ');
        for (char& c : random)
            c = Alphabet[pick(gen)];
        tmp = TemporaryPrefix + std::to_string(::getpid()) + "-" + random + TemporarySuffix;
        fd = ::openat(fd_, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    // Every failure after the open closes the descriptor unless it is already closed (fd -1) and
    // removes the temporary, so no half-written file stays behind.
    const auto failAndClean = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(fd_, tmp.c_str(), 0);
        return fail(err);
    };
    // The umask may only take bits away; the file is exactly 0600.
    if (::fchmod(fd, 0600) != 0)
        return failAndClean(errno);
    // write may store fewer bytes than asked or be interrupted, so it repeats until all bytes are
    // out; a zero return counts as EIO so the loop cannot spin.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failAndClean(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return failAndClean(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return failAndClean(errno);
    // RENAME_NOREPLACE makes the move fail with EEXIST when name is taken, which failAndClean
    // reports with the temporary removed.
    if (::renameat2(fd_, tmp.c_str(), fd_, name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return failAndClean(errno);
        // A file system without the flag: a hard link never replaces either.
        if (::linkat(fd_, tmp.c_str(), fd_, name.c_str(), 0) != 0)
            return failAndClean(errno);
        ::unlinkat(fd_, tmp.c_str(), 0);
    }
    ::fsync(fd_);
    return Outcome<void>::Ok();
}

std::vector<std::string> OpenFolder::RegularFiles() const
{
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a second
    // descriptor for the same folder is opened here and fd_ stays open.
    const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        struct stat st{};
        if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
}

bool OpenFolder::Remove(const std::string& name) const
{
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

void OpenFolder::RemoveStaleTemporaries() const
{
    for (const std::string& name : RegularFiles()) {
        pid_t pid = 0;
        // Skipped: names that are no temporary, this process's own, and those whose process still
        // answers kill with signal 0 or fails with anything but ESRCH; only a pid that no longer
        // exists marks a save as dead.
        if (!IsTemporaryFileName(name, &pid) || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        // Only our own files: another user's under such a name stays.
        struct stat st{};
        if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid())
            ::unlinkat(fd_, name.c_str(), 0);
    }
}

} // namespace files

} // namespace pager
