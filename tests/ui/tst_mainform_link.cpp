// Read (F2), Write (F3), the I/O Port menu and the backups, driven through
// the real main window against the simulated pager on pseudo-terminals, or
// a scripted port where the window's own behaviour during an exchange is
// the point.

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

namespace {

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

} // namespace

Q_DECLARE_METATYPE(testsupport::LineScript)

class MainFormLink : public QObject {
    Q_OBJECT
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

private slots:
    void init()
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
    void cleanup()
    {
        env.reset();
        ports.reset();
        scratch.reset();
    }

    void readShowsThePagersImageAndKeepsABackup()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        const QStringList before = ControlState(form);
        Transfer(form, Qt::Key_F2);

        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        // The controls show what a window given the same image shows.
        TMainForm reference;
        TMainFormTestAccess::LoadImage(reference, Crafted());
        QCOMPARE(ControlState(form), ControlState(reference));
        QVERIFY(ControlState(form) != before);
        EndsAnsweredWithABackup(form, "read", Bytes(Crafted()),
                                "Read from COM1 (" + sim.Device() + ")");
    }

    // Settings read from a pager belong to no file: the caption names the
    // port instead of the file opened before, and Save proposes a name of
    // their own.
    void readSettingsBelongToNoFile()
    {
        pager::Settings held = pager::Show(pager::DefaultImage());
        held.ids[0].number = "0098765";
        const pager::Collected inPager = pager::Collect(held, pager::DefaultImage());
        QVERIFY(inPager.ok());
        const QString psg = scratch->filePath("pager.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), inPager.image).ok());
        const QString opened = scratch->filePath("opened.psg");
        QVERIFY(pager::SaveSettingsFile(opened.toStdString(), pager::DefaultImage()).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        QVERIFY(form.OpenSettingsFile(opened));
        QCOMPARE(form.windowHandle()->title(), QString("Pager MR415K Ver:1.04 - opened.psg"));
        Transfer(form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(inPager.image));
        QCOMPARE(form.windowHandle()->title(), QString("Pager MR415K Ver:1.04 - read from COM1"));
        QCOMPARE(form.FileName(), QString());

        QString proposed;
        testsupport::WithModals([&] { form.findChild<QAction*>("FileSave")->trigger(); },
                                [&](QWidget* modal) {
                                    if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                                        proposed = dialog->selectedFiles().value(0);
                                    static_cast<QDialog*>(modal)->reject();
                                });
        QCOMPARE(QFileInfo(proposed).fileName(), QString("ID1-0098765.psg"));
        QCOMPARE(FileBytes(opened), Bytes(pager::DefaultImage()));
        const QString backup = Backups("read").value(0);
        QVERIFY2(backup.endsWith("-COM1-0098765.psg"), qPrintable(backup));
    }

    void writeSendsTheCollectedImageAndKeepsABackup()
    {
        const QString store = scratch->filePath("stored.psg");
        Sim sim({"--no-pace", "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        // An edit made in the window reaches the pager.
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        QVERIFY(logo);
        logo->clear();
        QTest::keyClicks(logo, "HELLO");
        Transfer(form, Qt::Key_F3);

        const QByteArray sent = FileBytes(store);
        QCOMPARE(sent.size(), 502);
        QCOMPARE(sent, Bytes(form.WorkingImage()));
        QVERIFY(sent.contains("HELLO"));
        EndsAnsweredWithABackup(form, "write", sent, "Written to COM1 (" + sim.Device() + ")");
    }

    void writeStopsWhenTheControlsDoNotCollect()
    {
        const QString store = scratch->filePath("stored.psg");
        Sim sim({"--no-pace", "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        auto* sequ = form.findChild<QLineEdit*>("SequEdit");
        QVERIFY(sequ);
        sequ->clear();  // no number: collecting stops with a message box
        const QString status = form.PanelText(TMainForm::MessagePanel);
        const QStringList boxes =
            testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F3); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("not a valid"), qPrintable(boxes[0]));
        QVERIFY(!QFile::exists(store));
        QVERIFY(tones.tones.empty());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), status);
        QCOMPARE(Busy(form), QString());
        QVERIFY(Backups("write").isEmpty());
    }

    // After Read and Write the pager gets its rest before the next
    // transfer; the window shows the outcome at once and takes every other
    // command meanwhile.
    void pagerRestsAfterATransferWhileTheWindowCarriesOn_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("steps");
        QTest::newRow("read") << false << 100;
        QTest::newRow("write") << true << 60;
    }
    void pagerRestsAfterATransferWhileTheWindowCarriesOn()
    {
        QFETCH(bool, write);
        QFETCH(int, steps);
        Sim sim({"--no-pace", "--store", scratch->filePath("stored.psg")});
        QVERIFY(Attach(1, sim.Device()));

        // Each rest step is shortened to 1 ms; their number is the point.
        TMainForm form;
        Prepare(form, 1);
        QSignalSpy ended(&form, &TMainForm::TransferEnded);
        StartReadOrWrite(form, write);
        QVERIFY(ended.wait(10000));
        QElapsedTimer clock;
        clock.start();

        // The outcome is in view, the cursor normal, the bar back at 0, and
        // only the port's commands wait.
        QVERIFY2(form.Result().startsWith(write ? "Written to COM1" : "Read from COM1"),
                 qPrintable(form.Result()));
        QCOMPARE(Busy(form), QString("Read disabled; Write disabled; I/O Port menu disabled"));
        QVERIFY(form.findChild<QAction*>("FileSave")->isEnabled());
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        bool timerRan = false;
        QTimer::singleShot(0, &form, [&] { timerRan = form.LinkBusy(); });

        QVERIFY(Settled(form));
        QVERIFY2(clock.elapsed() >= steps - 1, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(timerRan);
        QCOMPARE(Busy(form), QString());
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
    }

    void portThatWillNotOpen_data() { ReadAndWriteRows(); }
    void portThatWillNotOpen()
    {
        QFETCH(bool, write);
        // A name long enough that the message is cut at the panel's edge.
        const QString device =
            scratch->filePath("missing/a-folder-whose-name-runs-far-past-the-panel/ttyPager");
        QVERIFY(Attach(1, device));

        TMainForm form;
        Prepare(form);
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        testsupport::BoxRecord boxes;
        testsupport::WithModals([&] { Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2); },
                                std::ref(boxes));

        const QString status = form.PanelText(TMainForm::MessagePanel);
        QCOMPARE(status, "COM1 (" + device + "): no such device");
        // The whole of it is readable: in a box titled as the window, and
        // as the panel's tooltip.
        QCOMPARE(boxes.texts, QStringList{status});
        QCOMPARE(boxes.titles, QStringList{pager::ui::WindowCaption});
        auto* panel = form.findChild<QLabel*>("StatusPanel2");
        QVERIFY(panel);
        QVERIFY(panel->fontMetrics().horizontalAdvance(status) > panel->contentsRect().width());
        QCOMPARE(panel->toolTip(), status);
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        // Write collects the controls first, which settles a few bits of
        // the image; only a read must leave it as it was.
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QCOMPARE(ControlState(form), controls);
        QVERIFY(!form.LinkPort().IsOpen());
        QCOMPARE(Busy(form), QString());
        // Nothing reached a pager, so there is nothing to keep.
        QVERIFY(Backups("read").isEmpty() && Backups("write").isEmpty());
    }

    void nothingElseTakesThePortDuringAnExchange_data() { ReadAndWriteRows(); }
    void nothingElseTakesThePortDuringAnExchange()
    {
        QFETCH(bool, write);
        testsupport::Pty other;  // a second port the menu could have offered
        QVERIFY(Attach(2, QString::fromStdString(other.path)));
        // The answer comes at line pace, so the exchange spans several
        // progress steps; it halts, line open, after its second empty poll.
        const pager::ConfigImage crafted = Crafted();
        testsupport::FakePort line(
            write ? testsupport::LineScript{.requestBytes = 5 + 502, .answer = {0, 0, 0, 0},
                                            .answerDelayMs = 250}
                  : testsupport::LineScript{.requestBytes = 5,
                                            .answer = {crafted.data(), crafted.data() + crafted.size()},
                                            .byteMicros = 1041});
        GatedPort port(line, 2);

        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        auto* bar = form.findChild<QProgressBar*>("ProgressBar");
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, &form, [&](int value) { values << value; });
        StartReadOrWrite(form, write);
        QVERIFY(testsupport::WaitUntil([&] { return port.Halted(); }));
        QTRY_COMPARE(bar->value(), 2);

        // While it runs, nothing that touches the port or the image is
        // offered, and the panel says what is going on.
        QCOMPARE(Busy(form), QString("Read disabled; Write disabled; I/O Port menu disabled; "
                                     "cursor overridden; progress bar at 2"));
        for (const char* item : {"ProgVerify", "FileNew", "FileOpen", "FileSave"})
            QVERIFY2(!form.findChild<QAction*>(item)->isEnabled(), item);
        QVERIFY(form.findChild<QAction*>("ProgCancel")->isEnabled());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), write ? 1016 : 200);
        // The status line shows the same progress with its Cancel, in place
        // of the port.
        auto* lineBar = form.findChild<QProgressBar*>("TransferProgress");
        QVERIFY(lineBar->isVisible());
        QCOMPARE(lineBar->maximum(), bar->maximum());
        QCOMPARE(lineBar->value(), 2);
        QVERIFY(form.findChild<QPushButton*>("TransferCancel")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("PortPanel")->isVisible());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 QString(write ? "Write Data To Pager,Wait........." : "Read Data For Pager,Wait........."));
        // Direct calls too leave the held port alone.
        const int before = form.CurrentPort();
        TMainFormTestAccess::ProgWriteClick(form);
        TMainFormTestAccess::ProgReadClick(form);
        TMainFormTestAccess::ProgVerifyClick(form);
        TMainFormTestAccess::PortMenuClick(form);
        QVERIFY(!form.DetectingPorts());
        QCOMPARE(form.CurrentPort(), before);
        QVERIFY(port.IsOpen());
        QCOMPARE(form.findChild<QAction*>("PortCom3")->text(), QString("COM3"));
        QVERIFY(form.findChild<QAction*>("PortCom3")->isEnabled());

        port.Release();
        QVERIFY(Settled(form));
        QVERIFY(!lineBar->isVisible());
        QVERIFY(!form.findChild<QPushButton*>("TransferCancel")->isVisible());
        QVERIFY(form.findChild<QLabel*>("PortPanel")->isVisible());
        // One step per poll, counted up from 0, and back to 0 at the end.
        QList<int> steps;
        for (int i = 1; i <= (write ? 4 : 7); ++i)
            steps << i;
        QCOMPARE(values, steps << 0);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 QString(write ? "Written to COM1 (/dev/fake)" : "Read from COM1 (/dev/fake)"));
        // The refused Read and Write asked for nothing, so only one
        // exchange sounded.
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(line.Opens(), 1);
        QCOMPARE(Busy(form), QString());
    }

    // A paced pager answers a read in about half a second of line time:
    // the window paints and runs its timers all the while, and Escape ends
    // the read before the answer is in.
    void windowPaintsDuringAPacedReadAndEscapeEndsIt()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--image", psg});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        const QByteArray image = Bytes(form.WorkingImage());

        // Paint events of the window's widgets while the read runs; the
        // ticker asks for one now and then, as an uncovered window would.
        struct PaintCounter : QObject {
            const TMainForm* form = nullptr;
            int paints = 0;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (event->type() == QEvent::Paint && widget && widget->window() == form
                    && form->ExchangeRunning())
                    ++paints;
                return false;
            }
        } counter;
        counter.form = &form;
        qApp->installEventFilter(&counter);
        auto* bar = form.findChild<QProgressBar*>("ProgressBar");
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &form, [&] {
            if (!form.ExchangeRunning())
                return;
            ++ticks;
            form.update();
        });
        ticker.start(10);

        StartReadOrWrite(form, false);
        QVERIFY(form.ExchangeRunning());
        // Two polls in: the answer is still on its way.
        QVERIFY(testsupport::WaitUntil([&] { return bar->value() >= 2; }));
        QVERIFY(form.ExchangeRunning());
        QVERIFY2(counter.paints >= 2, qPrintable(QString::number(counter.paints)));
        QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                        Qt::Key_Escape);
        QVERIFY(Settled(form));
        qApp->removeEventFilter(&counter);
        // Cancelled, not read: the answer had not come in.
        QCOMPARE(form.Result(), QString("Cancelled"));
        QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(tones.tones.empty());
        QVERIFY(Backups("read").isEmpty());
        QCOMPARE(Busy(form), QString());
    }

    void portMenuListsFoundPortsAndChoosesOne()
    {
        testsupport::Pty com3;
        QVERIFY(Attach(3, QString::fromStdString(com3.path)));
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim com5({"--no-pace", "--image", psg});
        QVERIFY(Attach(5, com5.Device()));

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);

        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM3   " + QString::fromStdString(com3.path));
        QCOMPARE(entries[1]->text(), "COM5   " + com5.Device());
        QVERIFY(entries[0]->isEnabled() && entries[1]->isEnabled());
        QVERIFY(entries[0]->isVisible() && entries[1]->isVisible());
        for (int k = 2; k < 10; ++k) {
            QCOMPARE(entries[k]->text(), QString("  "));
            QVERIFY(!entries[k]->isEnabled());
            QVERIFY(!entries[k]->isVisible());
        }
        // Nothing chosen yet: COM1, which is not listed, so nothing is marked.
        for (QAction* entry : entries)
            QVERIFY(!entry->isChecked());
        QCOMPARE(form.CurrentPort(), 0);

        entries[1]->trigger();
        QCOMPARE(form.CurrentPort(), 4);
        QCOMPARE(form.ChosenPort().device, com5.Device().toStdString());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(entries[k]->isChecked(), k == 1);

        // COM1 has no device at all; the read goes to COM5.
        Transfer(form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));

        // A port gone by the next opening leaves the menu; the mark stays
        // on the chosen port, wherever it is listed now.
        ports->Detach(3);
        OpenPortMenu(form);
        QCOMPARE(entries[0]->text(), "COM5   " + com5.Device());
        QCOMPARE(entries[1]->text(), QString("  "));
        QVERIFY(!entries[1]->isEnabled());
        QVERIFY(!entries[1]->isVisible());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(entries[k]->isChecked(), k == 0);
    }

    void portHeldByAnotherProgramIsListedDisabledWithItsReason()
    {
        testsupport::Pty free, held;
        QVERIFY(Attach(1, QString::fromStdString(free.path)));
        QVERIFY(Attach(2, QString::fromStdString(held.path)));
        termios line{};
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        ::cfsetspeed(&line, B115200);
        QCOMPARE(::tcsetattr(held.slave, TCSANOW, &line), 0);
        testsupport::HeldInChild holder([&held] {
            ::close(held.master);
            ::close(held.slave);
            ::prctl(PR_SET_NAME, "termprog");
            return ::open(held.path.c_str(), O_RDWR | O_NOCTTY) >= 0;
        });
        QVERIFY(holder.Holding());

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM1   " + QString::fromStdString(free.path));
        QVERIFY(entries[0]->isEnabled());
        const QString reason = QStringLiteral("held by termprog, pid %1").arg(holder.Pid());
        QCOMPARE(entries[1]->text(),
                 "COM2   " + QString::fromStdString(held.path) + QStringLiteral(" \u2014 ") + reason);
        QVERIFY(!entries[1]->isEnabled());
        QCOMPARE(entries[1]->statusTip(), reason);
        // Looking did not touch the holder's line.
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        QCOMPARE(::cfgetospeed(&line), speed_t(B115200));
        QVERIFY(held.Quiet(0));

        // A transfer aimed at it all the same (COM1 now names it) is refused
        // with the holder's name, and nothing reaches its line.
        QVERIFY(Attach(1, QString::fromStdString(held.path)));
        const QStringList boxes = testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F2); });
        const QString status = form.PanelText(TMainForm::MessagePanel);
        QCOMPARE(boxes, QStringList{status});
        QVERIFY2(status.contains("COM1 (" + QString::fromStdString(held.path)
                                 + QStringLiteral("): another program holds this port (termprog, pid %1)")
                                       .arg(holder.Pid())),
                 qPrintable(status));
        QVERIFY(held.Quiet(0));
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        QCOMPARE(::cfgetospeed(&line), speed_t(B115200));
    }

    void chosenPortStaysOnItsDeviceAndIsRemembered()
    {
        // Three adapters as the scan sees them: ttyUSB0..2.
        const QString dev = QString::fromStdString(ports->Dir());
        testsupport::Pty usb0, usb2;
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim usb1({"--no-pace", "--image", psg});
        QVERIFY(!usb1.Device().isEmpty());
        QVERIFY(QFile::link(QString::fromStdString(usb0.path), dev + "/ttyUSB0"));
        QVERIFY(QFile::link(usb1.Device(), dev + "/ttyUSB1"));
        QVERIFY(QFile::link(QString::fromStdString(usb2.path), dev + "/ttyUSB2"));

        {
            TMainForm form;
            Prepare(form);
            OpenPortMenu(form);
            const QList<QAction*> entries = PortEntries(form);
            QCOMPARE(entries[1]->text(), "COM2   " + dev + "/ttyUSB1");
            entries[1]->trigger();
        }

        // The next run, after the first adapter was unplugged: COM2 is now
        // ttyUSB2, but the choice stays with ttyUSB1.
        QVERIFY(QFile::remove(dev + "/ttyUSB0"));
        TMainForm form;
        Prepare(form);
        QCOMPARE(form.ChosenPort().device, (dev + "/ttyUSB1").toStdString());
        Transfer(form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QVERIFY(usb2.Quiet(0));
        OpenPortMenu(form);
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM1   " + dev + "/ttyUSB1");
        QVERIFY(entries[0]->isChecked());

        // Gone as well: the transfer says so and goes nowhere else.
        QVERIFY(QFile::remove(dev + "/ttyUSB1"));
        tones.tones.clear();
        const pager::ConfigImage before = form.WorkingImage();
        const QStringList boxes = testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F2); });
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + dev + "/ttyUSB1): no such device");
        QCOMPARE(boxes, QStringList{form.PanelText(TMainForm::MessagePanel)});
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(before));
        QVERIFY(usb2.Quiet(0));
        QCOMPARE(Busy(form), QString());
    }

    void otherPortTakesATypedDevicePath()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(!sim.Device().isEmpty());

        TMainForm form;
        Prepare(form);
        auto* other = form.findChild<QAction*>("PortOther");
        QVERIFY(other);
        QCOMPARE(other->text(), QStringLiteral("Other Port\u2026"));

        struct Case {
            QString typed;
            bool taken;
        };
        for (const Case& c : {Case{scratch->filePath("nothing-here"), false}, Case{sim.Device(), true}}) {
            QStringList boxes;
            const int modals = testsupport::WithModals([&] { other->trigger(); },
                                                       [&](QWidget* modal) {
                if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                    input->setTextValue(c.typed);
                    input->accept();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    boxes << box->text();
                    box->accept();
                }
            });
            QCOMPARE(modals, c.taken ? 1 : 2);
            if (!c.taken) {
                QCOMPARE(boxes, QStringList{c.typed + ": no such device"});
                QCOMPARE(form.ChosenPort().device, std::string());
                QVERIFY(!other->isChecked());
            }
        }
        QCOMPARE(form.ChosenPort().device, sim.Device().toStdString());
        QCOMPARE(form.CurrentPort(), -1);  // a device without a COM number
        QVERIFY(other->isChecked());
        ReadOrWrite(form, false);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), "Read from " + sim.Device());
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));

        // Remembered for the next run as well.
        TMainForm next;
        QCOMPARE(next.ChosenPort().device, sim.Device().toStdString());
    }

    // The status line names the port the next transfer uses; a port named
    // in the environment wins over one chosen in an earlier run, and says
    // so.
    void portOfTheNextTransferIsInSight()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        testsupport::Pty chosen;
        QVERIFY(!sim.Device().isEmpty());
        const QString chosenPath = QString::fromStdString(chosen.path);

        // An earlier run chose a device by its path.
        {
            TMainForm form;
            Prepare(form);
            auto* panel = form.findChild<QLabel*>("PortPanel");
            QVERIFY(panel && panel->isVisible());
            QCOMPARE(panel->text(), QString("COM1 (no device)"));
            testsupport::WithModals([&] { form.findChild<QAction*>("PortOther")->trigger(); },
                                    [&](QWidget* modal) {
                                        auto* input = qobject_cast<QInputDialog*>(modal);
                                        QVERIFY(input);
                                        input->setTextValue(chosenPath);
                                        input->accept();
                                    });
            QCOMPARE(panel->text(), chosenPath);
            QCOMPARE(form.findChild<QAction*>("PortOther")->text(),
                     QString("Other Port\u2026 (%1)").arg(chosenPath));
        }
        // This run names COM1 in the environment: that one is used.
        QVERIFY(Attach(1, sim.Device()));
        {
            TMainForm form;
            Prepare(form);
            auto* panel = form.findChild<QLabel*>("PortPanel");
            QCOMPARE(panel->text(), "COM1 " + sim.Device() + " (PAGERPROG_COM1)");
            QVERIFY2(panel->statusTip().contains(chosenPath), qPrintable(panel->statusTip()));
            QCOMPARE(form.ChosenPort().device, std::string());
            Transfer(form, Qt::Key_F2);
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
            QVERIFY(chosen.Quiet(0));
        }
        // Without it, the earlier choice stands again.
        ports->Detach(1);
        TMainForm form;
        Prepare(form);
        QCOMPARE(form.findChild<QLabel*>("PortPanel")->text(), chosenPath);
        QCOMPARE(form.ChosenPort().device, chosenPath.toStdString());
    }

    // Other Port offers the devices found, stable names first, and takes a
    // name in /dev typed without it.
    void otherPortOffersTheDevicesFound()
    {
        testsupport::Pty com3;
        QVERIFY(Attach(3, QString::fromStdString(com3.path)));
        const QString byId = QString::fromStdString(ports->Dir()) + "/serial/by-id";
        QVERIFY(QDir().mkpath(byId));
        QVERIFY(QFile::link(QString::fromStdString(com3.path), byId + "/usb-Test_Cable-if00-port0"));
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(sim.Device().startsWith("/dev/"));

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);
        QStringList offered;
        testsupport::WithModals([&] { form.findChild<QAction*>("PortOther")->trigger(); },
                                [&](QWidget* modal) {
                                    auto* input = qobject_cast<QInputDialog*>(modal);
                                    QVERIFY(input);
                                    offered = input->comboBoxItems();
                                    QVERIFY(input->isComboBoxEditable());
                                    input->setTextValue(sim.Device().mid(5));
                                    input->accept();
                                });
        QCOMPARE(offered.value(0), byId + "/usb-Test_Cable-if00-port0");
        QCOMPARE(offered.value(1), QString::fromStdString(com3.path));
        QCOMPARE(form.ChosenPort().device, sim.Device().toStdString());
        ReadOrWrite(form, false);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QVERIFY(com3.Quiet(0));
    }

    void stalledLineIsALineFailureAndTheWindowCarriesOn_data() { ReadAndWriteRows(); }
    void stalledLineIsALineFailureAndTheWindowCarriesOn()
    {
        QFETCH(bool, write);
        testsupport::Pty pty;
        TMainForm form;
        PrepareStalled(pty, form, 100);
        if (QTest::currentTestFailed())
            return;
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + QString::fromStdString(pty.path)
                     + "): the line failed while waiting for the pager (output stalled for 100 ms)");
        QCOMPARE(boxes, QStringList{form.PanelText(TMainForm::MessagePanel)});
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        // Write collects the controls first, which settles a few bits of the
        // image; what the window shows stays, and a read changes nothing.
        QCOMPARE(ControlState(form), controls);
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QCOMPARE(Busy(form), QString());
        QVERIFY(!form.LinkPort().IsOpen());
        ::tcflow(pty.slave, TCOON);
    }

    // Escape while the line takes nothing is heard at once: the window
    // keeps handling its messages while the write waits, so the stop needs
    // no deadline to pass.
    void escapeOnAStalledLineCancelsAtOnce_data() { ReadAndWriteRows(); }
    void escapeOnAStalledLineCancelsAtOnce()
    {
        QFETCH(bool, write);
        testsupport::Pty pty;
        TMainForm form;
        PrepareStalled(pty, form, 60000);
        if (QTest::currentTestFailed())
            return;
        const QByteArray image = Bytes(form.WorkingImage());
        // Escape once the transfer runs and its request has had time to
        // meet the stopped line (the write waits in 50 ms slices).
        const auto escape = testsupport::WhenReady(
            &form, [&] { return form.ExchangeRunning(); }, 60, [] {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : QApplication::activeWindow(),
                                Qt::Key_Escape);
            });
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString("Cancelled"));
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(!form.LinkPort().IsOpen());
        QCOMPARE(Busy(form), QString());
        QVERIFY(pty.Quiet(0));
        ::tcflow(pty.slave, TCOON);
    }

    void backupThatCannotBeWrittenDoesNotStopTheTransfer_data() { ReadAndWriteRows(); }
    void backupThatCannotBeWrittenDoesNotStopTheTransfer()
    {
        QFETCH(bool, write);
        // A regular file where the data folder should be: refused for root too.
        QFile plain(scratch->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        env->Set("XDG_DATA_HOME", scratch->filePath("plain/data").toStdString());

        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        const QString store = scratch->filePath("stored.psg");
        Sim sim({"--no-pace", "--image", psg, "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2);

        if (write)
            QCOMPARE(FileBytes(store), Bytes(form.WorkingImage()));
        else
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        const QString status = form.PanelText(TMainForm::MessagePanel);
        // The transfer's own outcome first, then why no backup was kept.
        const QString done = QString(write ? "Written to COM1 (" : "Read from COM1 (") + sim.Device()
                             + ")  (backup not kept: ";
        QVERIFY2(status.startsWith(done), qPrintable(status));
        QVERIFY2(status.contains("backup not kept") && status.contains("plain"),
                 qPrintable(status));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
    }

    // A backups folder that others could change or that leads elsewhere
    // takes no backup, and a folder of backups all dated later is worth a
    // word: either way the transfer's own outcome comes first.
    void backupFolderTroubleIsNamedAfterTheOutcome_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("folder");  // how the backups folder is found
        QTest::addColumn<QString>("said");    // what the status adds
        QTest::addColumn<bool>("kept");       // whether a backup of ours is there after
        for (bool write : {false, true}) {
            const char* kind = write ? "write" : "read";
            QTest::newRow(qPrintable(QString("%1 link").arg(kind)))
                << write << "link" << "is a symbolic link; backups go only into a real folder" << false;
            QTest::newRow(qPrintable(QString("%1 open to others").arg(kind)))
                << write << "open" << "may be written by others (mode 0777)" << false;
            QTest::newRow(qPrintable(QString("%1 future dated").arg(kind)))
                << write << "future" << "(backup kept; every other backup in " << true;
        }
    }
    void backupFolderTroubleIsNamedAfterTheOutcome()
    {
        QFETCH(bool, write);
        QFETCH(QString, folder);
        QFETCH(QString, said);
        QFETCH(bool, kept);
        QVERIFY(QDir().mkpath(scratch->filePath("data/pagerprog")));
        const QString future = "read-20991231-235959-999.psg";
        if (folder == "link") {
            QVERIFY(QDir().mkpath(scratch->filePath("elsewhere")));
            QVERIFY(QFile::link(scratch->filePath("elsewhere"), BackupDir()));
        } else {
            QVERIFY(QDir().mkpath(BackupDir()));
            QVERIFY(::chmod(QFile::encodeName(BackupDir()).constData(),
                            folder == "open" ? 0777 : 0700) == 0);
            if (folder == "future") {
                QFile later(QDir(BackupDir()).filePath(future));
                QVERIFY(later.open(QIODevice::WriteOnly));
            }
        }

        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg, "--store", scratch->filePath("stored.psg")});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2);

        const QString status = form.PanelText(TMainForm::MessagePanel);
        QVERIFY2(status.startsWith(write ? "Written to COM1 (" : "Read from COM1 ("), qPrintable(status));
        QVERIFY2(status.contains(said), qPrintable(status));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QStringList ours = Backups(write ? "write" : "read");
        ours.removeAll(future);
        QCOMPARE(ours.size(), kept ? 1 : 0);
        if (folder == "future")
            QVERIFY(QFile::exists(QDir(BackupDir()).filePath(future)));
        if (folder == "link")
            QVERIFY(QDir(scratch->filePath("elsewhere")).isEmpty());
    }

    void resultStaysUntilTheNextCommand()
    {
        Sim sim({"--no-pace"});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
        Transfer(form, Qt::Key_F2);
        const QString result = "Read from COM1 (" + sim.Device() + ")";
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), result);

        auto* panel = form.findChild<QLabel*>("StatusPanel2");
        QVERIFY(panel);
        const auto enter = [](QWidget* w) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(w, &e);
        };
        const auto leave = [](QWidget* w) {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        };
        QWidget* language = form.findChild<QWidget*>("ComboBox");
        QVERIFY(language);
        const struct {
            const char* move;
            std::function<void()> act;
            QString panel;
        } moves[] = {
            {"onto a control with a hint", [&] { enter(language); }, "Select Pager Language"},
            {"off it again", [&] { leave(language); }, result},
            {"onto the panel, which has no hint", [&] { enter(panel); }, result},
            {"back onto the control", [&] { enter(language); }, "Select Pager Language"},
            {"out of the window", [&] { leave(language); leave(&form); }, result},
            // Cancel is offered only while a transfer runs.
            {"Escape with nothing to cancel",
             [&] { QTest::keyClick(form.findChild<QWidget*>("LogoEdit"), Qt::Key_Escape); }, result},
        };
        for (const auto& m : moves) {
            m.act();
            QVERIFY2(form.PanelText(TMainForm::MessagePanel) == m.panel, m.move);
            QVERIFY2(form.Result() == result, m.move);
            QVERIFY2(panel->toolTip() == result, m.move);
        }

        // A highlighted menu item covers it only while the menu is open.
        auto* menu = form.findChild<QMenu*>("FileMenu");
        form.menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(form.findChild<QAction*>("FileSave"));
        QTRY_COMPARE(form.PanelText(TMainForm::MessagePanel), QString("Save current file"));
        menu->close();
        QTRY_COMPARE(form.PanelText(TMainForm::MessagePanel), result);

        // The next command ends its stay.
        form.findChild<QAction*>("EditRF")->trigger();
        QCOMPARE(form.Result(), QString());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString());
        QCOMPARE(panel->toolTip(), QString());
        enter(language);
        leave(language);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString());
    }

    void failureIsSaidInTheBoxAndTheTooltipToo_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<testsupport::LineScript>("script");
        QTest::addColumn<QString>("said");
        const testsupport::LineScript nobody{};
        const testsupport::LineScript hangsUp{.requestBytes = 5, .hangUpAfterAnswer = true};
        const testsupport::LineScript refused{
            .openError = {pager::PortFault::AccessDenied, 13, "Permission denied",
                          "join the group dialout", {}}};
        for (const bool write : {false, true}) {
            const char* kind = write ? "write, " : "read, ";
            // The pager's own words, then where and what to check.
            QTest::newRow(QByteArray(kind).append("no answer"))
                << write << nobody
                << QString(pager::NoAnswerText)
                       + QString("  COM1 (/dev/fake): no answer within %1 s. Is the pager "
                                 "switched on and in programming mode, and the cable firmly in?")
                             .arg(write ? 10 : 20);
            QTest::newRow(QByteArray(kind).append("line fails"))
                << write << hangsUp
                << "COM1 (/dev/fake): the line failed while waiting for the pager (";
            QTest::newRow(QByteArray(kind).append("no access"))
                << write << refused
                << "COM1 (/dev/fake): permission denied; join the group dialout";
        }
    }
    void failureIsSaidInTheBoxAndTheTooltipToo()
    {
        QFETCH(bool, write);
        QFETCH(testsupport::LineScript, script);
        QFETCH(QString, said);
        testsupport::FakePort port(script);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        testsupport::BoxRecord boxes;
        testsupport::WithModals([&] { ReadOrWrite(form, write); }, std::ref(boxes));

        const QString result = form.Result();
        QVERIFY2(result.startsWith(said), qPrintable(result));
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), result);
        QCOMPARE(form.findChild<QLabel*>("StatusPanel2")->toolTip(), result);
        QCOMPARE(boxes.texts, QStringList{result});
        QCOMPARE(boxes.titles, QStringList{pager::ui::WindowCaption});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        QCOMPARE(Busy(form), QString());
    }

    void cancelEndsTheTransferAtOnce_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("how");
        for (const bool write : {false, true})
            for (const char* how : {"Escape", "Program menu", "status line button"})
                QTest::newRow(qPrintable(QString(write ? "write, " : "read, ") + how))
                    << write << QString(how);
    }
    void cancelEndsTheTransferAtOnce()
    {
        QFETCH(bool, write);
        QFETCH(QString, how);
        // Nobody answers: without Cancel the exchange would poll on for
        // 20 s (read) or 10 s (write). It halts after its third poll.
        testsupport::FakePort line;
        GatedPort port(line, 3);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form, 10);
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        logo->clear();
        QTest::keyClicks(logo, "MINE");
        logo->setFocus();
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        // The edit counts as kept (as after a Save), so Read starts without
        // asking; what the cancel must leave alone is the window as it is.
        TMainFormTestAccess::CollectImage(form);
        TMainFormTestAccess::LoadImage(form, form.WorkingImage());
        logo->setFocus();
        const QStringList controls = ControlState(form);
        const QByteArray image = Bytes(form.WorkingImage());

        const auto cancel = testsupport::WhenReady(&form, [&] { return port.Halted(); }, 0, [&] {
            if (how == "Program menu") {
                // What choosing it in the Program menu does; offered only now.
                auto* item = form.findChild<QAction*>("ProgCancel");
                QVERIFY(item->isEnabled());
                QVERIFY(form.findChild<QMenu*>("ProgMenu")->actions().contains(item));
                item->trigger();
            } else if (how == "status line button") {
                auto* button = form.findChild<QPushButton*>("TransferCancel");
                QVERIFY(button->isVisible());
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // Escape goes to the edit box that has the focus first.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            port.Release();
        });
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QVERIFY(port.Halted());
        // No further poll and no wait after the cancel.
        QCOMPARE(port.Waits(), 3);
        QCOMPARE(line.ElapsedMs(), port.ElapsedAtHalt());
        QVERIFY(!port.IsOpen());
        QCOMPARE(line.Closes(), line.Opens());
        QCOMPARE(form.Result(), QString("Cancelled"));
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString("Cancelled"));
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
        // A cancelled transfer leaves the pager nothing to rest from.
        QCOMPARE(Busy(form), QString());
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        // The settings stay as they were.
        QCOMPARE(ControlState(form), controls);
        QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(Backups("read").isEmpty());
    }

    void closingTheWindowEndsTheTransferAndTheProgram_data()
    {
        ReadAndWriteRowsBy("byExit", "window closed", "File Exit");
    }
    void closingTheWindowEndsTheTransferAndTheProgram()
    {
        QFETCH(bool, write);
        QFETCH(bool, byExit);
        testsupport::FakePort line;  // nobody answers
        GatedPort port(line, 3);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form, 10);
        const auto close = testsupport::WhenReady(&form, [&] { return port.Halted(); }, 0, [&] {
            if (byExit)
                form.findChild<QAction*>("FileExit")->trigger();
            else
                form.close();
            port.Release();
        });

        // Run as the program runs: in the application's event loop, which
        // ends when its last window closes. Should it not end, the guard
        // ends it and says so.
        bool guarded = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [&] {
            guarded = true;
            QCoreApplication::quit();
        });
        guard.start(10000);
        QTimer::singleShot(0, &form, [&] { StartReadOrWrite(form, write); });
        const QStringList boxes = testsupport::BoxesShownBy([] { QApplication::exec(); });
        guard.stop();

        QVERIFY2(!guarded, "the program did not end with its window");
        QVERIFY(port.Halted());
        QVERIFY(!form.isVisible());
        // The exchange ends at its next step: no further poll, no wait,
        // nothing shown or sounded.
        QVERIFY(testsupport::WaitUntil([&] { return !form.ExchangeRunning(); }));
        QCOMPARE(port.Waits(), 3);
        QCOMPARE(line.ElapsedMs(), port.ElapsedAtHalt());
        QVERIFY(!port.IsOpen());
        QCOMPARE(line.Closes(), line.Opens());
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
    }

    void verifyListsTheFieldsThatDiffer_data()
    {
        QTest::addColumn<QString>("pager");
        QTest::newRow("same settings") << "same";
        QTest::newRow("two fields differ") << "two";
        QTest::newRow("most fields differ") << "most";
        QTest::newRow("noise") << "noise";
    }
    void verifyListsTheFieldsThatDiffer()
    {
        QFETCH(QString, pager);
        TMainForm form;
        Prepare(form);
        QVERIFY(TMainFormTestAccess::CollectImage(form));
        const pager::ConfigImage window = form.WorkingImage();
        const QStringList controls = ControlState(form);

        pager::ConfigImage held = window;
        if (pager == "two") {
            pager::Settings s = pager::Show(window);
            s.logo = "PAGER";
            s.lcdLevel = " 9";
            const pager::Collected c = pager::Collect(s, window);
            QVERIFY(c.ok());
            held = c.image;
        } else if (pager == "most") {
            held = Crafted();
        } else if (pager == "noise") {
            held = Noise();
        }
        const QString psg = scratch->filePath("held.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), held).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        VerifyRecord box;
        testsupport::WithModals(
            [&] {
                form.findChild<QAction*>("ProgVerify")->trigger();
                Settled(form);
            },
            std::ref(box));

        const QString where = "COM1 (" + sim.Device() + ")";
        QCOMPARE(box.boxes, 1);
        QCOMPARE(box.title, QString(pager::ui::WindowCaption));
        if (pager == "same") {
            QCOMPARE(box.text, "The pager on " + where + " holds the settings the window shows.");
            QCOMPARE(box.shown, QStringList{});
            QCOMPARE(form.Result(), "Verified: " + where + " holds the settings the window shows");
        } else if (pager == "two") {
            QCOMPARE(box.text, "The pager on " + where + " differs from the window in 2 fields:");
            QCOMPARE(box.shown, QStringList({
                                    "Logo Display For Page: pager \"PAGER\", window \"pager Mr415K\"",
                                    "LCD Level: pager \"9\", window \"4\"",
                                }));
            QCOMPARE(box.details, QStringList{});
            QCOMPARE(form.Result(), "Verified: " + where + " differs in 2 fields");
        } else {
            // Too many for the box: the first ones, then all in the details.
            const int n = int(box.details.size());
            QVERIFY2(n > 20, qPrintable(box.details.join('\n')));
            const QString noise =
                pager == "noise" ? "The pager's answer does not look like pager settings. " : "";
            QCOMPARE(box.text, noise + "The pager on " + where
                                   + QString(" differs from the window in %1 fields:").arg(n));
            QCOMPARE(box.shown.mid(0, 20), box.details.mid(0, 20));
            QCOMPARE(box.shown.size(), 21);
            QCOMPARE(box.shown.last(), QString("... and %1 more (Show Details)").arg(n - 20));
            for (const QString& line : box.details)
                QVERIFY2(line.contains(": pager \"") && line.contains("\", window \""),
                         qPrintable(line));
        }
        // Verify changes nothing in the window, and keeps what it read.
        QCOMPARE(ControlState(form), controls);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(window));
        // An answer that cannot be settings is kept apart from the reads.
        const bool suspect = pager == "noise";
        QCOMPARE(BackupContents(suspect ? "suspect" : "read"), QList<QByteArray>{Bytes(held)});
        QVERIFY(Backups(suspect ? "read" : "suspect").isEmpty());
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(Busy(form), QString());
    }

    // Verify holds the pager against what a Write would send now: an edit
    // not yet saved or written counts, and nothing else does.
    void verifyComparesWithWhatWriteWouldSend()
    {
        const QString psg = scratch->filePath("held.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), pager::DefaultImage()).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        QVERIFY(form.OpenSettingsFile(psg));
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        QVERIFY(logo);
        logo->clear();
        QTest::keyClicks(logo, "EDITED");
        const QStringList controls = ControlState(form);

        VerifyRecord box;
        testsupport::WithModals(
            [&] {
                form.findChild<QAction*>("ProgVerify")->trigger();
                Settled(form);
            },
            std::ref(box));

        const QString where = "COM1 (" + sim.Device() + ")";
        QCOMPARE(box.boxes, 1);
        QCOMPARE(box.text, "The pager on " + where + " differs from the window in 1 field:");
        QCOMPARE(box.shown, QStringList{
                                "Logo Display For Page: pager \"pager Mr415K\", window \"EDITED\""});
        QCOMPARE(form.Result(), "Verified: " + where + " differs in 1 field");
        // The edit stays an edit: the window keeps it, unsaved.
        QCOMPARE(ControlState(form), controls);
        QVERIFY(form.windowHandle()->title().endsWith('*'));
        QCOMPARE(FileBytes(psg), Bytes(pager::DefaultImage()));
    }

    void noiseIsNotTakenForSettings_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("Return takes the default") << "Return" << false;
    }
    void noiseIsNotTakenForSettings()
    {
        QFETCH(QString, reply);
        QFETCH(bool, shown);
        const pager::ConfigImage noise = Noise();
        testsupport::FakePort port(
            {.requestBytes = 5, .answer = {noise.data(), noise.data() + noise.size()}});
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        const QStringList controls = ControlState(form);
        const QByteArray before = Bytes(form.WorkingImage());

        QuestionRecord question;
        question.reply = [&](QMessageBox* box) {
            if (reply == "Yes")
                box->button(QMessageBox::Yes)->click();
            else if (reply == "No")
                box->button(QMessageBox::No)->click();
            else
                QTest::keyClick(box, reply == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        };
        testsupport::WithModals([&] { Transfer(form, Qt::Key_F2); }, std::ref(question));

        QCOMPARE(question.texts,
                 QStringList{"The pager's answer does not look like pager settings. Show it anyway?"});
        QCOMPARE(question.titles, QStringList{pager::ui::WindowCaption});
        QCOMPARE(question.defaults, QStringList{"&No"});
        if (shown) {
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(noise));
            QVERIFY(ControlState(form) != controls);
        } else {
            QCOMPARE(Bytes(form.WorkingImage()), before);
            QCOMPARE(ControlState(form), controls);
        }
        // Kept either way, apart from the pager's settings.
        QCOMPARE(BackupContents("suspect"), QList<QByteArray>{Bytes(noise)});
        QVERIFY(Backups("read").isEmpty());
        const QString kept = QDir(BackupDir()).filePath(Backups("suspect").value(0));
        QVERIFY2(form.Result().startsWith(shown ? "Read from COM1 (/dev/fake)" : "COM1 (/dev/fake): ")
                     && form.Result().endsWith("(kept as " + kept + ")"),
                 qPrintable(form.Result()));
        QCOMPARE(Busy(form), QString());
    }

    void helpOpensTheBackupsFolder()
    {
        TMainForm form;
        auto* item = form.findChild<QAction*>("HelpBackupsItem");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("&Backups Folder"));
        QCOMPARE(item->statusTip(), QString("Open the folder of pager image backups"));
        QVERIFY(form.findChild<QMenu*>("HelpMenu")->actions().contains(item));

        QList<QUrl> opened;
        form.SetFolderOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        item->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(BackupDir())});
        QVERIFY(QFileInfo(BackupDir()).isDir());
    }
};

QTEST_MAIN(MainFormLink)
#include "tst_mainform_link.moc"
