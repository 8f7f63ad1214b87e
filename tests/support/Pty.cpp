/*
 * Opens a pseudo-terminal pair for tests to talk through: code under test opens path, the slave
 * end, and the test reads and writes the master. Neither end becomes a controlling terminal, and
 * the slave is put in raw mode. On any failure both descriptors are -1 and path stays empty.
 */
#include "support/Pty.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

Pty::Pty()
{
    // openpty() would make the terminal the controlling terminal of a test
    // that leads its own session (as under ctest), and the port scan leaves
    // such terminals out; both ends are opened without that.
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        HangUp();
        return;
    }
    char name[256] = {};
    if (::ptsname_r(master, name, sizeof name) != 0) {
        HangUp();
        return;
    }
    slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        HangUp();
        return;
    }
    // Raw mode passes bytes through unchanged, with no echo, no CR/LF translation and no XON/XOFF
    // flow control.
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    path = name;
}

Pty::~Pty()
{
    HangUp();
}

void Pty::HangUp()
{
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
    master = slave = -1;
}

bool Pty::Send(const std::vector<std::uint8_t>& bytes) const
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Loops over partial writes; a write returning 0 or an error gives false.
        ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Stops at n bytes or when quietMs pass with nothing new; each wait starts again, so the total can
// run past quietMs. Reads are capped at the bytes still wanted, so nothing beyond n is read.
std::vector<std::uint8_t> Pty::Receive(std::size_t n, int quietMs) const
{
    std::vector<std::uint8_t> got;
    while (got.size() < n) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, quietMs) != 1 || !(p.revents & POLLIN))
            break;
        std::uint8_t buf[512];
        ssize_t r = ::read(master, buf, std::min(sizeof buf, n - got.size()));
        if (r <= 0)
            break;
        got.insert(got.end(), buf, buf + r);
    }
    return got;
}

bool Pty::Quiet(int ms) const
{
    // Any byte that does arrive within ms is consumed.
    return Receive(1, ms).empty();
}

} // namespace testsupport
