/*
 * Turns pagerctl's arguments into Args, and a port list into PortChoice entries, and holds the
 * usage text. ParseArgs walks argv once: it sets flags, stores the value of each option that takes
 * one, and takes the first bare word as the command and every later one as a file. ParsePorts
 * splits a comma list into device paths and COM numbers or ranges, and refuses any port named
 * twice. PortsOf feeds it the -p text, or COM1.
 */
#include "app/ctl/Args.h"

#include "app/ctl/Strings.h"
#include "link/PortTable.h"

#include <algorithm>
#include <optional>

namespace pager::ctl {

namespace {

// The index of "COMn" as every COM name is read, or nothing.
std::optional<int> ComIndex(std::string_view s)
{
    // A result of 0 is taken as no COM name; "COM3" gives 3, so index 2.
    const int n = ComNumber(s);
    if (n == 0)
        return std::nullopt;
    return n - 1;
}

} // namespace

Outcome<Args> ParseArgs(const std::vector<std::string>& argv)
{
    Args a;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        // "--port=COM2" is split at its first '=' into the option "--port" and the inline value
        // "COM2"; short options never carry an inline value.
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            inlineValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        // Yields the inline value if there is one, or else the next argument, which is consumed so
        // the loop skips it; it yields nothing when argv ends.
        const auto value = [&](const char* name) -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 >= argv.size())
                return std::nullopt;
            (void)name;
            return argv[++i];
        };
        std::string* target = nullptr;
        if (arg == "-h" || arg == "--help") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "--no-verify") {
            a.noVerify = true;
        } else if (arg == "--accept-suspect") {
            a.acceptSuspect = true;
        } else if (arg == "-p" || arg == "--port" || arg == "--ports") {
            target = &a.ports;
        } else if (arg == "-o" || arg == "--output") {
            target = &a.output;
        } else if (arg == "--each") {
            target = &a.each;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Outcome<Args>::Fail("unknown option " + Shown(arg));
        } else if (a.command.empty()) {
            a.command = arg;
        } else {
            a.files.push_back(arg);
        }
        if (target) {
            const auto v = value(arg.c_str());
            // A missing or empty value refuses the line, e.g. "-p" as the last argument, or
            // "--port=".
            if (!v || v->empty())
                return Outcome<Args>::Fail(arg + " needs a value");
            *target = *v;
        }
    }
    return Outcome<Args>::Ok(a);
}

Outcome<std::vector<PortChoice>> PortsOf(const Args& a)
{
    return ParsePorts(a.ports.empty() ? "COM1" : a.ports);
}

Outcome<std::vector<PortChoice>> ParsePorts(std::string_view portList)
{
    using Result = Outcome<std::vector<PortChoice>>;
    std::vector<PortChoice> ports;
    const auto add = [&ports](PortChoice p) {
        if (std::find(ports.begin(), ports.end(), p) != ports.end())
            return false;
        ports.push_back(std::move(p));
        return true;
    };
    std::size_t start = 0;
    // Because of <=, the text after the last comma, or the whole text if there is no comma, is
    // still read. Then start jumps to size()+1 to end the loop, so "COM1," ends with an empty item
    // and is refused.
    while (start <= portList.size()) {
        const auto comma = portList.find(',', start);
        const std::string item = Trim(portList.substr(start, comma == std::string_view::npos ? portList.npos : comma - start));
        start = comma == std::string_view::npos ? portList.size() + 1 : comma + 1;
        if (item.empty())
            return Result::Fail(Quoted(portList) + ": an empty port name");
        // An item starting with '/' is a device path, kept whole with index -1; the same path
        // given twice is refused.
        if (item[0] == '/') {
            if (!add({-1, item, item}))
                return Result::Fail(Shown(item) + " is named twice");
            continue;
        }
        const auto dash = item.find('-');
        // Without a dash, from and to are the same port; "COM2-COM4" gives indices 1 to 3.
        const auto from = ComIndex(item.substr(0, dash));
        const auto to = dash == std::string::npos ? from : ComIndex(item.substr(dash + 1));
        if (!from || !to)
            return Result::Fail(Quoted(item) + " is no port: use COM1 to COM" + std::to_string(PortCount)
                                + ", a range such as COM1-COM8, or a device path");
        // A descending range such as COM4-COM2 is refused, not reversed.
        if (*to < *from)
            return Result::Fail(Quoted(item) + " is an empty range");
        // Each COM in the range is added in order; one already named, e.g. COM2 in
        // "COM2,COM1-COM3", refuses the whole list.
        for (int i = *from; i <= *to; ++i) {
            if (!add({i, "", PortName(i)}))
                return Result::Fail(PortName(i) + " is named twice");
        }
    }
    return Result::Ok(ports);
}

std::string Usage()
{
    return "usage: pagerctl COMMAND [options]\n"
           "  pagerctl ports                       list the serial ports and their state\n"
           "  pagerctl read [-p PORT] [-o FILE] [--accept-suspect]\n"
           "                                       read the pager; FILE .psg or .yaml\n"
           "                                       (the text form on stdout without -o)\n"
           "  pagerctl write [-p PORTS] [--each CSV] [--no-verify] [--accept-suspect] FILE\n"
           "                                       write FILE (.psg or .yaml), read back\n"
           "                                       and compare; several ports in parallel\n"
           "  pagerctl export FILE.psg [-o FILE.yaml]   the text form\n"
           "  pagerctl import FILE.yaml -o FILE.psg     back to the 502 bytes\n"
           "  pagerctl diff A B                    the fields that differ (.psg or .yaml)\n"
           "  pagerctl --help | --version\n"
           "PORT: COMn (PAGERPROG_COM<n> names its device) or a device path.\n"
           "PORTS: a comma list (COM1,COM2,/dev/ttyUSB3) or a range (COM1-COM8); default COM1.\n"
           "--each CSV: first row port and field keys (id1.number, ...), then one row\n"
           "per port with its values; every other byte comes from FILE.\n"
           "--accept-suspect: take an answer or a FILE that does not look like pager\n"
           "settings (line noise, a cable that echoes); refused without it.\n"
           "Exit status: 0 done (for diff: equal), 1 a transfer or verification\n"
           "failed, or an output could not be written (for diff: they differ),\n"
           "2 usage or file error, nothing sent; 128 + n stopped by signal n.\n";
}

} // namespace pager::ctl
