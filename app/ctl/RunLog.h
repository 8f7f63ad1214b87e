#pragma once
// The record of a run (`--log FILE.csv`): one CSV row per pager, appended
// as the pager ends, so that an interrupted run keeps what was done.

#include "app/ctl/Transfers.h"
#include "image/Outcome.h"

#include <mutex>
#include <string>

namespace pager::ctl {

// The columns, as the file's first row names them.
inline constexpr const char* RunLogHeader = "time,port,device,row,id1.number,result,seconds,backup";

class RunLog {
public:
    // No log: Append does nothing.
    RunLog() = default;

    // Opens path to append (made with the header row when missing or
    // empty); refused when it is no regular file or cannot be written.
    static Outcome<void> Check(const std::string& path);
    explicit RunLog(std::string path) : path_(std::move(path)) {}

    // t's row: the time now (UTC, ISO 8601), port, device, row, id1, the
    // result ("verified", "failed: reason", "skipped", "not started"),
    // seconds and the backup's path. Written and closed at once.
    Outcome<void> Append(const Transfer& t, const std::string& id1);

private:
    std::string path_;
    std::mutex mutex_;
};

// One CSV cell: quoted when it holds a comma, quote or line break.
std::string CsvCell(const std::string& text);

} // namespace pager::ctl
