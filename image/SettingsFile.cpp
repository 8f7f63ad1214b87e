#include "image/SettingsFile.h"

#include "image/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace pager {

namespace {

using files::WrongSizeText;

std::string Reason(int err) { return std::strerror(err); }

Outcome<ConfigImage> LoadFail(const std::string& path, int err)
{
    return Outcome<ConfigImage>::Fail("Cannot read " + path + ": " + Reason(err), err);
}

Outcome<void> SaveFail(const std::string& path, int err)
{
    return Outcome<void>::Fail("Cannot save " + path + ": " + Reason(err), err);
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

std::string BaseOf(const std::string& path)
{
    return path.substr(files::NameStart(path));
}

// Creates a new file with a unique name in dir. Like mkstemp, but with mode
// 0666 so that the umask applies just as it does for a file opened with fopen.
int CreateTemporary(const std::string& dir, const std::string& base, std::string& tmpPath)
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
        std::string suffix(8, ' ');
        for (char& c : suffix)
            c = Alphabet[pick(gen)];
        tmpPath = dir + "/." + base + "." + suffix + ".tmp";
        const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        return Outcome<ConfigImage>::Fail(WrongSizeText(path, st.st_size));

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
    if (got != ConfigImage::Size)
        return Outcome<ConfigImage>::Fail(path + " changed size while it was read ("
                                          + std::to_string(got) + " bytes)");
    ConfigImage image;
    std::memcpy(image.data(), buf, ConfigImage::Size);
    return Outcome<ConfigImage>::Ok(image);
}

Outcome<void> SaveSettingsFile(const std::string& path, const ConfigImage& image)
{
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file behind the link, not the link itself.
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            target = resolved;
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return SaveFail(path, EISDIR);
    // Renaming over a device or FIFO would replace the node itself.
    if (exists && !S_ISREG(st.st_mode))
        return Outcome<void>::Fail("Cannot save " + path + ": not a regular file");
    // The rename below would replace a file its owner made read-only; it
    // stays as it is, as it would for a plain open for writing.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return SaveFail(path, errno);

    std::string tmpPath;
    Fd fd(CreateTemporary(DirectoryOf(target), BaseOf(target), tmpPath));
    if (fd.get() < 0)
        return SaveFail(path, errno);

    const auto failAndClean = [&](int err) {
        fd.reset();
        ::unlink(tmpPath.c_str());
        return SaveFail(path, err);
    };

    if (exists && ::fchmod(fd.get(), st.st_mode & 07777) != 0)
        return failAndClean(errno);
    if (!WriteAll(fd.get(), image.data(), ConfigImage::Size))
        return failAndClean(errno);
    if (::fsync(fd.get()) != 0)
        return failAndClean(errno);
    if (::close(fd.release()) != 0)
        return failAndClean(errno);
    if (::rename(tmpPath.c_str(), target.c_str()) != 0)
        return failAndClean(errno);

    // The new name must reach the disk too. The file is already in place, so
    // a failure here cannot be undone and is not reported.
    Fd dir(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        (void)::fsync(dir.get());
    return Outcome<void>::Ok();
}

} // namespace pager
