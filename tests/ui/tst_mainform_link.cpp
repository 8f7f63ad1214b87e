// Read (F2), Write (F3), the I/O Port menu and the backups, driven through
// the real main window against the simulated pager on pseudo-terminals, or
// a scripted port where the window's own behaviour during an exchange is
// the point.

#include "MainFormTestAccess.h"

#include "image/Backups.h"
#include "image/ConfigImage.h"
#include "image/SettingsFile.h"
#include "link/Exchanges.h"
#include "support/Child.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "support/Pty.h"
#include "support/Simulator.h"
#include "ui/TMainForm.h"

#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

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
// handling changes shows.
pager::ConfigImage Crafted()
{
    pager::ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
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

// Records, at every progress step, which link commands could be started.
class ObservedForm : public TMainForm {
public:
    void ProgressStep() override
    {
        auto* read = findChild<QAction*>("ProgRead");
        auto* write = findChild<QAction*>("ProgWrite");
        auto* port = findChild<QMenu*>("PortMenu");
        auto* bar = findChild<QProgressBar*>("ProgressBar");
        seen.push_back({read->isEnabled(), write->isEnabled(), port->menuAction()->isEnabled(),
                        bar->minimum(), bar->maximum(), bar->value()});
        cursorBusy = cursorBusy
                     || (QApplication::overrideCursor()
                         && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        if (!triedOthers) {
            // Direct calls too must leave the held port alone.
            triedOthers = true;
            const int before = CurrentPort();
            TMainFormTestAccess::ProgWriteClick(*this);
            TMainFormTestAccess::ProgReadClick(*this);
            TMainFormTestAccess::PortMenuClick(*this);
            othersLeftPortAlone = CurrentPort() == before && LinkPort().IsOpen()
                                  && findChild<QAction*>("PortCom3")->text() == "COM3"
                                  && findChild<QAction*>("PortCom3")->isEnabled();
        }
        TMainForm::ProgressStep();
    }
    struct Enabled {
        bool read, write, portMenu;
        int barMin, barMax, barValue;  // the bar before this step
    };
    std::vector<Enabled> seen;
    bool cursorBusy = false;
    bool triedOthers = false;
    bool othersLeftPortAlone = false;
};

// Records each pause after the exchange's tone, with what the user could do
// meanwhile.
class PausingForm : public TMainForm {
public:
    explicit PausingForm(const RecordingTones& tones) : tones_(tones) {}
    void Pause(int ms) override
    {
        if (!tones_.tones.empty()) {
            pauses.push_back({ms, Busy(*this)});
            if (pauses.size() == 1)
                QTimer::singleShot(0, this, [this] { timerRanInPause = true; });
        }
        TMainForm::Pause(ms);
    }
    struct Step {
        int ms;
        QString busy;  // what the user could not yet do, see Busy()
    };
    std::vector<Step> pauses;
    bool timerRanInPause = false;

private:
    const RecordingTones& tones_;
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

    static void ReadOrWrite(TMainForm& form, bool write)
    {
        form.findChild<QAction*>(write ? "ProgWrite" : "ProgRead")->trigger();
    }

    // How a transfer that the pager answered ends: the blank status, one
    // tone, the window free again, and one backup of what went over the
    // line, of this transfer's kind only.
    void EndsAnsweredWithABackup(const TMainForm& form, const QString& kind, const QByteArray& bytes)
    {
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString(pager::AnsweredText));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(Busy(form), QString());
        QCOMPARE(BackupContents(kind), QList<QByteArray>{bytes});
        QVERIFY(Backups(kind == "read" ? "write" : "read").isEmpty());
    }

    // The closing pause is waited out where it is the point
    // (commandEndsWithItsLivePause); elsewhere its steps take no time.
    void Prepare(TMainForm& form, int closingStepMs = 0)
    {
        form.SetToneSink(&tones);
        form.SetLinkTiming({}, closingStepMs);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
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
        QTest::keyClick(&form, Qt::Key_F2);

        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        // The controls show what a window given the same image shows.
        TMainForm reference;
        TMainFormTestAccess::LoadImage(reference, Crafted());
        QCOMPARE(ControlState(form), ControlState(reference));
        QVERIFY(ControlState(form) != before);
        EndsAnsweredWithABackup(form, "read", Bytes(Crafted()));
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
        QTest::keyClick(&form, Qt::Key_F3);

        const QByteArray sent = FileBytes(store);
        QCOMPARE(sent.size(), 502);
        QCOMPARE(sent, Bytes(form.WorkingImage()));
        QVERIFY(sent.contains("HELLO"));
        EndsAnsweredWithABackup(form, "write", sent);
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
            testsupport::BoxesShownBy([&] { QTest::keyClick(&form, Qt::Key_F3); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("not a valid"), qPrintable(boxes[0]));
        QVERIFY(!QFile::exists(store));
        QVERIFY(tones.tones.empty());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), status);
        QCOMPARE(Busy(form), QString());
        QVERIFY(Backups("write").isEmpty());
    }

    void commandEndsWithItsLivePause_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("steps");
        QTest::newRow("read") << false << 100;
        QTest::newRow("write") << true << 60;
    }
    void commandEndsWithItsLivePause()
    {
        QFETCH(bool, write);
        QFETCH(int, steps);
        Sim sim({"--no-pace", "--store", scratch->filePath("stored.psg")});
        QVERIFY(Attach(1, sim.Device()));

        PausingForm form(tones);
        Prepare(form, 10);
        QElapsedTimer clock;
        clock.start();
        ReadOrWrite(form, write);
        const qint64 took = clock.elapsed();

        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(int(form.pauses.size()), steps);
        for (const auto& p : form.pauses) {
            QCOMPARE(p.ms, 10);
            QCOMPARE(p.busy, QString());
        }
        // The window takes its events during the pause.
        QVERIFY(form.timerRanInPause);
        QVERIFY2(took >= steps * 10, qPrintable(QString::number(took)));
    }

    void portThatWillNotOpen_data() { ReadAndWriteRows(); }
    void portThatWillNotOpen()
    {
        QFETCH(bool, write);
        const QString device = scratch->filePath("missing/ttyPager");
        QVERIFY(Attach(1, device));

        TMainForm form;
        Prepare(form);
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        QTest::keyClick(&form, write ? Qt::Key_F3 : Qt::Key_F2);

        const QString status = form.PanelText(TMainForm::MessagePanel);
        QVERIFY2(status.contains("COM1") && status.contains(device), qPrintable(status));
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
        // progress steps.
        const pager::ConfigImage crafted = Crafted();
        testsupport::FakePort port(
            write ? testsupport::LineScript{.requestBytes = 5 + 502, .answer = {0, 0, 0, 0},
                                            .answerDelayMs = 250}
                  : testsupport::LineScript{.requestBytes = 5,
                                            .answer = {crafted.data(), crafted.data() + crafted.size()},
                                            .byteMicros = 1041});

        ObservedForm form;
        form.SetLinkPort(&port);
        Prepare(form);
        ReadOrWrite(form, write);

        QCOMPARE(int(form.seen.size()), write ? 4 : 7);
        for (std::size_t i = 0; i < form.seen.size(); ++i) {
            const auto& e = form.seen[i];
            QVERIFY(!e.read && !e.write && !e.portMenu);
            // 0..200 for a read, 0..1016 for a write, one step per attempt.
            QCOMPARE(e.barMin, 0);
            QCOMPARE(e.barMax, write ? 1016 : 200);
            QCOMPARE(e.barValue, int(i));
        }
        QVERIFY(form.othersLeftPortAlone);
        QVERIFY(form.cursorBusy);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString(pager::AnsweredText));
        // The nested Read and Write asked for nothing, so only one exchange
        // sounded.
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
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
        auto* menu = form.findChild<QMenu*>("PortMenu");
        emit menu->aboutToShow();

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
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));

        // A port gone by the next opening leaves the menu; the mark stays
        // on the chosen port, wherever it is listed now.
        ports->Detach(3);
        emit menu->aboutToShow();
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
        emit form.findChild<QMenu*>("PortMenu")->aboutToShow();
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
        QTest::keyClick(&form, Qt::Key_F2);
        const QString status = form.PanelText(TMainForm::MessagePanel);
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
            emit form.findChild<QMenu*>("PortMenu")->aboutToShow();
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
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QVERIFY(usb2.Quiet(0));
        emit form.findChild<QMenu*>("PortMenu")->aboutToShow();
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM1   " + dev + "/ttyUSB1");
        QVERIFY(entries[0]->isChecked());

        // Gone as well: the transfer says so and goes nowhere else.
        QVERIFY(QFile::remove(dev + "/ttyUSB1"));
        tones.tones.clear();
        const pager::ConfigImage before = form.WorkingImage();
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + dev + "/ttyUSB1): no such device");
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
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString(pager::AnsweredText));
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));

        // Remembered for the next run as well.
        TMainForm next;
        QCOMPARE(next.ChosenPort().device, sim.Device().toStdString());
    }

    void stalledLineIsALineFailureAndTheWindowCarriesOn_data() { ReadAndWriteRows(); }
    void stalledLineIsALineFailureAndTheWindowCarriesOn()
    {
        QFETCH(bool, write);
        testsupport::Pty pty;
        QVERIFY(Attach(1, QString::fromStdString(pty.path)));
        // Output suspended, as by a flow stop the line never lifts.
        QCOMPARE(::tcflow(pty.slave, TCOOFF), 0);

        TMainForm form;
        Prepare(form);
        form.SetLinkTiming({.readAttempts = 4, .writeAttempts = 4, .intervalMs = 10,
                            .writeDeadlineMs = 100},
                           0);
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        ReadOrWrite(form, write);

        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + QString::fromStdString(pty.path)
                     + "): the line failed while waiting for the pager (output stalled for 100 ms)");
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
        QTest::keyClick(&form, write ? Qt::Key_F3 : Qt::Key_F2);

        if (write)
            QCOMPARE(FileBytes(store), Bytes(form.WorkingImage()));
        else
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        const QString status = form.PanelText(TMainForm::MessagePanel);
        // The transfer's own outcome first, then why no backup was kept.
        QVERIFY2(status.startsWith(pager::AnsweredText), qPrintable(status));
        QVERIFY2(status.contains("backup not kept") && status.contains("plain"),
                 qPrintable(status));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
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
