#include "image/FileSystem.h"

#include "image/Backups.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pager {

namespace files {

bool Exists(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> RegularFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            struct stat st{};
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
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace files

std::string BackupFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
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
        pos = folder.find('/', pos + 1);
        const std::string part = folder.substr(0, pos);
        if (part.empty())
            continue;
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        const int err = errno;
        return Outcome<void>::Fail("cannot create the folder " + part + ": " + std::strerror(err),
                                   err);
    }
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0) {
        const int err = errno;
        return Outcome<void>::Fail(folder + ": " + std::strerror(err), err);
    }
    if (!S_ISDIR(st.st_mode))
        return Outcome<void>::Fail(folder + ": " + std::strerror(ENOTDIR), ENOTDIR);
    return Outcome<void>::Ok();
}

Outcome<void> CheckBackupFolder(const std::string& folder)
{
    struct stat st{};
    if (::lstat(folder.c_str(), &st) != 0) {
        const int err = errno;
        return Outcome<void>::Fail("the backups folder " + folder + ": " + std::strerror(err), err);
    }
    if (S_ISLNK(st.st_mode))
        return Outcome<void>::Fail("the backups folder " + folder
                                   + " is a symbolic link; backups go only into a real folder");
    if (!S_ISDIR(st.st_mode))
        return Outcome<void>::Fail(folder + ": " + std::strerror(ENOTDIR), ENOTDIR);
    if (st.st_uid != ::geteuid())
        return Outcome<void>::Fail("the backups folder " + folder + " belongs to user "
                                   + std::to_string(st.st_uid) + ", not to this user ("
                                   + std::to_string(::geteuid()) + ")");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return Outcome<void>::Fail("the backups folder " + folder + " may be written by others (mode "
                                   + mode + "); chmod 700 it to keep backups there");
    }
    return Outcome<void>::Ok();
}

} // namespace pager
