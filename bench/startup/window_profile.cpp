// Where the first window's time goes, in one fresh process: the
// application object, the Designer forms (the main form, and the ID page
// form set up once for each ID), the rest of the main window's building,
// and showing it until its first paint. The forms are timed a second time
// on their own, after the window, since the first window also pays for
// loading fonts and styles. startup.sh runs it beside the programs.
//
//   window-profile            one line of figures, in ms
//   window-profile --repeat N then builds N more windows, for a sampling
//                             profiler to see where the building goes

#include "ui/TMainForm.h"
#include "ui_IDPage.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

double Ms(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}

// Notes the time of the window's first paint and ends the event loop.
class FirstPaint : public QObject {
public:
    FirstPaint(const QElapsedTimer& clock, QWidget& window) : clock_(clock)
    {
        window.installEventFilter(this);
    }
    qint64 At() const { return at_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at_ < 0) {
            at_ = clock_.nsecsElapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    qint64 at_ = -1;
};

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const qint64 appNs = clock.nsecsElapsed();

    auto window = std::make_unique<TMainForm>();
    const qint64 builtNs = clock.nsecsElapsed();
    FirstPaint paint(clock, *window);
    window->show();
    // No paint within 10 s is a failure, not a figure.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    if (app.exec() != 0 || paint.At() < 0) {
        std::fputs("window-profile: the window was not painted within 10 s\n", stderr);
        return 1;
    }
    const qint64 paintedNs = paint.At();
    const auto widgets = window->findChildren<QWidget*>().size();
    long items = 0;
    for (const QComboBox* box : window->findChildren<QComboBox*>())
        items += box->count();

    // The forms alone, now that fonts and style are loaded.
    QElapsedTimer part;
    part.start();
    {
        QMainWindow bare;
        Ui::TMainForm form;
        form.setupUi(&bare);
    }
    const qint64 mainFormNs = part.nsecsElapsed();
    part.restart();
    constexpr int kIdPages = TMainForm::IDPageCount;
    {
        QWidget sheets[kIdPages];
        Ui::IDPage pages[kIdPages];
        for (int i = 0; i < kIdPages; ++i)
            pages[i].setupUi(&sheets[i]);
    }
    const qint64 idPagesNs = part.nsecsElapsed();
    part.restart();
    { TMainForm again; }
    const qint64 againNs = part.nsecsElapsed();

    std::printf("application %.1f  window built %.1f  shown and painted %.1f  "
                "(second window %.1f: main form %.1f, %d ID pages %.1f)  widgets %lld  list items %ld\n",
                Ms(appNs), Ms(builtNs - appNs), Ms(paintedNs - builtNs), Ms(againNs), Ms(mainFormNs),
                kIdPages, Ms(idPagesNs), static_cast<long long>(widgets), items);

    if (argc == 3 && std::strcmp(argv[1], "--repeat") == 0) {
        for (int i = std::atoi(argv[2]); i > 0; --i)
            TMainForm more;
    }
    return 0;
}
