#pragma once
// An exchange observer that keeps what the window would have shown and
// sounded, in order.

#include "link/Exchanges.h"

#include <string>
#include <vector>

namespace testsupport {

struct RecordingObserver : pager::LinkObserver {
    void ProgressStart(int max) override { events.push_back("start " + std::to_string(max)); }
    void ProgressStep() override { ++steps; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void Tone(int hz, int ms) override
    {
        events.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms));
    }
    void Pause(int ms) override { events.push_back("pause " + std::to_string(ms)); }
    bool StopRequested() override
    {
        return (stopAtStep > 0 && steps >= stopAtStep) || (stopAtWait > 0 && waits >= stopAtWait);
    }
    void Waiting() override { ++waits; }

    // How an exchange ends after an answer, and after any failure: one tone,
    // or the double tone.
    static std::vector<std::string> AnsweredEnding() { return {"tone 2000 100"}; }
    static std::vector<std::string> FailedEnding()
    {
        return {"tone 2000 100", "pause 100", "tone 2000 800"};
    }

    // What came after ProgressStart: the tones and pauses of the ending.
    std::vector<std::string> Ending() const
    {
        return events.empty() ? events : std::vector<std::string>(events.begin() + 1, events.end());
    }

    std::vector<std::string> events;  // progress start, tones and pauses in order
    std::vector<std::string> statuses;
    int steps = 0;
    int stopAtStep = 0;  // asks to stop once this many steps were made; 0: never
    int waits = 0;       // calls while a write waited for a stalled line
    int stopAtWait = 0;  // asks to stop after this many such calls; 0: never
};

} // namespace testsupport
