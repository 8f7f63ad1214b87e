/*
 * Builds the COM table from the environment and a scan of the device folder. Indexes named by
 * PAGERPROG_COM<n> are filled first. The scanned devices then take the free indexes in order: ttyS
 * nodes with a known UART type, then ttyUSB, then ttyACM, each family sorted by number. A scanned
 * device is skipped when it resolves to an already named path, is the console, or is a controlling
 * terminal. Devices beyond the last free index get no number. The scan reads directory entries and
 * sysfs files only.
 */
#include "link/PortTable.h"

#include "link/PortList.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <linux/serial.h>

namespace pager {

namespace {

// Numeric suffix of name after prefix, or -1 when it is not all digits.
long NumberAfter(std::string_view name, std::string_view prefix)
{
    // At least one character must follow the prefix, so a bare "ttyS" gives -1.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return -1;
    long n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
        // Capping at 1000000 keeps a long digit string from overflowing the long.
        if (n > 1000000)
            return -1;
    }
    return n;
}

bool HasUart(const PortScanRoots& roots, const std::string& name)
{
    // Asking the node itself (TIOCGSERIAL) would mean opening it, which
    // raises the modem lines of a real port; the scan never opens one.
    std::ifstream type(roots.sysClassTty + "/" + name + "/type");
    int t = 0;
    // A type file that cannot be opened or read keeps the node, so its later open failure can
    // report why.
    if (type >> t)
        return t != PORT_UNKNOWN;
    return true;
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
    // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10, unlike name order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found)
        paths.push_back(roots.dev + "/" + f.second);
    return paths;
}

} // namespace

PortScanRoots DefaultScanRoots()
{
    PortScanRoots roots;
    // An empty variable counts as unset, and "/dev" stays.
    if (const char* dev = std::getenv("PAGERPROG_DEV_DIR"); dev && *dev)
        roots.dev = dev;
    return roots;
}

PortTable BuildPortTable(const PortScanRoots& roots)
{
    PortTable table;
    std::vector<std::string> named;
    for (int i = 0; i < PortCount; ++i) {
        if (std::string dev = NamedPortDevice(i); !dev.empty()) {
            // The canonical path is stored so that a /dev/serial link named in the environment and
            // its ttyUSB target count as one device in the check below.
            named.push_back(CanonicalPath(dev));
            table[i] = std::move(dev);
        }
    }

    std::vector<std::string> present = ScanFamily(roots, "ttyS", true);
    for (const char* family : {"ttyUSB", "ttyACM"}) {
        auto more = ScanFamily(roots, family, false);
        present.insert(present.end(), more.begin(), more.end());
    }

    // Looked up once for the whole scan, and only when there is a device.
    std::vector<std::string> consoles;
    std::vector<dev_t> sessions;
    if (!present.empty()) {
        consoles = ConsoleNames(roots);
        sessions = ControllingTerminals(roots.proc);
    }
    int next = 0;
    for (const std::string& dev : present) {
        if (std::find(named.begin(), named.end(), CanonicalPath(dev)) != named.end())
            continue;
        if (IsSystemTerminal(dev, consoles, sessions))
            continue;
        // next only moves forward past named indexes; with only COM1 named, the first scanned
        // device lands at index 1 (COM2).
        while (next < PortCount && !table[next].empty())
            ++next;
        // When every index is taken, the remaining scanned devices are dropped.
        if (next == PortCount)
            break;
        table[next++] = dev;
    }
    return table;
}

std::string CanonicalPath(const std::string& path)
{
    char buf[PATH_MAX];
    // realpath writes into a buffer of PATH_MAX bytes; on any failure the path comes back
    // unchanged.
    if (!path.empty() && ::realpath(path.c_str(), buf))
        return buf;
    return path;
}

} // namespace pager
