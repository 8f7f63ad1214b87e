#pragma once
// The signals that ask the paging mode to stop: Ctrl+C (SIGINT), SIGTERM
// and a terminal that hangs up (SIGHUP). Caught rather than left to their
// default, which would end the program with the line still raw and marked
// exclusive; the transfer instead ends at its next wait slice and the port
// is closed as usual, which puts it back as it was found.

#include <string>

namespace pager {

// From now on the three signals only note themselves. Their handlers are
// installed without SA_RESTART, so a wait in the kernel returns early.
void CatchStopSignals();

// The number of the first stop signal caught, 0 while none came.
int CaughtStopSignal();

// "SIGINT", "SIGTERM", "SIGHUP", or "signal N".
std::string StopSignalName(int signal);

} // namespace pager
