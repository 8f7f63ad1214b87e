#pragma once
// Reading and writing one pager, with its result, its failure line and its
// notes; RunSession (Session.h) runs them, port by port. A stop signal
// ends each at its next look and keeps the ones not yet begun from opening
// their port.

#include "app/ctl/Args.h"
#include "app/ctl/Ctl.h"
#include "app/ctl/Progress.h"
#include "image/ConfigImage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pager::ctl {

struct Transfer {
    PortChoice port;
    ConfigImage image;        // to write, or as read
    std::string device;
    // "verified", "written", "read", "suspect", "failed", "interrupted" or
    // "not started" (a signal came first)
    std::string result;
    std::string failure;      // the stderr line's text
    std::vector<std::string> notes;
    double seconds = 0;
    bool ok = false;
    int row = 0;              // the CSV row (1 = the first under the header), 0 for none
    std::string backup;       // the first backup kept of this pager, if any
};

// Reads the pager into t.image. An answer that does not look like pager
// settings fails (kept as a suspect backup) unless acceptSuspect.
void ReadOne(Transfer& t, bool acceptSuspect, Io& io, ProgressBar& bar, std::size_t part);

// Writes t.image, and with verify reads it back and compares.
void WriteOne(Transfer& t, bool verify, Io& io, ProgressBar& bar, std::size_t part);

// Failures and notes on stderr, one line each; the exit code.
int Report(const std::vector<Transfer>& transfers, Io& io);

// After a stop signal: what became of each port (done, interrupted, not
// started, failed) on stderr; the exit code, 128 + signal.
int ReportInterrupted(const std::vector<Transfer>& transfers, Io& io, int signal);

} // namespace pager::ctl
