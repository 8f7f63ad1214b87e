#include "app/cli/PagingMode.h"

#include "app/cli/Console.h"
#include "link/PortTable.h"
#include "link/SerialPort.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace pager {

namespace {

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value is read without checking the digits: whatever stands there adds
// its distance from '0', exactly as the pager's own tools have always done.
// The arithmetic wraps in 32 bits, so odd characters change the word but
// never the program's behaviour.
std::uint32_t FrequencyKHz(const std::string& arg)
{
    std::uint32_t v = 0;
    for (std::size_t i : {2u, 3u, 4u, 6u, 7u, 8u}) {
        const int digit = static_cast<unsigned char>(arg[i]) - '0';
        v = v * 10u + static_cast<std::uint32_t>(digit);
    }
    return v;
}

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

PagingArgs ParsePagingArgs(const std::vector<std::string>& args)
{
    int port = 0;
    std::optional<std::array<std::uint8_t, 3>> frequency;
    std::optional<char> option;
    std::optional<std::array<char, kPagerIdLength>> pagerId;
    std::optional<char> messageType;
    std::string text;

    for (const std::string& a : args) {
        if (a.size() < 2 || a[0] != '-')
            continue;
        const char letter = AsciiUpper(a[1]);
        switch (letter) {
        case 'I':
            if (a.size() >= 6 && AsciiUpper(a[2]) == 'C' && AsciiUpper(a[3]) == 'O' &&
                AsciiUpper(a[4]) == 'M' && IsDigit(a[5]))
                port = a[5] - '1';
            break;
        case 'C':
            if (a.size() >= 3)
                pagerId = PagerIdField(a.substr(2));
            break;
        case 'B':
            if (a.size() >= 3)
                option = a[2];
            break;
        case 'F':
            if (a.size() >= 9)
                frequency = FrequencyWord(FrequencyKHz(a));
            break;
        case 'A':
        case 'N':
            if (a.size() >= 3) {
                messageType = letter;
                text = a.substr(2);
            }
            break;
        default:
            break;
        }
    }

    std::vector<std::string> problems;
    if (port < 0)
        problems.push_back("-ICOM0 names no port (use COM1 to COM9)");
    if (!pagerId)
        problems.push_back("missing -C (pager ID)");
    if (!frequency)
        problems.push_back("missing -F (frequency as ddd.ddd MHz)");
    if (!option)
        problems.push_back("missing -B (option character)");
    if (!messageType)
        problems.push_back("missing -A or -N (message)");
    else if (text.size() > kPageTextMax)
        problems.push_back("message text has " + std::to_string(text.size()) +
                           " characters, the pager takes at most " +
                           std::to_string(kPageTextMax));

    PagingArgs result;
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

std::string PagingUsage()
{
    return "usage: pagerprog [-ICOMd] -Cid -Fddd.ddd -Bc -Atext|-Ntext\n"
           "  -ICOMd     serial port COM1 to COM9 (default COM1)\n"
           "  -Cid       pager ID, up to 7 digits\n"
           "  -Fddd.ddd  frequency in MHz with three decimals\n"
           "  -Bc        option character\n"
           "  -Atext     alphanumeric message, 1 to 87 characters\n"
           "  -Ntext     numeric message, 1 to 87 characters\n"
           "Exit status: 0 the pager took the page, 1 no port or no answer,\n"
           "2 the arguments were refused (nothing was sent).\n"
           "Without arguments the editor window opens.\n";
}

int RunPagingMode(const std::vector<std::string>& args, CommPort& port, std::string& report,
                  const ExchangeTiming& timing)
{
    report.clear();
    const PagingArgs parsed = ParsePagingArgs(args);
    if (!parsed.request) {
        report = "pagerprog: " + parsed.problem + "\n" + PagingUsage();
        return kPagingUsageError;
    }
    const PageRequest& request = *parsed.request;
    const std::vector<std::uint8_t> record = BuildPageRecord(request);
    const int index = request.portIndex;

    port.SetPort(index);
    const PageOutcome outcome = SendPageRecord(
        port, record.data(), static_cast<int>(request.text.size()), timing);
    std::string line;
    switch (outcome) {
    case PageOutcome::Acknowledged:
        return kPagingAcknowledged;
    case PageOutcome::OpenFailed:
        line = OpenFailureText(port.Where(), port.LastError());
        if (port.DeviceName().empty())
            line += "; set PAGERPROG_COM" + std::to_string(index + 1) + " to the device of " +
                    PortName(index);
        break;
    case PageOutcome::LineError:
        line = LineErrorText(port.Where(), port.LastError());
        break;
    case PageOutcome::NoAnswer:
        line = "no answer from the pager on " + port.Where() + " within " +
               std::to_string(timing.pageAttempts * timing.intervalMs / 1000) + " s";
        break;
    }
    report = "pagerprog: " + line + "\n";
    return kPagingFailed;
}

int RunPagingMode(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    SerialPort port;
    // A script calling this gets one line that says it all, not the port's
    // own diagnostics as well.
    port.SetDiagnostics(false);
    std::string report;
    const int code = RunPagingMode(args, port, report);
    if (!report.empty())
        UseStartingConsole();
    std::fputs(report.c_str(), stderr);
    return code;
}

} // namespace pager
