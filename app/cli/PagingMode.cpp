/*
 * Reads the paging mode's arguments, checks each value, builds one page request, sends it, and
 * turns the outcome into an exit code and a line for stderr. ParsePagingArgs collects every
 * problem before it refuses, so one run names all of them; the three *Problem checks are shared
 * with callers that name their own option. ChooseStartMode picks between the editor and this mode.
 * The argc/argv RunPagingMode installs the stop handlers and passes CaughtStopSignal to the
 * port-level RunPagingMode, which wraps the port so that a signal ends the exchange and then runs
 * itself again without a callback.
 */
#include "app/cli/PagingMode.h"

#include "app/cli/Console.h"
#include "app/cli/Interrupt.h"
#include "app/cli/PagingText.h"
#include "app/cli/PortReport.h"
#include "app/cli/StoppablePort.h"
#include "link/PortTable.h"
#include "link/SerialPort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include <sys/stat.h>

namespace pager {

namespace {

// The largest ID the air protocol carries (21 bits).
constexpr unsigned long kPagerIdMax = 2097151;

// Changes only 'a' to 'z'; every other byte, UTF-8 bytes included, passes unchanged whatever the C
// locale is.
char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// False on an empty string, so an empty value is never taken as a number.
bool AllDigits(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

// "ddd.ddd" or "ddd,ddd".
bool IsFrequency(const std::string& v)
{
    // Exactly seven characters: "153.275" and "153,275" pass, while "153.2750" and "53.275" do
    // not.
    return v.size() == 7 && AllDigits(v.substr(0, 3)) && (v[3] == '.' || v[3] == ',')
           && AllDigits(v.substr(4));
}

// The frequency "ddd.ddd" read in kHz.
std::uint32_t FrequencyKHz(const std::string& v)
{
    // Skips the separator at index 3, so the caller must have checked IsFrequency: "153.275"
    // builds 1, 15, 153, 1532, 15327, then 153275 kHz.
    std::uint32_t khz = 0;
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 6u})
        khz = khz * 10u + static_cast<std::uint32_t>(v[i] - '0');
    return khz;
}

// Joins with "; " so that several refusals fit one line: {"a", "b"} gives "a; b".
std::string JoinProblems(const std::vector<std::string>& problems)
{
    std::string joined;
    for (const std::string& p : problems) {
        if (!joined.empty())
            joined += "; ";
        joined += p;
    }
    return joined;
}

} // namespace

std::optional<std::string> PagerIdProblem(const std::string& value)
{
    // An empty, signed or non-digit value is refused here, so stoul below only ever sees digits;
    // "2097152" passes this test and is refused by the next one.
    if (value.size() > kPagerIdLength || !AllDigits(value))
        return "the pager ID is 1 to " + std::to_string(kPagerIdLength) + " digits";
    // Sent as it stands, a larger number would reach another pager: the
    // air carries 21 bits of it.
    if (std::stoul(value) > kPagerIdMax)
        return "the pager ID is 0 to " + std::to_string(kPagerIdMax);
    return std::nullopt;
}

std::optional<std::string> PagingFrequencyProblem(const std::string& value)
{
    if (IsFrequency(value))
        return std::nullopt;
    return "the frequency is three digits, a point and three digits, in MHz (153.275)";
}

std::optional<std::string> PageTextProblem(const std::string& text, std::string* latin1)
{
    std::string why;
    const auto converted = PageTextToLatin1(text, why);
    if (!converted)
        return why;
    // The limit counts Latin-1 bytes, one per character, not UTF-8 bytes: "é" is two bytes of
    // input but counts once.
    if (converted->size() > kPageTextMax)
        return "the text has " + std::to_string(converted->size()) + " characters, the pager takes at most "
               + std::to_string(kPageTextMax);
    // latin1 may point at the same string as text (the parser passes &text). This works because
    // converted is a separate string, and text is no longer read once the write happens.
    if (latin1)
        *latin1 = *converted;
    return std::nullopt;
}

PagingArgs ParsePagingArgs(const std::vector<std::string>& args)
{
    // A zero-based index: COM1 by default, and -ICOMn stores n - 1.
    int port = 0;
    std::optional<std::array<std::uint8_t, 3>> frequency;
    std::optional<char> option;
    std::optional<std::array<char, kPagerIdLength>> pagerId;
    std::optional<char> messageType;
    std::string text;
    std::vector<std::string> problems;
    // A refused value is said once, not again as missing.
    bool idRefused = false;
    bool frequencyRefused = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Single characters such as "-" and arguments without a leading dash are skipped, as are
        // letters other than I, C, B, F, A and N.
        if (a.size() < 2 || a[0] != '-')
            continue;
        const char letter = AsciiUpper(a[1]);
        if (std::string("ICBFAN").find(letter) == std::string::npos)
            continue;
        // The value follows the letter, or stands in the next argument when
        // that is no option itself (-C 1234567).
        std::string value = a.substr(2);
        // Holds the argument as the user typed it, both parts when the value was split off, so
        // that a problem line can quote it.
        std::string shown = a;
        // The next argument is taken only when the letter stood alone and that argument does not
        // start with '-': with "-C" "-F153.275", -C stays empty and is reported as missing.
        if (value.empty() && i + 1 < args.size() && !args[i + 1].empty()
            && args[i + 1][0] != '-') {
            // Advancing i here keeps the consumed value from being read again as an argument of
            // its own.
            value = args[++i];
            shown = a + " " + value;
        }
        switch (letter) {
        // A refused port leaves port unchanged, but the problem it records refuses the whole
        // request anyway.
        case 'I':
            // A wrong port must never fall back to another one.
            if (const int n = ComNumber(value); n > 0)
                port = n - 1;
            else
                problems.push_back(shown + " names no port (use -ICOM1 to -ICOM"
                                   + std::to_string(PortCount) + ")");
            break;
        case 'C':
            // -C with no value leaves the ID unset, so it is reported as missing rather than as
            // refused.
            if (value.empty())
                break;
            if (const auto problem = PagerIdProblem(value)) {
                idRefused = true;
                problems.push_back(shown + ": " + *problem);
            } else {
                pagerId = PagerIdField(value);
            }
            break;
        case 'B':
            // Only the first character counts, with its case kept: -Bab gives 'a'.
            if (!value.empty())
                option = value[0];
            break;
        case 'F':
            if (value.empty())
                break;
            if (const auto problem = PagingFrequencyProblem(value)) {
                frequencyRefused = true;
                problems.push_back(shown + ": " + *problem);
            } else {
                // The kHz value, 153275 for 153.275, becomes the record's three frequency bytes.
                frequency = FrequencyWord(FrequencyKHz(value));
            }
            break;
        // -A and -N share one slot: whichever comes last sets both the type and the text, as a
        // repeated option would.
        case 'A':
        case 'N':
            if (!value.empty()) {
                messageType = letter;
                text = value;
            }
            break;
        default:
            break;
        }
    }

    // A value that was refused already has its own problem line, so it is not also reported as
    // missing.
    if (!pagerId && !idRefused)
        problems.push_back("missing -C (pager ID)");
    if (!frequency && !frequencyRefused)
        problems.push_back("missing -F (frequency as ddd.ddd MHz)");
    if (!option)
        problems.push_back("missing -B (option character)");
    if (!messageType) {
        problems.push_back("missing -A or -N (message)");
    } else {
        // The text is checked only when a message was given; on success it is replaced by its
        // Latin-1 form, which the request carries.
        if (const auto problem = PageTextProblem(text, &text))
            problems.push_back(std::string("-") + *messageType + ": " + *problem);
    }

    PagingArgs result;
    // Any problem refuses the whole request. When none was recorded, every optional above must
    // have been set, so the dereferences below are always valid.
    if (!problems.empty()) {
        result.problem = JoinProblems(problems);
        return result;
    }
    PageRequest r;
    r.portIndex = port;
    r.frequency = *frequency;
    r.option = *option;
    r.pagerId = *pagerId;
    r.messageType = *messageType;
    r.text = text;
    result.request = r;
    return result;
}

// Only the port count is filled in from code; the ID and text limits are written out as fixed
// text.
std::string PagingUsage()
{
    return "usage: pagerprog [-ICOMn] -Cid -Fddd.ddd -Bc -Atext|-Ntext\n"
           "       pagerprog [FILE.psg]\n"
           "       pagerprog --help | --version\n"
           "  -ICOMn     serial port COM1 to COM" + std::to_string(PortCount) + " (default COM1)\n"
           "  -Cid       pager ID, 1 to 7 digits, at most 2097151\n"
           "  -Fddd.ddd  frequency in MHz with three decimals\n"
           "  -Bc        option character\n"
           "  -Atext     alphanumeric message, 1 to 87 characters\n"
           "  -Ntext     numeric message, 1 to 87 characters\n"
           "The message is UTF-8 text of Latin-1 characters, without control\n"
           "characters.\n"
           "Each value may also follow as the next argument (-C 1234567).\n"
           "Exit status: 0 the pager took the page, 1 no port or no answer,\n"
           "2 the arguments were refused (nothing was sent). Ctrl+C, SIGTERM or\n"
           "SIGHUP stops the page at once and leaves the port as it was found:\n"
           "exit 128 + the signal's number.\n"
           "Without arguments the editor window opens; with one settings file,\n"
           "the editor opens that file.\n";
}

// Every argument is scanned, so "-C1 --help" still prints the usage; the first of --help, -h or
// --version met decides.
std::optional<std::string> InformationRequested(const std::vector<std::string>& args)
{
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h")
            return PagingUsage();
        if (a == "--version")
            return std::string("pagerprog ") + kProgramVersion + "\n";
    }
    return std::nullopt;
}

StartMode ChooseStartMode(const std::vector<std::string>& args)
{
    if (args.empty())
        return StartMode::Editor;
    // Two or more arguments always mean paging, even when one of them names a file.
    if (args.size() > 1)
        return StartMode::Paging;
    const std::string& a = args.front();
    if (a == "--help" || a == "-h" || a == "--version")
        return StartMode::Paging;
    struct stat st {};
    // An existing path that is not a folder opens in the editor whatever its name; a folder falls
    // through to the name test below.
    if (::stat(a.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        return StartMode::EditorWithFile;
    // A settings file's name is the editor's even before the file exists:
    // the window then says it cannot open it, where paging would only
    // refuse an argument that is no option.
    for (const std::string_view ext : {".psg", ".yaml", ".yml"}) {
        // The name must be longer than the extension, so ".psg" alone stays paging; "PLAN.PSG"
        // matches after being lowered.
        if (a.size() > ext.size()) {
            std::string tail = a.substr(a.size() - ext.size());
            std::transform(tail.begin(), tail.end(), tail.begin(), AsciiLower);
            if (tail == ext)
                return StartMode::EditorWithFile;
        }
    }
    return StartMode::Paging;
}

int RunPagingMode(const std::vector<std::string>& args, CommPort& port, std::string& report,
                  const ExchangeTiming& timing, const std::function<int()>& stopSignal)
{
    // With a callback, the run is made once more on a StoppablePort and an empty callback, so that
    // the inner call takes the plain path below.
    if (stopSignal) {
        // The lambda reads the caller's callback by reference; stopSignal outlives stoppable,
        // which is destroyed at the end of this block.
        StoppablePort stoppable(port, [&stopSignal] { return stopSignal() != 0; });
        const int code = RunPagingMode(args, stoppable, report, timing, {});
        // Checked after the run, so a late signal overrides any code the exchange gave, an
        // acknowledged page included: SIGINT (2) gives 130.
        if (const int signal = stopSignal(); signal != 0) {
            // The exchange has closed the port, which put the line back as
            // it was found; what the pager got is all that is left to say.
            report = "pagerprog: stopped by " + StopSignalName(signal) +
                     (code == kPagingAcknowledged ? " after the pager acknowledged the page"
                                                  : " before the pager acknowledged the page") +
                     "\n";
            return kPagingStoppedBase + signal;
        }
        return code;
    }

    // Cleared so that an acknowledged page leaves report empty even when the caller reuses the
    // string.
    report.clear();
    const PagingArgs parsed = ParsePagingArgs(args);
    if (!parsed.request) {
        report = "pagerprog: " + parsed.problem + "\n" + PagingUsage();
        return kPagingUsageError;
    }
    const PageRequest& request = *parsed.request;
    // Built only from an accepted request; the text's length reaches SendPageRecord separately, as
    // an int.
    const std::vector<std::uint8_t> record = BuildPageRecord(request);
    const int index = request.portIndex;

    // The port looks the device of COMn up once, at its first use after
    // this: the whole run talks to that device, or to none.
    port.SetPort(index);
    const PageOutcome outcome = SendPageRecord(
        port, record.data(), static_cast<int>(request.text.size()), timing);
    std::string line;
    switch (outcome) {
    case PageOutcome::Acknowledged:
        // Returns with report still empty.
        return kPagingAcknowledged;
    case PageOutcome::OpenFailed:
        line = OpenFailureReport(port);
        break;
    case PageOutcome::LineError:
        line = LineErrorText(port.Where(), port.LastError());
        break;
    case PageOutcome::NoAnswer:
        // The wait is the number of attempts times the interval, cut to whole seconds: 3 attempts
        // of 1500 ms read as 4 s.
        line = "no answer from the pager on " + port.Where() + " within " +
               std::to_string(timing.pageAttempts * timing.intervalMs / 1000) + " s";
        break;
    }
    // Every failure ends as one prefixed line and kPagingFailed.
    report = "pagerprog: " + line + "\n";
    return kPagingFailed;
}

int RunPagingMode(int argc, char** argv)
{
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    if (const auto info = InformationRequested(args)) {
        std::fputs(info->c_str(), stdout);
        // A failed flush, such as a closed stdout, turns --help or --version into exit 1.
        return std::fflush(stdout) == 0 ? kPagingAcknowledged : kPagingFailed;
    }
    SerialPort port;
    // A script calling this gets one line that says it all, not the port's
    // own diagnostics as well.
    port.SetDiagnostics(false);
    // The handlers go in before the exchange starts, so a signal during it is seen through
    // CaughtStopSignal.
    CatchStopSignals();
    std::string report;
    // Default timing, with CaughtStopSignal as the callback, which makes the inner run stoppable.
    const int code = RunPagingMode(args, port, report, {}, CaughtStopSignal);
    // A console is sought only when there is something to print, so an acknowledged page stays
    // silent.
    if (!report.empty())
        UseStartingConsole();
    // An empty report prints nothing.
    std::fputs(report.c_str(), stderr);
    return code;
}

} // namespace pager
