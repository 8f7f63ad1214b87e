#pragma once
// The CSV that `--each` reads, as spreadsheets write it: one row per pager
// with its fields.

#include "app/ctl/Strings.h"
#include "image/Outcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace pager::ctl {

// Rows of cells. A UTF-8 byte order mark is skipped; lines end in LF or
// CRLF. The separator is the one of ',', ';' and tab that the first row
// holds most often outside quotes (a comma when it holds none). A cell in
// double quotes may hold separators, line breaks and "" for a quote, and
// keeps its blanks; an unquoted cell loses the blanks around it. Blank
// lines are skipped; each row keeps the line it starts on.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
    std::vector<bool> quoted;  // per cell: it was written in quotes
};
struct CsvTable {
    char separator = ',';
    std::vector<CsvRow> rows;
};
// Fails with "LINE: reason".
Outcome<CsvTable> ParseCsvTable(std::string_view text);

// The rows alone, cells as ParseCsvTable gives them.
Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text);

} // namespace pager::ctl
