#pragma once
// What pagerctl shows on stderr while its transfers run: one line per
// pager (port, row, ID, state, percent). On a terminal the lines are
// redrawn in place; elsewhere each change of state is one line of its own.

#include "app/ctl/Signals.h"
#include "link/Exchanges.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace pager::ctl {

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;
    enum class Mode { Quiet, Lines, Terminal };

    // exchangesEach: the exchanges of one pager (a write and its read back
    // are two).
    ProgressBar(std::ostream& err, Mode mode, int exchangesEach) : err_(err), mode_(mode), exchangesEach_(exchangesEach) {}
    // The bar of a run whose parts are unnamed: drawn on a terminal only.
    ProgressBar(std::ostream& err, bool on, std::size_t, int exchangesEach)
        : ProgressBar(err, on ? Mode::Terminal : Mode::Quiet, exchangesEach)
    {
    }

    // Names part's line ("COM1  row 2  1000002") and the state each of its
    // exchanges shows ("writing", "verifying"); its state is then `state`.
    void Add(std::size_t part, const std::string& label, const std::vector<std::string>& exchangeStates,
             const std::string& state);

    // An exchange of part begins; the one before it, if any, is over.
    void Begin(std::size_t part);
    void Tick();
    // part's exchanges are over.
    void End(std::size_t part);
    // part ended, or waits, in this state ("verified", "failed", "skipped").
    void Settle(std::size_t part, const std::string& state);

    // text (a whole line) on stderr below the lines, which are drawn anew
    // after it; until Resume nothing is drawn, so that a question and its
    // answer stay readable.
    void Say(const std::string& text);
    void Resume();

    // Clears the lines of a terminal; the summary follows on stdout.
    void Finish();

private:
    struct Part {
        std::string label;
        std::vector<std::string> exchangeStates;
        std::string state;
        int done = 0;
        bool running = false;
        Clock::time_point since;
    };
    int Percent(const Part& p) const;
    std::string LineOf(const Part& p) const;
    void StateChanged(const Part& p);
    void Draw();

    std::ostream& err_;
    Mode mode_;
    int exchangesEach_;
    std::mutex mutex_;
    std::map<std::size_t, Part> parts_;
    std::vector<std::string> shown_;  // the lines on the terminal now
    bool held_ = false;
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
