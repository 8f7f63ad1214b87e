#pragma once
// Pieces of the program run in forked children, so that what they set up
// (environment, ALSA's configuration, a held port) and what they print stay
// out of the test process. Every wait on a child has a deadline.

#include <functional>
#include <string>

#include <sys/types.h>

namespace testsupport {

struct ChildResult {
    bool exited = false;    // false: killed, timed out or could not start
    bool timedOut = false;  // still running at the deadline, and killed
    int code = -1;
    std::string out;
    std::string err;
};

// `body` runs in the child with its stdout and stderr captured; its return
// value is the exit code. `whileRunning` runs in the parent meanwhile (it
// may play the other end of a line). A child still running deadlineMs after
// the start is killed.
ChildResult RunInChild(const std::function<int()>& body,
                       const std::function<void()>& whileRunning = {},
                       int deadlineMs = 20000);

// Root passes every permission check, so what an ordinary user meets (a
// file it may not read, a folder it may not write, a port it may not open)
// is tried as one: `body` runs as in RunInChild, in a child that first
// drops to the user nobody, its group and no supplementary groups when the
// test runs as root, and stays the test's own user otherwise. What the
// child is to touch must be open to that user: see GiveToOrdinaryUser.
// kNotOrdinaryUser is the child's exit code when it could not drop.
inline constexpr int kNotOrdinaryUser = 99;
ChildResult RunAsOrdinaryUser(const std::function<int()>& body,
                              const std::function<void()>& whileRunning = {},
                              int deadlineMs = 20000);
// Makes path (and, for a folder, all below it) the ordinary user's when the
// test runs as root; nothing otherwise. False when that failed.
bool GiveToOrdinaryUser(const std::string& path);

// Waits at most deadlineMs for child pid to end, and kills it after that.
// Its wait status comes back, or -1 when it had to be killed.
int ReapChild(pid_t pid, int deadlineMs);

// Another process that takes hold of something (a port) and keeps it until
// Release() or its end: `take` runs in the child and says whether it got
// hold.
class HeldInChild {
public:
    explicit HeldInChild(const std::function<bool()>& take, int deadlineMs = 5000);
    ~HeldInChild();
    HeldInChild(const HeldInChild&) = delete;
    HeldInChild& operator=(const HeldInChild&) = delete;

    bool Holding() const { return m_holding; }
    // The holding process, -1 once it let go.
    pid_t Pid() const { return m_pid; }
    // Lets go and waits for the child to end.
    void Release();

private:
    pid_t m_pid = -1;
    int m_release = -1;  // closing it tells the child to let go
    bool m_holding = false;
};

} // namespace testsupport
