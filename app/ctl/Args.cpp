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
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            inlineValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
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
        } else if (arg == "--dry-run") {
            a.dryRun = true;
        } else if (arg == "--json") {
            a.json = true;
        } else if (arg == "--log") {
            target = &a.log;
        } else if (arg == "--set") {
            const auto v = value(arg.c_str());
            if (!v || v->empty())
                return Outcome<Args>::Fail(arg + " needs a value");
            a.sets.push_back(*v);
        } else if (arg == "--id") {
            target = &a.id;
        } else if (arg == "--frequency") {
            target = &a.frequency;
        } else if (arg == "--option") {
            target = &a.option;
        } else if (arg == "--alpha" || arg == "--numeric") {
            // A page's text may be empty or start with '-'.
            const auto v = value(arg.c_str());
            if (!v)
                return Outcome<Args>::Fail(arg + " needs a value");
            (arg == "--alpha" ? a.alpha : a.numeric) = *v;
            (arg == "--alpha" ? a.hasAlpha : a.hasNumeric) = true;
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
            if (!v || v->empty())
                return Outcome<Args>::Fail(arg + " needs a value");
            *target = *v;
        }
    }
    return Outcome<Args>::Ok(a);
}

std::string CommandIn(const std::vector<std::string>& argv)
{
    for (const std::string& arg : argv) {
        const auto& names = CommandNames();
        if (std::find(names.begin(), names.end(), arg) != names.end())
            return arg;
    }
    return {};
}

Outcome<KeyValue> SplitKeyValue(const std::string& text)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return Outcome<KeyValue>::Fail("'" + text.substr(0, 40) + "' is not key=value");
    return Outcome<KeyValue>::Ok({text.substr(0, eq), text.substr(eq + 1)});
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
    while (start <= portList.size()) {
        const auto comma = portList.find(',', start);
        const std::string item = Trim(portList.substr(start, comma == std::string_view::npos ? portList.npos : comma - start));
        start = comma == std::string_view::npos ? portList.size() + 1 : comma + 1;
        if (item.empty())
            return Result::Fail(Quoted(portList) + ": an empty port name");
        if (item[0] == '/') {
            if (!add({-1, item, item}))
                return Result::Fail(Shown(item) + " is named twice");
            continue;
        }
        const auto dash = item.find('-');
        const auto from = ComIndex(item.substr(0, dash));
        const auto to = dash == std::string::npos ? from : ComIndex(item.substr(dash + 1));
        if (!from || !to)
            return Result::Fail(Quoted(item) + " is no port: use COM1 to COM" + std::to_string(PortCount)
                                + ", a range such as COM1-COM8, or a device path");
        if (*to < *from)
            return Result::Fail(Quoted(item) + " is an empty range");
        for (int i = *from; i <= *to; ++i) {
            if (!add({i, "", PortName(i)}))
                return Result::Fail(PortName(i) + " is named twice");
        }
    }
    return Result::Ok(ports);
}

} // namespace pager::ctl
