#include "app/ctl/PortList.h"

#include "app/ctl/Columns.h"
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
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "STABLE NAME", "STATE"}};
    for (const PortListing& p : ports)
        rows.push_back({p.name, p.device, p.stableName.empty() ? "-" : p.stableName, p.state});
    return Columns(rows);
}

} // namespace pager::ctl
