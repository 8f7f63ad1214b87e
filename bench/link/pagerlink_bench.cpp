// Exchange times against the simulated pager at 9600-baud line time, and the
// CPU the program spends while it waits for a pager that stays silent.

#include "link/Exchanges.h"
#include "link/Protocol.h"
#include "link/SerialPort.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to the simulator as its environment, so it also sees the variables main sets before
// spawning it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Milliseconds per character on the pager's line. Report multiplies a byte count by it to get the
// line time that an exchange cannot beat.
constexpr double CharMs = pager::CharNanos(pager::kPagerLine) / 1e6;

// Tones and closing pauses are the window's; the exchange itself is timed.
struct QuietObserver : pager::LinkObserver {
    void ProgressStart(int) override {}
    void ProgressStep() override {}
    void ShowStatus(const std::string&) override {}
    void Tone(int, int) override {}
    void Pause(int) override {}
};

// Starts the simulator as a child process, takes the first line it prints as its device path, and
// points PAGERPROG_COM1 there so SerialPort opens it. If the pipe cannot be made, nothing is
// spawned and the variable is left as it was.
struct Sim {
    pid_t pid = -1;
    std::string device;

    explicit Sim(std::vector<std::string> args)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child's standard output goes into the pipe, its copy of the read end is closed, and
        // its standard error goes to /dev/null.
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        args.insert(args.begin(), PAGERPROG_SIM_PATH);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid, PAGERPROG_SIM_PATH, &fa, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        char line[256] = {};
        std::FILE* f = ::fdopen(out[0], "r");
        if (f && std::fgets(line, sizeof line, f)) {
            device = line;
            // Strips the trailing newline; a line holding only "\n" becomes empty, because npos +
            // 1 wraps to 0.
            device.erase(device.find_last_not_of('\n') + 1);
        }
        if (f)
            std::fclose(f);
        ::setenv("PAGERPROG_COM1", device.c_str(), 1);
    }
    ~Sim()
    {
        // pid is positive only when the spawn succeeded, so a failed start is neither signalled
        // nor waited for.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// User plus system CPU time of this process, in seconds.
double CpuSeconds()
{
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec)
           + static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The median is the upper middle value for an even count: with 4 runs it is the element at index
// 2. ms is never empty, because runs is at least 1. "over line" is the median minus the line time.
void Report(const char* what, std::vector<double> ms, int lineBytes)
{
    std::sort(ms.begin(), ms.end());
    const double line = lineBytes * CharMs;
    std::printf("%-34s median %7.1f ms  min %7.1f  max %7.1f  line time %6.1f ms (%d bytes)  over line %+6.1f ms\n",
                what, ms[ms.size() / 2], ms.front(), ms.back(), line, lineBytes, ms[ms.size() / 2] - line);
}

template <typename F>
double TimeMs(F f)
{
    auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Runs one read against a simulator started with the given fault and compares the CPU time spent
// with the wall time. A low percentage shows the wait sleeps rather than spins. The simulator
// stops when sim goes out of scope.
void CpuWhileWaiting(const char* fault, const char* what)
{
    Sim sim({"--fault", fault});
    pager::SerialPort port;
    QuietObserver quiet;
    std::vector<std::uint8_t> image(502);
    const double cpu0 = CpuSeconds();
    pager::LinkOutcome outcome{};
    const double wall = TimeMs([&] { outcome = pager::ReadPagerImage(port, image.data(), 502, quiet); });
    const double cpu = (CpuSeconds() - cpu0) * 1000.0;
    std::printf("%-34s wall %8.1f ms  cpu %6.1f ms  = %.3f %% of one core  (%s)\n", what, wall, cpu,
                100.0 * cpu / wall, outcome == pager::LinkOutcome::NoAnswer ? "no answer" : "unexpected outcome");
}

} // namespace

int main(int argc, char** argv)
{
    // runs is at least 1, because atoi of a non-number gives 0, which max raises to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool waits = !(argc > 2 && std::strcmp(argv[2], "--no-wait") == 0);
    // Unmapped COM numbers must not pick up this machine's own serial ports.
    ::setenv("PAGERPROG_DEV_DIR", "/nonexistent", 1);
    // Diagnostics of the port object are not part of the figures.
    if (std::freopen("/dev/null", "w", stderr) == nullptr)
        return 1;

    {
        // Kept in its own block so this simulator is stopped before CpuWhileWaiting starts its
        // own.
        Sim sim({});
        pager::SerialPort port;
        QuietObserver quiet;
        std::vector<std::uint8_t> image(502);
        std::vector<double> reads, writes, pages;
        // A failed exchange does not stop the runs; it only marks the header line.
        bool ok = true;
        for (int i = 0; i < runs; ++i) {
            reads.push_back(TimeMs([&] {
                ok &= pager::ReadPagerImage(port, image.data(), 502, quiet) == pager::LinkOutcome::Answered;
            }));
            // Writes back the image that the read just filled.
            writes.push_back(TimeMs([&] {
                ok &= pager::WritePagerImage(port, image.data(), 502, quiet) == pager::LinkOutcome::Answered;
            }));
            std::vector<std::uint8_t> record{0x05, 0xE5, 0x2B, 'x', '0', '0', '9', '8', '7', '6', '5', 'A'};
            for (int k = 0; k < 20; ++k)
                record.push_back('a');
            record.push_back(0x0D);
            pages.push_back(TimeMs([&] {
                ok &= pager::SendPageRecord(port, record.data(), 20) == pager::PageOutcome::Acknowledged;
            }));
        }
        std::printf("pager exchanges against pagerprog-sim paced at %u baud, %d runs%s\n",
                    static_cast<unsigned>(pager::kPagerLine.baudRate), runs,
                    ok ? "" : "  (SOME EXCHANGES FAILED)");
        // Byte counts here must match the labels, because line time and "over line" are derived
        // from them.
        Report("read exchange (5 + 502 bytes)", reads, 507);
        Report("write exchange (507 + 4 bytes)", writes, 511);
        Report("page exchange, 20-char text", pages, 2 + 13 + 20 + 4);
    }
    // "--no-wait" as the second argument skips both waiting measurements.
    if (waits) {
        CpuWhileWaiting("silent", "read waiting on a silent pager");
        CpuWhileWaiting("short", "read waiting on a 501-byte answer");
    }
    return 0;
}
