// Closing the editor while a transfer waits for a pager that never answers
// ends the program at once, as a user starts it: its own process, its own
// event loop, the real serial port on the simulator's pseudo-terminal.
// Without that the process would poll on for the whole answer limit (20 s
// for a read, 10 s for a write) and be killed at the deadline here.

#include "link/SerialPort.h"
#include "support/Child.h"
#include "support/Simulator.h"
#include "ui/TMainForm.h"
#include "ui/Tone.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Silence : pager::ToneSink {
    void Tone(int, int) override {}
};

// The program's main with a Read or Write started at once and the window
// closed while it waits. Exit code 0 once the event loop has ended with
// the port closed.
int CloseDuringTransfer(const std::string& device, const char* command, bool byExit)
{
    ::setenv("PAGERPROG_COM1", device.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "pagerprog";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    pager::SerialPort port;
    bool started = false;
    {
        Silence silence;
        TMainForm form;
        form.SetToneSink(&silence);
        form.SetLinkPort(&port);
        form.show();
        QTimer::singleShot(0, &form, [&] { form.findChild<QAction*>(command)->trigger(); });
        // Once the transfer runs, give its request time to go out and its
        // wait for the answer to begin, then close.
        const auto close = testsupport::WhenReady(
            &form, [&] { return form.ExchangeRunning(); }, 100, [&] {
                started = form.ExchangeRunning();
                if (byExit)
                    form.findChild<QAction*>("FileExit")->trigger();
                else
                    form.close();
            });
        app.exec();
    }
    if (!started)
        return 3;  // the window closed before the transfer waited
    return port.IsOpen() ? 4 : 0;
}

} // namespace

TEST(ExitDuringTransfer, TheProgramEndsAtOnceAndReleasesThePort)
{
    testsupport::Simulator sim({"--fault", "silent"});
    ASSERT_FALSE(sim.Device().empty()) << sim.Error();
    const struct {
        const char* command;
        bool byExit;
    } cases[] = {
        {"ProgRead", false},
        {"ProgRead", true},
        {"ProgWrite", false},
        {"ProgWrite", true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.command) + (c.byExit ? ", File Exit" : ", closed");
        // Far below the answer limits, far above the time to close.
        const testsupport::ChildResult run = testsupport::RunInChild(
            [&] { return CloseDuringTransfer(sim.Device(), c.command, c.byExit); }, {}, 4000);
        EXPECT_FALSE(run.timedOut) << what << ": still running at the deadline";
        EXPECT_TRUE(run.exited) << what << "\n" << run.err;
        EXPECT_EQ(run.code, 0) << what << " (3: no transfer was waiting, 4: port left open)\n"
                               << run.err;
    }
}
