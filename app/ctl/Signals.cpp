#include "app/ctl/Signals.h"

#include <atomic>
#include <csignal>
#include <string>

namespace pager::ctl {

namespace {

std::atomic<int> g_stop{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores into it");

extern "C" void OnStopSignal(int signal)
{
    int none = 0;
    g_stop.compare_exchange_strong(none, signal);
#if defined(_WIN32)
    // Windows resets the handler for each signal it delivers.
    std::signal(signal, OnStopSignal);
#endif
}

} // namespace

void CatchStopSignals()
{
#if defined(_WIN32)
    // Ctrl+C and Ctrl+Break reach a console program as these two.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
#else
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait the signal interrupts returns and looks again.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
#endif
}

int StopSignal()
{
    return g_stop.load();
}

std::string SignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
#if !defined(_WIN32)
    case SIGHUP:
        return "SIGHUP";
#endif
    default:
        return "signal " + std::to_string(signal);
    }
}

} // namespace pager::ctl
