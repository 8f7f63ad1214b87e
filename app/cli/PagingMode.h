#pragma once
// Started with arguments, the program sends one page and ends:
//   pagerprog -ICOM1 -C1234567 -F153.275 -BA -AHello
// Exit 0: the pager acknowledged. Exit 1: the port did not open, the line
// failed or the pager did not answer (one line on stderr). Exit 2: the
// arguments do not make a complete page; nothing is sent and the usage goes
// to stderr. Exit 128 + n: signal n stopped the run.

#include "link/CommPort.h"
#include "link/Exchanges.h"
#include "link/PageRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pager {

inline constexpr int kPagingAcknowledged = 0;
inline constexpr int kPagingFailed = 1;
inline constexpr int kPagingUsageError = 2;
// Stopped by a signal: this plus the signal's number, as a shell reports it.
inline constexpr int kPagingStoppedBase = 128;

// Either a complete request, or no request and the reason in `problem`.
struct PagingArgs {
    std::optional<PageRequest> request;
    std::string problem;
};

// The arguments after the program name, in order. An argument is an option
// when it starts with '-'; the letter is case-blind and the rest is the
// value, or, when the rest is empty, the next argument if that does not
// start with '-' (-C 1234567):
//   -ICOMn  port COMn, n from 1 to PortCount in decimal, nothing after it
//           (the letters in any case); anything else is refused
//   -Cid    pager ID of 1 to 7 digits, at most 2097151, '0'-filled on the
//           left to 7
//   -Bc     option character (first character of the value)
//   -Fddd.ddd  frequency in MHz: three digits, a point or comma, three digits
//   -Atext / -Ntext  message type and text: UTF-8 of Latin-1 characters and
//           no control character, at most kPageTextMax of them; the request
//           holds it in Latin-1
// A value that breaks these rules refuses the whole request, naming the
// argument. Arguments that name another letter or do not start with '-' are
// ignored, and so are -C, -B, -F, -A and -N without a value; a repeated
// option's last occurrence wins.
PagingArgs ParsePagingArgs(const std::vector<std::string>& args);

// Why a value of a page is refused, by the rules above, without the option
// that gave it (pagerctl names its own): a pager ID, a frequency "ddd.ddd",
// a message text. An accepted text is put into latin1 when given.
std::optional<std::string> PagerIdProblem(const std::string& value);
std::optional<std::string> PagingFrequencyProblem(const std::string& value);
std::optional<std::string> PageTextProblem(const std::string& text, std::string* latin1 = nullptr);

// The program's version, as --version prints it after "pagerprog ".
inline constexpr const char* kProgramVersion = PAGERPROG_VERSION;

// What the user sees on stderr when the arguments are refused, and on
// stdout for --help.
std::string PagingUsage();

// --help or -h: the usage; --version: "pagerprog VERSION". The text for
// stdout (the program then exits 0), or nullopt when no argument asks.
std::optional<std::string> InformationRequested(const std::vector<std::string>& args);

// How the program starts for its arguments (those after its name).
enum class StartMode {
    Editor,          // no argument
    EditorWithFile,  // one argument naming an existing file, or ending in .psg, .yaml or .yml
    Paging,          // anything else: the paging mode (also --help, --version)
};
StartMode ChooseStartMode(const std::vector<std::string>& args);

// The mode on a port the caller made: parses args (those after the program
// name), aims the port at the chosen COM number, pages and returns the exit
// code. What the user is to read on stderr (one line, or the reason and the
// usage) is put in `report`; it stays empty after an acknowledged page.
// `stopSignal`, when given, names a signal that asks to stop (0: none): the
// exchange then ends within one wait slice, the port is closed as usual and
// the code is kPagingStoppedBase + the signal.
int RunPagingMode(const std::vector<std::string>& args, CommPort& port, std::string& report,
                  const ExchangeTiming& timing = {},
                  const std::function<int()>& stopSignal = {});

// The whole mode, from main's arguments to the exit code, on the serial port
// of the chosen number. Needs no display.
int RunPagingMode(int argc, char** argv);

} // namespace pager
