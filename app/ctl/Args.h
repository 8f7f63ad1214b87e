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
    std::string log;                  // --log FILE.csv
    std::vector<std::string> sets;    // --set key=value, in order
    std::string id;                   // page: --id, --frequency, --option
    std::string frequency;
    std::string option;
    std::string alpha;                // page: the text of --alpha or --numeric
    std::string numeric;
    bool hasAlpha = false;
    bool hasNumeric = false;
    bool noVerify = false;
    bool acceptSuspect = false;  // take what fails the plausibility check
    bool dryRun = false;
    bool json = false;
    bool help = false;
    bool version = false;
};

// A refused command line says which command's help to read.
Outcome<Args> ParseArgs(const std::vector<std::string>& argv);

// The command argv names (the first argument that is one of pagerctl's
// commands), or empty: for the hint after a refused command line.
std::string CommandIn(const std::vector<std::string>& argv);

// A key=value of `set` or `--set`, split at the first '='; nothing for a
// text without '=' or with an empty key.
struct KeyValue {
    std::string key;
    std::string value;
};
Outcome<KeyValue> SplitKeyValue(const std::string& text);

// The ports a, or COM1 when it names none.
Outcome<std::vector<PortChoice>> PortsOf(const Args& a);

// Every command with its synopsis, for `pagerctl --help`.
std::string Usage();

// The help of one command (`pagerctl write --help`); empty for a name that
// is no command.
std::string CommandHelp(const std::string& command);

// pagerctl's commands, in the order the usage lists them.
const std::vector<std::string>& CommandNames();

} // namespace pager::ctl
