#include "image/SettingsFile.h"

#include "image/Backups.h"
#include "image/FileSystem.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pager {

namespace {

constexpr const char* TemporaryPrefix = ".pagerprog-";
constexpr const char* TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryRandomLength = 8;
// Links followed before a name counts as a loop, as the kernel counts them.
constexpr int MaxLinkHops = 40;
// The old contents of a file overwritten in place are kept in memory and in
// the backups folder; a file bigger than this is no settings file and is not
// overwritten that way.
constexpr off_t MaxKeptCopy = 1 << 20;

std::string Reason(int err) { return std::strerror(err); }

Outcome<ConfigImage> LoadFail(const std::string& path, int err)
{
    return Outcome<ConfigImage>::Fail("Cannot read " + path + ": " + Reason(err), err);
}

Outcome<SaveReport> SaveFail(const std::string& path, int err)
{
    return Outcome<SaveReport>::Fail("Cannot save " + path + ": " + Reason(err), err);
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { const int fd = fd_; fd_ = -1; return fd; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a path finally names: symbolic links are followed one by one, so
// that a dangling link gives the path of the file it names, which a save then
// makes. Fails only on a loop.
Outcome<std::string> FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return Outcome<std::string>::Ok(current);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            return Outcome<std::string>::Ok(current);
        target.resize(static_cast<std::size_t>(n));
        current = (!target.empty() && target.front() == '/')
                      ? target
                      : DirectoryOf(current) + "/" + target;
    }
    return Outcome<std::string>::Fail(path + ": " + Reason(ELOOP), ELOOP);
}

// Creates a new file named TemporaryPrefix PID - random TemporarySuffix,
// short whatever the target's name, so that names up to the system's limit
// can be saved, never through a link. It is made in the folder dirFd, or
// where the path under (a folder and '/') leads from it; name gets the path
// made relative to dirFd. mode is the creation mode (the umask applies).
int CreateTemporaryUnder(int dirFd, const std::string& under, mode_t mode, std::string& name)
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Names only need to differ, not to be secret: O_EXCL settles any clash.
    static unsigned counter = 0;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::seed_seq seed{static_cast<unsigned>(now.tv_nsec), static_cast<unsigned>(now.tv_sec),
                       static_cast<unsigned>(::getpid()), ++counter};
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> pick(0, sizeof Alphabet - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string random(TemporaryRandomLength, ' ');
        for (char& c : random)
            c = Alphabet[pick(gen)];
        name = under + TemporaryPrefix + std::to_string(::getpid()) + "-" + random + TemporarySuffix;
        const int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads a whole small file from the start; false with errno set otherwise.
bool ReadAll(int fd, std::vector<std::uint8_t>& out)
{
    std::uint8_t buf[4096];
    out.clear();
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return true;
        out.insert(out.end(), buf, buf + r);
        if (out.size() > static_cast<std::size_t>(MaxKeptCopy)) {
            errno = EFBIG;
            return false;
        }
    }
}

void SyncFolder(const std::string& dir)
{
    // The new name must reach the disk too. The file is already in place, so
    // a failure here cannot be undone and is not reported.
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

// The folder takes no new file, or a new file cannot carry the old one's
// owner: overwrite the target itself, after keeping what it held.
Outcome<SaveReport> SaveInPlace(const std::string& path, const std::string& target,
                                const struct stat& before, const std::uint8_t* data,
                                std::size_t size, const std::string& why)
{
    Fd fd(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return SaveFail(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return SaveFail(path, errno);
    // The name must still stand for the file that was checked.
    if (st.st_dev != before.st_dev || st.st_ino != before.st_ino || !S_ISREG(st.st_mode))
        return Outcome<SaveReport>::Fail("Cannot save " + path + ": the file changed meanwhile");

    const std::string head = "Cannot save " + path + ": " + why
                             + ", and a copy of the old contents could not be kept (";
    if (st.st_size > MaxKeptCopy)
        return Outcome<SaveReport>::Fail(head + "the file is " + std::to_string(st.st_size)
                                         + " bytes long)");
    std::vector<std::uint8_t> old;
    if (!ReadAll(fd.get(), old)) {
        const int err = errno;
        return Outcome<SaveReport>::Fail(head + Reason(err) + ")", err);
    }
    auto kept = SaveBackupBytes(BackupFolder(), BackupKind::Replaced, old.data(), old.size());
    if (!kept)
        return Outcome<SaveReport>::Fail(head + kept.error() + ")", kept.sysError());

    const auto failed = [&](int err) {
        return Outcome<SaveReport>::Fail("Cannot save " + path + ": " + Reason(err)
                                             + "; its old contents are kept in " + kept.value(),
                                         err);
    };
    if (::lseek(fd.get(), 0, SEEK_SET) != 0)
        return failed(errno);
    if (!WriteAll(fd.get(), data, size))
        return failed(errno);
    if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0)
        return failed(errno);
    if (::fsync(fd.get()) != 0)
        return failed(errno);
    if (::close(fd.release()) != 0)
        return failed(errno);
    return Outcome<SaveReport>::Ok(SaveReport{kept.value()});
}

// The bytes on the disk before the name may point at them: 0, or the errno
// of the step that failed.
int WriteSyncClose(Fd& fd, const std::uint8_t* data, std::size_t size)
{
    if (!WriteAll(fd.get(), data, size))
        return errno;
    if (::fsync(fd.get()) != 0)
        return errno;
    if (::close(fd.release()) != 0)
        return errno;
    return 0;
}

// Moves a finished temporary file to a name nothing holds yet.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return -1;
    ::unlink(from.c_str());
    return 0;
}

} // namespace

Outcome<ConfigImage> LoadSettingsFile(const std::string& path)
{
    // O_NONBLOCK: a FIFO chosen by mistake must not hang the window.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return LoadFail(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return LoadFail(path, errno);
    if (S_ISDIR(st.st_mode))
        return LoadFail(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return Outcome<ConfigImage>::Fail(path + " is not a regular file");
    if (st.st_size != static_cast<off_t>(ConfigImage::Size))
        return Outcome<ConfigImage>::Fail(files::WrongSizeText(path, st.st_size));

    // Read one byte more than needed so that a file that grew since fstat is
    // noticed instead of being cut silently.
    std::uint8_t buf[ConfigImage::Size + 1];
    std::size_t got = 0;
    while (got < sizeof buf) {
        const ssize_t r = ::read(fd.get(), buf + got, sizeof buf - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return LoadFail(path, errno);
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return files::ImageFromRead(path, buf, got);
}

Outcome<std::string> LoadTextFile(const std::string& path)
{
    using Result = Outcome<std::string>;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return Result::Fail(path + ": cannot be read (" + Reason(errno) + ")", errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return Result::Fail(path + ": cannot be read (" + Reason(errno) + ")", errno);
    if (S_ISDIR(st.st_mode))
        return Result::Fail(path + " is a folder, not a file");
    if (S_ISFIFO(st.st_mode))
        return Result::Fail(path + " is a FIFO, not a regular file");
    if (!S_ISREG(st.st_mode))
        return Result::Fail(path + " is a device, not a regular file");
    const std::string tooBig = path + " is over " + std::to_string(TextFileLimit / 1024 / 1024) + " MiB, too big for a settings text";
    if (st.st_size > static_cast<off_t>(TextFileLimit))
        return Result::Fail(tooBig);
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t r = ::read(fd.get(), buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return Result::Fail(path + ": cannot be read (" + Reason(errno) + ")", errno);
        }
        if (r == 0)
            break;
        text.append(buf, static_cast<std::size_t>(r));
        // A file that grows while it is read stops at the limit all the same.
        if (text.size() > TextFileLimit)
            return Result::Fail(tooBig);
    }
    return Result::Ok(std::move(text));
}

Outcome<SaveReport> SaveFileBytes(const std::string& path, const std::uint8_t* data,
                                  std::size_t size)
{
    const auto followed = FollowLinks(path);
    if (!followed)
        return SaveFail(path, followed.sysError());
    const std::string& target = followed.value();
    const std::string dir = DirectoryOf(target);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return SaveFail(path, EISDIR);
    // Renaming over a device or FIFO would replace the node itself.
    if (exists && !S_ISREG(st.st_mode))
        return Outcome<SaveReport>::Fail("Cannot save " + path + ": not a regular file");
    // The rename below would replace a file its owner made read-only; it
    // stays as it is, as it would for a plain open for writing.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return SaveFail(path, errno);

    RemoveStaleTemporaries(dir);

    // The folder is opened once: the temporary file is made in it, and
    // renamed within it, even if its path changes meanwhile.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0)
        return SaveFail(path, errno);
    const std::string base = target.substr(files::NameStart(target));
    std::string tmpName;
    Fd fd(CreateTemporaryUnder(dirFd.get(), "", 0666, tmpName));
    if (fd.get() < 0) {
        const int err = errno;
        if (exists && (err == EACCES || err == EPERM))
            return SaveInPlace(path, target, st, data, size,
                               "the folder takes no new file (" + Reason(err) + ")");
        return SaveFail(path, err);
    }

    const auto failAndClean = [&](int err) {
        fd.reset();
        ::unlinkat(dirFd.get(), tmpName.c_str(), 0);
        return SaveFail(path, err);
    };

    if (exists) {
        // Owner and group first: a change of owner clears the set-id bits
        // that the mode then puts back.
        if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
            const int err = errno;
            fd.reset();
            ::unlinkat(dirFd.get(), tmpName.c_str(), 0);
            if (err != EPERM)
                return SaveFail(path, err);
            return SaveInPlace(path, target, st, data, size,
                               "a new file cannot keep its owner and group (" + Reason(err)
                                   + ")");
        }
        if (::fchmod(fd.get(), st.st_mode & 07777) != 0)
            return failAndClean(errno);
    }
    if (const int err = WriteSyncClose(fd, data, size))
        return failAndClean(err);
    if (::renameat(dirFd.get(), tmpName.c_str(), dirFd.get(), base.c_str()) != 0)
        return failAndClean(errno);
    // The new name must reach the disk too; the file is in place already,
    // so a failure here cannot be undone and is not reported.
    ::fsync(dirFd.get());
    return Outcome<SaveReport>::Ok({});
}

Outcome<void> CreatePrivateFile(const std::string& path, const std::uint8_t* data,
                                std::size_t size)
{
    const auto fail = [&](int err) {
        return Outcome<void>::Fail("Cannot save " + path + ": " + Reason(err), err);
    };
    const std::string dir = DirectoryOf(path);
    RemoveStaleTemporaries(dir);
    std::string tmpPath;
    Fd fd(CreateTemporaryUnder(AT_FDCWD, dir + "/", 0600, tmpPath));
    if (fd.get() < 0)
        return fail(errno);
    const auto failAndClean = [&](int err) {
        fd.reset();
        ::unlink(tmpPath.c_str());
        return fail(err);
    };
    // The umask may only take bits away; the file is exactly 0600.
    if (::fchmod(fd.get(), 0600) != 0)
        return failAndClean(errno);
    if (const int err = WriteSyncClose(fd, data, size))
        return failAndClean(err);
    if (RenameNoReplace(tmpPath, path) != 0)
        return failAndClean(errno);
    SyncFolder(dir);
    return Outcome<void>::Ok();
}

bool IsTemporaryFileName(const std::string& name, pid_t* pid)
{
    const std::size_t prefix = std::strlen(TemporaryPrefix);
    const std::size_t suffix = std::strlen(TemporarySuffix);
    if (name.size() <= prefix + suffix + TemporaryRandomLength + 1
        || name.compare(0, prefix, TemporaryPrefix) != 0
        || name.compare(name.size() - suffix, suffix, TemporarySuffix) != 0)
        return false;
    const std::size_t dash = name.size() - suffix - TemporaryRandomLength - 1;
    if (name[dash] != '-' || dash == prefix || dash - prefix > 10)
        return false;
    long long number = 0;
    for (std::size_t i = prefix; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        number = number * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < dash + 1 + TemporaryRandomLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    if (number <= 0 || number > INT_MAX)
        return false;
    if (pid)
        *pid = static_cast<pid_t>(number);
    return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder)
{
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            pid_t pid = 0;
            if (IsTemporaryFileName(entry->d_name, &pid) && pid != ::getpid()
                && ::kill(pid, 0) != 0 && errno == ESRCH)
                stale.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    std::vector<std::string> removed;
    for (const std::string& name : stale) {
        const std::string path = folder + "/" + name;
        // Only our own regular files: another user's, or something else
        // under such a name, stays.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::unlink(path.c_str()) == 0)
            removed.push_back(name);
    }
    return removed;
}

} // namespace pager
