/*
 * Runs one pagerctl command line and returns its exit code. It parses the arguments first.
 * `--help` is answered next, then `--version`. A missing or unknown command is refused, and so is
 * any option the command does not take. Only then does control go to the command's own function,
 * which does its own checks. OptionNotTaken holds the one table of which options each command
 * accepts.
 */
#include "app/ctl/Ctl.h"

#include "app/ctl/Commands.h"
#include "app/ctl/Strings.h"

#include <algorithm>
#include <utility>

#ifndef PAGERPROG_VERSION
// The text `--version` prints when the build gives no version.
#define PAGERPROG_VERSION "unknown"
#endif

namespace pager::ctl {

namespace {

// The options a command takes; the first it does not take, if any.
std::string OptionNotTaken(const Args& a)
{
    // Options each command accepts, keyed by the same names as CommandNames. `keys` accepts none.
    // A command must have an entry here: the lookup below does not check for a miss.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> takes{
        {"ports", {"--json"}},
        {"read", {"-p", "-o", "--log", "--json", "--accept-suspect"}},
        {"write", {"-p", "--each", "--set", "--no-verify", "--dry-run", "--log", "--json", "--accept-suspect"}},
        {"verify", {"-p", "--each", "--set", "--log", "--json", "--accept-suspect"}},
        {"set", {"-o"}},
        {"page", {"-p", "--id", "--frequency", "--option", "--alpha", "--numeric"}},
        {"export", {"-o"}},
        {"import", {"-o"}},
        {"diff", {"--json"}},
        {"keys", {}},
    };
    // Options are tested in this order, so the first one given but not taken is the one reported.
    // For example, `set -p COM1 --json` reports -p.
    const std::pair<const char*, bool> given[] = {
        {"-p", !a.ports.empty()},       {"-o", !a.output.empty()},     {"--each", !a.each.empty()},
        {"--set", !a.sets.empty()},     {"--no-verify", a.noVerify},   {"--dry-run", a.dryRun},
        {"--log", !a.log.empty()},      {"--json", a.json},            {"--id", !a.id.empty()},
        {"--frequency", !a.frequency.empty()}, {"--option", !a.option.empty()},
        {"--alpha", a.hasAlpha},        {"--numeric", a.hasNumeric},   {"--accept-suspect", a.acceptSuspect},
    };
    // Precondition: a.command is a known command; Run calls this only after checking that.
    const auto entry = std::find_if(takes.begin(), takes.end(), [&a](const auto& e) { return e.first == a.command; });
    for (const auto& [option, isGiven] : given) {
        if (isGiven && std::find(entry->second.begin(), entry->second.end(), option) == entry->second.end())
            return option;
    }
    // Empty means every option given is one the command takes.
    return {};
}

} // namespace

int Run(const std::vector<std::string>& argv, Io& io)
{
    // On a parse failure, the message names the command found in argv, so the misuse text can
    // point at that command.
    const auto parsed = ParseArgs(argv);
    if (!parsed)
        return Misuse(io, CommandIn(argv), parsed.error());
    const Args& a = parsed.value();
    const auto& names = CommandNames();
    const bool known = std::find(names.begin(), names.end(), a.command) != names.end();
    // Help comes before every other check, so `pagerctl --help` with no command, or with an
    // unknown one, prints the general usage.
    if (a.help) {
        io.out << (known ? CommandHelp(a.command) : Usage());
        return kDone;
    }
    // Checked after help, so `--help --version` prints help.
    if (a.version) {
        io.out << Program << " " << PAGERPROG_VERSION << "\n";
        return kDone;
    }
    if (a.command.empty())
        return Misuse(io, "", "no command given");
    if (!known)
        return Misuse(io, "", "unknown command " + Shown(a.command));
    if (const std::string option = OptionNotTaken(a); !option.empty())
        return Misuse(io, a.command, a.command + " takes no " + option);
    // Only `ports` and `keys` refuse file arguments here; each other command checks its own
    // arguments.
    if (a.command == "ports") {
        if (!a.files.empty())
            return Misuse(io, "ports", "ports takes no arguments");
        return Ports(a, io);
    }
    if (a.command == "keys") {
        if (!a.files.empty())
            return Misuse(io, "keys", "keys takes no arguments");
        return Keys(io);
    }
    if (a.command == "read")
        return Read(a, io);
    if (a.command == "write")
        return Write(a, io);
    if (a.command == "verify")
        return Verify(a, io);
    if (a.command == "set")
        return Set(a, io);
    if (a.command == "page")
        return Page(a, io);
    if (a.command == "export")
        return Export(a, io);
    if (a.command == "import")
        return Import(a, io);
    // Every other known command was handled above, so only `diff` reaches this line.
    return DiffFiles(a, io);
}

} // namespace pager::ctl
