// `page`: one page through the cable library, checked and built by the
// paging mode's own code, so that both send the same record.

#include "app/cli/PagingMode.h"
#include "app/cli/PortReport.h"
#include "app/ctl/Commands.h"
#include "app/ctl/Strings.h"
#include "link/Exchanges.h"
#include "link/PageRecord.h"

namespace pager::ctl {

// Argument errors go through Misuse and stop at the first: a file given, missing options, not
// exactly one text option, a bad port choice, or more than one port. Bad values are then collected
// together and refused as one line.
int Page(const Args& a, Io& io)
{
    if (!a.files.empty())
        return Misuse(io, "page", "page takes no file");
    std::string missing;
    // All missing options are listed at once; for example, no --id and no --option give "page
    // needs --id, --option".
    for (const auto& [given, name] : {std::pair{!a.id.empty(), "--id"}, std::pair{!a.frequency.empty(), "--frequency"},
                                      std::pair{!a.option.empty(), "--option"}}) {
        if (!given)
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        return Misuse(io, "page", "page needs " + missing);
    // True both when neither text option is given and when both are.
    if (a.hasAlpha == a.hasNumeric)
        return Misuse(io, "page", "page takes one of --alpha TEXT and --numeric TEXT");
    const auto ports = PortsOf(a);
    if (!ports)
        return Misuse(io, "page", ports.error());
    // A list or range naming more than one port is refused.
    if (ports.value().size() != 1)
        return Misuse(io, "page", "page takes one port");
    const PortChoice& choice = ports.value()[0];

    // Each value is checked by the paging mode's rules, and named as it was
    // given here.
    const std::string textOption = a.hasAlpha ? "--alpha" : "--numeric";
    std::vector<std::string> problems;
    if (const auto p = PagerIdProblem(a.id))
        problems.push_back("--id " + Shown(a.id) + ": " + *p);
    if (const auto p = PagingFrequencyProblem(a.frequency))
        problems.push_back("--frequency " + Shown(a.frequency) + ": " + *p);
    // The text is named by the option it came from, without echoing its value.
    if (const auto p = PageTextProblem(a.hasAlpha ? a.alpha : a.numeric))
        problems.push_back(textOption + ": " + *p);
    if (!problems.empty()) {
        std::string joined;
        for (const std::string& p : problems)
            joined += (joined.empty() ? "" : "; ") + p;
        return Refuse(io, joined);
    }

    // The paging mode's arguments, each value joined to its letter so that
    // a value starting with '-' stays a value.
    const std::vector<std::string> args{"-C" + a.id, "-F" + a.frequency, "-B" + a.option,
                                        (a.hasAlpha ? "-A" + a.alpha : "-N" + a.numeric)};
    // The paging mode's own parser builds the request; if it still refuses, its problem is what
    // the user sees.
    const PagingArgs parsed = ParsePagingArgs(args);
    if (!parsed.request)
        return Refuse(io, parsed.problem);
    const std::vector<std::uint8_t> record = BuildPageRecord(*parsed.request);

    auto port = io.makePort();
    // A non-negative index selects a numbered COM port; otherwise the port is opened by its device
    // path.
    if (choice.index >= 0)
        port->SetPort(choice.index);
    else
        port->SetPortDevice(-1, choice.device);
    const PageOutcome outcome
        = SendPageRecord(*port, record.data(), static_cast<int>(parsed.request->text.size()), io.timing);
    std::string line;
    switch (outcome) {
    case PageOutcome::Acknowledged:
        return kDone;
    case PageOutcome::OpenFailed:
        line = OpenFailureReport(*port);
        break;
    case PageOutcome::LineError:
        line = LineErrorText(port->Where(), port->LastError());
        break;
    case PageOutcome::NoAnswer:
        // The wait is attempts × interval, in whole seconds by integer division. For example, 3
        // attempts of 1500 ms give 4 s.
        line = "no answer from the pager on " + port->Where() + " within "
               + std::to_string(io.timing.pageAttempts * io.timing.intervalMs / 1000) + " s";
        break;
    }
    // Every failure is one escaped line on stderr, with exit 1.
    io.err << Program << ": " << Escaped(line) << "\n";
    return kFailed;
}

} // namespace pager::ctl
