#include "app/ctl/Progress.h"

#include "app/ctl/Ctl.h"
#include "image/ConfigImage.h"
#include "link/Protocol.h"

#include <algorithm>
#include <cstdint>

namespace pager::ctl {

void ProgressBar::Begin(std::size_t part)
{
    std::lock_guard lock(mutex_);
    Part& p = progress_[part];
    p.done += p.running ? 1 : 0;
    p.running = true;
    p.since = Clock::now();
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
    Part& p = progress_[part];
    p.done = exchangesEach_;
    p.running = false;
    Draw();
}

void ProgressBar::Finish()
{
    std::lock_guard lock(mutex_);
    if (on_ && drawn_)
        err_ << "\r\033[K" << std::flush;
}

void ProgressBar::Draw()
{
    if (!on_ || parts_ == 0)
        return;
    // Request and answer of one exchange: the image one way, a header
    // or an acknowledgement the other.
    constexpr auto lineTime = std::chrono::nanoseconds(
        CharNanos(kPagerLine) * static_cast<std::int64_t>(ConfigImage::Size + kHeaderSize + kAckSize));
    double done = 0;
    for (const auto& [part, p] : progress_) {
        double exchanges = p.done;
        if (p.running)
            exchanges += std::min(0.95, std::chrono::duration<double>(Clock::now() - p.since) / lineTime);
        done += std::min(1.0, exchanges / exchangesEach_);
    }
    const int percent = static_cast<int>(100 * done / static_cast<double>(parts_));
    if (drawn_ && percent == shown_)
        return;
    shown_ = percent;
    drawn_ = true;
    constexpr int width = 30;
    const int filled = percent * width / 100;
    err_ << "\r" << Program << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << percent << "%"
         << std::flush;
}

} // namespace pager::ctl
