/*
 * Appends one CSV row per finished transfer to a log file, opening and closing the file for each
 * row. Check appends nothing, which refuses a bad path before a run starts and writes the header
 * into a new or empty file. Append builds the row from the transfer, quoting cells that need it.
 * It writes under a mutex so that threads of different ports do not interleave their lines.
 */
#include "app/ctl/RunLog.h"

#include "image/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace pager::ctl {

namespace {

// Opened for appending, the header first into a new or empty file. A path
// that names no regular file (a folder, a device, a FIFO) is refused, so a
// log never blocks or goes where it was not meant to.
Outcome<void> AppendText(const std::string& path, const std::string& text)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    const bool exists = !ec && std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status))
        return Outcome<void>::Fail(path + ": not a regular file");
    // A file that is missing or has zero length gets the header row before the text.
    const bool empty = !exists || std::filesystem::file_size(path, ec) == 0;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return Outcome<void>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")", errno);
    if (empty)
        out << RunLogHeader << "\n";
    out << text;
    // Both flush and close are checked, so a write error that only appears when buffered data is
    // written out is still reported.
    out.flush();
    if (!out)
        return Outcome<void>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")", errno);
    out.close();
    if (!out)
        return Outcome<void>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")", errno);
    return Outcome<void>::Ok();
}

std::string Now()
{
    const std::tm utc = files::Utc(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

std::string CsvCell(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // Each quote is doubled inside the quoted cell: a"b becomes "a""b".
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

Outcome<void> RunLog::Check(const std::string& path)
{
    return AppendText(path, {});
}

Outcome<void> RunLog::Append(const Transfer& t, const std::string& id1)
{
    if (path_.empty())
        return Outcome<void>::Ok();
    std::string result = t.result;
    // Only a failed result carries its reason, giving "failed: reason". CsvCell quotes it because
    // the reason may hold commas.
    if (result == "failed" && !t.failure.empty())
        result += ": " + t.failure;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", t.seconds);
    // The row cell is left empty unless the row is positive. id1 and the seconds are written
    // without passing through CsvCell.
    const std::string line = CsvCell(Now()) + "," + CsvCell(t.port.name) + "," + CsvCell(t.device) + ","
                             + (t.row > 0 ? std::to_string(t.row) : std::string()) + "," + id1 + ","
                             + CsvCell(result) + "," + seconds + "," + CsvCell(t.backup) + "\n";
    std::lock_guard lock(mutex_);
    return AppendText(path_, line);
}

} // namespace pager::ctl
