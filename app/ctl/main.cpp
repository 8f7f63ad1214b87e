// pagerctl: the pager's settings from scripts. See Ctl.h.

#include "app/ctl/Ctl.h"
#include "app/ctl/Signals.h"
#include "link/SerialPort.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard output written straight to its descriptor, remembering the
// first failure with its reason: a script must not take a cut-off text
// form for the pager's settings, and stdio forgets why a buffered write
// failed by the time it is flushed.
class CheckedOutput final : public std::streambuf {
public:
    explicit CheckedOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

    // Flushes and closes; the reason of the first failure, or empty.
    std::string Close()
    {
        sync();
        if (::close(fd_) != 0 && error_ == 0 && errno != EINTR)
            error_ = errno;
        fd_ = -1;
        return error_ == 0 ? std::string() : std::strerror(error_);
    }

protected:
    int overflow(int c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain()
    {
        const char* p = pbase();
        while (error_ == 0 && p < pptr()) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n > 0)
                p += n;
            else if (n < 0 && errno != EINTR)
                error_ = errno;
            else if (n == 0)
                error_ = EIO;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char buffer_[16384];
};

// A standard stream the caller closed is held by /dev/null opened for
// reading, so that no file pagerctl opens takes its number and receives
// what was meant for the stream; writing to it fails as on a closed one.
void HoldClosedStream(int fd)
{
#if defined(_WIN32)
    (void)fd;
#else
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return;
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // Over a file-size limit a write should fail with EFBIG and be reported,
    // not end the program with a file cut off mid-way.
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    pager::ctl::CatchStopSignals();
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        HoldClosedStream(fd);
    std::vector<std::string> args(argv + 1, argv + argc);
    CheckedOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    pager::ctl::Io io{out, std::cerr, ::isatty(STDERR_FILENO) == 1, {}, [] {
        auto port = std::make_unique<pager::SerialPort>();
        // Each failure is reported once, in pagerctl's own line.
        port->SetDiagnostics(false);
        return port;
    }};
    io.in = &std::cin;
#if !defined(_WIN32)
    // Read by descriptor, so that a stop signal ends the wait for an answer.
    io.inFd = STDIN_FILENO;
#endif
    io.stateLines = !io.progress;
    int code = pager::ctl::Run(args, io);
    // A command without transfers had nothing to stop; it ends as asked.
    if (const int signal = pager::ctl::StopSignal(); signal != 0 && code < 128)
        code = 128 + signal;
    if (const std::string failure = output.Close(); !failure.empty()) {
        std::fprintf(stderr, "%s: standard output: %s\n", pager::ctl::Program, failure.c_str());
        if (code == pager::ctl::kDone)
            code = pager::ctl::kFailed;
    }
    // Standard error is where failures are told; when it takes nothing,
    // the exit code is all that is left to say so.
    if (std::fflush(stderr) != 0 || std::ferror(stderr) || !std::cerr)
        code = code == pager::ctl::kDone ? pager::ctl::kFailed : code;
    return code;
}
