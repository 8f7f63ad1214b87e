#include "app/ctl/Ctl.h"

#include "app/cli/PortReport.h"
#include "app/ctl/Columns.h"
#include "app/ctl/PortList.h"
#include "image/Backups.h"
#include "image/SettingsFile.h"
#include "link/PortTable.h"
#include "link/Protocol.h"
#include "text/TextForm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <unistd.h>

#ifndef PAGERPROG_VERSION
#define PAGERPROG_VERSION "unknown"
#endif

namespace pager::ctl {

namespace {

constexpr const char* Program = "pagerctl";
constexpr const char* PsgExtension = SettingsFileExtension;
constexpr const char* YamlExtension = textform::TextFormExtension;

std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The index of "COMn" (n = 1..PortCount), or nothing.
std::optional<int> ComIndex(std::string_view s)
{
    const std::string u = Upper(s);
    if (u.size() < 4 || u.compare(0, 3, "COM") != 0)
        return std::nullopt;
    int n = 0;
    for (std::size_t i = 3; i < u.size(); ++i) {
        if (u[i] < '0' || u[i] > '9' || n > PortCount)
            return std::nullopt;
        n = n * 10 + (u[i] - '0');
    }
    if (n < 1 || n > PortCount)
        return std::nullopt;
    return n - 1;
}

std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// ---- Files ----------------------------------------------------------------------

enum class FileKind { Psg, Yaml, Other };

FileKind KindOf(const std::string& path)
{
    if (EndsWith(path, PsgExtension))
        return FileKind::Psg;
    if (EndsWith(path, YamlExtension) || EndsWith(path, ".yml"))
        return FileKind::Yaml;
    return FileKind::Other;
}

Outcome<std::string> ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Outcome<std::string>::Fail(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return Outcome<std::string>::Ok(s.str());
}

// A .psg or a .yaml file as an image.
Outcome<ConfigImage> LoadImage(const std::string& path)
{
    switch (KindOf(path)) {
    case FileKind::Psg:
        return LoadSettingsFile(path);
    case FileKind::Yaml: {
        const auto text = ReadText(path);
        if (!text)
            return Outcome<ConfigImage>::Fail(text.error());
        return textform::Import(text.value(), path);
    }
    case FileKind::Other:
        break;
    }
    return Outcome<ConfigImage>::Fail(path + ": not a .psg or .yaml file");
}

// Written as settings files are: whole or not at all, keeping the replaced
// file's owner and mode.
Outcome<void> WriteText(const std::string& path, const std::string& text)
{
    const auto saved = SaveFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                     text.size());
    if (!saved)
        return Outcome<void>::Fail(saved.error(), saved.sysError());
    return Outcome<void>::Ok();
}

// Why path cannot be written, found before anything is sent: its folder
// is missing or closed to this user. Empty when it looks writable.
std::string OutputProblem(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return path + ": cannot be written (" + std::strerror(errno) + ")";
    return {};
}

// The image into a .psg or .yaml file, or the text form onto out.
Outcome<void> SaveImage(const std::string& path, const ConfigImage& image, std::ostream& out)
{
    if (path.empty()) {
        out << textform::Export(image);
        return Outcome<void>::Ok();
    }
    if (KindOf(path) == FileKind::Psg) {
        const auto saved = SaveSettingsFile(path, image);
        if (!saved)
            return Outcome<void>::Fail(saved.error(), saved.sysError());
        return Outcome<void>::Ok();
    }
    return WriteText(path, textform::Export(image));
}

// ---- Arguments --------------------------------------------------------------------

struct Args {
    std::string command;
    std::vector<std::string> files;
    std::string ports;
    std::string output;
    std::string each;
    bool noVerify = false;
    bool help = false;
    bool version = false;
};

Outcome<Args> ParseArgs(const std::vector<std::string>& argv)
{
    Args a;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            inlineValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        const auto value = [&](const char* name) -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 >= argv.size())
                return std::nullopt;
            (void)name;
            return argv[++i];
        };
        std::string* target = nullptr;
        if (arg == "-h" || arg == "--help") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "--no-verify") {
            a.noVerify = true;
        } else if (arg == "-p" || arg == "--port" || arg == "--ports") {
            target = &a.ports;
        } else if (arg == "-o" || arg == "--output") {
            target = &a.output;
        } else if (arg == "--each") {
            target = &a.each;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Outcome<Args>::Fail("unknown option " + arg);
        } else if (a.command.empty()) {
            a.command = arg;
        } else {
            a.files.push_back(arg);
        }
        if (target) {
            const auto v = value(arg.c_str());
            if (!v || v->empty())
                return Outcome<Args>::Fail(arg + " needs a value");
            *target = *v;
        }
    }
    return Outcome<Args>::Ok(a);
}

// ---- Transfers ---------------------------------------------------------------------

// One progress bar for every transfer running, drawn on stderr. The
// exchanges poll without knowing how far the pager is, so each exchange
// counts by its time against its line time, and fully once it ends.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::ostream& err, bool on, std::size_t parts, int exchangesEach)
        : err_(err), on_(on), parts_(parts), exchangesEach_(exchangesEach)
    {
    }

    // An exchange of part begins; the one before it, if any, is over.
    void Begin(std::size_t part)
    {
        std::lock_guard lock(mutex_);
        Part& p = progress_[part];
        p.done += p.running ? 1 : 0;
        p.running = true;
        p.since = Clock::now();
        Draw();
    }

    void Tick()
    {
        std::lock_guard lock(mutex_);
        Draw();
    }

    void End(std::size_t part)
    {
        std::lock_guard lock(mutex_);
        Part& p = progress_[part];
        p.done = exchangesEach_;
        p.running = false;
        Draw();
    }

    void Finish()
    {
        std::lock_guard lock(mutex_);
        if (on_ && drawn_)
            err_ << "\r\033[K" << std::flush;
    }

private:
    void Draw()
    {
        if (!on_ || parts_ == 0)
            return;
        // Request and answer of one exchange: the image one way, a header
        // or an acknowledgement the other.
        constexpr auto lineTime = std::chrono::nanoseconds(
            CharNanos(kPagerLine) * static_cast<std::int64_t>(ConfigImage::Size + kHeaderSize + kAckSize));
        double done = 0;
        for (const auto& [part, p] : progress_) {
            double exchanges = p.done;
            if (p.running)
                exchanges += std::min(0.95, std::chrono::duration<double>(Clock::now() - p.since) / lineTime);
            done += std::min(1.0, exchanges / exchangesEach_);
        }
        const int percent = static_cast<int>(100 * done / static_cast<double>(parts_));
        if (drawn_ && percent == shown_)
            return;
        shown_ = percent;
        drawn_ = true;
        constexpr int width = 30;
        const int filled = percent * width / 100;
        err_ << "\r" << Program << " [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << percent << "%"
             << std::flush;
    }

    struct Part {
        int done = 0;
        bool running = false;
        Clock::time_point since;
    };
    std::ostream& err_;
    bool on_;
    std::size_t parts_;
    int exchangesEach_;
    std::mutex mutex_;
    std::map<std::size_t, Part> progress_;
    int shown_ = -1;
    bool drawn_ = false;
};

// A transfer's observer: progress only; the command line neither sounds
// nor waits for tones.
class Observer final : public LinkObserver {
public:
    Observer(ProgressBar& bar, std::size_t part) : bar_(bar), part_(part) {}
    void ProgressStart(int) override { bar_.Begin(part_); }
    void ProgressStep() override { bar_.Tick(); }
    void ShowStatus(const std::string&) override {}
    void Tone(int, int) override {}
    void Pause(int) override {}

private:
    ProgressBar& bar_;
    std::size_t part_;
};

std::mutex g_backupMutex;

// Keeps image in the backups folder as the editor does; a backup that
// cannot be kept is said, but the transfer stands.
void KeepBackup(BackupKind kind, const ConfigImage& image, const std::string& where,
                std::vector<std::string>& notes)
{
    std::lock_guard lock(g_backupMutex);
    const auto saved = SaveBackup(BackupFolder(), kind, image);
    if (!saved)
        notes.push_back(where + ": backup not kept: " + saved.error());
}

void Aim(CommPort& port, const PortChoice& choice)
{
    if (choice.index >= 0)
        port.SetPort(choice.index);
    else
        port.SetPortDevice(-1, choice.device);
}

// Why an exchange ended without the whole answer, in one line.
std::string FailureText(LinkOutcome outcome, const CommPort& port, const ExchangeTiming& timing, bool read)
{
    switch (outcome) {
    case LinkOutcome::Answered:
        return {};
    case LinkOutcome::OpenFailed:
        return OpenFailureReport(port);
    case LinkOutcome::ReadError:
        return LineErrorText(port.Where(), port.LastError());
    case LinkOutcome::NoAnswer: {
        const int attempts = read ? timing.readAttempts : timing.writeAttempts;
        return "no answer from the pager on " + port.Where() + " within "
               + std::to_string(attempts * timing.intervalMs / 1000) + " s";
    }
    case LinkOutcome::Cancelled:
        return port.Where() + ": cancelled";
    }
    return port.Where() + ": failed";
}

struct Transfer {
    PortChoice port;
    ConfigImage image;        // to write, or as read
    std::string device;
    std::string result;       // "verified", "written", "read" or "failed"
    std::string failure;      // the stderr line's text
    std::vector<std::string> notes;
    double seconds = 0;
    bool ok = false;
};

void ReadOne(Transfer& t, Io& io, ProgressBar& bar, std::size_t part)
{
    const auto start = std::chrono::steady_clock::now();
    auto port = io.makePort();
    Aim(*port, t.port);
    Observer observer(bar, part);
    ConfigImage image;
    const LinkOutcome outcome = ReadPagerImage(*port, image.data(), static_cast<int>(ConfigImage::Size),
                                               observer, io.timing);
    t.device = port->DeviceName();
    if (outcome == LinkOutcome::Answered) {
        t.image = image;
        t.ok = true;
        t.result = "read";
        KeepBackup(BackupKind::Read, image, port->Where(), t.notes);
    } else {
        t.result = "failed";
        t.failure = FailureText(outcome, *port, io.timing, true);
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bar.End(part);
}

void WriteOne(Transfer& t, bool verify, Io& io, ProgressBar& bar, std::size_t part)
{
    const auto start = std::chrono::steady_clock::now();
    auto port = io.makePort();
    Aim(*port, t.port);
    Observer observer(bar, part);
    const auto finish = [&] {
        bar.End(part);
        t.device = port->DeviceName();
        t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    LinkOutcome outcome = WritePagerImage(*port, t.image.data(), static_cast<int>(ConfigImage::Size),
                                          observer, io.timing);
    if (outcome != LinkOutcome::Answered) {
        t.result = "failed";
        t.failure = FailureText(outcome, *port, io.timing, false);
        return finish();
    }
    KeepBackup(BackupKind::Write, t.image, port->Where(), t.notes);
    if (!verify) {
        t.result = "written";
        t.ok = true;
        return finish();
    }
    ConfigImage back;
    outcome = ReadPagerImage(*port, back.data(), static_cast<int>(ConfigImage::Size), observer, io.timing);
    if (outcome != LinkOutcome::Answered) {
        t.result = "failed";
        t.failure = "written, but reading back failed: " + FailureText(outcome, *port, io.timing, true);
        return finish();
    }
    KeepBackup(BackupKind::Read, back, port->Where(), t.notes);
    if (back != t.image) {
        std::size_t differ = 0;
        std::size_t first = ConfigImage::Size;
        for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
            if (back[i] != t.image[i]) {
                ++differ;
                first = std::min(first, i);
            }
        }
        t.result = "failed";
        t.failure = port->Where() + ": verify failed: the pager reads back " + std::to_string(differ)
                    + " other byte" + (differ == 1 ? "" : "s") + ", the first at offset "
                    + std::to_string(first);
        return finish();
    }
    t.result = "verified";
    t.ok = true;
    finish();
}

// Runs every transfer at once, one thread per port.
void RunAll(std::vector<Transfer>& transfers, Io& io, int exchangesEach,
            const std::function<void(Transfer&, ProgressBar&, std::size_t)>& one)
{
    ProgressBar bar(io.err, io.progress, transfers.size(), exchangesEach);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < transfers.size(); ++i)
        threads.emplace_back([&, i] { one(transfers[i], bar, i); });
    for (std::thread& t : threads)
        t.join();
    bar.Finish();
}

std::string Table(const std::vector<Transfer>& transfers)
{
    std::vector<std::vector<std::string>> rows{{"PORT", "DEVICE", "RESULT", "SECONDS"}};
    for (const Transfer& t : transfers) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", t.seconds);
        rows.push_back({t.port.name, t.device.empty() ? "-" : t.device, t.result, seconds});
    }
    return Columns(rows);
}

// Failures and notes on stderr, one line each; the exit code.
int Report(const std::vector<Transfer>& transfers, Io& io)
{
    int code = kDone;
    for (const Transfer& t : transfers) {
        for (const std::string& note : t.notes)
            io.err << Program << ": " << note << "\n";
        if (!t.ok) {
            io.err << Program << ": " << t.failure << "\n";
            code = kFailed;
        }
    }
    return code;
}

// ---- Commands -----------------------------------------------------------------------

int Refuse(Io& io, const std::string& why)
{
    io.err << Program << ": " << why << "\n";
    return kRefused;
}

int Ports(Io& io)
{
    io.out << FormatPortList(pager::ListPorts());
    return kDone;
}

Outcome<std::vector<PortChoice>> PortsOf(const Args& a)
{
    return ParsePorts(a.ports.empty() ? "COM1" : a.ports);
}

int Read(const Args& a, Io& io)
{
    if (!a.files.empty())
        return Refuse(io, "read takes no file; name the output with -o");
    if (!a.output.empty() && KindOf(a.output) == FileKind::Other)
        return Refuse(io, a.output + ": the output must end in .psg or .yaml");
    if (!a.output.empty()) {
        if (const std::string problem = OutputProblem(a.output); !problem.empty())
            return Refuse(io, problem);
    }
    const auto ports = PortsOf(a);
    if (!ports)
        return Refuse(io, ports.error());
    if (ports.value().size() != 1)
        return Refuse(io, "read takes one port");
    std::vector<Transfer> transfers(1);
    transfers[0].port = ports.value()[0];
    RunAll(transfers, io, 1, [&io](Transfer& t, ProgressBar& bar, std::size_t i) { ReadOne(t, io, bar, i); });
    const int code = Report(transfers, io);
    if (code != kDone)
        return code;
    if (auto saved = SaveImage(a.output, transfers[0].image, io.out); !saved) {
        io.err << Program << ": " << saved.error() << "\n";
        return kFailed;
    }
    return kDone;
}

// The image for each port: the file's, with the CSV's fields for that port.
Outcome<std::vector<Transfer>> Fleet(const Args& a, const ConfigImage& image)
{
    using Result = Outcome<std::vector<Transfer>>;
    std::vector<Transfer> transfers;
    if (a.each.empty()) {
        const auto ports = PortsOf(a);
        if (!ports)
            return Result::Fail(ports.error());
        for (const PortChoice& p : ports.value())
            transfers.push_back({p, image, {}, {}, {}, {}, 0, false});
        return Result::Ok(transfers);
    }

    const auto text = ReadText(a.each);
    if (!text)
        return Result::Fail(text.error());
    const auto rows = ParseCsv(text.value());
    if (!rows)
        return Result::Fail(a.each + ":" + rows.error());
    if (rows.value().empty() || rows.value()[0].cells.empty() || Upper(Trim(rows.value()[0].cells[0])) != "PORT")
        return Result::Fail(a.each + ":1: the first column must be named port");
    const CsvRow& header = rows.value()[0];
    std::vector<std::string> keys;
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const std::string key = Trim(header.cells[c]);
        if (!FindField(key))
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": unknown key");
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return Result::Fail(a.each + ":" + std::to_string(header.line) + ": " + key + ": named twice");
        keys.push_back(key);
    }

    std::vector<std::pair<PortChoice, ConfigImage>> perPort;
    for (std::size_t r = 1; r < rows.value().size(); ++r) {
        const CsvRow& row = rows.value()[r];
        const std::string where = a.each + ":" + std::to_string(row.line) + ": ";
        if (row.cells.size() != header.cells.size())
            return Result::Fail(where + "has " + std::to_string(row.cells.size()) + " cells where the first row has "
                                + std::to_string(header.cells.size()));
        const auto port = ParsePorts(Trim(row.cells[0]));
        if (!port || port.value().size() != 1)
            return Result::Fail(where + "port: '" + row.cells[0] + "' is not one port");
        for (const auto& [known, unused] : perPort) {
            if (known == port.value()[0])
                return Result::Fail(where + "port: " + known.name + " has a row already");
        }
        std::vector<textform::Assignment> assignments;
        for (std::size_t c = 0; c < keys.size(); ++c)
            assignments.push_back({keys[c], Trim(row.cells[c + 1])});
        const auto applied = textform::Apply(image, assignments);
        if (!applied.ok())
            return Result::Fail(where + applied.failures.front().key + ": " + applied.failures.front().message);
        perPort.emplace_back(port.value()[0], applied.image);
    }

    std::vector<PortChoice> ports;
    if (a.ports.empty()) {
        for (const auto& [port, unused] : perPort)
            ports.push_back(port);
    } else {
        const auto named = ParsePorts(a.ports);
        if (!named)
            return Result::Fail(named.error());
        ports = named.value();
    }
    for (const PortChoice& p : ports) {
        const auto row = std::find_if(perPort.begin(), perPort.end(), [&p](const auto& e) { return e.first == p; });
        if (row == perPort.end())
            return Result::Fail(p.name + " has no row in " + a.each);
        transfers.push_back({p, row->second, {}, {}, {}, {}, 0, false});
    }
    if (transfers.empty())
        return Result::Fail(a.each + ": no port to write");
    return Result::Ok(transfers);
}

int Write(const Args& a, Io& io)
{
    if (a.files.size() != 1)
        return Refuse(io, "write takes one file (.psg or .yaml)");
    if (!a.output.empty())
        return Refuse(io, "write takes no -o");
    const auto image = LoadImage(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    auto fleet = Fleet(a, image.value());
    if (!fleet)
        return Refuse(io, fleet.error());
    std::vector<Transfer>& transfers = fleet.value();
    const bool verify = !a.noVerify;
    RunAll(transfers, io, verify ? 2 : 1, [&io, verify](Transfer& t, ProgressBar& bar, std::size_t i) { WriteOne(t, verify, io, bar, i); });
    if (transfers.size() > 1)
        io.out << Table(transfers);
    return Report(transfers, io);
}

int Export(const Args& a, Io& io)
{
    if (a.files.size() != 1 || KindOf(a.files[0]) != FileKind::Psg)
        return Refuse(io, "export takes one .psg file");
    if (!a.output.empty() && KindOf(a.output) != FileKind::Yaml)
        return Refuse(io, a.output + ": the output must end in .yaml");
    const auto image = LoadSettingsFile(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    if (auto saved = SaveImage(a.output, image.value(), io.out); !saved)
        return Refuse(io, saved.error());
    return kDone;
}

int Import(const Args& a, Io& io)
{
    if (a.files.size() != 1 || KindOf(a.files[0]) != FileKind::Yaml)
        return Refuse(io, "import takes one .yaml file");
    if (a.output.empty() || KindOf(a.output) != FileKind::Psg)
        return Refuse(io, "import needs -o FILE.psg");
    const auto image = LoadImage(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    if (auto saved = SaveSettingsFile(a.output, image.value()); !saved)
        return Refuse(io, saved.error());
    return kDone;
}

int DiffFiles(const Args& a, Io& io)
{
    if (a.files.size() != 2)
        return Refuse(io, "diff takes two files (.psg or .yaml)");
    const auto first = LoadImage(a.files[0]);
    if (!first)
        return Refuse(io, first.error());
    const auto second = LoadImage(a.files[1]);
    if (!second)
        return Refuse(io, second.error());
    const auto differences = textform::Diff(first.value(), second.value());
    for (const textform::Difference& d : differences)
        io.out << d.key << ": " << d.a << " -> " << d.b << "\n";
    return differences.empty() ? kDone : kFailed;
}

} // namespace

Outcome<std::vector<PortChoice>> ParsePorts(std::string_view portList)
{
    using Result = Outcome<std::vector<PortChoice>>;
    std::vector<PortChoice> ports;
    const auto add = [&ports](PortChoice p) {
        if (std::find(ports.begin(), ports.end(), p) != ports.end())
            return false;
        ports.push_back(std::move(p));
        return true;
    };
    std::size_t start = 0;
    while (start <= portList.size()) {
        const auto comma = portList.find(',', start);
        const std::string item = Trim(portList.substr(start, comma == std::string_view::npos ? portList.npos : comma - start));
        start = comma == std::string_view::npos ? portList.size() + 1 : comma + 1;
        if (item.empty())
            return Result::Fail("'" + std::string(portList) + "': an empty port name");
        if (item[0] == '/') {
            if (!add({-1, item, item}))
                return Result::Fail(item + " is named twice");
            continue;
        }
        const auto dash = item.find('-');
        const auto from = ComIndex(item.substr(0, dash));
        const auto to = dash == std::string::npos ? from : ComIndex(item.substr(dash + 1));
        if (!from || !to)
            return Result::Fail("'" + item + "' is no port: use COM1 to COM" + std::to_string(PortCount)
                                + ", a range such as COM1-COM8, or a device path");
        if (*to < *from)
            return Result::Fail("'" + item + "' is an empty range");
        for (int i = *from; i <= *to; ++i) {
            if (!add({i, "", PortName(i)}))
                return Result::Fail(PortName(i) + " is named twice");
        }
    }
    return Result::Ok(ports);
}

Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text)
{
    using Result = Outcome<std::vector<CsvRow>>;
    std::vector<CsvRow> rows;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        std::string cell;
        bool quoted = false;
        bool any = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n')
                        ++line;
                    cell += c;
                }
            } else if (c == '"' && Trim(cell).empty()) {
                cell.clear();
                quoted = true;
                any = true;
            } else if (c == ',') {
                row.cells.push_back(cell);
                cell.clear();
                any = true;
            } else if (c == '\n') {
                ++i;
                break;
            } else if (c != '\r') {
                cell += c;
                any = any || c != ' ';
            }
        }
        if (quoted)
            return Result::Fail(std::to_string(row.line) + ": a quote is not closed");
        row.cells.push_back(cell);
        ++line;
        if (any)
            rows.push_back(std::move(row));
    }
    return Result::Ok(rows);
}

std::string Usage()
{
    return "usage: pagerctl COMMAND [options]\n"
           "  pagerctl ports                       list the serial ports and their state\n"
           "  pagerctl read [-p PORT] [-o FILE]    read the pager; FILE .psg or .yaml\n"
           "                                       (the text form on stdout without -o)\n"
           "  pagerctl write [-p PORTS] [--each CSV] [--no-verify] FILE\n"
           "                                       write FILE (.psg or .yaml), read back\n"
           "                                       and compare; several ports in parallel\n"
           "  pagerctl export FILE.psg [-o FILE.yaml]   the text form\n"
           "  pagerctl import FILE.yaml -o FILE.psg     back to the 502 bytes\n"
           "  pagerctl diff A B                    the fields that differ (.psg or .yaml)\n"
           "  pagerctl --help | --version\n"
           "PORT: COMn (PAGERPROG_COM<n> names its device) or a device path.\n"
           "PORTS: a comma list (COM1,COM2,/dev/ttyUSB3) or a range (COM1-COM8); default COM1.\n"
           "--each CSV: first row port and field keys (id1.number, ...), then one row\n"
           "per port with its values; every other byte comes from FILE.\n"
           "Exit status: 0 done (for diff: equal), 1 a transfer or verification\n"
           "failed (for diff: they differ), 2 usage or file error, nothing sent.\n";
}

int Run(const std::vector<std::string>& argv, Io& io)
{
    const auto parsed = ParseArgs(argv);
    if (!parsed) {
        io.err << Program << ": " << parsed.error() << "\n" << Usage();
        return kRefused;
    }
    const Args& a = parsed.value();
    if (a.help) {
        io.out << Usage();
        return kDone;
    }
    if (a.version) {
        io.out << Program << " " << PAGERPROG_VERSION << "\n";
        return kDone;
    }
    if (a.command.empty()) {
        io.err << Usage();
        return kRefused;
    }
    const bool portCommand = a.command == "read" || a.command == "write";
    if (!portCommand && (!a.ports.empty() || !a.each.empty() || a.noVerify))
        return Refuse(io, a.command + " takes no -p, --each or --no-verify");
    if (a.command == "read" && (!a.each.empty() || a.noVerify))
        return Refuse(io, "read takes no --each or --no-verify");
    if (a.command == "ports") {
        if (!a.files.empty() || !a.output.empty())
            return Refuse(io, "ports takes no arguments");
        return Ports(io);
    }
    if (a.command == "read")
        return Read(a, io);
    if (a.command == "write")
        return Write(a, io);
    if (a.command == "export")
        return Export(a, io);
    if (a.command == "import")
        return Import(a, io);
    if (a.command == "diff") {
        if (!a.output.empty())
            return Refuse(io, "diff takes no -o");
        return DiffFiles(a, io);
    }
    io.err << Program << ": unknown command " << a.command << "\n" << Usage();
    return kRefused;
}

} // namespace pager::ctl
