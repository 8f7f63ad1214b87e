// `verify` and `write --dry-run`: what the pagers hold, and what a write
// would change, by field.

#include "app/ctl/Commands.h"
#include "app/ctl/Compare.h"
#include "app/ctl/Fleet.h"
#include "app/ctl/ImageFiles.h"
#include "app/ctl/Json.h"
#include "app/ctl/Session.h"
#include "app/ctl/Signals.h"
#include "app/ctl/Strings.h"

#include <map>
#include <mutex>

namespace pager::ctl {

namespace {

// Gives one JSON object per change, holding its key and its two values under the names passed in.
std::string ChangesJson(const std::vector<FieldChange>& changes, const char* from, const char* to)
{
    std::vector<std::string> items;
    for (const FieldChange& c : changes)
        items.push_back(JsonObject({{"key", JsonString(c.key)}, {from, JsonString(c.from)}, {to, JsonString(c.to)}}));
    return JsonArray(items);
}

// Writes one line per changed field, prefixed with the pager's name; it writes nothing when there
// are no changes.
void PrintChanges(std::ostream& out, const Transfer& t, const std::vector<FieldChange>& changes)
{
    for (const FieldChange& c : changes)
        out << PagerName(t) << ": " << Escaped(c.key) << ": " << Escaped(c.from) << " -> " << Escaped(c.to) << "\n";
}

} // namespace

// Shows, for each pager the fleet plans, how its planned image differs from FILE, field by field.
int DryRun(const Args& a, Io& io)
{
    // These options only concern a run that talks to pagers, so a dry run refuses them.
    if (!a.log.empty() || a.json || a.noVerify)
        return Misuse(io, "write", "--dry-run takes no --log, --json or --no-verify");
    const auto image = LoadImageToSend(a.files[0], a.acceptSuspect);
    if (!image)
        return Refuse(io, image.error());
    const auto fleet = Fleet(a, image.value());
    if (!fleet)
        return Refuse(io, fleet.error());
    // Nothing here opens a port: the plan and FILE are all it needs.
    for (const Transfer& t : fleet.value()) {
        const auto changes = FieldChanges(image.value(), t.image);
        // A pager whose plan is FILE unchanged still gets a line, so every pager appears in the
        // output.
        if (changes.empty())
            io.out << PagerName(t) << ": as " << Escaped(a.files[0]) << "\n";
        PrintChanges(io.out, t, changes);
    }
    return kDone;
}

// Reads every planned pager and compares what it holds with the image it should hold; a pager that
// differs counts as failed, with its fields kept for printing.
int Verify(const Args& a, Io& io)
{
    if (a.files.size() != 1)
        return Misuse(io, "verify", "verify takes one file (.psg or .yaml)");
    const auto image = LoadImageToSend(a.files[0], a.acceptSuspect);
    if (!image)
        return Refuse(io, image.error());
    auto fleet = Fleet(a, image.value());
    if (!fleet)
        return Refuse(io, fleet.error());
    // The log is checked before any port is opened.
    if (auto log = CheckLog(a); !log)
        return Refuse(io, log.error());
    RunLog log(a.log);
    std::vector<Transfer>& pagers = fleet.value();
    // What each pager should hold, and by which fields it does not.
    std::map<std::size_t, std::vector<FieldChange>> changes;
    std::mutex changesMutex;
    const SessionPlan plan{1, {"reading"}, false, a.log.empty() ? nullptr : &log};
    const std::string logProblem = RunSession(pagers, io, plan, [&](Transfer& t, ProgressBar& bar, std::size_t i) {
        // ReadOne puts what the pager holds into t.image; the wanted image is saved first and put
        // back, so later reporting sees the planned image.
        const ConfigImage wanted = t.image;
        ReadOne(t, a.acceptSuspect, io, bar, i);
        const ConfigImage held = t.image;
        t.image = wanted;
        // A failed read keeps its own result and failure, and there is nothing to compare.
        if (!t.ok)
            return;
        // Held first and wanted second, so each change runs from the pager's value to the file's,
        // matching the "pager" and "file" labels of the JSON.
        auto differ = FieldChanges(held, wanted);
        if (differ.empty()) {
            t.result = "verified";
            return;
        }
        t.ok = false;
        t.result = "differs";
        t.failure = PagerName(t) + ": differs from " + a.files[0] + " in " + std::to_string(differ.size()) + " field"
                    + (differ.size() == 1 ? "" : "s");
        // Pagers may run in parallel, so the shared map is locked; each pager stores under its own
        // index i.
        std::lock_guard lock(changesMutex);
        changes[i] = std::move(differ);
    });
    // A stop signal ends with the interrupted report, skipping the differences, summary and JSON.
    if (const int signal = StopSignal())
        return ReportInterrupted(pagers, io, signal);
    int code = Report(pagers, io);
    if (!logProblem.empty()) {
        io.err << Program << ": the log is not complete: " << Escaped(logProblem) << "\n";
        code = kFailed;
    }
    if (a.json) {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < pagers.size(); ++i) {
            auto members = PagerMembers(pagers[i], Id1Of(pagers[i].image));
            // changes[i] inserts an empty list for a pager that matched or failed to read, giving
            // an empty differences array.
            members.emplace_back("differences", ChangesJson(changes[i], "pager", "file"));
            items.push_back(JsonObject(members));
        }
        io.out << JsonObject({{"command", JsonString("verify")},
                              {"file", JsonString(a.files[0])},
                              {"equal", code == kDone ? "true" : "false"},
                              {"pagers", JsonArray(items)}})
               << "\n";
        return code;
    }
    for (std::size_t i = 0; i < pagers.size(); ++i)
        PrintChanges(io.out, pagers[i], changes[i]);
    // The summary table appears only for more than one pager.
    if (pagers.size() > 1)
        io.out << SummaryTable(pagers, false);
    return code;
}

} // namespace pager::ctl
