#pragma once
// The progress bar pagerctl draws on stderr while its transfers run.

#include "app/ctl/Signals.h"
#include "link/Exchanges.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <ostream>
#include <string>

namespace pager::ctl {

// One progress bar for every transfer running, drawn on stderr. The
// exchanges poll without knowing how far the pager is, so each exchange
// counts by its time against its line time, and fully once it ends.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::ostream& err, bool on, std::size_t parts, int exchangesEach)
        : err_(err), on_(on), parts_(parts), exchangesEach_(exchangesEach)
    {
    }

    // An exchange of part begins; the one before it, if any, is over.
    void Begin(std::size_t part);
    void Tick();
    void End(std::size_t part);
    void Finish();

private:
    void Draw();

    struct Part {
        int done = 0;
        bool running = false;
        Clock::time_point since;
    };
    std::ostream& err_;
    bool on_;
    std::size_t parts_;
    int exchangesEach_;
    std::mutex mutex_;
    std::map<std::size_t, Part> progress_;
    int shown_ = -1;
    bool drawn_ = false;
};

// A transfer's observer: progress, and a stop when a signal asked for one;
// the command line neither sounds nor waits for tones.
class Observer final : public LinkObserver {
public:
    Observer(ProgressBar& bar, std::size_t part) : bar_(bar), part_(part) {}
    void ProgressStart(int) override { bar_.Begin(part_); }
    void ProgressStep() override { bar_.Tick(); }
    void ShowStatus(const std::string&) override {}
    void Tone(int, int) override {}
    void Pause(int) override {}
    bool StopRequested() override { return StopSignal() != 0; }

private:
    ProgressBar& bar_;
    std::size_t part_;
};

} // namespace pager::ctl
