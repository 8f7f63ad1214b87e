/*
 * Runs one pager's read or write over its own port and records the outcome in the Transfer for the
 * session, the log and the summary. ReadOne and WriteOne both get an aimed port from PortFor,
 * which returns none if a stop signal already came. They drive the link calls with an Observer
 * tied to the progress bar, keep backups of what was read or written, and end the part's bar.
 * WriteOne can read the image back and compare it. Report and ReportInterrupted turn finished
 * transfers into stderr lines and an exit code.
 */
#include "app/ctl/Transfers.h"

#include "app/cli/PortReport.h"
#include "app/ctl/Compare.h"
#include "app/ctl/Strings.h"
#include "image/Backups.h"
#include "image/Plausible.h"
#include "link/PortTable.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace pager::ctl {

namespace {

// Serializes SaveBackup across the per-port threads, which can save into the same folder at the
// same time.
std::mutex g_backupMutex;

// Keeps image in the backups folder as the editor does; a backup that
// cannot be kept is said, but the transfer stands.
void KeepBackup(BackupKind kind, const ConfigImage& image, const std::string& where, Transfer& t)
{
    std::lock_guard lock(g_backupMutex);
    const auto saved = SaveBackup(BackupFolder(), kind, image, BackupClock::now(), BackupsKept, nullptr,
                                  BackupWhose(t.port.name, image));
    // A backup that cannot be saved only adds a note and leaves the result as it is. Only the
    // first saved path is recorded, so a verified write logs the backup of the written image
    // rather than the one read back.
    if (!saved)
        t.notes.push_back(where + ": backup not kept: " + saved.error());
    else if (t.backup.empty())
        t.backup = saved.value();
}

void Aim(CommPort& port, const PortChoice& choice)
{
    // A COM index is used when there is one. Otherwise the choice names a device path.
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
        // The wait shown is attempts times interval, in whole seconds: 50 attempts at 200 ms gives
        // 10 s. Reads and writes use separate attempt counts.
        const int attempts = read ? timing.readAttempts : timing.writeAttempts;
        return port.Where() + ": no answer within " + std::to_string(attempts * timing.intervalMs / 1000)
               + " s. Is the pager switched on and in programming mode, and the cable firmly in?";
    }
    case LinkOutcome::Cancelled:
        return port.Where() + ": cancelled";
    }
    // Reached only for a value outside the listed cases.
    return port.Where() + ": failed";
}

// A transfer that a stop signal came before: it leaves the port alone.
bool NotStarted(Transfer& t, const CommPort& port, ProgressBar& bar, std::size_t part)
{
    if (StopSignal() == 0)
        return false;
    // The port object was created but is left unopened. Its device name is still recorded for the
    // summary, and End completes the part's bar.
    t.result = "not started";
    t.failure = port.Where() + ": not started";
    t.device = port.DeviceName();
    bar.End(part);
    return true;
}

// The port of t, aimed at its device; none when a stop signal came first.
std::unique_ptr<CommPort> PortFor(Transfer& t, Io& io, ProgressBar& bar, std::size_t part)
{
    auto port = io.makePort();
    Aim(*port, t.port);
    if (NotStarted(t, *port, bar, part))
        return nullptr;
    return port;
}

} // namespace

void ReadOne(Transfer& t, bool acceptSuspect, Io& io, ProgressBar& bar, std::size_t part)
{
    const auto start = std::chrono::steady_clock::now();
    const auto port = PortFor(t, io, bar, part);
    if (!port)
        return;
    Observer observer(bar, part);
    ConfigImage image;
    // Reads exactly ConfigImage::Size bytes into the image. The observer lets a stop signal cancel
    // the exchange.
    const LinkOutcome outcome = ReadPagerImage(*port, image.data(), static_cast<int>(ConfigImage::Size),
                                               observer, io.timing);
    t.device = port->DeviceName();
    if (outcome == LinkOutcome::Answered && !LooksLikeSettings(image)) {
        // The cable has no checksum: noise, or a cable that echoes the
        // request, answers with the right length. Kept, so nothing the pager
        // sent is lost, but not taken for settings unless asked to.
        t.image = image;
        // With acceptSuspect set, ok becomes true but result stays "suspect". Report then prints
        // the note rather than the failure.
        t.ok = acceptSuspect;
        t.result = "suspect";
        t.failure = port->Where() + ": the pager's answer does not look like pager settings";
        KeepBackup(BackupKind::Suspect, image, port->Where(), t);
        if (acceptSuspect)
            t.notes.push_back(t.failure + "; taken as asked (--accept-suspect)");
    } else if (outcome == LinkOutcome::Answered) {
        t.image = image;
        t.ok = true;
        t.result = "read";
        KeepBackup(BackupKind::Read, image, port->Where(), t);
    } else {
        // A cancelled exchange reports "interrupted". Every other unanswered outcome is "failed"
        // with a one-line reason.
        t.result = outcome == LinkOutcome::Cancelled ? "interrupted" : "failed";
        t.failure = FailureText(outcome, *port, io.timing, true);
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bar.End(part);
}

void WriteOne(Transfer& t, bool verify, Io& io, ProgressBar& bar, std::size_t part)
{
    const auto start = std::chrono::steady_clock::now();
    const auto port = PortFor(t, io, bar, part);
    if (!port)
        return;
    Observer observer(bar, part);
    // finish ends the bar and records the device and elapsed time. Each exit path below returns
    // through it.
    const auto finish = [&] {
        bar.End(part);
        t.device = port->DeviceName();
        t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    LinkOutcome outcome = WritePagerImage(*port, t.image.data(), static_cast<int>(ConfigImage::Size),
                                          observer, io.timing);
    if (outcome != LinkOutcome::Answered) {
        t.result = outcome == LinkOutcome::Cancelled ? "interrupted" : "failed";
        t.failure = FailureText(outcome, *port, io.timing, false);
        return finish();
    }
    // The backup of the written image is kept only after the write was answered, and before any
    // read back.
    KeepBackup(BackupKind::Write, t.image, port->Where(), t);
    if (!verify) {
        t.result = "written";
        t.ok = true;
        return finish();
    }
    ConfigImage back;
    outcome = ReadPagerImage(*port, back.data(), static_cast<int>(ConfigImage::Size), observer, io.timing);
    if (outcome != LinkOutcome::Answered) {
        t.result = outcome == LinkOutcome::Cancelled ? "interrupted" : "failed";
        // The text states that the write got through, so the pager's settings may already have
        // changed.
        t.failure = "written, but reading back failed: " + FailureText(outcome, *port, io.timing, true);
        return finish();
    }
    KeepBackup(BackupKind::Read, back, port->Where(), t);
    // A mismatch is described field by field when FieldChanges finds any differences. Otherwise
    // the differing bytes are counted.
    if (back != t.image) {
        // By field, as the user knows the settings; only bytes that no
        // field shows are named by their offset.
        if (const auto fields = FieldChanges(t.image, back); !fields.empty()) {
            std::string list;
            for (const FieldChange& f : fields)
                list += (list.empty() ? "" : ", ") + f.key + ": " + Escaped(f.from) + " -> " + Escaped(f.to);
            t.result = "failed";
            t.failure = port->Where() + ": verify failed: the pager reads back other values (" + list + ")";
            return finish();
        }
        std::size_t differ = 0;
        std::size_t first = ConfigImage::Size;
        // Counts the differing bytes and finds the lowest offset. If bytes 5 and 9 differ, the
        // message reads "2 other bytes, the first at offset 5".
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

int Report(const std::vector<Transfer>& transfers, Io& io)
{
    // Every note is printed, and each transfer that is not ok prints its failure. A single such
    // transfer makes the code kFailed.
    int code = kDone;
    for (const Transfer& t : transfers) {
        for (const std::string& note : t.notes)
            io.err << Program << ": " << Escaped(note, true) << "\n";
        if (!t.ok) {
            io.err << Program << ": " << Escaped(t.failure, true) << "\n";
            code = kFailed;
        }
    }
    return code;
}

int ReportInterrupted(const std::vector<Transfer>& transfers, Io& io, int signal)
{
    io.err << Program << ": stopped by " << SignalName(signal) << "\n";
    for (const Transfer& t : transfers) {
        // A port with a COM index is shown with its device, and a device-only choice by its name.
        // The row number follows when it is positive.
        const std::string where = (t.port.index >= 0 ? PortAndDevice(t.port.index, t.device) : t.port.name)
                                  + (t.row > 0 ? " row " + std::to_string(t.row) : "");
        std::string state = t.result;
        // A transfer that is ok shows "done" whatever its result. "failed", "suspect" and
        // "differs" show their reason, and any other result is shown as it is.
        if (t.ok)
            state = "done";
        else if (t.result == "failed" || t.result == "suspect" || t.result == "differs")
            state = "failed: " + t.failure;
        io.err << Program << ": " << Escaped(where) << ": " << Escaped(state) << "\n";
    }
    // The exit code is 128 plus the signal number, so SIGINT (2) gives 130.
    return 128 + signal;
}

} // namespace pager::ctl
