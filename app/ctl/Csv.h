#pragma once
// The CSV that `--each` reads: one row per port with its fields.

#include "image/Outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace pager::ctl {

// Rows of comma-separated cells; a cell in double quotes may hold commas
// and "" for a quote. Blank lines are skipped; each row keeps its line.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};
Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text);

} // namespace pager::ctl
