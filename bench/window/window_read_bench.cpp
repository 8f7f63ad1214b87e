// The time from F2 to the pager's image shown in the main window, against a
// pager on PAGERPROG_COM1 that answers at the cable's line time.
//
// Each run triggers Read (F2) in a real TMainForm on Qt's offscreen platform. The
// clock stops when the window reports the transfer ended (the controls
// already show the image then); the pager's rest that follows is not part
// of the transfer. The success tone is timed
// apart: this machine may have no sound card, so a sink that only sleeps
// for the tone's length stands in for it.
//
//   window-read-bench [runs]

#include "image/ConfigImage.h"
#include "link/Exchanges.h"
#include "link/Protocol.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct SleepingTones : pager::ToneSink {
    void Tone(int, int ms) override
    {
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        spent += Clock::now() - t0;
    }
    Clock::duration spent{};
};

// Runs the event loop until done() holds or deadlineMs has passed.
bool RunUntil(const std::function<bool()>& done, int deadlineMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QApplication app(argc, argv);
    SleepingTones tones;
    TMainForm form;
    form.SetToneSink(&tones);
    form.show();
    std::optional<Clock::time_point> shownAt;
    QObject::connect(&form, &TMainForm::TransferEnded, &form, [&] { shownAt = Clock::now(); });
    // F2 is this action's shortcut.
    QAction* read = form.findChild<QAction*>("ProgRead");

    std::vector<double> total, withoutTone;
    for (int i = 0; i < runs; ++i) {
        RunUntil([&] { return !form.LinkBusy(); }, 30000);
        shownAt.reset();
        tones.spent = {};
        const auto t0 = Clock::now();
        read->trigger();
        RunUntil([&] { return shownAt.has_value(); }, 30000);
        if (!shownAt || !form.Result().startsWith(QStringLiteral("Read from"))) {
            std::fprintf(stderr, "window-read-bench: run %d: no image (%s)\n", i + 1,
                         qPrintable(form.PanelText(TMainForm::MessagePanel)));
            return 1;
        }
        const double ms = Ms(*shownAt - t0);
        total.push_back(ms);
        withoutTone.push_back(ms - Ms(tones.spent));
        std::printf("run %2d: %7.1f ms (tone %5.1f ms)\n", i + 1, ms, Ms(tones.spent));
    }

    const double line = 507 * pager::CharNanos(pager::kPagerLine) / 1e6;
    const double med = Median(total);
    const double medNoTone = Median(withoutTone);
    std::printf("line time (507 bytes at 10 bits):       %7.1f ms\n", line);
    std::printf("F2 to image shown, median of %d:        %7.1f ms  (%+.1f ms)\n", runs, med,
                med - line);
    std::printf("  of which transfer, without the tone:  %7.1f ms  (%+.1f ms, goal within 50)\n",
                medNoTone, medNoTone - line);
    std::printf("  min %.1f ms, max %.1f ms\n", *std::min_element(total.begin(), total.end()),
                *std::max_element(total.begin(), total.end()));
    return 0;
}
