#pragma once
// What the tests of the window's transfers and of its port menu share: the
// simulated pager and scripted ports, the recorded tones and boxes, and a
// folder of the test's own for the backups and the remembered port.

#include "MainFormTestAccess.h"

#include "image/Backups.h"
#include "image/ConfigImage.h"
#include "image/Layout.h"
#include "image/Plausible.h"
#include "image/Settings.h"
#include "image/SettingsFile.h"
#include "link/Exchanges.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "support/Pty.h"
#include "support/Simulator.h"
#include "ui/TMainForm.h"
#include "ui/Titles.h"

#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QWindow>
#include <QFile>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace linktest {

using Tones = std::vector<std::pair<int, int>>;

struct RecordingTones : pager::ToneSink {
    void Tone(int hz, int ms) override { tones.push_back({hz, ms}); }
    Tones tones;
};

// pagerprog-sim on its own pseudo-terminal; gone with the object.
struct Sim : testsupport::Simulator {
    explicit Sim(const QStringList& args) : Simulator(Strings(args)) {}
    QString Device() const { return QString::fromStdString(Simulator::Device()); }

    static std::vector<std::string> Strings(const QStringList& args)
    {
        std::vector<std::string> v;
        for (const QString& a : args)
            v.push_back(a.toStdString());
        return v;
    }
};

// An image with every byte value, so any byte that the link or the file
// handling changes shows; only the few bytes that every pager's settings
// hold are as a pager has them.
pager::ConfigImage Crafted()
{
    pager::ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    image[pager::layout::LogoLastByte] = 0;
    image[pager::layout::FreqStepHigh.offset] = pager::layout::FreqStepHighValue;
    image[pager::layout::FreqStepLow.offset] = pager::layout::FreqStepLowValue;
    image[pager::layout::Reserved55.offset] = pager::layout::Reserved55Value;
    image[pager::layout::Reserved56.offset] = pager::layout::Reserved56Value;
    return image;
}

// What a line full of noise delivers: the right length, but no settings.
pager::ConfigImage Noise()
{
    pager::ConfigImage image;
    image.bytes().fill(0x55);
    return image;
}

QByteArray Bytes(const pager::ConfigImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What every bound control shows, by objectName, to compare two windows.
QStringList ControlState(const TMainForm& form)
{
    QStringList state;
    for (auto* edit : form.findChildren<QLineEdit*>())
        if (!edit->objectName().startsWith(QLatin1String("qt_")))
            state << edit->objectName() + QLatin1Char('=') + edit->text();
    for (auto* combo : form.findChildren<QComboBox*>())
        state << combo->objectName() + QLatin1Char('=') + QString::number(combo->currentIndex())
                     + QLatin1Char('/') + combo->currentText();
    for (auto* button : form.findChildren<QAbstractButton*>())
        if (button->isCheckable())
            state << button->objectName() + QLatin1Char('=')
                         + QString::number(button->isChecked());
    state.sort();
    return state;
}

// What is not yet back after a command, empty once Read, Write and the
// I/O Port menu are offered again, the cursor is normal and the bar empty.
QString Busy(const TMainForm& form)
{
    QStringList busy;
    if (!form.findChild<QAction*>("ProgRead")->isEnabled())
        busy << QStringLiteral("Read disabled");
    if (!form.findChild<QAction*>("ProgWrite")->isEnabled())
        busy << QStringLiteral("Write disabled");
    if (!form.findChild<QMenu*>("PortMenu")->menuAction()->isEnabled())
        busy << QStringLiteral("I/O Port menu disabled");
    if (QApplication::overrideCursor())
        busy << QStringLiteral("cursor overridden");
    if (const int value = form.findChild<QProgressBar*>("ProgressBar")->value(); value != 0)
        busy << QStringLiteral("progress bar at %1").arg(value);
    return busy.join(QStringLiteral("; "));
}

// A scripted port whose exchange halts right after its nth wait for input
// (the nth empty poll), holding the line open, until the test lets it go
// on: what the window does while a transfer runs is then looked at and
// acted on from the test's thread, the window's own. Every halt has a
// deadline.
class GatedPort final : public pager::CommPort {
public:
    GatedPort(testsupport::FakePort& line, int haltAfterWait) : line_(line), haltAt_(haltAfterWait) {}
    ~GatedPort() override { Release(); }

    bool Halted() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return halted_;
    }
    // The line's virtual time when it halted.
    std::int64_t ElapsedAtHalt() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return elapsedAtHalt_;
    }
    int Waits() const { return waits_; }
    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

    bool SetPort(int index) override { return line_.SetPort(index); }
    bool SetPortDevice(int index, const std::string& device) override
    {
        return line_.SetPortDevice(index, device);
    }
    bool Open() override { return line_.Open(); }
    bool Close() override { return line_.Close(); }
    bool Reconfigure(std::uint32_t baud, std::uint8_t parity, std::uint8_t size,
                     std::uint8_t stop) override
    {
        return line_.Reconfigure(baud, parity, size, stop);
    }
    using CommPort::Write;
    int Write(const std::uint8_t* buf, int count, int deadlineMs) override
    {
        return line_.Write(buf, count, deadlineMs);
    }
    int Read(std::uint8_t* buf, int count) override { return line_.Read(buf, count); }
    bool WaitForInput(int count, int timeoutMs) override
    {
        const bool in = line_.WaitForInput(count, timeoutMs);
        if (++waits_ == haltAt_) {
            std::unique_lock<std::mutex> lock(mutex_);
            halted_ = true;
            elapsedAtHalt_ = line_.ElapsedMs();
            wake_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
        }
        return in;
    }
    bool IsOpen() const override { return line_.IsOpen(); }
    int Port() const override { return line_.Port(); }
    std::string DeviceName() const override { return line_.DeviceName(); }
    pager::PortError LastError() const override { return line_.LastError(); }

private:
    testsupport::FakePort& line_;
    const int haltAt_;
    std::atomic<int> waits_{0};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool halted_ = false;
    bool released_ = false;
    std::int64_t elapsedAtHalt_ = -1;
};

// The question, its title and default, and the reply given to it.
struct QuestionRecord {
    QStringList texts;
    QStringList titles;
    QStringList defaults;
    std::function<void(QMessageBox*)> reply;
    void operator()(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            texts << QStringLiteral("<not a message box>");
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        texts << box->text();
        titles << box->windowTitle();
        defaults << (box->defaultButton() ? box->defaultButton()->text() : QString());
        reply(box);
    }
};

// The box of a Verify: its lines, what shows at once and the details.
struct VerifyRecord {
    int boxes = 0;
    QString title, text;
    QStringList shown, details;
    void operator()(QWidget* modal)
    {
        ++boxes;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        shown = box->informativeText().split('\n', Qt::SkipEmptyParts);
        details = box->detailedText().split('\n', Qt::SkipEmptyParts);
        box->button(QMessageBox::Ok)->click();
    }
};

// The ten entries of the I/O Port menu, PortCom1 first.
QList<QAction*> PortEntries(const TMainForm& form)
{
    QList<QAction*> entries;
    for (int n = 1; n <= 10; ++n)
        entries << form.findChild<QAction*>(QStringLiteral("PortCom%1").arg(n));
    return entries;
}

} // namespace linktest

using namespace linktest;

Q_DECLARE_METATYPE(testsupport::LineScript)

class MainFormLinkFixture {
protected:
    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<testsupport::CleanPorts> ports;
    std::unique_ptr<testsupport::EnvGuard> env;
    RecordingTones tones;

    QString BackupDir() const { return scratch->filePath("data/pagerprog/backups"); }
    QStringList Backups(const QString& prefix) const
    {
        return QDir(BackupDir()).entryList({prefix + "-*.psg"}, QDir::Files, QDir::Name);
    }
    QList<QByteArray> BackupContents(const QString& prefix) const
    {
        QList<QByteArray> contents;
        for (const QString& name : Backups(prefix))
            contents << FileBytes(QDir(BackupDir()).filePath(name));
        return contents;
    }

    // A settings file holding Crafted(), for the simulator to answer with;
    // empty if it could not be saved.
    QString CraftedPagerFile() const
    {
        const QString psg = scratch->filePath("pager.psg");
        return pager::SaveSettingsFile(psg.toStdString(), Crafted()).ok() ? psg : QString();
    }

    // Puts device behind COM<com>; false when there is none (the simulator
    // or the pseudo-terminal did not start).
    bool Attach(int com, const QString& device) { return ports->Attach(com, device.toStdString()); }

    static void ReadAndWriteRows()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }

    // Read and write, each done in the two ways a bool column tells apart.
    static void ReadAndWriteRowsBy(const char* column, const char* no, const char* yes)
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>(column);
        for (const bool write : {false, true})
            for (const bool way : {false, true})
                QTest::newRow(qPrintable(QString(write ? "write, " : "read, ") + (way ? yes : no)))
                    << write << way;
    }

    // Starts Read or Write from its menu item and returns at once.
    static void StartReadOrWrite(TMainForm& form, bool write)
    {
        form.findChild<QAction*>(write ? "ProgWrite" : "ProgRead")->trigger();
    }

    // Whether the link came to rest in time: the transfer and the pager's
    // rest after it are over, and so is any look at the ports.
    static bool Settled(const TMainForm& form)
    {
        return testsupport::WaitUntil([&form] { return !form.LinkBusy(); });
    }

    // Verify chosen in form, run to its end: the boxes it showed.
    static VerifyRecord RunVerify(TMainForm& form)
    {
        VerifyRecord box;
        testsupport::WithModals(
            [&] {
                form.findChild<QAction*>("ProgVerify")->trigger();
                Settled(form);
            },
            std::ref(box));
        return box;
    }

    // Read or Write, waited for.
    static void ReadOrWrite(TMainForm& form, bool write)
    {
        StartReadOrWrite(form, write);
        Settled(form);
    }

    // A key that starts a transfer, waited for.
    static void Transfer(TMainForm& form, Qt::Key key)
    {
        QTest::keyClick(&form, key);
        Settled(form);
    }

    // The I/O Port menu as it opens, once its ports have been looked at.
    static void OpenPortMenu(TMainForm& form)
    {
        emit form.findChild<QMenu*>("PortMenu")->aboutToShow();
        testsupport::WaitUntil([&form] { return !form.DetectingPorts(); });
    }

    // How a transfer that the pager answered ends: its result says what
    // happened and where, one tone, the window free again, and one backup
    // of what went over the line, of this transfer's kind only.
    void EndsAnsweredWithABackup(const TMainForm& form, const QString& kind, const QByteArray& bytes,
                                 const QString& result)
    {
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), result);
        QCOMPARE(form.Result(), result);
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(Busy(form), QString());
        QCOMPARE(BackupContents(kind), QList<QByteArray>{bytes});
        QVERIFY(Backups(kind == "read" ? "write" : "read").isEmpty());
        // Its name says whose pager it was: the port and the ID1 number.
        QCOMPARE(bytes.size(), qsizetype(pager::ConfigImage::Size));
        pager::ConfigImage image{};
        std::copy(bytes.begin(), bytes.end(), image.data());
        const QRegularExpression name(
            "^" + kind + "-\\d{8}-\\d{6}-\\d{3}-COM1-"
            + QString::fromStdString(pager::Show(image).ids[0].number) + "\\.psg$");
        QVERIFY2(name.match(Backups(kind).value(0)).hasMatch(), qPrintable(Backups(kind).value(0)));
    }

    // The closing pause is waited out where it is the point
    // (commandEndsWithItsLivePause); elsewhere its steps take no time, and
    // nor does the pause between a failure's tones (the exchanges' own
    // tests hold its length).
    void Prepare(TMainForm& form, int closingStepMs = 0)
    {
        form.SetToneSink(&tones);
        form.SetLinkTiming({.failurePauseMs = 0}, closingStepMs);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // COM1 on a pseudo-terminal whose output is suspended, as by a flow
    // stop the line never lifts, and the window trying briefly with the
    // given write deadline.
    void PrepareStalled(testsupport::Pty& pty, TMainForm& form, int writeDeadlineMs)
    {
        QVERIFY(Attach(1, QString::fromStdString(pty.path)));
        QCOMPARE(::tcflow(pty.slave, TCOOFF), 0);
        Prepare(form);
        form.SetLinkTiming({.readAttempts = 4, .writeAttempts = 4, .intervalMs = 10,
                            .writeDeadlineMs = writeDeadlineMs, .failurePauseMs = 0},
                           0);
    }

    // For init().
    void Begin()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        // Every COM number free of the machine's own ports.
        ports = std::make_unique<testsupport::CleanPorts>();
        env = std::make_unique<testsupport::EnvGuard>();
        env->Set("XDG_DATA_HOME", scratch->filePath("data").toStdString());
        // The chosen port is remembered here, not in the user's settings.
        env->Set("XDG_CONFIG_HOME", scratch->filePath("config").toStdString());
        tones.tones.clear();
    }
    // For cleanup().
    void End()
    {
        env.reset();
        ports.reset();
        scratch.reset();
    }
};
