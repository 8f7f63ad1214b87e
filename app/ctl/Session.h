#pragma once
// A run of pagers through their cables: the ports side by side, the pagers
// of one port one after another, each after the technician has connected
// it; each pager's line of progress, its record in the log and the summary
// of every pager at the end.

#include "app/ctl/Ctl.h"
#include "app/ctl/Progress.h"
#include "app/ctl/RunLog.h"
#include "app/ctl/Transfers.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pager::ctl {

struct SessionPlan {
    int exchangesEach = 1;
    // What each exchange of a pager is shown as: {"writing", "verifying"}.
    std::vector<std::string> exchangeStates;
    // Reading: a pager's ID is known once it is read.
    bool reading = false;
    RunLog* log = nullptr;
};

using OnePager = std::function<void(Transfer&, ProgressBar&, std::size_t)>;

// Runs `one` for every pager, showing each pager's progress (off a
// terminal only for more than one pager). Before each pager after the first on a port
// it asks on stderr for the next pager and reads one line from io.in:
// empty goes on, "s" skips the pager, "q" (or the end of the input) leaves
// it and every pager not yet begun "not started". A pager's `result` ends
// as `one` left it, or "skipped" / "not started". A stop signal (Signals.h)
// ends the wait for an answer too: from then on no pager is begun, each
// left "not started", and the caller reports the run as interrupted. The
// first problem with the log, if any, is returned.
std::string RunSession(std::vector<Transfer>& pagers, Io& io, const SessionPlan& plan, const OnePager& one);

// The ID1 to show for t: its image's, or none for a read that got no image.
std::string ShownId(const Transfer& t, bool reading);

// Every pager as a row: port, row and ID1 (with --each), device, result,
// seconds.
std::string SummaryTable(const std::vector<Transfer>& pagers, bool reading);

} // namespace pager::ctl
