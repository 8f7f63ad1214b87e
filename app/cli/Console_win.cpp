#include "app/cli/Console.h"

#include "win/SystemText.h"

#include <cstdio>

namespace pager {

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
