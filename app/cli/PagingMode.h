#pragma once
// Started with arguments, the program sends one page and ends:
//   pagerprog -ICOM1 -C1234567 -F153.275 -BA -AHello
// Exit 0: the pager acknowledged. Exit 1: the port did not open, the line
// failed or the pager did not answer (one line on stderr). Exit 2: the
// arguments do not make a complete page; nothing is sent and the usage goes
// to stderr.

#include "link/CommPort.h"
#include "link/Exchanges.h"
#include "link/PageRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace pager {

inline constexpr int kPagingAcknowledged = 0;
inline constexpr int kPagingFailed = 1;
inline constexpr int kPagingUsageError = 2;

// Either a complete request, or no request and the reason in `problem`.
struct PagingArgs {
    std::optional<PageRequest> request;
    std::string problem;
};

// The arguments after the program name, in order. An argument is an option
// when it starts with '-'; the letter is case-blind and the rest is the value:
//   -ICOMd  port COMd (the letters in any case, d a digit, the rest ignored)
//   -Cid    pager ID, '0'-filled on the left to 7, longer ones cut to 7
//   -Bc     option character (first character of the value)
//   -Fddd.ddd  frequency: characters 3-5 and 7-9 as digits, character 6 skipped
//   -Atext / -Ntext  message type and text
// Arguments that are too short, name another letter or do not match are
// ignored; a repeated option's last accepted occurrence wins.
PagingArgs ParsePagingArgs(const std::vector<std::string>& args);

// What the user sees on stderr when the arguments are refused.
std::string PagingUsage();

// The mode on a port the caller made: parses args (those after the program
// name), aims the port at the chosen COM number, pages and returns the exit
// code. What the user is to read on stderr (one line, or the reason and the
// usage) is put in `report`; it stays empty after an acknowledged page.
int RunPagingMode(const std::vector<std::string>& args, CommPort& port, std::string& report,
                  const ExchangeTiming& timing = {});

// The whole mode, from main's arguments to the exit code, on the serial port
// of the chosen number. Needs no display.
int RunPagingMode(int argc, char** argv);

} // namespace pager
