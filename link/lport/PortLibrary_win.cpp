// LPORT.DLL, the port I/O library, from the folder of the program that
// uses the driver, by its full path. Windows' own search for a bare name
// would also try the current folder, where anybody could have left a
// LPORT.DLL that would then run with the program's rights.
#include "PortLibrary.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace portlibrary {

void* Open()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return nullptr;
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return nullptr;
    path.resize(slash + 1);
    path += L"LPORT.DLL";
    // The DLLs LPORT.DLL needs in turn are looked for beside it too, not in
    // the current folder.
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* Entry(void* handle, const char* name)
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

bool Close(void* handle)
{
    return ::FreeLibrary(static_cast<HMODULE>(handle)) != 0;
}

} // namespace portlibrary
