#include "app/ctl/Commands.h"

#include "app/ctl/Fleet.h"
#include "app/ctl/ImageFiles.h"
#include "app/ctl/PortList.h"
#include "app/ctl/Signals.h"
#include "app/ctl/Strings.h"
#include "app/ctl/Transfers.h"
#include "image/SettingsFile.h"
#include "link/PortList.h"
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

int Ports(Io& io)
{
    io.out << FormatPortList(pager::ListPorts());
    return kDone;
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
    RunAll(transfers, io, 1, [&io, &a](Transfer& t, ProgressBar& bar, std::size_t i) {
        ReadOne(t, a.acceptSuspect, io, bar, i);
    });
    if (const int signal = StopSignal())
        return ReportInterrupted(transfers, io, signal);
    const int code = Report(transfers, io);
    if (code != kDone)
        return code;
    if (auto saved = SaveImage(a.output, transfers[0].image, io.out); !saved)
        return OutputFailed(io, saved.error());
    return kDone;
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
    if (const std::string suspect = SuspectFileProblem(a.files[0], image.value()); !suspect.empty() && !a.acceptSuspect)
        return Refuse(io, suspect);
    auto fleet = Fleet(a, image.value());
    if (!fleet)
        return Refuse(io, fleet.error());
    std::vector<Transfer>& transfers = fleet.value();
    const bool verify = !a.noVerify;
    RunAll(transfers, io, verify ? 2 : 1, [&io, verify](Transfer& t, ProgressBar& bar, std::size_t i) { WriteOne(t, verify, io, bar, i); });
    if (const int signal = StopSignal())
        return ReportInterrupted(transfers, io, signal);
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
        return OutputFailed(io, saved.error());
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
        return OutputFailed(io, saved.error());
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
        io.out << d.key << ": " << Escaped(d.a) << " -> " << Escaped(d.b) << "\n";
    return differences.empty() ? kDone : kFailed;
}

} // namespace pager::ctl
