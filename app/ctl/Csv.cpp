/*
 * Parses CSV text into rows of cells, guessing the separator from the first line. ParseCsvTable
 * skips a UTF-8 byte order mark, then reads row by row. Quoted cells may hold separators, doubled
 * quotes and line breaks, and keep their blanks; other cells are trimmed. Rows holding only blanks
 * are dropped but still counted, so every kept row carries its source line. ParseCsv returns only
 * the rows.
 */
#include "app/ctl/Csv.h"

#include "app/ctl/Strings.h"

#include <array>

namespace pager::ctl {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator the header row uses: the most frequent of comma, semicolon
// and tab outside quotes, the comma on a tie or when there is none.
char DetectSeparator(std::string_view text)
{
    constexpr std::array<char, 3> candidates{',', ';', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    // Only the first line outside quotes is counted, and separators inside quotes are skipped.
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (std::size_t k = 0; k < candidates.size(); ++k)
                counts[k] += c == candidates[k] ? 1 : 0;
    }
    std::size_t best = 0;
    // Ties keep the earlier candidate, e.g. two commas and two semicolons give a comma.
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

} // namespace

Outcome<CsvTable> ParseCsvTable(std::string_view text)
{
    using Result = Outcome<CsvTable>;
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    CsvTable table;
    table.separator = DetectSeparator(text);
    const char sep = table.separator;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        std::string cell;
        bool quoted = false;     // inside quotes now
        bool wasQuoted = false;  // the cell opened with a quote
        bool any = false;
        const auto endCell = [&] {
            // Quoted cells keep their blanks; plain cells are trimmed.
            row.cells.push_back(wasQuoted ? cell : Trim(cell));
            row.quoted.push_back(wasQuoted);
            cell.clear();
            wasQuoted = false;
        };
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                // Inside quotes a doubled quote is one literal quote, so a cell written as "a""b"
                // holds a"b.
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    // A line break inside a cell is one LF, whatever the file's lines end in.
                } else {
                    // A line break inside quotes still advances the line count, so later rows
                    // report their true line.
                    line += c == '\n' ? 1 : 0;
                    cell += c;
                }
            } else if (c == '"' && !wasQuoted && Trim(cell).empty()) {
                cell.clear();
                quoted = true;
                wasQuoted = true;
                any = true;
            } else if (c == sep) {
                endCell();
                // A separator marks the row as non-empty, so ",," is kept as three empty cells.
                any = true;
            } else if (c == '\n') {
                ++i;
                break;
            } else if (wasQuoted) {
                // Only blanks may follow the closing quote.
                if (c != ' ' && c != '\t' && c != '\r')
                    return Result::Fail(std::to_string(line) + ": text after a closing quote");
            } else if (c != '\r') {
                cell += c;
                any = any || (c != ' ' && c != '\t');
            }
        }
        // An unclosed quote reports the line its row started on.
        if (quoted)
            return Result::Fail(std::to_string(row.line) + ": a quote is not closed");
        endCell();
        ++line;
        // A row with nothing but blanks is dropped, though the line counter has still moved on.
        if (any)
            table.rows.push_back(std::move(row));
    }
    return Result::Ok(std::move(table));
}

Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text)
{
    // Any parse error is passed through unchanged with its line number.
    auto table = ParseCsvTable(text);
    if (!table)
        return Outcome<std::vector<CsvRow>>::Fail(table.error());
    return Outcome<std::vector<CsvRow>>::Ok(std::move(table.value().rows));
}

} // namespace pager::ctl
