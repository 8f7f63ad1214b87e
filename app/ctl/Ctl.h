#pragma once
// pagerctl: reads, writes, verifies, exports, imports and compares pager
// settings from scripts, on one port or a whole fleet at once.
//
// Exit 0: every pager answered (and verified). Exit 1: some transfer or
// verification failed, each on one stderr line naming its port. Exit 2: the
// command line or a file was refused, before anything was sent.

#include "app/ctl/Args.h"
#include "app/ctl/Csv.h"
#include "link/CommPort.h"
#include "link/Exchanges.h"

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pager::ctl {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kRefused = 2;

// How pagerctl names itself in its messages.
inline constexpr const char* Program = "pagerctl";

// What a run needs from outside: the streams, whether standard error is a
// terminal (for the progress lines drawn in place), the exchanges' waits
// and the ports; where the answers to "connect the next pager" come from
// (none: at their end), and whether each pager's change of state is a line
// on stderr when it is no terminal (the program's way; the in-process
// tests mostly keep stderr for the failures).
struct Io {
    std::ostream& out;
    std::ostream& err;
    bool progress = false;
    ExchangeTiming timing{};
    std::function<std::unique_ptr<CommPort>()> makePort;
    std::istream* in = nullptr;
    // The descriptor behind `in`, or -1; when given, the answers are read
    // from it directly, so that a stop signal ends a wait for one.
    int inFd = -1;
    bool stateLines = false;
};

// The arguments after the program name; the exit code.
int Run(const std::vector<std::string>& args, Io& io);

} // namespace pager::ctl
