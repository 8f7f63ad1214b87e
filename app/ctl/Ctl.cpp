#include "app/ctl/Ctl.h"

#include "app/ctl/Commands.h"
#include "app/ctl/Strings.h"

#ifndef PAGERPROG_VERSION
#define PAGERPROG_VERSION "unknown"
#endif

namespace pager::ctl {

int Run(const std::vector<std::string>& argv, Io& io)
{
    const auto parsed = ParseArgs(argv);
    if (!parsed) {
        io.err << Program << ": " << Escaped(parsed.error(), true) << "\n" << Usage();
        return kRefused;
    }
    const Args& a = parsed.value();
    if (a.help) {
        io.out << Usage();
        return kDone;
    }
    if (a.version) {
        io.out << Program << " " << PAGERPROG_VERSION << "\n";
        return kDone;
    }
    if (a.command.empty()) {
        io.err << Usage();
        return kRefused;
    }
    const bool portCommand = a.command == "read" || a.command == "write";
    if (!portCommand && (!a.ports.empty() || !a.each.empty() || a.noVerify || a.acceptSuspect))
        return Refuse(io, a.command + " takes no -p, --each, --no-verify or --accept-suspect");
    if (a.command == "read" && (!a.each.empty() || a.noVerify))
        return Refuse(io, "read takes no --each or --no-verify");
    if (a.command == "ports") {
        if (!a.files.empty() || !a.output.empty())
            return Refuse(io, "ports takes no arguments");
        return Ports(io);
    }
    if (a.command == "read")
        return Read(a, io);
    if (a.command == "write")
        return Write(a, io);
    if (a.command == "export")
        return Export(a, io);
    if (a.command == "import")
        return Import(a, io);
    if (a.command == "diff") {
        if (!a.output.empty())
            return Refuse(io, "diff takes no -o");
        return DiffFiles(a, io);
    }
    io.err << Program << ": unknown command " << Shown(a.command) << "\n" << Usage();
    return kRefused;
}

} // namespace pager::ctl
