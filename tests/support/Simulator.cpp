/*
 * Runs the simulator as a child process, with its stdout on a pipe and its stderr on the file
 * PAGERPROG_SIM_LOG names, or on /dev/null, and takes the first two lines it prints as its device
 * and its export line. A failed pipe or spawn, or no device line within 5 s, leaves a reason in
 * m_error. The destructor stops the child with SIGTERM and reaps it only when the spawn succeeded,
 * since m_pid is -1 otherwise.
 */
#include "support/Simulator.h"

#include "support/Child.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The first two lines the simulator prints, read until the deadline.
std::vector<std::string> FirstLines(int fd, Clock::time_point deadline)
{
    std::string text;
    for (;;) {
        std::size_t lines = 0;
        for (char c : text)
            lines += c == '\n';
        if (lines >= 2)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        // A timeout, a poll error or a spent deadline ends the reading with what came so far. The
        // milliseconds left are worked out again on each pass, so the whole wait stays within the
        // one deadline.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1)
            break;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    std::vector<std::string> result;
    std::size_t start = 0;
    // Only text that ends in a newline becomes a line, so a partial last line is dropped. More
    // than two lines come back when one read brought them.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

} // namespace

const char* Simulator::Program()
{
    return PAGERPROG_SIM_PATH;
}

Simulator::Simulator(const std::vector<std::string>& args)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    // Its hex log is noise in a passing run; PAGERPROG_SIM_LOG keeps it.
    const char* log = std::getenv("PAGERPROG_SIM_LOG");
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, log ? log : "/dev/null",
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> all{Program()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, Program(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        m_pid = -1;
        m_error = std::string("cannot start ") + Program() + ": " + std::strerror(rc);
        return;
    }
    const auto lines = FirstLines(out[0], Clock::now() + std::chrono::seconds(5));
    ::close(out[0]);
    if (lines.size() >= 1)
        m_device = lines[0];
    if (lines.size() >= 2)
        m_export = lines[1];
    if (m_device.empty())
        m_error = "the simulator printed no device within 5 s";
}

Simulator::~Simulator()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ReapChild(m_pid, 5000);
}

} // namespace testsupport
