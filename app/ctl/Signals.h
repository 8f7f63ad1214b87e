#pragma once
// SIGINT, SIGTERM and SIGHUP during pagerctl's transfers: each transfer
// stops at its next look (within one poll interval), closes its port (the
// line's settings restored, our exclusive mark cleared, the lock released)
// and the run says per port what was done, then exits 128 + the signal.

#include <string>

namespace pager::ctl {

// Installs the handlers; the program does, the in-process tests do not.
void CatchStopSignals();

// The signal that asked to stop, or 0.
int StopSignal();

// "SIGINT", "SIGTERM" or "SIGHUP".
std::string SignalName(int signal);

} // namespace pager::ctl
