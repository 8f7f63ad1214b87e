#pragma once
// How the command-line programs name a port that would not open, in one
// line for stderr.

#include "link/CommPort.h"

#include <string>

namespace pager {

// "COM2 (/dev/ttyUSB0): permission denied; ...", and for a COM number with
// no device behind it the variable that would name one.
std::string OpenFailureReport(const CommPort& port);

} // namespace pager
