#pragma once
// Helpers for the widget tests: modal boxes and dialogs are handled from a
// timer while the command that opened them waits in their event loop; and
// the one rule by which a test shows that something does not happen.

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace testsupport {

// Absence. A test can only show that something does not happen by waiting
// for it a while; how long is this one rule, not a number in each test:
//  1. Drain: a marker is queued behind everything the command queued
//     (posted events, zero-time timers, queued calls), and events are
//     pumped until it has run; that repeats kDrainRounds times, so work
//     that queues further work runs too. Whatever the command set off
//     without a delay has then happened.
//  2. Quiet period: events are pumped kQuietPeriodMs longer, for what
//     comes through a short timer (the window's editing reactions come
//     through zero-time ones);
//     then the queue is drained once more, so a timer that fell due in
//     that time has run even when the machine was too busy to run it then.
// Only then is the absence checked. A queue that does not drain within
// kDrainDeadlineMs is a fault of its own, reported as such.
inline constexpr int kDrainRounds = 3;
inline constexpr int kQuietPeriodMs = 50;
inline constexpr int kDrainDeadlineMs = 5000;

// Step 1 of the rule; false when the queue did not drain by the deadline.
inline bool DrainQueued(const QDeadlineTimer& deadline)
{
    for (int round = 0; round < kDrainRounds; ++round) {
        bool ran = false;
        QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        while (!ran) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    return true;
}

// The whole rule; false when the queue did not drain in time.
inline bool WaitUntilQuiet()
{
    const QDeadlineTimer deadline(kDrainDeadlineMs);
    if (!DrainQueued(deadline))
        return false;
    QTest::qWait(kQuietPeriodMs);
    return DrainQueued(deadline);
}

// Runs command; each modal window that opens meanwhile (or while settle
// runs after it returns) is passed once to handle, which has to close it.
// Returns how many were seen.
inline int WithModals(const std::function<void()>& command,
                      const std::function<void(QWidget*)>& handle,
                      const std::function<void()>& settle)
{
    int seen = 0;
    QPointer<QWidget> last;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        ++seen;
        handle(modal);
    });
    timer.start();
    command();
    if (settle)
        settle();
    timer.stop();
    return seen;
}

// The same, settling for settleMs after command returns.
inline int WithModals(const std::function<void()>& command,
                      const std::function<void(QWidget*)>& handle, int settleMs = 0)
{
    return WithModals(command, handle, [settleMs] {
        if (settleMs > 0)
            QTest::qWait(settleMs);
    });
}

// Types any character, also those QTest::keyClicks refuses (above 0x7F).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Closes a message box and keeps its text, icon and title.
struct BoxRecord {
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;
    void operator()(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            texts << QStringLiteral("<not a message box: %1>").arg(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        texts << box->text();
        icons << box->icon();
        titles << box->windowTitle();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    }
};

// Runs command and closes every box it shows; the texts come back.
inline QStringList BoxesShownBy(const std::function<void()>& command, int settleMs = 0)
{
    BoxRecord record;
    WithModals(command, std::ref(record), settleMs);
    return record.texts;
}

// Runs command and closes every box it shows until the event loop is quiet
// by the rule above; the texts come back, so a test that expects no box
// expects an empty list. A queue that never drained adds a text that says
// so.
inline QStringList BoxesShownUntilQuiet(const std::function<void()>& command)
{
    BoxRecord record;
    bool drained = true;
    WithModals(command, std::ref(record), [&drained] { drained = WaitUntilQuiet(); });
    if (!drained)
        record.texts << QStringLiteral("<events still queued after %1 ms>").arg(kDrainDeadlineMs);
    return record.texts;
}

// Whether happened() stayed false until the event loop was quiet by the
// rule above; it is checked after every round of events, so a state that
// comes and goes again is seen too.
inline bool NothingHappensUntilQuiet(const std::function<bool()>& happened)
{
    bool seen = happened();
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] { seen = seen || happened(); });
    watch.start();
    const bool drained = WaitUntilQuiet();
    watch.stop();
    return drained && !(seen || happened());
}

// Once ready() holds (checked every 5 ms from the event loop), waits
// delayMs more and runs act, once. The returned timer checks as long as it
// lives.
inline std::unique_ptr<QTimer> WhenReady(QObject* context, std::function<bool()> ready, int delayMs,
                                         std::function<void()> act)
{
    auto watch = std::make_unique<QTimer>();
    watch->setInterval(5);
    QTimer* timer = watch.get();
    QObject::connect(timer, &QTimer::timeout, context,
                     [timer, context, ready = std::move(ready), delayMs, act = std::move(act)] {
                         if (!ready())
                             return;
                         timer->stop();
                         QTimer::singleShot(delayMs, context, act);
                     });
    timer->start();
    return watch;
}

// Lets the event loop run until done() holds, at most deadlineMs; false
// when the deadline passed first. For what the window does on a worker
// thread and then shows (transfers, the port detection).
inline bool WaitUntil(const std::function<bool()>& done, int deadlineMs = 10000)
{
    return QTest::qWaitFor(done, deadlineMs);
}

// A window of its own for each test, except for the rows of the test
// functions named here: the rows of one such function share one window, as
// building a window is most of their time. Name a function only when each
// of its rows reads the window, or changes nothing that another row reads.
template <typename Window>
class WindowPerTest {
public:
    // A window with every part it builds on first sight already built, so
    // that tests find each control by its name.
    static std::unique_ptr<Window> Make()
    {
        auto window = std::make_unique<Window>();
        if constexpr (requires(Window& w) { w.BuildAllIDPages(); })
            window->BuildAllIDPages();
        return window;
    }

    WindowPerTest(std::initializer_list<const char*> sharingFunctions) : sharing_(sharingFunctions) {}
    explicit WindowPerTest(const char* sharingFunction) : sharing_{sharingFunction} {}
    // For init(): the window of the test about to run.
    Window* Next()
    {
        const char* function = QTest::currentTestFunction();
        const bool sharing = std::any_of(sharing_.begin(), sharing_.end(),
                                         [function](const char* f) { return qstrcmp(f, function) == 0; });
        if (!sharing) {
            own_ = Make();
            return own_.get();
        }
        if (!shared_ || sharedBy_ != function) {
            shared_.reset();
            shared_ = Make();
            sharedBy_ = function;
        }
        return shared_.get();
    }
    // A new window in place of the running test's own, for a test that
    // changes what a window finds when it is built.
    Window* Again()
    {
        own_.reset();
        own_ = Make();
        return own_.get();
    }
    // For cleanup(); the shared window goes with this object, or when the
    // next function that shares one begins.
    void Done() { own_.reset(); }

private:
    std::vector<const char*> sharing_;
    std::unique_ptr<Window> own_;
    std::unique_ptr<Window> shared_;
    QByteArray sharedBy_;
};

} // namespace testsupport
