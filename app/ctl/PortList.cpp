#include "app/ctl/PortList.h"

#include "link/PortTable.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace pager::ctl {

namespace {

namespace fs = std::filesystem;

std::string Resolved(const std::string& path)
{
    std::error_code ec;
    const fs::path p = fs::canonical(path, ec);
    return ec ? path : p.string();
}

// A link under /dev/serial that leads to device: the name udev gives it by
// the adapter's identity, which stays the same whichever number it gets.
std::string StableName(const std::string& device)
{
    const std::string target = Resolved(device);
    for (const char* folder : {"/dev/serial/by-id", "/dev/serial/by-path"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (Resolved(entry.path().string()) == target)
                return entry.path().string();
        }
    }
    return {};
}

// Another process with the device open, as "held by NAME pid N".
std::string Holder(const std::string& device)
{
    const std::string target = Resolved(device);
    const pid_t self = ::getpid();
    std::error_code ec;
    for (const auto& proc : fs::directory_iterator("/proc", ec)) {
        const std::string pid = proc.path().filename().string();
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })
            || std::stol(pid) == self)
            continue;
        std::error_code fdError;
        for (const auto& fd : fs::directory_iterator(proc.path() / "fd", fdError)) {
            std::error_code linkError;
            const fs::path to = fs::read_symlink(fd.path(), linkError);
            if (linkError || to.string() != target)
                continue;
            std::ifstream comm(proc.path() / "comm");
            std::string name;
            std::getline(comm, name);
            return "held by " + (name.empty() ? std::string("another program") : name) + " pid " + pid;
        }
    }
    return {};
}

std::string State(const std::string& device)
{
    if (::access(device.c_str(), F_OK) != 0)
        return "missing";
    if (::access(device.c_str(), R_OK | W_OK) != 0)
        return errno == EACCES ? "permission denied" : "cannot be used";
    const std::string holder = Holder(device);
    return holder.empty() ? "free" : holder;
}

} // namespace

std::vector<PortListing> ListPorts()
{
    std::vector<PortListing> out;
    const PortTable table = BuildPortTable();
    for (int i = 0; i < PortCount; ++i) {
        const std::string& device = table[static_cast<std::size_t>(i)];
        if (device.empty())
            continue;
        out.push_back({PortName(i), device, StableName(device), State(device)});
    }
    return out;
}

std::string FormatPortList(const std::vector<PortListing>& ports)
{
    if (ports.empty())
        return "no serial ports found (PAGERPROG_COM<n> names a device for COM<n>)\n";
    const char* heading[] = {"PORT", "DEVICE", "STABLE NAME", "STATE"};
    std::size_t width[3] = {std::char_traits<char>::length(heading[0]),
                            std::char_traits<char>::length(heading[1]),
                            std::char_traits<char>::length(heading[2])};
    for (const PortListing& p : ports) {
        width[0] = std::max(width[0], p.name.size());
        width[1] = std::max(width[1], p.device.size());
        width[2] = std::max(width[2], std::max<std::size_t>(p.stableName.size(), 1));
    }
    const auto row = [&](const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d) {
        std::string line = a + std::string(width[0] - a.size() + 2, ' ');
        line += b + std::string(width[1] - b.size() + 2, ' ');
        line += c + std::string(width[2] - c.size() + 2, ' ');
        return line + d + "\n";
    };
    std::string text = row(heading[0], heading[1], heading[2], heading[3]);
    for (const PortListing& p : ports)
        text += row(p.name, p.device, p.stableName.empty() ? "-" : p.stableName, p.state);
    return text;
}

} // namespace pager::ctl
