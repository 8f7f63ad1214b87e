#pragma once
// Runs a piece of the program in a forked child with its own stdout and
// stderr captured, so environment set for it (ALSA's configuration, port
// names) and whatever it prints stay out of the test process.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace pagingtest {

struct ChildResult {
    bool exited = false; // false: killed by a signal or could not start
    int code = -1;
    std::string out;
    std::string err;
};


// `body` runs in the child; its return value is the exit code. `whileRunning`
// runs in the parent meanwhile (it may act as the other end of a line).
inline ChildResult RunInChild(const std::function<int()>& body,
                              const std::function<void()>& whileRunning = {})
{
    ChildResult result;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return result;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        const int code = body();
        std::fflush(nullptr);
        _exit(code);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    if (whileRunning)
        whileRunning();
    // Read both pipes until the child closes them, so a chatty child never
    // blocks on a full pipe.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    }
    return result;
}

} // namespace pagingtest
