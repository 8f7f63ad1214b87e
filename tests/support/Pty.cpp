#include "support/Pty.h"

#include <algorithm>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

Pty::Pty()
{
    termios tio{};
    ::cfmakeraw(&tio);
    char name[256] = {};
    if (::openpty(&master, &slave, name, &tio, nullptr) == 0)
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
        ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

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
    return Receive(1, ms).empty();
}

} // namespace testsupport
