#include "app/EditorLoader.h"

#include "app/EditorEntry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace pager {

namespace {

// The folder of the running program, from the kernel's own link.
std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int Refuse(const std::string& line)
{
    std::fputs(("pagerprog: " + line + "\n").c_str(), stderr);
    return 1;
}

} // namespace

int RunEditor(int argc, char** argv, const char* file)
{
    const std::string folder = ProgramFolder();
    if (folder.empty())
        return Refuse("the editor window cannot be loaded: the program's own folder is unknown");
    const std::string path = folder + "/" + PAGERPROG_EDITOR_PATH;
    // Every symbol now: a library that lacks one fails here with the
    // loader's reason, not half-way through the window.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return Refuse("the editor window cannot be loaded (" + std::string(why ? why : path) + ")");
    }
    // A program upgraded while it ran finds the new version's library.
    const auto* version = static_cast<const char*>(::dlsym(library, kEditorVersionSymbol));
    if (!version || std::strcmp(version, PAGERPROG_VERSION) != 0)
        return Refuse("the editor window " + path + " is version " +
                      (version ? version : std::string("unknown")) + ", not " + PAGERPROG_VERSION);
    const auto run = reinterpret_cast<PagerprogEditorMain>(::dlsym(library, kEditorMainSymbol));
    if (!run)
        return Refuse("the editor window " + path + " has no entry " + kEditorMainSymbol);
    // Never closed: Qt keeps threads and exit handlers of its own.
    return run(argc, argv, file);
}

} // namespace pager
