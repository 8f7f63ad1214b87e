/*
 * Gives the Windows answers to the same file-system questions, on UTF-8 paths turned into wide
 * strings for the W calls. OpenFolder holds only the backups path here: OpenBackups checks it with
 * CheckBackupFolder, and creating, listing, removing and clearing temporaries each build the full
 * path and pass it to the path-based functions.
 */
#include "image/FileSystem.h"

#include "image/Backups.h"
#include "image/SettingsFile.h"
#include "win/SystemText.h"

#include <shlobj.h>

namespace pager {

namespace files {

using win::Wide;

bool Exists(const std::string& path)
{
    return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> RegularFiles(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Folders (. and .. among them), reparse points such as links and junctions, and devices
        // are skipped, leaving plain files.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT
                                      | FILE_ATTRIBUTE_DEVICE))
            continue;
        names.push_back(win::Utf8(found.cFileName));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return names;
}

bool Remove(const std::string& path)
{
    return ::DeleteFileW(Wide(path).c_str()) != 0;
}

std::tm Utc(std::time_t t)
{
    // gmtime_s takes the result first and the time second, the reverse of gmtime_r.
    std::tm utc{};
    ::gmtime_s(&utc, &t);
    return utc;
}

std::size_t NameStart(const std::string& path)
{
    // Either separator ends a folder: C:\x/y.txt gives 5.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace files

namespace {

using win::Wide;

std::wstring Variable(const wchar_t* name)
{
    wchar_t buf[32768];
    // The variable and its NUL must fit in 32768 characters; n is 0 when it is unset and the
    // needed size, not a length, when the buffer is too small, so both give an empty string.
    const DWORD n = ::GetEnvironmentVariableW(name, buf, 32768);
    return n > 0 && n < 32768 ? std::wstring(buf, n) : std::wstring();
}

} // namespace

// %LOCALAPPDATA%\pagerprog\backups: the user's own, not roaming folder (a
// pager's passwords need not travel with the profile), private to the user
// by the folder's inherited rights.
std::string BackupFolder()
{
    std::wstring base = Variable(L"LOCALAPPDATA");
    // Without LOCALAPPDATA the shell is asked for the local application data folder; its string is
    // freed either way.
    if (base.empty()) {
        wchar_t* known = nullptr;
        if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK && known)
            base = known;
        ::CoTaskMemFree(known);
    }
    if (base.empty())
        return {};
    return win::Utf8(base) + "\\pagerprog\\backups";
}

Outcome<void> MakeBackupFolder(const std::string& folder)
{
    if (folder.empty())
        return Outcome<void>::Fail("no folder for backups (LOCALAPPDATA is not set)");
    // Each missing component in turn; the drive or share at the start
    // exists or nothing does.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find_first_of("/\\", pos + 1);
        const std::string part = folder.substr(0, pos);
        if (part.empty() || part.back() == ':' || files::Exists(part))
            continue;
        if (::CreateDirectoryW(Wide(part).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
            continue;
        const DWORD err = ::GetLastError();
        return Outcome<void>::Fail("cannot create the folder " + part + ": " + win::ErrorText(err),
                                   static_cast<int>(err));
    }
    // The whole path must end up a folder, not a file of that name.
    const DWORD attributes = ::GetFileAttributesW(Wide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = ::GetLastError();
        return Outcome<void>::Fail(folder + ": " + win::ErrorText(err), static_cast<int>(err));
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Outcome<void>::Fail(folder + ": " + win::ErrorText(ERROR_DIRECTORY),
                                   static_cast<int>(ERROR_DIRECTORY));
    return Outcome<void>::Ok();
}

// %LOCALAPPDATA% is the user's own: Windows keeps other users out of it.
Outcome<void> CheckBackupFolder(const std::string&)
{
    return Outcome<void>::Ok();
}

namespace files {

namespace {

std::string InFolder(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder + name;
    return folder + "\\" + name;
}

} // namespace

OpenFolder::~OpenFolder() = default;

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept
{
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    return *this;
}

Outcome<OpenFolder> OpenFolder::OpenBackups(const std::string& path)
{
    // The only check made on Windows before the folder is used; the path is kept as given.
    if (auto safe = CheckBackupFolder(path); !safe)
        return Outcome<OpenFolder>::Fail(safe.error(), safe.sysError());
    OpenFolder folder;
    folder.path_ = path;
    return Outcome<OpenFolder>::Ok(std::move(folder));
}

Outcome<void> OpenFolder::CreatePrivate(const std::string& name, const std::uint8_t* data,
                                        std::size_t size) const
{
    // CreatePrivateFile receives the joined path and does the writing.
    return CreatePrivateFile(InFolder(path_, name), data, size);
}

std::vector<std::string> OpenFolder::RegularFiles() const
{
    return files::RegularFiles(path_);
}

bool OpenFolder::Remove(const std::string& name) const
{
    return files::Remove(InFolder(path_, name));
}

void OpenFolder::RemoveStaleTemporaries() const
{
    pager::RemoveStaleTemporaries(path_);
}

} // namespace files

} // namespace pager
