// Finding, opening and closing liblport.so with the dynamic loader.
#include "PortLibrary.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// An empty or relative entry in LD_LIBRARY_PATH makes the loader search the
// current folder (or one below it), where anybody could have left a
// liblport.so; such a library would run with the caller's port rights.
bool searchPathUnsafe(std::string_view list)
{
    if (list.empty())
        return false; // the loader ignores an empty variable altogether
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find_first_of(":;", start);
        const std::string_view entry = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (entry.empty() || entry.front() != '/')
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}

// The loader read LD_LIBRARY_PATH when the process started; the process may
// have changed its environment since, so look at both values.
bool loaderPathUnsafe()
{
    if (getauxval(AT_SECURE) != 0)
        return false; // set-user-ID programs: the loader ignores the variable
    if (const char* now = std::getenv("LD_LIBRARY_PATH"); now && searchPathUnsafe(now))
        return true;
    std::ifstream startEnv("/proc/self/environ", std::ios::binary);
    if (!startEnv)
        return false;
    const std::string all((std::istreambuf_iterator<char>(startEnv)), std::istreambuf_iterator<char>());
    constexpr std::string_view key = "LD_LIBRARY_PATH=";
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string_view var(all.data() + start, end - start);
        if (var.starts_with(key) && searchPathUnsafe(var.substr(key.size())))
            return true;
        start = end + 1;
    }
    return false;
}

// The port library installed beside this one. Its RUNPATH ($ORIGIN) already
// names this folder, but the loader applies a RUNPATH only when the dlopen
// call comes straight from this library; an interposed dlopen (sanitizers,
// preloaded tracers) hides it, so the folder is also tried by hand.
void* openBesideDriver()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&portlibrary::Open), &info) == 0 || !info.dli_fname)
        return nullptr;
    const std::string_view self = info.dli_fname;
    if (!self.starts_with('/'))
        return nullptr;
    const std::string path = std::string(self.substr(0, self.rfind('/'))) + "/liblport.so";
    return dlopen(path.c_str(), RTLD_NOW);
}

} // namespace

namespace portlibrary {

void* Open()
{
    if (loaderPathUnsafe())
        return nullptr;
    void* handle = dlopen("liblport.so", RTLD_NOW);
    if (!handle)
        handle = openBesideDriver();
    return handle;
}

void* Entry(void* handle, const char* name)
{
    return dlsym(handle, name);
}

bool Close(void* handle)
{
    return dlclose(handle) == 0;
}

} // namespace portlibrary
