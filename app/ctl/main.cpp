// pagerctl: the pager's settings from scripts. See Ctl.h.

#include "app/ctl/Ctl.h"
#include "link/SerialPort.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    pager::ctl::Io io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, {}, [] {
        auto port = std::make_unique<pager::SerialPort>();
        // Each failure is reported once, in pagerctl's own line.
        port->SetDiagnostics(false);
        return port;
    }};
    io.in = &std::cin;
    io.stateLines = !io.progress;
    return pager::ctl::Run(args, io);
}
