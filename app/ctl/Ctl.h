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

} // namespace pager::ctl
