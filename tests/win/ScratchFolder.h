#pragma once
// A fresh folder under the user's temporary folder whose name holds
// characters outside every ANSI code page, so that any narrow-character call
// on the way to a file fails the test. It goes, with all it holds, when the
// object does.

#include "win/SystemText.h"

#include <filesystem>
#include <string>

namespace wintest {

class ScratchFolder {
public:
    ScratchFolder()
    {
        wchar_t temp[MAX_PATH + 1];
        const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
        static int counter = 0;
        const std::wstring name = std::wstring(temp, n) + L"pagerprog-\u03A9\u00E9\u4E2D-"
                                  + std::to_wstring(::GetCurrentProcessId()) + L"-"
                                  + std::to_wstring(++counter);
        if (::CreateDirectoryW(name.c_str(), nullptr))
            path_ = name;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(std::filesystem::path(path_), ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // UTF-8, as the program passes paths around.
    std::string Path() const { return pager::win::Utf8(path_); }
    std::string File(const std::string& name) const { return Path() + "\\" + name; }
    const std::wstring& WidePath() const { return path_; }

private:
    std::wstring path_;
};

inline bool ExistsWide(const std::string& utf8)
{
    return ::GetFileAttributesW(pager::win::Wide(utf8).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace wintest
