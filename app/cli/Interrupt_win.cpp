#include "app/cli/Interrupt.h"

#include "win/SystemText.h"

#include <atomic>
#include <csignal>

namespace pager {

namespace {

std::atomic<int> g_caught{0};

// Runs on a thread of its own that Windows starts for the console event.
BOOL WINAPI NoteConsoleStop(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    int none = 0;
    g_caught.compare_exchange_strong(none, SIGINT);
    return TRUE;
}

} // namespace

// A program with a window has no console of its own: only Ctrl+C and
// Ctrl+Break of a console it shares reach it. Closing that console or
// logging off ends the process without a chance to restore the line.
void CatchStopSignals()
{
    ::SetConsoleCtrlHandler(NoteConsoleStop, TRUE);
}

int CaughtStopSignal()
{
    return g_caught.load();
}

std::string StopSignalName(int signal)
{
    return signal == SIGINT ? "Ctrl+C" : "signal " + std::to_string(signal);
}

} // namespace pager
