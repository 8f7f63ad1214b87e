/*
 * Runs test code in forked children and bounds every wait on them with a deadline. RunInChild
 * sends the child's stdout and stderr into two pipes and runs an optional callback in the parent.
 * It then reads both pipes with poll until they close or the deadline passes, and collects the
 * child through ReapChild, which kills it if it outlives its wait. RunAsOrdinaryUser wraps the
 * body so that a root test first drops to the user nobody, and GiveToOrdinaryUser hands files to
 * that same user. HeldInChild keeps a child alive until the parent closes a release pipe, and
 * learns over a second pipe whether the child got hold.
 */
#include "support/Child.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include <filesystem>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 so poll never gets a negative timeout, which would mean waiting forever; a deadline
// already passed makes poll return at once.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Entries still at -1 are skipped, so this also cleans up after a pipe2 that failed halfway.
void CloseBoth(int fds[2])
{
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0)
            ::close(fds[i]);
}

} // namespace

int ReapChild(pid_t pid, int deadlineMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return status;
        if (r < 0)
            return -1;
        // With deadlineMs 0 there is exactly one check before the kill; RunInChild relies on this
        // for a child that is past its deadline.
        if (MsLeft(deadline) == 0)
            break;
        ::usleep(2000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // The blocking waitpid after SIGKILL collects the killed child so it is not left as a zombie;
    // its status is dropped and -1 reports the kill.
    return -1;
}

ChildResult RunInChild(const std::function<int()>& body, const std::function<void()>& whileRunning,
                       int deadlineMs)
{
    ChildResult result;
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // If either pipe fails, the result keeps its defaults: exited false, timedOut false, code -1.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        CloseBoth(outPipe);
        CloseBoth(errPipe);
        return result;
    }
    // Flushing before the fork keeps text buffered in the parent from being written twice, once by
    // each process.
    std::fflush(nullptr);
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    const pid_t pid = ::fork();
    if (pid < 0) {
        CloseBoth(outPipe);
        CloseBoth(errPipe);
        return result;
    }
    if (pid == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        // _exit skips the copied process's static destructors and does not flush stdio, hence the
        // explicit flush; only the low 8 bits of code reach the parent, so 256 reads back as 0.
        const int code = body();
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends are already closed here, so each pipe reads as end-of-file once the
    // child's copies close; without that, open would never reach 0.
    if (whileRunning)
        whileRunning();

    // Read both pipes until the child closes them, so a chatty child never
    // blocks on a full pipe.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        // r == 0 (deadline reached) or r < 0 (error) stops reading while pipes are still open,
        // which then means a zero wait in ReapChild.
        const int r = ::poll(fds, 2, MsLeft(deadline));
        if (r <= 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buf[4096];
            // A read of 0 (end-of-file) or an error closes that pipe and sets its fd to -1, which
            // poll ignores from then on.
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0)
            ::close(p.fd);
    // Both pipes closed: the child is ending. Otherwise the deadline passed.
    const int status = ReapChild(pid, open == 0 ? 5000 : 0);
    // Any -1 from ReapChild, including a failed waitpid, counts as timed out; a child ended by a
    // signal gives exited false, timedOut false and code -1.
    result.timedOut = status < 0;
    if (status >= 0 && WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    }
    return result;
}

namespace {

// The user nobody and its group as this system names them; 65534 where
// the name is missing.
uid_t NobodyUid()
{
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

gid_t NobodyGid()
{
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_gid : 65534;
}

} // namespace

ChildResult RunAsOrdinaryUser(const std::function<int()>& body, const std::function<void()>& whileRunning,
                              int deadlineMs)
{
    // Looked up before the fork: the child of a threaded test calls nothing
    // that might take a lock another thread held at the fork.
    const bool root = ::geteuid() == 0;
    const uid_t uid = NobodyUid();
    const gid_t gid = NobodyGid();
    return RunInChild(
        [&] {
            // setgroups and setgid need root, so they must come before setuid, which gives root
            // up.
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                return kNotOrdinaryUser;
            // A setuid that reported success but left the effective user as root still counts as a
            // failed drop.
            if (root && ::geteuid() == 0)
                return kNotOrdinaryUser;
            return body();
        },
        whileRunning, deadlineMs);
}

bool GiveToOrdinaryUser(const std::string& path)
{
    if (::geteuid() != 0)
        return true;
    const uid_t uid = NobodyUid();
    const gid_t gid = NobodyGid();
    if (::lchown(path.c_str(), uid, gid) != 0)
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    // lchown and symlink_status act on a link itself, so a link to a folder is given away but not
    // descended into.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        return true;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (::lchown(it->path().c_str(), uid, gid) != 0)
            return false;
    // False also when iterating the folder stopped on an error.
    return !error;
}

HeldInChild::HeldInChild(const std::function<bool()>& take, int deadlineMs)
{
    int toParent[2] = {-1, -1};
    int toChild[2] = {-1, -1};
    if (::pipe2(toParent, O_CLOEXEC) != 0 || ::pipe2(toChild, O_CLOEXEC) != 0) {
        CloseBoth(toParent);
        CloseBoth(toChild);
        return;
    }
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only the parent may hold the release end, or its closing would
        // never reach this side.
        ::close(toChild[1]);
        ::close(toParent[0]);
        // The child answers 'y' or 'n' once, then blocks holding whatever take set up.
        const char got = take() ? 'y' : 'n';
        (void)!::write(toParent[1], &got, 1);
        // Holds until the parent lets go, or ends, which closes the pipe too.
        char go = 0;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    // Kept even when fork failed, so Release closes it later.
    m_release = toChild[1];
    if (m_pid < 0) {
        ::close(toParent[0]);
        return;
    }
    pollfd p{toParent[0], POLLIN, 0};
    char got = 0;
    // A timeout or an early end-of-file (the child died before answering) leaves m_holding false,
    // but a live child keeps running until Release.
    if (::poll(&p, 1, deadlineMs) == 1 && ::read(toParent[0], &got, 1) == 1)
        m_holding = got == 'y';
    ::close(toParent[0]);
}

HeldInChild::~HeldInChild()
{
    Release();
}

// Closing m_release makes the child's read return, after which it exits; ReapChild gives it 5 s
// and then kills it. Both handles are reset to -1, so a second call (as from the destructor) does
// nothing.
void HeldInChild::Release()
{
    if (m_release >= 0) {
        ::close(m_release);
        m_release = -1;
    }
    if (m_pid > 0) {
        ReapChild(m_pid, 5000);
        m_pid = -1;
    }
    m_holding = false;
}

} // namespace testsupport
