#include "app/ctl/RunLog.h"


#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pager::ctl {

namespace {

// The whole of text to fd, or the reason it did not all go.
Outcome<void> WriteAll(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Outcome<void>::Fail(std::strerror(n < 0 ? errno : ENOSPC), n < 0 ? errno : ENOSPC);
        at += static_cast<std::size_t>(n);
    }
    return Outcome<void>::Ok();
}

// Opened for appending; the header goes first into an empty file.
Outcome<int> OpenLog(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0)
        return Outcome<int>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Outcome<int>::Fail(path + ": not a regular file");
    }
    if (st.st_size == 0) {
        if (auto w = WriteAll(fd, std::string(RunLogHeader) + "\n"); !w) {
            ::close(fd);
            return Outcome<int>::Fail(path + ": " + w.error(), w.sysError());
        }
    }
    return Outcome<int>::Ok(fd);
}

std::string Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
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
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

Outcome<void> RunLog::Check(const std::string& path)
{
    const auto fd = OpenLog(path);
    if (!fd)
        return Outcome<void>::Fail(fd.error(), fd.sysError());
    ::close(fd.value());
    return Outcome<void>::Ok();
}

Outcome<void> RunLog::Append(const Transfer& t, const std::string& id1)
{
    if (path_.empty())
        return Outcome<void>::Ok();
    std::string result = t.result;
    if (result == "failed" && !t.failure.empty())
        result += ": " + t.failure;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", t.seconds);
    const std::string line = CsvCell(Now()) + "," + CsvCell(t.port.name) + "," + CsvCell(t.device) + ","
                             + (t.row > 0 ? std::to_string(t.row) : std::string()) + "," + id1 + ","
                             + CsvCell(result) + "," + seconds + "," + CsvCell(t.backup) + "\n";
    std::lock_guard lock(mutex_);
    const auto fd = OpenLog(path_);
    if (!fd)
        return Outcome<void>::Fail(fd.error(), fd.sysError());
    auto written = WriteAll(fd.value(), line);
    const bool closed = ::close(fd.value()) == 0;
    if (!written)
        return Outcome<void>::Fail(path_ + ": " + written.error(), written.sysError());
    if (!closed)
        return Outcome<void>::Fail(path_ + ": " + std::strerror(errno), errno);
    return Outcome<void>::Ok();
}

} // namespace pager::ctl
