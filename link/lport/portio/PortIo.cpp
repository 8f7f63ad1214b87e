// liblport.so: raw I/O port access for the LPort line driver.
//
// Ports are reached with inb/outb after the kernel has granted them to the
// calling thread (ioperm, or iopl for addresses ioperm refuses). That needs
// root or CAP_SYS_RAWIO; without it every operation fails cleanly: reads
// give 0xFF (what an absent port reads as), writes do nothing and the line
// checks report failure at once. Time units are 1 microsecond.
#include <cerrno>
#include <cstdint>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define LPORT_HAVE_PORT_IO 1
#else
#define LPORT_HAVE_PORT_IO 0
#endif

#define LPORT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kLastPort = 0xFFFF;
constexpr int kNoPort = 0xFF;

#if LPORT_HAVE_PORT_IO
// The kernel keeps the I/O permission map per thread, so the record of what
// this thread was granted is per thread as well.
thread_local std::uint64_t granted[(kLastPort + 1) / 64];
thread_local bool allPorts = false;

bool reach(int port)
{
    if (port < 0 || port > kLastPort)
        return false;
    const auto p = static_cast<unsigned>(port);
    std::uint64_t& word = granted[p / 64];
    const std::uint64_t bit = std::uint64_t{1} << (p % 64);
    if (allPorts || (word & bit))
        return true;
    if (ioperm(p, 1, 1) == 0) {
        word |= bit;
        return true;
    }
    // Old kernels let ioperm reach only the first 0x400 ports.
    if (errno == EINVAL && p > 0x3FF && iopl(3) == 0) {
        allPorts = true;
        return true;
    }
    return false;
}

unsigned char readPort(int port)
{
    return inb(static_cast<unsigned short>(port));
}

void writePort(int port, unsigned char value)
{
    outb(value, static_cast<unsigned short>(port));
}
#else
bool reach(int)
{
    return false;
}

unsigned char readPort(int)
{
    return kNoPort;
}

void writePort(int, unsigned char) { }
#endif

// Nanoseconds, so that a wait of n units never ends before n whole
// microseconds have passed.
std::int64_t nowNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

std::int64_t deadline(int count)
{
    return nowNanoseconds() + std::int64_t{count > 0 ? count : 0} * 1000;
}

// Bit timing on the pager line is a few hundred microseconds, well below
// what a sleep can hit reliably, so waits spin on the monotonic clock.
int waitFor(int port, int mask, int count, bool high)
{
    if (!reach(port))
        return -1;
    const std::int64_t end = deadline(count);
    while (true) {
        const bool set = (readPort(port) & mask) != 0;
        if (set == high)
            return 0;
        if (nowNanoseconds() >= end)
            return 1;
    }
}

} // namespace

LPORT_EXPORT int InPort(int port)
{
    return reach(port) ? readPort(port) : kNoPort;
}

LPORT_EXPORT void OutPort(int port, unsigned char value)
{
    if (reach(port))
        writePort(port, value);
}

LPORT_EXPORT void PortOR(int port, unsigned char mask)
{
    if (reach(port))
        writePort(port, static_cast<unsigned char>(readPort(port) | mask));
}

LPORT_EXPORT void PortAND(int port, unsigned char mask)
{
    if (reach(port))
        writePort(port, static_cast<unsigned char>(readPort(port) & mask));
}

LPORT_EXPORT void Delay(int count)
{
    const std::int64_t end = deadline(count);
    while (nowNanoseconds() < end) {
    }
}

// 0 when the bit read as asked within count microseconds, 1 when the time
// ran out, -1 when the port cannot be reached.
LPORT_EXPORT int CheckHigh(int port, int mask, int count)
{
    return waitFor(port, mask, count, true);
}

LPORT_EXPORT int CheckLow(int port, int mask, int count)
{
    return waitFor(port, mask, count, false);
}
