#pragma once
// Helpers for the widget tests: modal boxes and dialogs are handled from a
// timer while the command that opened them waits in their event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

// Runs command; each modal window that opens meanwhile (or within settleMs
// after it returns) is passed once to handle, which has to close it.
// Returns how many were seen.
inline int WithModals(const std::function<void()>& command,
                      const std::function<void(QWidget*)>& handle, int settleMs = 0)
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
    if (settleMs > 0)
        QTest::qWait(settleMs);
    timer.stop();
    return seen;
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

// A window of its own for each test, except for the rows of the one test
// function that only reads what a new window holds: those share one, as
// building a window is most of their time.
template <typename Window>
class WindowPerTest {
public:
    explicit WindowPerTest(const char* readingFunction) : reading_(readingFunction) {}
    // For init(): the window of the test about to run.
    Window* Next()
    {
        if (qstrcmp(QTest::currentTestFunction(), reading_) != 0) {
            own_ = std::make_unique<Window>();
            return own_.get();
        }
        if (!shared_)
            shared_ = std::make_unique<Window>();
        return shared_.get();
    }
    // A new window in place of the running test's own, for a test that
    // changes what a window finds when it is built.
    Window* Again()
    {
        own_.reset();
        own_ = std::make_unique<Window>();
        return own_.get();
    }
    // For cleanup(); the shared window goes with this object.
    void Done() { own_.reset(); }

private:
    const char* reading_;
    std::unique_ptr<Window> own_;
    std::unique_ptr<Window> shared_;
};

} // namespace testsupport
