/*
 * Records the first of SIGINT, SIGTERM or SIGHUP in one flag, which the paging run polls through
 * CaughtStopSignal; the handler does nothing else.
 */
#include "app/cli/Interrupt.h"

#include <csignal>

namespace pager {

namespace {

// Being volatile and of type sig_atomic_t lets a write made in the handler be read from ordinary
// code.
volatile std::sig_atomic_t g_caught = 0;

extern "C" void NoteStopSignal(int signal)
{
    // Only the first signal is kept, so a second Ctrl+C or a later SIGTERM cannot change the exit
    // code.
    if (g_caught == 0)
        g_caught = signal;
}

} // namespace

void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

int CaughtStopSignal()
{
    return g_caught;
}

std::string StopSignalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
    }
}

} // namespace pager
