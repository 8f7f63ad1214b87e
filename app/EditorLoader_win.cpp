#include "app/EditorLoader.h"

#include "app/EditorEntry.h"
#include "app/cli/Console.h"
#include "win/SystemText.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace pager {

namespace {

// The folder of the running program, as Windows names its module.
std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

int Refuse(const std::string& line)
{
    UseStartingConsole();
    std::fputs(("pagerprog: " + line + "\n").c_str(), stderr);
    return 1;
}

} // namespace

int RunEditor(int argc, char** argv, const char* file)
{
    const std::wstring folder = ProgramFolder();
    if (folder.empty())
        return Refuse("the editor window cannot be loaded: the program's own folder is unknown");
    const std::wstring path = folder + L"\\" + win::Wide(PAGERPROG_EDITOR_PATH);
    // The library's own folder is searched for the DLLs it needs (Qt's),
    // ahead of the current folder.
    HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library)
        return Refuse("the editor window cannot be loaded (" + win::Utf8(path) + ": " +
                      win::ErrorText(::GetLastError()) + ")");
    const auto* version =
        reinterpret_cast<const char*>(::GetProcAddress(library, kEditorVersionSymbol));
    if (!version || std::strcmp(version, PAGERPROG_VERSION) != 0)
        return Refuse("the editor window " + win::Utf8(path) + " is version " +
                      (version ? version : std::string("unknown")) + ", not " + PAGERPROG_VERSION);
    // Through the generic function pointer type, which any function pointer
    // converts to and from.
    const auto run = reinterpret_cast<PagerprogEditorMain>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library, kEditorMainSymbol)));
    if (!run)
        return Refuse("the editor window " + win::Utf8(path) + " has no entry " + kEditorMainSymbol);
    return run(argc, argv, file);
}

} // namespace pager
