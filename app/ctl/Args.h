#pragma once
// pagerctl's command line: the command, its files and options, the ports
// it names, and the usage text.

#include "image/Outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace pager::ctl {

// A port as the user named it: a COM number (index 0 = COM1) or a device
// path (index -1).
struct PortChoice {
    int index = -1;
    std::string device;  // only for a path
    std::string name;    // "COM3" or the path, as messages name it

    friend bool operator==(const PortChoice&, const PortChoice&) = default;
};

// "COM1", "COM1,COM2,/dev/ttyUSB3", "COM1-COM8" (any letter case); each
// port once.
Outcome<std::vector<PortChoice>> ParsePorts(std::string_view portList);

struct Args {
    std::string command;
    std::vector<std::string> files;
    std::string ports;
    std::string output;
    std::string each;
    bool noVerify = false;
    bool acceptSuspect = false;  // take what fails the plausibility check
    bool help = false;
    bool version = false;
};

Outcome<Args> ParseArgs(const std::vector<std::string>& argv);

// The ports a, or COM1 when it names none.
Outcome<std::vector<PortChoice>> PortsOf(const Args& a);

std::string Usage();

} // namespace pager::ctl
