#include "app/ctl/Csv.h"

#include "app/ctl/Strings.h"

namespace pager::ctl {

Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text)
{
    using Result = Outcome<std::vector<CsvRow>>;
    std::vector<CsvRow> rows;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        std::string cell;
        bool quoted = false;
        bool any = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n')
                        ++line;
                    cell += c;
                }
            } else if (c == '"' && Trim(cell).empty()) {
                cell.clear();
                quoted = true;
                any = true;
            } else if (c == ',') {
                row.cells.push_back(cell);
                cell.clear();
                any = true;
            } else if (c == '\n') {
                ++i;
                break;
            } else if (c != '\r') {
                cell += c;
                any = any || c != ' ';
            }
        }
        if (quoted)
            return Result::Fail(std::to_string(row.line) + ": a quote is not closed");
        row.cells.push_back(cell);
        ++line;
        if (any)
            rows.push_back(std::move(row));
    }
    return Result::Ok(rows);
}

} // namespace pager::ctl
