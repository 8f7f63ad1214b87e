#include "app/cli/Console.h"

#include "win/SystemText.h"

#include <cstdio>

#include <shellapi.h>

namespace pager {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int n = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!wide)
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < n; ++i)
        args.push_back(win::Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

void UseStartingConsole()
{
    // A handle the caller gave (a file, a pipe, Wine's terminal) is used as
    // it is.
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err && err != INVALID_HANDLE_VALUE && ::GetFileType(err) != FILE_TYPE_UNKNOWN)
        return;
    // Started from Explorer there is no console to attach to, and nobody to
    // read the report either.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::FILE* ignored = nullptr;
    ::freopen_s(&ignored, "CONOUT$", "w", stderr);
    ::freopen_s(&ignored, "CONOUT$", "w", stdout);
}

} // namespace pager
