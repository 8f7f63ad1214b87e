/*
 * Keeps one progress line per numbered part under a single mutex and writes them to the error
 * stream in one of three modes. Add registers a part. Begin, End and Settle move the part through
 * its exchanges and states, and Tick only redraws. In terminal mode, Draw rewrites the whole block
 * in place using cursor-up escapes. In line mode only state changes are printed. Say holds drawing
 * until Resume so that a question stays readable, and Finish erases the block.
 */
#include "app/ctl/Progress.h"

#include "app/ctl/Strings.h"

#include "image/ConfigImage.h"
#include "link/Protocol.h"

#include <algorithm>
#include <cstdint>

namespace pager::ctl {

namespace {

// Request and answer of one exchange: the image one way, a header or an
// acknowledgement the other. The exchanges poll without knowing how far
// the pager is, so an exchange counts by its time against this.
constexpr auto LineTime = std::chrono::nanoseconds(
    CharNanos(kPagerLine) * static_cast<std::int64_t>(ConfigImage::Size + kHeaderSize + kAckSize));

} // namespace

void ProgressBar::Add(std::size_t part, const std::string& label, const std::vector<std::string>& exchangeStates,
                      const std::string& state)
{
    std::lock_guard lock(mutex_);
    Part& p = parts_[part];
    p.label = Escaped(label);
    p.exchangeStates = exchangeStates;
    p.state = state;
}

void ProgressBar::Begin(std::size_t part)
{
    std::lock_guard lock(mutex_);
    Part& p = parts_[part];
    // Each Begin after the first counts the exchange before it as done. With two exchanges, the
    // second Begin makes done 1 and selects exchangeStates[1].
    p.done += p.running ? 1 : 0;
    p.running = true;
    p.since = Clock::now();
    if (!p.exchangeStates.empty()) {
        // The index is clamped to the last state, so a third Begin on a part with two states still
        // shows the second state.
        const auto k = std::min(static_cast<std::size_t>(p.done), p.exchangeStates.size() - 1);
        if (p.state != p.exchangeStates[k]) {
            p.state = p.exchangeStates[k];
            StateChanged(p);
        }
    }
    Draw();
}

void ProgressBar::Tick()
{
    std::lock_guard lock(mutex_);
    Draw();
}

void ProgressBar::End(std::size_t part)
{
    std::lock_guard lock(mutex_);
    Part& p = parts_[part];
    // Sets done to the full count so that the line reaches 100% even if fewer exchanges began, for
    // example a write with no read back.
    p.done = exchangesEach_;
    p.running = false;
    Draw();
}

void ProgressBar::Settle(std::size_t part, const std::string& state)
{
    std::lock_guard lock(mutex_);
    Part& p = parts_[part];
    p.running = false;
    if (p.state != state) {
        p.state = state;
        StateChanged(p);
    }
    Draw();
}

void ProgressBar::Say(const std::string& text)
{
    std::lock_guard lock(mutex_);
    err_ << Escaped(text) << "\n" << std::flush;
    // The lines above stay as they were; the next drawing starts below.
    shown_.clear();
    // While held_ is set, Draw does nothing. Because shown_ is empty, the next drawing is written
    // below the text without moving the cursor up.
    held_ = true;
}

void ProgressBar::Resume()
{
    std::lock_guard lock(mutex_);
    held_ = false;
    Draw();
}

void ProgressBar::Finish()
{
    std::lock_guard lock(mutex_);
    // Moves the cursor up over the drawn block and clears to the end of the screen, so that what
    // follows starts where the block was.
    if (mode_ == Mode::Terminal && !shown_.empty())
        err_ << "\033[" << shown_.size() << "A\r\033[J" << std::flush;
    shown_.clear();
}

int ProgressBar::Percent(const Part& p) const
{
    double exchanges = p.done;
    // A running exchange adds the fraction of LineTime that has passed, capped at 0.95 so it never
    // counts as finished before End or the next Begin. With 2 exchanges, done at 1 and half of
    // LineTime gone, 1.5/2 gives 75%.
    if (p.running)
        exchanges += std::min(0.95, std::chrono::duration<double>(Clock::now() - p.since) / LineTime);
    return static_cast<int>(100 * std::min(1.0, exchanges / exchangesEach_));
}

std::string ProgressBar::LineOf(const Part& p) const
{
    std::string line = p.label;
    std::size_t width = 0;
    // Every label is padded to the widest label of all parts, and the state to at least 11
    // characters, so the state and percent columns line up.
    for (const auto& [unused, other] : parts_)
        width = std::max(width, other.label.size());
    line.resize(width, ' ');
    std::string state = p.state;
    state.resize(std::max<std::size_t>(state.size(), 11), ' ');
    return line + "  " + state + " " + std::to_string(Percent(p)) + "%";
}

void ProgressBar::StateChanged(const Part& p)
{
    // Only line mode prints state changes here. Terminal mode shows them on its next Draw, and
    // quiet mode shows nothing.
    if (mode_ == Mode::Lines)
        err_ << p.label << ": " << p.state << "\n" << std::flush;
}

void ProgressBar::Draw()
{
    if (mode_ != Mode::Terminal || held_ || parts_.empty())
        return;
    std::vector<std::string> lines;
    for (const auto& [unused, p] : parts_)
        lines.push_back(LineOf(p));
    // Unchanged lines are not rewritten, so frequent Ticks produce no output between visible
    // changes.
    if (lines == shown_)
        return;
    std::string text;
    // The cursor goes back up over the previous block. Each line is then cleared before it is
    // rewritten, so a shorter line leaves no tail.
    if (!shown_.empty())
        text += "\033[" + std::to_string(shown_.size()) + "A";
    for (const std::string& line : lines)
        text += "\r\033[K" + line + "\n";
    err_ << text << std::flush;
    shown_ = std::move(lines);
}

} // namespace pager::ctl
