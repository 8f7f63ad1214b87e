#pragma once
// pagerctl: reads, writes, verifies, exports, imports and compares pager
// settings from scripts, on one port or a whole fleet at once.
//
// Exit 0: every pager answered (and verified). Exit 1: some transfer or
// verification failed, each on one stderr line naming its port. Exit 2: the
// command line or a file was refused, before anything was sent.

#include "image/Outcome.h"
#include "link/CommPort.h"
#include "link/Exchanges.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pager::ctl {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kRefused = 2;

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

// Rows of comma-separated cells; a cell in double quotes may hold commas
// and "" for a quote. Blank lines are skipped; each row keeps its line.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};
Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text);

// What a run needs from outside: the streams, whether standard error is a
// terminal (for the progress bar), the exchanges' waits and the ports.
struct Io {
    std::ostream& out;
    std::ostream& err;
    bool progress = false;
    ExchangeTiming timing{};
    std::function<std::unique_ptr<CommPort>()> makePort;
};

// The arguments after the program name; the exit code.
int Run(const std::vector<std::string>& args, Io& io);

std::string Usage();

} // namespace pager::ctl
