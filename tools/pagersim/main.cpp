// pagerprog-sim: a pager on a pseudo-terminal. It answers the read, write
// and page requests of the programming cable the way the pager does, paced
// at the cable's line time, and can misbehave on request.

#include "image/ConfigImage.h"
#include "image/SettingsFile.h"
#include "link/Protocol.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t ImageSize = pager::ConfigImage::Size;
// The read and write request headers are both built for the whole image size, so only whole-image
// transfers are recognised.
constexpr pager::Header ReadRequest = pager::ReadHeader(ImageSize);
constexpr pager::Header WriteRequest = pager::WriteHeader(ImageSize);
constexpr std::size_t HeaderSize = pager::kHeaderSize;
constexpr std::size_t HelloSize = pager::kPageHello.size();
constexpr std::size_t PageRecordMin = pager::kPageRecordFixed;  // empty text
constexpr std::size_t PageRecordMax = pager::kPageRecordMax;
// What the pager answers to a write and a page; the program only counts it.
constexpr std::uint8_t Ack[] = {'O', 'K', 0x0D, 0x0A};
static_assert(sizeof Ack == pager::kAckSize);
// Nanoseconds one character takes on the pager's line; all pacing is counted in multiples of it.
constexpr long long CharNs = pager::CharNanos(pager::kPagerLine);
// A partial request left this long without new bytes is dropped; the poll timeout uses only whole
// seconds, so 2000 gives 2 s.
constexpr int StaleRequestMs = 2000;

enum class Fault { None, Silent, Short, Long, Garbage, Hangup, Readback };

// Defaults are paced answers, no fault and the COM1 line; an empty image or store path means
// built-in image and no storing.
struct Options {
    std::string image;
    std::string store;
    Fault fault = Fault::None;
    bool pace = true;
    int com = 1;
};

// Set only by the signal handler; the main loop, the answer loop and SleepUntil stop when it is
// set.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

void Usage(std::FILE* out)
{
    std::fprintf(out,
        "Usage: pagerprog-sim [options]\n"
        "A simulated pager on a pseudo-terminal. It prints the terminal's path and\n"
        "the line to export (PAGERPROG_COM1=/dev/pts/N), then answers the program's\n"
        "read, write and page requests until SIGINT or SIGTERM.\n"
        "\n"
        "  --image FILE.psg   start with this 502-byte image (default: the built-in one)\n"
        "  --store FILE       write each image the program sends to FILE\n"
        "  --com N            print the line for COM<N> instead of COM1 (1..31)\n"
        "  --no-pace          answer at once instead of at %u-baud line time\n"
        "  --fault MODE       misbehave: silent (never answer), short (one byte\n"
        "                     short), long (extra bytes after the answer), garbage\n"
        "                     (random bytes instead of the answer), hangup (close the\n"
        "                     terminal half-way through an answer, then end),\n"
        "                     readback (answer reads with the image one byte changed,\n"
        "                     as a pager that did not store what it was sent)\n"
        "  --help             show this text\n"
        "\n"
        "Each exchange is logged on stderr as hex.\n",
        static_cast<unsigned>(pager::kPagerLine.baudRate));
}

// On an unknown mode, f is left as it was and false is returned.
bool ParseFault(std::string_view s, Fault& f)
{
    if (s == "silent") f = Fault::Silent;
    else if (s == "short") f = Fault::Short;
    else if (s == "long") f = Fault::Long;
    else if (s == "garbage") f = Fault::Garbage;
    else if (s == "hangup") f = Fault::Hangup;
    else if (s == "readback") f = Fault::Readback;
    else return false;
    return true;
}

// 0 = go on, otherwise the exit code.
int ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value and advances i past it, so the loop does
        // not read the value as an option.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pagerprog-sim: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return -1;
        } else if (a == "--no-pace") {
            o.pace = false;
        } else if (a == "--image" || a == "--store" || a == "--fault" || a == "--com") {
            const char* v = value(argv[i]);
            if (!v)
                return 2;
            if (a == "--image") {
                o.image = v;
            } else if (a == "--store") {
                o.store = v;
            } else if (a == "--com") {
                char* end = nullptr;
                long n = std::strtol(v, &end, 10);
                // Rejects an empty value, trailing characters such as "3x", and numbers outside
                // 1..31.
                if (*v == '\0' || *end != '\0' || n < 1 || n > 31) {
                    std::fprintf(stderr, "pagerprog-sim: --com takes 1..31, not '%s'\n", v);
                    return 2;
                }
                o.com = static_cast<int>(n);
            } else if (!ParseFault(v, o.fault)) {
                std::fprintf(stderr, "pagerprog-sim: unknown fault '%s'\n", v);
                return 2;
            }
        } else {
            std::fprintf(stderr, "pagerprog-sim: unknown argument '%s'\n", argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    return 0;
}

// Prints the bytes as hex, starting a new indented row every 32 bytes.
void LogHex(const char* what, const std::uint8_t* p, std::size_t n)
{
    std::fprintf(stderr, "%s (%zu bytes):", what, n);
    for (std::size_t i = 0; i < n; ++i)
        std::fprintf(stderr, "%s%02X", (i % 32 == 0) ? "\n  " : " ", p[i]);
    std::fputc('\n', stderr);
}

template <std::size_t N>
bool StartsWith(const Bytes& buf, const std::array<std::uint8_t, N>& p)
{
    return buf.size() >= N && std::equal(p.begin(), p.end(), buf.begin());
}

// True when buf is a beginning of p (so more bytes may complete it).
template <std::size_t N>
bool PrefixOf(const Bytes& buf, const std::array<std::uint8_t, N>& p)
{
    return buf.size() < N && std::equal(buf.begin(), buf.end(), p.begin());
}

timespec Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

// Sleeps until the absolute monotonic time start + ns; for example a tv_nsec of 900,000,000 plus
// 300,000,000 ns becomes one more second and 200,000,000 ns, and an interrupted sleep resumes
// unless a stop was asked for.
void SleepUntil(timespec start, long long ns)
{
    timespec t = start;
    long long total = t.tv_nsec + ns;
    t.tv_sec += static_cast<time_t>(total / 1000000000LL);
    t.tv_nsec = static_cast<long>(total % 1000000000LL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR && !g_stop) {
    }
}

// Collects the bytes read from the master side, picks out whole requests, and writes the pager's
// answers back on the same descriptor.
class Pager {
public:
    Pager(int master, int slave, const Options& o, Bytes image)
        : m_master(master), m_slave(slave), m_opt(o), m_image(std::move(image)),
          m_random(std::random_device{}())
    {
    }

    // False once the simulator has hung up.
    bool Feed(const std::uint8_t* p, std::size_t n, timespec arrived)
    {
        m_buf.insert(m_buf.end(), p, p + n);
        // The arrival time of the newest bytes is the point from which the next answer's pacing is
        // counted.
        m_lastArrival = arrived;
        return Process();
    }

    // Called by main when no byte came for the stale time while a request was incomplete.
    void DropStale()
    {
        if (m_buf.empty())
            return;
        LogHex("incomplete request dropped", m_buf.data(), m_buf.size());
        m_buf.clear();
    }

    bool HasPartial() const { return !m_buf.empty(); }

private:
    // Handles requests in buffer order until the buffer is empty or holds only the start of one; a
    // byte that cannot begin any request is dropped on its own, so the parser finds the next
    // request again.
    bool Process()
    {
        while (!m_buf.empty()) {
            if (StartsWith(m_buf, ReadRequest)) {
                LogHex("<- read request", m_buf.data(), HeaderSize);
                Consume(HeaderSize);
                Bytes answer = m_image;
                // The stored image stays as it is; only this answer has its middle byte inverted,
                // for example byte 251 of a 502-byte image.
                if (m_opt.fault == Fault::Readback)
                    answer[answer.size() / 2] ^= 0xFF;
                if (!Answer(answer.data(), answer.size(), HeaderSize))
                    return false;
            } else if (StartsWith(m_buf, WriteRequest)) {
                // A write is answered only once the header and the whole image have arrived.
                if (m_buf.size() < HeaderSize + ImageSize)
                    return true;
                LogHex("<- write request", m_buf.data(), HeaderSize);
                LogHex("<- image", m_buf.data() + HeaderSize, ImageSize);
                // The received image replaces the held one before the answer, so later reads
                // return it.
                m_image.assign(m_buf.begin() + HeaderSize, m_buf.begin() + HeaderSize + ImageSize);
                Consume(HeaderSize + ImageSize);
                Store();
                if (!Answer(Ack, sizeof Ack, HeaderSize + ImageSize))
                    return false;
            } else if (StartsWith(m_buf, pager::kPageHello)) {
                // The record ends with the first CR after its 12 fixed bytes.
                std::size_t end = 0;
                // The search begins at the last byte of the shortest record and ends at the
                // longest record or the end of the buffer, whichever comes first.
                const std::size_t last = std::min(m_buf.size(), HelloSize + PageRecordMax);
                for (std::size_t i = HelloSize + PageRecordMin - 1; i < last; ++i) {
                    if (m_buf[i] == pager::kPageRecordEnd) {
                        end = i + 1;
                        break;
                    }
                }
                // Without a CR, the code waits while a longer record could still arrive; once the
                // buffer reaches the longest record's length, everything in it is dropped.
                if (end == 0) {
                    if (m_buf.size() < HelloSize + PageRecordMax)
                        return true;
                    LogHex("page without its CR dropped", m_buf.data(), m_buf.size());
                    m_buf.clear();
                    return true;
                }
                LogHex("<- page", m_buf.data(), end);
                Consume(end);
                if (!Answer(Ack, sizeof Ack, end))
                    return false;
            } else if (PrefixOf(m_buf, ReadRequest) || PrefixOf(m_buf, WriteRequest)
                       || PrefixOf(m_buf, pager::kPageHello)) {
                return true;
            } else {
                LogHex("<- ignored", m_buf.data(), 1);
                Consume(1);
            }
        }
        return true;
    }

    void Consume(std::size_t n) { m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<long>(n)); }

    // A store failure is only logged, and the exchange still gets its answer.
    void Store()
    {
        if (m_opt.store.empty())
            return;
        pager::ConfigImage image;
        std::copy(m_image.begin(), m_image.end(), image.data());
        if (auto saved = pager::SaveSettingsFile(m_opt.store, image); !saved)
            std::fprintf(stderr, "pagerprog-sim: cannot store the image: %s\n", saved.error().c_str());
    }

    // Sends an answer to a request of requestBytes bytes. False after a hang-up.
    bool Answer(const std::uint8_t* p, std::size_t n, std::size_t requestBytes)
    {
        Bytes out(p, p + n);
        switch (m_opt.fault) {
        case Fault::None:
        // A readback fault changed the image before this point, so its answer passes through as
        // is.
        case Fault::Readback: break;
        case Fault::Silent:
            std::fputs("-> (silent)\n", stderr);
            return true;
        // One byte is dropped, so the 4-byte Ack goes out as 3 bytes.
        case Fault::Short: out.pop_back(); break;
        case Fault::Long:
            // Sixteen extra bytes, 0xE0 to 0xEF, follow the answer.
            for (int i = 0; i < 16; ++i)
                out.push_back(static_cast<std::uint8_t>(0xE0 + i));
            break;
        case Fault::Garbage:
            for (auto& b : out)
                b = static_cast<std::uint8_t>(m_random());
            break;
        // Only the first half is sent, for example 2 bytes of the Ack, before the descriptors are
        // closed below.
        case Fault::Hangup: out.resize(n / 2); break;
        }

        // The request took its line time to arrive; the answer takes its own.
        timespec start = m_lastArrival;
        // The answer may begin only after the request's own line time, counted from the moment the
        // last bytes were read.
        long long at = m_opt.pace ? static_cast<long long>(requestBytes) * CharNs : 0;
        std::size_t sent = 0;
        while (sent < out.size() && !g_stop) {
            // Paced answers go out 8 bytes at a time, each chunk when its last character would
            // have finished; a 4-byte Ack becomes one chunk sent at 4 character times after the
            // request's line time.
            std::size_t chunk = m_opt.pace ? std::min<std::size_t>(8, out.size() - sent) : out.size() - sent;
            if (m_opt.pace)
                SleepUntil(start, at + static_cast<long long>(sent + chunk) * CharNs);
            ssize_t w = ::write(m_master, out.data() + sent, chunk);
            // An interrupted write is tried again; any other failure ends the answer, and only the
            // bytes already sent are logged.
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                std::fprintf(stderr, "pagerprog-sim: write failed: %s\n", std::strerror(errno));
                break;
            }
            sent += static_cast<std::size_t>(w);
        }
        LogHex("-> answer", out.data(), sent);
        // After a hangup, both descriptors are closed and false makes main exit with code 0.
        if (m_opt.fault == Fault::Hangup) {
            std::fputs("-> hanging up\n", stderr);
            ::close(m_slave);
            ::close(m_master);
            return false;
        }
        return true;
    }

    int m_master;
    int m_slave;
    // A reference to main's options, which outlive the Pager.
    const Options& m_opt;
    Bytes m_image;
    // Received bytes that do not yet form a complete request.
    Bytes m_buf;
    timespec m_lastArrival{};
    // Seeded once from the random device; used only for garbage answers.
    std::mt19937 m_random;
};

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    // Help returns 0, and an argument error returns its code.
    if (int rc = ParseArgs(argc, argv, opt); rc != 0)
        return rc < 0 ? 0 : rc;

    pager::ConfigImage start = pager::DefaultImage();
    if (!opt.image.empty()) {
        auto loaded = pager::LoadSettingsFile(opt.image);
        if (!loaded) {
            std::fprintf(stderr, "pagerprog-sim: %s\n", loaded.error().c_str());
            return 2;
        }
        start = loaded.value();
    }
    Bytes image(start.data(), start.data() + start.size());

    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::fprintf(stderr, "pagerprog-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // If ptsname fails, the path is empty and the open below fails with an error.
    const char* name = ::ptsname(master);
    std::string path = name ? name : "";
    // Our own descriptor on the terminal keeps the line up between the
    // program's opens; without it the master side sees a hang-up each time.
    int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        std::fprintf(stderr, "pagerprog-sim: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    termios tio{};
    ::tcgetattr(slave, &tio);
    // Raw, so every byte value passes; the program sets its line speed
    // itself when it opens the terminal.
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);

    // SIGINT and SIGTERM stay blocked except while ppoll waits with the old mask, so a signal that
    // comes between the loop test and the wait still ends the wait instead of being missed.
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &old);
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Ignored so that writing to a closed terminal returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The first line is the terminal's path, and the second is the line to export for the chosen
    // COM number.
    std::printf("%s\nPAGERPROG_COM%d=%s\n", path.c_str(), opt.com, path.c_str());
    std::fflush(stdout);

    Pager pager(master, slave, opt, std::move(image));
    std::uint8_t buf[1024];
    while (!g_stop) {
        pollfd p{master, POLLIN, 0};
        timespec limit{StaleRequestMs / 1000, 0};
        // The timeout is used only while a partial request is pending; otherwise the wait has no
        // limit.
        int r = ::ppoll(&p, 1, pager.HasPartial() ? &limit : nullptr, &old);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "pagerprog-sim: poll failed: %s\n", std::strerror(errno));
            return 1;
        }
        if (r == 0) {
            pager.DropStale();
            continue;
        }
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of file or a read error ends the simulator with code 1.
        if (n <= 0) {
            std::fprintf(stderr, "pagerprog-sim: read failed: %s\n", n < 0 ? std::strerror(errno) : "end of file");
            return 1;
        }
        // Feed returns false only after a hangup fault, which ends the run with code 0.
        if (!pager.Feed(buf, static_cast<std::size_t>(n), Now()))
            return 0;
    }
    // Reached only when a signal has set g_stop.
    std::fputs("pagerprog-sim: stopped\n", stderr);
    ::close(slave);
    ::close(master);
    return 0;
}
