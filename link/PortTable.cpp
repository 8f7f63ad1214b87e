#include "link/PortTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pager {

namespace {

// Numeric suffix of name after prefix, or -1 when it is not all digits.
long NumberAfter(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return -1;
    long n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
        if (n > 1000000)
            return -1;
    }
    return n;
}

bool HasUart(const PortScanRoots& roots, const std::string& name)
{
    std::ifstream type(roots.sysClassTty + "/" + name + "/type");
    int t = 0;
    if (type >> t)
        return t != PORT_UNKNOWN;

    int fd = ::open((roots.dev + "/" + name).c_str(),
                    O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EBUSY;
    serial_struct info{};
    bool keep;
    if (::ioctl(fd, TIOCGSERIAL, &info) == 0)
        keep = info.type != PORT_UNKNOWN;
    else
        keep = errno != ENOTTY && errno != EIO && errno != EINVAL;
    ::close(fd);
    return keep;
}

std::vector<std::string> ScanFamily(const PortScanRoots& roots, std::string_view prefix, bool needUart)
{
    std::vector<std::pair<long, std::string>> found;
    if (DIR* dir = ::opendir(roots.dev.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            long n = NumberAfter(e->d_name, prefix);
            if (n < 0)
                continue;
            if (needUart && !HasUart(roots, e->d_name))
                continue;
            found.emplace_back(n, e->d_name);
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found)
        paths.push_back(roots.dev + "/" + f.second);
    return paths;
}

std::string Canonical(const std::string& path)
{
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf))
        return buf;
    return path;
}

} // namespace

PortScanRoots DefaultScanRoots()
{
    PortScanRoots roots;
    if (const char* dev = std::getenv("PAGERPROG_DEV_DIR"); dev && *dev)
        roots.dev = dev;
    return roots;
}

PortTable BuildPortTable(const PortScanRoots& roots)
{
    PortTable table;
    std::vector<std::string> named;
    for (int i = 0; i < PortCount; ++i) {
        std::string var = "PAGERPROG_COM" + std::to_string(i + 1);
        if (const char* dev = std::getenv(var.c_str()); dev && *dev) {
            table[i] = dev;
            named.push_back(Canonical(dev));
        }
    }

    std::vector<std::string> present = ScanFamily(roots, "ttyS", true);
    for (const char* family : {"ttyUSB", "ttyACM"}) {
        auto more = ScanFamily(roots, family, false);
        present.insert(present.end(), more.begin(), more.end());
    }

    int next = 0;
    for (const std::string& dev : present) {
        if (std::find(named.begin(), named.end(), Canonical(dev)) != named.end())
            continue;
        while (next < PortCount && !table[next].empty())
            ++next;
        if (next == PortCount)
            break;
        table[next++] = dev;
    }
    return table;
}

} // namespace pager
