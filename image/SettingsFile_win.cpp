#include "image/SettingsFile.h"

#include "image/FileSystem.h"

#include "win/SystemText.h"

#include <cerrno>
#include <cstring>

namespace pager {

namespace {

using files::WrongSizeText;

using win::Wide;

Outcome<ConfigImage> LoadFail(const std::string& path, DWORD err)
{
    return Outcome<ConfigImage>::Fail("Cannot read " + path + ": " + win::ErrorText(err),
                                      static_cast<int>(err));
}

Outcome<SaveReport> SaveFail(const std::string& path, DWORD err)
{
    return Outcome<SaveReport>::Fail("Cannot save " + path + ": " + win::ErrorText(err),
                                     static_cast<int>(err));
}

// Closes a handle on every path out of a function.
class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    bool close()
    {
        const bool ok = !valid() || ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }
    void reset() { close(); }

private:
    HANDLE h_;
};

std::string DirectoryOf(const std::string& path)
{
    const auto start = files::NameStart(path);
    if (start == 0)
        return ".";
    const auto slash = start - 1;
    // "C:\x.psg" and "\x.psg" keep the root's separator.
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    return path.substr(files::NameStart(path));
}

// The file a link or junction leads to; the path itself when it is none.
std::wstring FinalPath(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    Handle h(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid())
        return path;
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = ::GetFinalPathNameByHandleW(h.get(), buf, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= MAX_PATH * 4)
        return path;
    return std::wstring(buf, n);
}

// Creates a new file with a unique name in dir, beside the target so that
// the final move stays on one volume.
Handle CreateTemporary(const std::string& dir, const std::string& base, std::wstring& tmpPath)
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned counter = 0;
    unsigned long long seed = ::GetTickCount64() ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32)
                              ^ (++counter * 0x9E3779B97F4A7C15ull);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(8, ' ');
        for (char& c : suffix) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            c = Alphabet[(seed >> 33) % (sizeof Alphabet - 1)];
        }
        tmpPath = Wide(dir + "\\." + base + "." + suffix + ".tmp");
        // Names only need to differ, not to be secret: CREATE_NEW settles
        // any clash.
        Handle h(::CreateFileW(tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (h.valid() || ::GetLastError() != ERROR_FILE_EXISTS)
            return h;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return Handle();
}

bool WriteAll(HANDLE h, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        DWORD written = 0;
        if (!::WriteFile(h, p, static_cast<DWORD>(n), &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        p += written;
        n -= written;
    }
    return true;
}

} // namespace

Outcome<ConfigImage> LoadSettingsFile(const std::string& path)
{
    const std::wstring name = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Outcome<ConfigImage>::Fail("Cannot read " + path + ": it is a folder");
    Handle h(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid())
        return LoadFail(path, ::GetLastError());
    // A COM port or pipe chosen by mistake must not hang the window.
    if (::GetFileType(h.get()) != FILE_TYPE_DISK)
        return Outcome<ConfigImage>::Fail(path + " is not a regular file");
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h.get(), &size))
        return LoadFail(path, ::GetLastError());
    if (size.QuadPart != static_cast<LONGLONG>(ConfigImage::Size))
        return Outcome<ConfigImage>::Fail(WrongSizeText(path, size.QuadPart));

    // One byte more than needed, so that a file that grew meanwhile is
    // noticed instead of being cut silently.
    std::uint8_t buf[ConfigImage::Size + 1];
    std::size_t got = 0;
    while (got < sizeof buf) {
        DWORD n = 0;
        if (!::ReadFile(h.get(), buf + got, static_cast<DWORD>(sizeof buf - got), &n, nullptr))
            return LoadFail(path, ::GetLastError());
        if (n == 0)
            break;
        got += n;
    }
    return files::ImageFromRead(path, buf, got);
}

Outcome<std::string> LoadTextFile(const std::string& path)
{
    using Result = Outcome<std::string>;
    const std::wstring name = Wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Result::Fail(path + " is a folder, not a file");
    Handle h(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid())
        return Result::Fail(path + ": cannot be read (" + win::ErrorText(::GetLastError()) + ")");
    // A pipe or a COM port would make the read wait.
    if (::GetFileType(h.get()) != FILE_TYPE_DISK)
        return Result::Fail(path + " is a device, not a regular file");
    const std::string tooBig = path + " is over " + std::to_string(TextFileLimit / 1024 / 1024) + " MiB, too big for a settings text";
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h.get(), &size))
        return Result::Fail(path + ": cannot be read (" + win::ErrorText(::GetLastError()) + ")");
    if (size.QuadPart > static_cast<LONGLONG>(TextFileLimit))
        return Result::Fail(tooBig);
    std::string text;
    char buf[16384];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h.get(), buf, static_cast<DWORD>(sizeof buf), &n, nullptr))
            return Result::Fail(path + ": cannot be read (" + win::ErrorText(::GetLastError()) + ")");
        if (n == 0)
            break;
        text.append(buf, n);
        if (text.size() > TextFileLimit)
            return Result::Fail(tooBig);
    }
    return Result::Ok(std::move(text));
}

Outcome<SaveReport> SaveFileBytes(const std::string& path, const std::uint8_t* data,
                                  std::size_t size)
{
    // Replace the file behind a link, not the link itself.
    const std::wstring target = FinalPath(Wide(path));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Outcome<SaveReport>::Fail("Cannot save " + path + ": it is a folder");
    // A file its owner made read-only stays as it is, as it would for a
    // plain open for writing.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return SaveFail(path, ERROR_ACCESS_DENIED);

    const std::string targetUtf8 = win::Utf8(target);
    std::wstring tmpPath;
    Handle h = CreateTemporary(DirectoryOf(targetUtf8), BaseOf(targetUtf8), tmpPath);
    if (!h.valid())
        return SaveFail(path, ::GetLastError());

    const auto failAndClean = [&](DWORD err) {
        h.close();
        ::DeleteFileW(tmpPath.c_str());
        return SaveFail(path, err);
    };

    if (!WriteAll(h.get(), data, size))
        return failAndClean(::GetLastError());
    if (!::FlushFileBuffers(h.get()))
        return failAndClean(::GetLastError());
    if (!h.close())
        return failAndClean(::GetLastError());

    // ReplaceFile keeps what the old file had beyond its bytes (its rights,
    // its attributes); where it cannot (another volume, a file system that
    // lacks it), a plain replacing move still never leaves the old bytes
    // half-overwritten.
    if (exists && ::ReplaceFileW(target.c_str(), tmpPath.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return Outcome<SaveReport>::Ok({});
    if (!::MoveFileExW(tmpPath.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failAndClean(::GetLastError());
    return Outcome<SaveReport>::Ok({});
}

Outcome<void> CreatePrivateFile(const std::string& path, const std::uint8_t* data,
                                std::size_t size)
{
    // The folder under %LOCALAPPDATA% is the user's own: its rights already
    // keep others out, and CREATE_NEW never replaces an existing file.
    const std::wstring name = Wide(path);
    Handle h(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
        const DWORD err = ::GetLastError();
        return Outcome<void>::Fail("Cannot save " + path + ": " + win::ErrorText(err),
                                   err == ERROR_FILE_EXISTS ? EEXIST : static_cast<int>(err));
    }
    if (!WriteAll(h.get(), data, size) || !::FlushFileBuffers(h.get()) || !h.close()) {
        const DWORD err = ::GetLastError();
        h.close();
        ::DeleteFileW(name.c_str());
        return Outcome<void>::Fail("Cannot save " + path + ": " + win::ErrorText(err),
                                   static_cast<int>(err));
    }
    return Outcome<void>::Ok();
}

// Windows saves leave no temporary of a dead process that the next save
// could recognise by its name: the names carry no process number.
bool IsTemporaryFileName(const std::string&, pid_t*)
{
    return false;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string&)
{
    return {};
}

} // namespace pager
