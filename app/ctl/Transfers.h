#pragma once
// Reading and writing pagers: one transfer per port, all at once, each
// with its result, its failure line and its notes.

#include "app/ctl/Args.h"
#include "app/ctl/Ctl.h"
#include "app/ctl/Progress.h"
#include "image/ConfigImage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pager::ctl {

struct Transfer {
    PortChoice port;
    ConfigImage image;        // to write, or as read
    std::string device;
    std::string result;       // "verified", "written", "read" or "failed"
    std::string failure;      // the stderr line's text
    std::vector<std::string> notes;
    double seconds = 0;
    bool ok = false;
    int row = 0;              // the CSV row (1 = the first under the header), 0 for none
    std::string backup;       // the first backup kept of this pager, if any
};

void ReadOne(Transfer& t, Io& io, ProgressBar& bar, std::size_t part);

// Writes t.image, and with verify reads it back and compares.
void WriteOne(Transfer& t, bool verify, Io& io, ProgressBar& bar, std::size_t part);

// Runs every transfer at once, one thread per port.
void RunAll(std::vector<Transfer>& transfers, Io& io, int exchangesEach,
            const std::function<void(Transfer&, ProgressBar&, std::size_t)>& one);

// The results as a table: port, device, result, seconds.
std::string Table(const std::vector<Transfer>& transfers);

// Failures and notes on stderr, one line each; the exit code.
int Report(const std::vector<Transfer>& transfers, Io& io);

} // namespace pager::ctl
