#include "link/SerialPort.h"

#include "link/PortList.h"
#include "link/PortTable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace pager {

namespace {

// glibc's cfsetspeed takes a rate in bits per second as well as one of the
// B codes, and maps one to the other through its own table of the rates
// termios knows. The codes are small numbers (B50..B38400 are 1..15,
// B57600..B4000000 are 4097..4111) that no real rate uses; refusing them
// keeps a number always meaning bits per second.
bool SetSpeed(termios& tio, std::uint32_t baud)
{
    if (baud <= B38400 || (baud >= B57600 && baud <= B4000000))
        return false;
    return ::cfsetspeed(&tio, static_cast<speed_t>(baud)) == 0;
}

PortFault FaultOf(const std::string& step, int err)
{
    // Once the port is open, every failure of the line is one to the user;
    // only a write that the line would not take in time is told apart.
    if (step.starts_with("read"))
        return PortFault::LineFailed;
    if (step.starts_with("write"))
        return err == ETIMEDOUT ? PortFault::TimedOut : PortFault::LineFailed;
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return PortFault::NoDevice;
    case EACCES:
    case EPERM:
        return PortFault::AccessDenied;
    case EBUSY:
    case EWOULDBLOCK:
        return PortFault::Held;
    default:
        return PortFault::Other;
    }
}

} // namespace

SerialPort::~SerialPort()
{
    Close();
}

void SerialPort::Record(const char* step, unsigned long code)
{
    const int err = static_cast<int>(code);
    lastStep_ = step;
    error_.fault = FaultOf(lastStep_, err);
    error_.code = err;
    error_.reason = std::strerror(err);
    error_.remedy.clear();
    error_.holder.clear();
    error_.strayMark = false;
    if (error_.fault == PortFault::AccessDenied)
        error_.remedy = AccessRemedy(device_);
}

SerialPortBase::SystemTerms SerialPort::Terms() const
{
    return {.busy = EBUSY,
            .notFound = ENOENT,
            .notOpen = EBADF,
            .openFailed = "open failed with error ",
            .settingsFailed = "tcgetattr failed with error "};
}

std::string SerialPort::AccessRemedy(const std::string& device)
{
    const std::string group = GrantingGroup(device);
    if (group.empty())
        return "the device grants access to no group, ask the administrator";
    return "membership of the group " + group + " grants access";
}

bool SerialPort::Refuse(int fd, const char* step, const std::string& holder)
{
    if (fd >= 0)
        ::close(fd);
    Fail(step, "open failed with error ", EBUSY, ".\n");
    error_.fault = PortFault::Held;
    error_.holder = holder;
    return false;
}

bool SerialPort::OpenDevice()
{
    // Someone else's line is left alone: not opened, so not flushed, not
    // reconfigured and not written.
    if (const std::optional<PortHolder> holder = FindHolder(device_, roots_.proc))
        return Refuse(-1, "held", HolderText(*holder));

    int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail("open", "open failed with error ", errno, ".\n");
        return false;
    }
    // A holder that /proc does not show (another user's process) may still
    // have marked the line exclusive; root passes that mark, so it is asked
    // for rather than relied on.
    if (int exclusive = 0; ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) {
        // Nobody holds the line (asked above); a free lock too means the
        // mark outlived the program that set it, which is worth naming.
        const bool stray = ShowsEveryHolder(roots_.proc) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        Refuse(fd, "exclusive", {});
        if (stray) {
            error_.strayMark = true;
            error_.remedy = StrayMarkRemedy(device_);
        }
        return false;
    }
    // The lock refuses a program that guards the line with a lock only; it
    // comes before our mark, so a refused open leaves the line unmarked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK)
            return Refuse(fd, "lock", {});
        ::close(fd);
        Fail("lock", "flock failed with error ", err, ".\n");
        return false;
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        int err = errno;
        ::close(fd);
        Fail("exclusive", "ioctl TIOCEXCL failed with error ", err, ".\n");
        return false;
    }
    fd_ = fd;
    setExclusive_ = true;
    haveSaved_ = ::tcgetattr(fd_, &saved_) == 0;
    // The kernel's queues are fixed in size; the requested sizes are only kept.

    if (::tcflush(fd_, TCIOFLUSH) != 0) {
        Fail("purge", "tcflush failed with error ", errno, ".\n");
        return false;
    }
    return ApplyLine("configure");
}

bool SerialPort::ApplyLine(const char* step)
{
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) {
        Fail(step, "tcgetattr failed with error ", errno, ".\n");
        return false;
    }
    // Raw: the image holds every byte value, and CR, LF, XON, XOFF, ^C or
    // DEL must pass untouched in both directions.
    ::cfmakeraw(&tio);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CRTSCTS | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;

    bool ok = SetSpeed(tio, baudRate_);
    switch (byteSize_) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: ok = false;
    }
    switch (parity_) {
    case 0: break;
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: ok = false;
    }
    switch (stopBits_) {
    case 0: break;
    case 1:
    case 2: tio.c_cflag |= CSTOPB; break;
    default: ok = false;
    }
    if (!ok) {
        Fail(step, "tcsetattr failed with error ", EINVAL, ".\n");
        return false;
    }
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        Fail(step, "tcsetattr failed with error ", errno, ".\n");
        return false;
    }
    return true;
}

int SerialPort::Write(const std::uint8_t* buf, int count, int deadlineMs)
{
    if (count <= 0)
        return 1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(deadlineMs, 0));
    int done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, buf + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            // Fails to start: a result, no diagnostic.
            Record("write", errno);
            return 0;
        }
        // The driver's queue is full, or output is stopped: wait until it
        // drains, but a line that takes nothing by the deadline has failed.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            Fail("write wait", "poll failed with error ", ETIMEDOUT, ".\n");
            error_.reason = "output stalled for " + std::to_string(deadlineMs) + " ms";
            return 0;
        }
        pollfd p{fd_, POLLOUT, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kWaitSliceMs)));
        if (r == 0 && !KeepWaiting()) {
            Fail("write wait", "poll failed with error ", ECANCELED, ".\n");
            error_.fault = PortFault::TimedOut;
            error_.reason = "stopped while the line took nothing";
            return 0;
        }
        if ((r < 0 && errno == EINTR) || r == 0)
            continue;
        if (r != 1 || (p.revents & (POLLERR | POLLNVAL))) {
            Fail("write wait", "poll failed with error ", r < 0 ? errno : EIO, ".\n");
            return 0;
        }
        if ((p.revents & POLLHUP) && !(p.revents & POLLOUT)) {
            Fail("write", "write failed with error ", EIO, ".\n");
            return 0;
        }
    }
    return done;
}

int SerialPort::Read(std::uint8_t* buf, int count)
{
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) {
        Fail("read", "ioctl FIONREAD failed with error ", errno, ".\n");
        return 0;
    }
    if (count <= 0 || waiting < count) {
        // A line that hung up (cable pulled, peer gone) never completes.
        pollfd p{fd_, 0, 0};
        if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            Fail("read", "read failed with error ", EIO, ".\n");
            return 0;
        }
        return -1;
    }

    // The whole block waits already, so this never waits for the line; the
    // loop only covers a kernel that hands it over in pieces, within 50 ms.
    int done = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(50);
    while (done < count) {
        ssize_t n = ::read(fd_, buf + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            Fail("read", "read failed with error ", n == 0 ? EIO : errno, ".\n");
            return 0;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Fail("read wait", "poll failed with error ", ETIMEDOUT, ".\n");
            return 0;
        }
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    return done;
}

bool SerialPort::WaitUntil(int count, Clock::time_point deadline)
{
    const std::chrono::nanoseconds charTime = CharTime();
    int lastWaiting = -1;
    for (;;) {
        int waiting = 0;
        if (::ioctl(fd_, FIONREAD, &waiting) != 0)
            return false;
        if (waiting >= count)
            return true;
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        if (waiting == 0) {
            // Nothing yet: sleep in the kernel until the first byte comes.
            pollfd p{fd_, POLLIN, 0};
            int ms = static_cast<int>((left.count() + 999) / 1000);
            int r = ::poll(&p, 1, ms);
            if (r < 0 && errno != EINTR)
                return false;
            if (r == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                return false;
            continue;
        }
        // Part of the answer is in; poll() would report that at once, so
        // sleep for the time the rest needs on the line, checking at least
        // every 20 ms so a faster line is not kept waiting. A line that has
        // gone quiet on a short answer is only looked at every 20 ms.
        auto need = std::chrono::duration_cast<std::chrono::microseconds>((count - waiting) * charTime);
        need = std::clamp(need, std::chrono::microseconds(1000), std::chrono::microseconds(20000));
        if (waiting == lastWaiting)
            need = std::chrono::microseconds(20000);
        lastWaiting = waiting;
        std::this_thread::sleep_for(std::min(need, left));
    }
}

bool SerialPort::Close()
{
    if (!IsOpen())
        return true;
    // Bytes a stalled line never took are dropped: the closing would
    // otherwise wait for them, up to the driver's closing wait of 30 s.
    ::tcflush(fd_, TCOFLUSH);
    // The line goes back as it was found, for whoever uses it next.
    if (haveSaved_)
        ::tcsetattr(fd_, TCSANOW, &saved_);
    haveSaved_ = false;
    // Another open of the same tty must not meet a stale exclusive flag, for
    // instance when a simulator keeps its own descriptor on the line; a mark
    // someone else set is theirs to lift.
    if (setExclusive_)
        ::ioctl(fd_, TIOCNXCL);
    setExclusive_ = false;
    // Linux releases the descriptor even when close() reports an error, so
    // the port counts as closed either way; retrying could close a stranger's.
    int r = ::close(fd_);
    int err = errno;
    fd_ = -1;
    if (r != 0 && err != EINTR) {
        Fail("close", "close failed with error ", err, ".\n");
        return false;
    }
    return true;
}

} // namespace pager
