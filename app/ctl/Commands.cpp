/*
 * Carries out the ports, read, write, export, import and diff commands, plus the shared helpers
 * that end a command with a message and an exit code. Each command checks its arguments, files and
 * log and refuses before any port is opened. Read and write then run their Transfers in a session
 * that may log to CSV. They report through Finish, or through ReportInterrupted when a stop signal
 * came. With --json, a single JSON document follows on stdout.
 */
#include "app/ctl/Commands.h"

#include "app/ctl/Fleet.h"
#include "app/ctl/ImageFiles.h"
#include "app/ctl/Json.h"
#include "app/ctl/PortList.h"
#include "app/ctl/Session.h"
#include "app/ctl/Signals.h"
#include "app/ctl/Strings.h"
#include "image/SettingsFile.h"
#include "link/PortList.h"
#include "link/PortTable.h"
#include "text/TextForm.h"

namespace pager::ctl {

int Refuse(Io& io, const std::string& why)
{
    io.err << Program << ": " << Escaped(why, true) << "\n";
    return kRefused;
}

// An output that could not be written whole: the work was done, its result
// is lost, and nothing of it is left behind.
int OutputFailed(Io& io, const std::string& why)
{
    io.err << Program << ": " << Escaped(why, true) << "\n";
    return kFailed;
}

int Misuse(Io& io, const std::string& command, const std::string& why)
{
    // With no command, the hint points at the general help ("see pagerctl --help"); with one, it
    // points at that command's help ("see pagerctl write --help").
    io.err << Program << ": " << Escaped(why) << "; see pagerctl " << (command.empty() ? "" : command + " ") << "--help\n";
    return kRefused;
}

int Ports(const Args& a, Io& io)
{
    const auto ports = pager::ListPorts();
    // Without --json the list goes out as formatted text; with it, each port becomes one JSON
    // object.
    if (!a.json) {
        io.out << FormatPortList(ports);
        return kDone;
    }
    std::vector<std::string> items;
    for (const PortInfo& p : ports) {
        // An empty stable name or adapter description becomes JSON null instead of "". A port with
        // a negative index gets a null port name.
        const auto orNull = [](const std::string& s) { return s.empty() ? std::string("null") : JsonString(s); };
        items.push_back(JsonObject({{"port", p.index >= 0 ? JsonString(PortName(p.index)) : "null"},
                                    {"device", JsonString(p.device)},
                                    {"stable", orNull(p.stable)},
                                    {"adapter", orNull(p.description)},
                                    {"state", JsonString(PortStateText(p))}}));
    }
    io.out << JsonObject({{"ports", JsonArray(items)}}) << "\n";
    return kDone;
}

Outcome<void> CheckLog(const Args& a)
{
    if (a.log.empty())
        return Outcome<void>::Ok();
    // KindOf must give Other and the name must end in .csv in any letter case (e.g. RUN.CSV
    // passes); after that, RunLog checks the file itself.
    if (KindOf(a.log) != FileKind::Other || !EndsWith(Upper(a.log), ".CSV"))
        return Outcome<void>::Fail(a.log + ": the log must end in .csv");
    return RunLog::Check(a.log);
}

namespace {

// The summary of a read or write as one JSON document.
std::string SummaryJson(const std::string& command, const std::vector<Transfer>& pagers, bool reading,
                        int code)
{
    std::vector<std::string> items;
    for (const Transfer& t : pagers)
        items.push_back(JsonObject(PagerMembers(t, ShownId(t, reading))));
    // "ok" is true only when the exit code is kDone, so a failed save or an incomplete log also
    // shows false.
    return JsonObject({{"command", JsonString(command)},
                       {"ok", code == kDone ? "true" : "false"},
                       {"pagers", JsonArray(items)}})
           + "\n";
}

// The exit code after the pagers' lines and the log's problem.
int Finish(const std::vector<Transfer>& pagers, const std::string& logProblem, Io& io)
{
    int code = Report(pagers, io);
    // A log that could not be completed turns an otherwise successful run into kFailed.
    if (!logProblem.empty()) {
        io.err << Program << ": the log is not complete: " << Escaped(logProblem) << "\n";
        code = kFailed;
    }
    return code;
}

} // namespace

// Reads one pager into the -o file, or into io.out without -o. Every argument and the output are
// checked before the port is opened.
int Read(const Args& a, Io& io)
{
    if (!a.files.empty())
        return Misuse(io, "read", "read takes no file; name the output with -o");
    if (!a.output.empty() && KindOf(a.output) == FileKind::Other)
        return Refuse(io, a.output + ": the output must end in .psg or .yaml");
    // With --json, stdout carries the JSON, so the image needs a file of its own.
    if (a.json && a.output.empty())
        return Misuse(io, "read", "read --json needs -o FILE: stdout carries the JSON");
    if (!a.output.empty()) {
        // A problem with the output refuses the run before the pager is read, rather than losing a
        // finished read.
        if (const std::string problem = OutputProblem(a.output); !problem.empty())
            return Refuse(io, problem);
    }
    const auto ports = PortsOf(a);
    if (!ports)
        return Misuse(io, "read", ports.error());
    // A list or range that names several ports is refused, since read works on one.
    if (ports.value().size() != 1)
        return Misuse(io, "read", "read takes one port");
    if (auto log = CheckLog(a); !log)
        return Refuse(io, log.error());
    RunLog log(a.log);
    std::vector<Transfer> transfers(1);
    transfers[0].port = ports.value()[0];
    const SessionPlan plan{1, {"reading"}, true, a.log.empty() ? nullptr : &log};
    const std::string logProblem = RunSession(transfers, io, plan, [&io, &a](Transfer& t, ProgressBar& bar, std::size_t i) {
        ReadOne(t, a.acceptSuspect, io, bar, i);
    });
    if (const int signal = StopSignal())
        return ReportInterrupted(transfers, io, signal);
    int code = Finish(transfers, logProblem, io);
    // The image is saved only after a successful read; a failed save turns the exit code to
    // kFailed even though the read itself succeeded.
    if (transfers[0].ok) {
        if (auto saved = SaveImage(a.output, transfers[0].image, io.out); !saved)
            code = OutputFailed(io, saved.error());
    }
    // The JSON comes after the save, so its "ok" reflects a failed save as well.
    if (a.json)
        io.out << SummaryJson("read", transfers, true, code);
    return code;
}

// Writes FILE to every planned pager, reading each back to verify it unless --no-verify is given.
int Write(const Args& a, Io& io)
{
    if (a.files.size() != 1)
        return Misuse(io, "write", "write takes one file (.psg or .yaml)");
    if (!a.output.empty())
        return Misuse(io, "write", "write takes no -o");
    // A dry run is handed off before FILE is loaded, because DryRun loads and checks FILE itself.
    if (a.dryRun)
        return DryRun(a, io);
    const auto image = LoadImageToSend(a.files[0], a.acceptSuspect);
    if (!image)
        return Refuse(io, image.error());
    auto fleet = Fleet(a, image.value());
    if (!fleet)
        return Refuse(io, fleet.error());
    if (auto log = CheckLog(a); !log)
        return Refuse(io, log.error());
    RunLog log(a.log);
    std::vector<Transfer>& transfers = fleet.value();
    const bool verify = !a.noVerify;
    // Two phases when verifying; otherwise only "writing" is used.
    SessionPlan plan{verify ? 2 : 1, {"writing", "verifying"}, false, a.log.empty() ? nullptr : &log};
    const std::string logProblem = RunSession(transfers, io, plan, [&io, verify](Transfer& t, ProgressBar& bar, std::size_t i) {
        WriteOne(t, verify, io, bar, i);
    });
    if (const int signal = StopSignal())
        return ReportInterrupted(transfers, io, signal);
    const int code = Finish(transfers, logProblem, io);
    if (a.json)
        io.out << SummaryJson("write", transfers, false, code);
    else if (transfers.size() > 1)
        io.out << SummaryTable(transfers, false);
    return code;
}

int Export(const Args& a, Io& io)
{
    // Only a .psg goes in; the output must be .yaml when it is named, and without -o SaveImage
    // receives io.out.
    if (a.files.size() != 1 || KindOf(a.files[0]) != FileKind::Psg)
        return Misuse(io, "export", "export takes one .psg file");
    if (!a.output.empty() && KindOf(a.output) != FileKind::Yaml)
        return Refuse(io, a.output + ": the output must end in .yaml");
    const auto image = LoadSettingsFile(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    if (auto saved = SaveImage(a.output, image.value(), io.out); !saved)
        return OutputFailed(io, saved.error());
    return kDone;
}

int Import(const Args& a, Io& io)
{
    if (a.files.size() != 1 || KindOf(a.files[0]) != FileKind::Yaml)
        return Misuse(io, "import", "import takes one .yaml file");
    // Unlike export, import requires -o, and it must name a .psg file.
    if (a.output.empty() || KindOf(a.output) != FileKind::Psg)
        return Misuse(io, "import", "import needs -o FILE.psg");
    const auto image = LoadImage(a.files[0]);
    if (!image)
        return Refuse(io, image.error());
    if (auto saved = SaveSettingsFile(a.output, image.value()); !saved)
        return OutputFailed(io, saved.error());
    return kDone;
}

int DiffFiles(const Args& a, Io& io)
{
    if (a.files.size() != 2)
        return Misuse(io, "diff", "diff takes two files (.psg or .yaml)");
    const auto first = LoadImage(a.files[0]);
    if (!first)
        return Refuse(io, first.error());
    const auto second = LoadImage(a.files[1]);
    if (!second)
        return Refuse(io, second.error());
    // Both files go through LoadImage, so either may be .psg or .yaml.
    const auto differences = textform::Diff(first.value(), second.value());
    if (a.json) {
        std::vector<std::string> items;
        for (const textform::Difference& d : differences)
            items.push_back(JsonObject({{"key", JsonString(d.key)}, {"a", JsonString(d.a)}, {"b", JsonString(d.b)}}));
        io.out << JsonObject({{"a", JsonString(a.files[0])},
                              {"b", JsonString(a.files[1])},
                              {"equal", differences.empty() ? "true" : "false"},
                              {"differences", JsonArray(items)}})
               << "\n";
    } else {
        for (const textform::Difference& d : differences)
            io.out << Escaped(d.key) << ": " << Escaped(d.a) << " -> " << Escaped(d.b) << "\n";
    }
    // The exit code is the answer: kDone when the files are equal, kFailed when any field differs.
    return differences.empty() ? kDone : kFailed;
}

} // namespace pager::ctl
