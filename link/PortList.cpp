#include "link/PortList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pager {

namespace {

std::string BaseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool AllDigits(const char* s)
{
    if (!*s)
        return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9')
            return false;
    return true;
}

// Every process directory under procRoot.
std::vector<int> Processes(const std::string& procRoot)
{
    std::vector<int> pids;
    if (DIR* dir = ::opendir(procRoot.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            if (AllDigits(e->d_name))
                pids.push_back(std::atoi(e->d_name));
        }
        ::closedir(dir);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// The character device behind path, if it is one.
std::optional<dev_t> CharDevice(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return std::nullopt;
    return st.st_rdev;
}

// The number of the pseudo-terminal whose slave is path ("/dev/pts/7" is 7),
// or -1.
long PtyNumber(const std::string& path)
{
    const std::string real = CanonicalPath(path);
    const std::string prefix = "/dev/pts/";
    if (real.rfind(prefix, 0) != 0 || !AllDigits(real.c_str() + prefix.size()))
        return -1;
    return std::atol(real.c_str() + prefix.size());
}

// The pseudo-terminal numbers whose master side pid holds.
std::vector<long> MastersHeld(const std::string& procRoot, int pid)
{
    std::vector<long> held;
    const std::string fdDir = procRoot + "/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    if (!dir)
        return held;
    while (dirent* e = ::readdir(dir)) {
        if (!AllDigits(e->d_name))
            continue;
        char target[PATH_MAX];
        const ssize_t n = ::readlink((fdDir + "/" + e->d_name).c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        target[n] = '\0';
        if (std::string(target) != "/dev/ptmx" && std::string(target) != "/dev/pts/ptmx")
            continue;
        std::ifstream info(procRoot + "/" + std::to_string(pid) + "/fdinfo/" + e->d_name);
        std::string key;
        while (info >> key) {
            if (key == "tty-index:") {
                long index = -1;
                if (info >> index)
                    held.push_back(index);
                break;
            }
        }
    }
    ::closedir(dir);
    return held;
}

// True when some descriptor of pid leads to the character device rdev,
// whose resolved path is path.
bool HoldsDevice(const std::string& procRoot, int pid, dev_t rdev, const std::string& path)
{
    const std::string fdDir = procRoot + "/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    if (!dir)
        return false;
    const std::string base = BaseName(path);
    bool holds = false;
    while (dirent* e = ::readdir(dir)) {
        if (!AllDigits(e->d_name))
            continue;
        const std::string link = fdDir + "/" + e->d_name;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const std::string_view name(target, static_cast<std::size_t>(n));
        if (name == path) {
            holds = true;
            break;
        }
        // The same node seen through another mount of /dev has the same
        // name; only those are asked for their device number, so sockets,
        // pipes and files cost no stat.
        if (name.size() < base.size() || name.substr(name.size() - base.size()) != base)
            continue;
        if (CharDevice(link) == rdev) {
            holds = true;
            break;
        }
    }
    ::closedir(dir);
    return holds;
}

} // namespace

std::optional<PortHolder> FindHolder(const std::string& device, const std::string& procRoot)
{
    const std::optional<dev_t> rdev = CharDevice(device);
    if (!rdev)
        return std::nullopt;
    const long pty = PtyNumber(device);
    const std::string path = CanonicalPath(device);
    const int self = static_cast<int>(::getpid());
    for (int pid : Processes(procRoot)) {
        if (pid == self || !HoldsDevice(procRoot, pid, *rdev, path))
            continue;
        if (pty >= 0) {
            const std::vector<long> masters = MastersHeld(procRoot, pid);
            if (std::find(masters.begin(), masters.end(), pty) != masters.end())
                continue;
        }
        PortHolder holder{pid, ReadLine(procRoot + "/" + std::to_string(pid) + "/comm")};
        if (holder.name.empty())
            holder.name = "?";
        return holder;
    }
    return std::nullopt;
}

std::vector<std::string> ConsoleNames(const PortScanRoots& roots)
{
    std::vector<std::string> names;
    {
        std::istringstream active(ReadLine(roots.sysClassTty + "/console/active"));
        std::string name;
        while (active >> name)
            names.push_back(name);
    }
    std::ifstream consoles(roots.proc + "/consoles");
    std::string line;
    while (std::getline(consoles, line)) {
        std::istringstream fields(line);
        std::string name;
        if (fields >> name)
            names.push_back(name);
    }
    return names;
}

std::vector<dev_t> ControllingTerminals(const std::string& procRoot)
{
    std::vector<dev_t> ttys;
    for (int pid : Processes(procRoot)) {
        const std::string stat = ReadLine(procRoot + "/" + std::to_string(pid) + "/stat");
        // "pid (comm) state ppid pgrp session tty_nr ...": comm may hold
        // spaces and brackets, so the fields count from its last ')'.
        const auto close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state;
        long long ppid = 0, pgrp = 0, session = 0, ttyNr = 0;
        if (!(fields >> state >> ppid >> pgrp >> session >> ttyNr) || ttyNr == 0)
            continue;
        const auto nr = static_cast<unsigned long long>(ttyNr);
        const unsigned maj = static_cast<unsigned>((nr >> 8) & 0xfff);
        const unsigned min = static_cast<unsigned>((nr & 0xff) | ((nr >> 12) & 0xfff00));
        const dev_t dev = makedev(maj, min);
        if (std::find(ttys.begin(), ttys.end(), dev) != ttys.end())
            continue;
        // A session keeps its terminal's number after the terminal hung up,
        // and pseudo-terminal numbers come back for new terminals; only a
        // session that still has it as standard input or output uses it.
        const std::string fds = procRoot + "/" + std::to_string(pid) + "/fd/";
        for (const char* fd : {"0", "1", "2"}) {
            if (CharDevice(fds + fd) == dev) {
                ttys.push_back(dev);
                break;
            }
        }
    }
    return ttys;
}

bool IsSystemTerminal(const std::string& device, const std::vector<std::string>& consoles,
                      const std::vector<dev_t>& sessionTerminals)
{
    for (const std::string& name : {BaseName(device), BaseName(CanonicalPath(device))})
        if (std::find(consoles.begin(), consoles.end(), name) != consoles.end())
            return true;
    const std::optional<dev_t> rdev = CharDevice(device);
    return rdev
           && std::find(sessionTerminals.begin(), sessionTerminals.end(), *rdev)
                  != sessionTerminals.end();
}

bool IsSystemTerminal(const std::string& device, const PortScanRoots& roots)
{
    return IsSystemTerminal(device, ConsoleNames(roots), ControllingTerminals(roots.proc));
}

std::string StableName(const std::string& device, const PortScanRoots& roots)
{
    const std::string real = CanonicalPath(device);
    for (const char* kind : {"/serial/by-id", "/serial/by-path"}) {
        const std::string folder = roots.dev + kind;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            continue;
        std::vector<std::string> names;
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != ".." && CanonicalPath(folder + "/" + name) == real)
                names.push_back(folder + "/" + name);
        }
        ::closedir(dir);
        if (!names.empty()) {
            std::sort(names.begin(), names.end());
            return names.front();
        }
    }
    return {};
}

std::string PortDescription(const std::string& device, const PortScanRoots& roots)
{
    const std::string base = roots.sysClassTty + "/" + BaseName(CanonicalPath(device)) + "/device";
    char buf[PATH_MAX];
    if (!::realpath(base.c_str(), buf))
        return {};
    // The tty's device is the USB interface (or the serial driver's port);
    // the product and manufacturer sit on the USB device a level or two up.
    std::string dir = buf;
    for (int level = 0; level < 4 && dir.size() > 1; ++level) {
        const std::string product = ReadLine(dir + "/product");
        if (!product.empty()) {
            const std::string maker = ReadLine(dir + "/manufacturer");
            if (maker.empty() || product.rfind(maker, 0) == 0)
                return product;
            return maker + " " + product;
        }
        dir = dir.substr(0, dir.find_last_of('/'));
    }
    return {};
}

std::string GrantingGroup(const std::string& device)
{
    // Naming a group that cannot open the device (root's, on a node of mode
    // 0600) would send the user to the wrong fix.
    struct stat st{};
    if (device.empty() || ::stat(device.c_str(), &st) != 0
        || (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    std::vector<char> buf(4096);
    group g{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &g, buf.data(), buf.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(st.st_gid);
}

std::string JoinGroupHint(const std::string& device)
{
    const std::string group = GrantingGroup(device);
    return group.empty() ? "ask the administrator" : "join the group " + group;
}

namespace {

enum class Mark { None, Stray, Refused };

// A terminal nobody visible holds (asked before), asked for its exclusive
// mark as the open asks it. Only root gets past a mark, and only root sees
// every holder, so only then does a mark with a free lock count as stray;
// anyone else is refused like the open, by a holder that may be hidden.
Mark ExclusiveMark(const std::string& device, const std::string& procRoot)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY ? Mark::Refused : Mark::None;
    int exclusive = 0;
    Mark mark = Mark::None;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive)
        mark = ShowsEveryHolder(procRoot) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? Mark::Stray : Mark::Refused;
    ::close(fd);
    return mark;
}

} // namespace

PortInfo ExaminePort(int index, const std::string& device, const PortScanRoots& roots)
{
    PortInfo info;
    info.index = index;
    info.device = device;
    struct stat st{};
    if (device.empty() || ::stat(device.c_str(), &st) != 0) {
        info.state = PortState::NoDevice;
        return info;
    }
    info.stable = StableName(device, roots);
    info.description = PortDescription(device, roots);
    if (::access(device.c_str(), R_OK | W_OK) != 0) {
        info.state = PortState::AccessDenied;
        info.remedy = JoinGroupHint(device);
        return info;
    }
    if (const std::optional<PortHolder> holder = FindHolder(device, roots.proc)) {
        info.state = PortState::Held;
        info.holder = HolderText(*holder);
        return info;
    }
    info.state = PortState::Free;
    if (PtyNumber(device) >= 0) {
        switch (ExclusiveMark(device, roots.proc)) {
        case Mark::Stray:
            info.state = PortState::StrayMark;
            info.remedy = StrayMarkRemedy(device);
            break;
        case Mark::Refused:
            info.state = PortState::Held;
            break;
        case Mark::None:
            break;
        }
    }
    return info;
}

bool ShowsEveryHolder(const std::string& procRoot)
{
    return ::geteuid() == 0
           && ::access((procRoot + "/" + std::to_string(::getpid()) + "/fd").c_str(), F_OK) == 0;
}

std::string StrayMarkRemedy(const std::string& device)
{
    // Only root may open a terminal marked exclusive, and clearing the mark
    // takes an open one.
    if (::geteuid() == 0)
        return "clear it with: python3 -c \"import os, fcntl, termios; fcntl.ioctl(os.open('" + device
               + "', os.O_RDWR | os.O_NONBLOCK | os.O_NOCTTY), termios.TIOCNXCL)\"";
    if (PtyNumber(device) >= 0)
        return "it goes when the program at the terminal's other end closes it";
    return "root can clear it (TIOCNXCL), or unplug the adapter";
}

} // namespace pager
