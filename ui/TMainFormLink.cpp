// Read, Write, Verify and the I/O Port menu: the window's side of the pager
// link. The exchanges block this thread; every progress step, status change
// and pause pumps the window's messages so it stays live. While an exchange
// holds the port, Read, Write, Verify and the I/O Port menu are all
// unavailable, so nothing else can take the one port object; Cancel (or
// Escape) and closing the window end it at its next step.
//
// What a transfer says last stays in the message panel until the next
// command: hints cover it only while the pointer rests on their control.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "image/Plausible.h"
#include "image/SettingsDiff.h"
#include "link/PortList.h"
#include "link/PortTable.h"
#include "ui/Titles.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int ReadClosingPauses = 100;
constexpr int WriteClosingPauses = 60;
// Differences a Verify box lists before it points to its details.
constexpr int VerifyLinesShown = 20;

const QString CancelledText = QStringLiteral("Cancelled");
const QString SuspectQuestion =
    QStringLiteral("The pager's answer does not look like pager settings. Show it anyway?");

QString Caption()
{
    return QString::fromLatin1(pager::ui::WindowCaption);
}

// Pager texts are single bytes, shown one character each; a control byte
// or a no-break blank (noise can hold any) is shown by its code, so every
// value stays on its own line and reads the same wherever it is shown.
QString FromBytes(const std::string& bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || (byte >= 0x7F && byte <= 0xA0))
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QChar(byte);
    }
    return text;
}

void PumpMessages()
{
    QCoreApplication::processEvents();
}

// The ten entries of the I/O Port menu, entry number k + 1 at k.
QList<QAction*> PortEntries(const Ui::TMainForm& ui)
{
    return {ui.PortCom1, ui.PortCom2, ui.PortCom3, ui.PortCom4, ui.PortCom5,
            ui.PortCom6, ui.PortCom7, ui.PortCom8, ui.PortCom9, ui.PortCom10};
}

// Where the chosen port is kept between runs. The path is looked up each
// time, so it follows XDG_CONFIG_HOME.
QString SettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/pagerprog/pagerprog.conf");
}

const QString DeviceKey = QStringLiteral("Port/Device");
const QString StableKey = QStringLiteral("Port/StableName");
const QString NumberKey = QStringLiteral("Port/Number");

// The port object's one-line diagnostics ("CreateFile failed ...") are
// for whoever debugs the program, not for the user's terminal.
bool DebugDiagnostics()
{
    return qEnvironmentVariable("PAGERPROG_DEBUG") == QLatin1String("1");
}

} // namespace

void TMainForm::SetUpLink()
{
    otherPortItem_ = new QAction(QStringLiteral("Other Port\u2026"), this);
    otherPortItem_->setObjectName(QStringLiteral("PortOther"));
    otherPortItem_->setCheckable(true);
    otherPortItem_->setStatusTip(QStringLiteral("Use a serial device given by its path"));
    ui_->PortMenu->addSeparator()->setObjectName(QStringLiteral("PortOtherLine"));
    ui_->PortMenu->addAction(otherPortItem_);
    RestorePort();

    backupsItem_ = new QAction(QStringLiteral("&Backups Folder"), this);
    backupsItem_->setObjectName(QStringLiteral("HelpBackupsItem"));
    backupsItem_->setStatusTip(QStringLiteral("Open the folder of pager image backups"));
    ui_->HelpMenu->insertAction(ui_->HelpAboutItem, backupsItem_);

    verifyItem_ = new QAction(QStringLiteral("&Verify"), this);
    verifyItem_->setObjectName(QStringLiteral("ProgVerify"));
    verifyItem_->setStatusTip(QStringLiteral("Compare the pager's settings with the window"));
    cancelItem_ = new QAction(QStringLiteral("&Cancel"), this);
    cancelItem_->setObjectName(QStringLiteral("ProgCancel"));
    cancelItem_->setStatusTip(QStringLiteral("Stop the running Read, Write or Verify"));
    // Only while a transfer runs; otherwise Escape stays with the controls.
    cancelItem_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelItem_->setEnabled(false);
    for (QAction* item : {verifyItem_, cancelItem_})
        item->setProperty("Tag", 0);
    ui_->ProgMenu->addAction(verifyItem_);
    ui_->ProgMenu->addSeparator()->setObjectName(QStringLiteral("ProgLine"));
    ui_->ProgMenu->addAction(cancelItem_);
}

void TMainForm::SetLinkPort(pager::CommPort* port)
{
    if (exchangeRunning_)
        return;
    port_ = port;
}

pager::CommPort& TMainForm::LinkPort()
{
    if (!port_) {
        ownPort_ = std::make_unique<pager::SerialPort>();
        ownPort_->SetDiagnostics(DebugDiagnostics());
        port_ = ownPort_.get();
    }
    return *port_;
}

void TMainForm::SetLinkTiming(const pager::ExchangeTiming& timing, int closingStepMs)
{
    linkTiming_ = timing;
    closingStepMs_ = closingStepMs;
}

pager::CommPort& TMainForm::AimedPort()
{
    pager::CommPort& port = LinkPort();
    // One table for the whole exchange. A chosen port stays on its device:
    // when that is gone the exchange says so and goes nowhere else.
    const pager::PortTable table = pager::BuildPortTable();
    pager::PortBinding bound = detect_.Binding();
    const std::string device = pager::BoundDevice(bound, table);
    // The device keeps the number it has now, so messages name the port as
    // the menu does; one that is gone keeps its last number.
    for (int i = 0; i < pager::PortCount && !bound.device.empty(); ++i)
        if (!device.empty() && table[i] == device && bound.index != i) {
            bound.index = i;
            detect_.Bind(bound);
        }
    port.SetPortDevice(bound.index, device);
    return port;
}

void TMainForm::RestorePort()
{
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    const QString device = settings.value(DeviceKey).toString();
    if (device.isEmpty())
        return;
    pager::PortBinding bound;
    bound.index = settings.value(NumberKey, -1).toInt();
    if (bound.index < -1 || bound.index >= pager::PortCount)
        bound.index = -1;
    bound.device = device.toStdString();
    bound.stable = settings.value(StableKey).toString().toStdString();
    detect_.Bind(bound);
}

void TMainForm::RememberPort()
{
    const pager::PortBinding& bound = detect_.Binding();
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue(DeviceKey, QString::fromStdString(bound.device));
    settings.setValue(StableKey, QString::fromStdString(bound.stable));
    settings.setValue(NumberKey, bound.index);
}

void TMainForm::SetFolderOpener(std::function<bool(const QUrl&)> opener)
{
    folderOpener_ = std::move(opener);
}

void TMainForm::ProgressStart(int max)
{
    ui_->ProgressBar->setMinimum(0);
    ui_->ProgressBar->setValue(0);
    ui_->ProgressBar->setMaximum(max);
    PumpMessages();
}

void TMainForm::ProgressStep()
{
    ui_->ProgressBar->setValue(ui_->ProgressBar->value() + 1);
    PumpMessages();
}

void TMainForm::ShowStatus(const std::string& text)
{
    ShowResult(QString::fromStdString(text));
    PumpMessages();
}

void TMainForm::ShowResult(const QString& text)
{
    result_ = text;
    SetPanelText(MessagePanel, text);
    // A long message is cut at the panel's edge; the whole of it is one
    // pointer rest away.
    panels_[MessagePanel]->setToolTip(text.trimmed().isEmpty() ? QString() : text);
}

void TMainForm::CommandStarted(QAction* item)
{
    // The transfers say what they want themselves; a command chosen while
    // one runs leaves its status alone.
    if (exchangeRunning_ || item == ui_->ProgRead || item == ui_->ProgWrite
        || item == verifyItem_ || item == cancelItem_)
        return;
    if (PanelText(MessagePanel) == result_)
        SetPanelText(MessagePanel, QString());
    result_.clear();
    panels_[MessagePanel]->setToolTip(QString());
}

bool TMainForm::StopRequested()
{
    return stopRequested_;
}

void TMainForm::Waiting()
{
    PumpMessages();
}

void TMainForm::ProgCancelClick()
{
    if (exchangeRunning_)
        stopRequested_ = true;
}

void TMainForm::Tone(int hz, int ms)
{
    toneSink_->Tone(hz, ms);
}

void TMainForm::Pause(int ms)
{
    // Sleeps in an event loop of its own, so the window keeps painting and
    // taking commands for the whole pause.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void TMainForm::SetLinkCommandsEnabled(bool enabled)
{
    exchangeRunning_ = !enabled;
    ui_->ProgRead->setEnabled(enabled);
    ui_->ProgWrite->setEnabled(enabled);
    verifyItem_->setEnabled(enabled);
    cancelItem_->setEnabled(!enabled);
    ui_->PortMenu->menuAction()->setEnabled(enabled);
}

void TMainForm::KeepBackup(pager::BackupKind kind, const pager::ConfigImage& image)
{
    pager::BackupReport report;
    auto saved = pager::SaveBackup(pager::BackupFolder(), kind, image, pager::BackupClock::now(),
                                   pager::BackupsKept, &report);
    // The transfer's own result stays in front.
    if (!saved)
        ShowResult(result_ + QStringLiteral("  (backup not kept: ")
                   + QString::fromStdString(saved.error()) + QLatin1Char(')'));
    else if (kind == pager::BackupKind::Suspect)
        ShowResult(result_ + QStringLiteral("  (kept as ")
                   + QString::fromStdString(saved.value()) + QLatin1Char(')'));
    else if (!report.notice.empty())
        ShowResult(result_ + QStringLiteral("  (backup kept; ")
                   + QString::fromStdString(report.notice) + QLatin1Char(')'));
}

void TMainForm::BeginExchange()
{
    stopRequested_ = false;
    SetLinkCommandsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool TMainForm::BeginCollectedExchange()
{
    BeginExchange();
    const bool collected = CollectImage();
    PumpMessages();
    if (collected)
        return true;
    // Nothing went out: the collect error is all there is to say.
    SetLinkCommandsEnabled(true);
    QApplication::restoreOverrideCursor();
    return false;
}

void TMainForm::EndExchange(pager::LinkOutcome outcome, int closingPauses)
{
    SetLinkCommandsEnabled(true);
    ui_->ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    // A closed window asks and waits for nothing more: the program ends.
    if (closing_)
        return;
    switch (outcome) {
    case pager::LinkOutcome::Cancelled:
        ShowResult(CancelledText);
        return;
    case pager::LinkOutcome::NoAnswer:
    case pager::LinkOutcome::OpenFailed:
    case pager::LinkOutcome::ReadError:
        // Said and sounded already; the box keeps the whole text in view.
        QMessageBox::warning(this, Caption(), result_);
        break;
    case pager::LinkOutcome::Answered:
        break;
    }
    for (int i = 0; i < closingPauses && !closing_; ++i)
        Pause(closingStepMs_);
}

void TMainForm::TakeReadAnswer(const pager::ConfigImage& answer, const QString& where)
{
    if (pager::LooksLikeSettings(answer)) {
        image_ = answer;
        ShowImage();
        ShowResult(QStringLiteral("Read from ") + where);
        KeepBackup(pager::BackupKind::Read, answer);
        return;
    }
    // Line noise has the right length too, and the cable has no checksum:
    // shown, it would be written into the pager by the next Write. Kept in
    // any case, so nothing the pager sent is lost.
    QMessageBox question(QMessageBox::Warning, Caption(), SuspectQuestion,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    const bool show = question.exec() == QMessageBox::Yes && !closing_;
    if (show) {
        image_ = answer;
        ShowImage();
        ShowResult(QStringLiteral("Read from ") + where
                   + QStringLiteral(", although it does not look like pager settings"));
    } else {
        ShowResult(where
                   + QStringLiteral(": the answer does not look like pager settings; the window "
                                    "keeps its settings"));
    }
    KeepBackup(pager::BackupKind::Suspect, answer);
}

void TMainForm::ShowVerifyResult(const pager::ConfigImage& answer, const QString& where)
{
    const std::vector<pager::FieldDifference> differences = pager::DiffSettings(answer, image_);

    QString text;
    if (differences.empty()) {
        ShowResult(QStringLiteral("Verified: ") + where
                   + QStringLiteral(" holds the settings the window shows"));
        text = QStringLiteral("The pager on %1 holds the settings the window shows.").arg(where);
        if (answer != image_)
            text += QStringLiteral(" Bytes that no field shows differ.");
    } else {
        const QString count = differences.size() == 1
                                  ? QStringLiteral("1 field")
                                  : QStringLiteral("%1 fields").arg(differences.size());
        ShowResult(QStringLiteral("Verified: ") + where + QStringLiteral(" differs in ") + count);
        text = QStringLiteral("The pager on %1 differs from the window in %2:").arg(where, count);
    }
    const bool suspect = !pager::LooksLikeSettings(answer);
    if (suspect)
        text = SuspectQuestion.section(QLatin1Char('.'), 0, 0) + QStringLiteral(". ") + text;

    QStringList lines;
    for (const pager::FieldDifference& d : differences)
        lines << QStringLiteral("%1: pager \"%2\", window \"%3\"")
                     .arg(FromBytes(d.field->caption), FromBytes(d.left), FromBytes(d.right));
    // What the pager holds is kept like any read of it.
    KeepBackup(suspect ? pager::BackupKind::Suspect : pager::BackupKind::Read, answer);

    QMessageBox box(QMessageBox::Information, Caption(), text, QMessageBox::Ok, this);
    if (lines.size() > VerifyLinesShown) {
        box.setInformativeText(lines.mid(0, VerifyLinesShown).join(QLatin1Char('\n'))
                               + QStringLiteral("\n... and %1 more (Show Details)")
                                     .arg(lines.size() - VerifyLinesShown));
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    } else {
        box.setInformativeText(lines.join(QLatin1Char('\n')));
    }
    box.exec();
}

void TMainForm::ProgReadClick()
{
    if (exchangeRunning_ || !MayDropChanges(QStringLiteral("reading the pager")))
        return;
    BeginExchange();
    PumpMessages();

    pager::ConfigImage answer = image_;
    const pager::LinkOutcome outcome = pager::ReadPagerImage(
        AimedPort(), answer.data(), static_cast<int>(answer.size()), *this, linkTiming_);
    if (outcome == pager::LinkOutcome::Answered && !closing_)
        TakeReadAnswer(answer, QString::fromStdString(LinkPort().Where()));
    EndExchange(outcome, ReadClosingPauses);
}

void TMainForm::ProgWriteClick()
{
    if (exchangeRunning_)
        return;
    if (!BeginCollectedExchange())
        return;
    // What goes on the line is the image as collected; the pumps during
    // the exchange must not change it half-way.
    const pager::ConfigImage sent = image_;
    const pager::LinkOutcome outcome = pager::WritePagerImage(
        AimedPort(), sent.data(), static_cast<int>(sent.size()), *this, linkTiming_);
    if (outcome == pager::LinkOutcome::Answered) {
        ShowResult(QStringLiteral("Written to ") + QString::fromStdString(LinkPort().Where()));
        MarkUnchanged();
    }
    // Once the port opened the bytes went out, acknowledged or not, and
    // the pager may hold them now.
    if (outcome != pager::LinkOutcome::OpenFailed)
        KeepBackup(pager::BackupKind::Write, sent);
    EndExchange(outcome, WriteClosingPauses);
}

void TMainForm::ProgVerifyClick()
{
    if (exchangeRunning_)
        return;
    // Compared with the window's settings as a Write would send them.
    if (!BeginCollectedExchange())
        return;
    pager::ConfigImage answer;
    const pager::LinkOutcome outcome = pager::ReadPagerImage(
        AimedPort(), answer.data(), static_cast<int>(answer.size()), *this, linkTiming_);
    const QString where = QString::fromStdString(LinkPort().Where());
    // Nothing was replaced, so there is no grace to wait out.
    EndExchange(outcome, 0);
    if (outcome == pager::LinkOutcome::Answered && !closing_)
        ShowVerifyResult(answer, where);
}

void TMainForm::PortMenuClick()
{
    // An exchange holds the port; the menu is disabled then, so this only
    // guards a direct call.
    if (exchangeRunning_)
        return;
    // Detection only looks at the ports (nothing is opened), but it pumps
    // messages; Read and Write must not start in between.
    ui_->ProgRead->setEnabled(false);
    ui_->ProgWrite->setEnabled(false);
    exchangeRunning_ = true;
    const pager::PortDetect::Entries& listed = detect_.Detect(pager::ListPorts(), PumpMessages);
    exchangeRunning_ = false;
    ui_->ProgRead->setEnabled(true);
    ui_->ProgWrite->setEnabled(true);

    const QList<QAction*> entries = PortEntries(*ui_);
    for (int k = 0; k < pager::PortMenuEntries; ++k) {
        QAction* entry = entries[k];
        const pager::PortDetect::Entry& e = listed[k];
        QString label = QString::fromStdString(e.label);
        const QString reason = QString::fromStdString(e.reason);
        if (!reason.isEmpty())
            label += QStringLiteral(" \u2014 ") + reason;
        // A '&' in a device or adapter name is text, not an access key.
        entry->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setEnabled(e.enabled);
        // Entries without a port would only be blank lines to skip over.
        entry->setVisible(e.label != pager::EmptyPortLabel);
        entry->setStatusTip(reason);
        entry->setToolTip(reason.isEmpty() ? label : reason);
    }
    // The mark shows the port that Read and Write will use.
    const int bound = detect_.BoundEntry();
    for (int k = 0; k < pager::PortMenuEntries; ++k)
        entries[k]->setChecked(k + 1 == bound);
    otherPortItem_->setChecked(bound == 0 && !detect_.Binding().device.empty());
}

void TMainForm::LPTSelClick(QAction* item)
{
    if (!item || exchangeRunning_)
        return;
    const QList<QAction*> entries = PortEntries(*ui_);
    for (QAction* entry : entries)
        entry->setChecked(false);
    otherPortItem_->setChecked(false);
    const pager::PortDetect::Choice choice = detect_.Choose(item->property("Tag").toInt());
    entries[choice.checkedEntry - 1]->setChecked(true);
    if (!detect_.Binding().device.empty())
        RememberPort();
}

void TMainForm::PortOtherClick()
{
    if (exchangeRunning_)
        return;
    bool ok = false;
    const QString current = QString::fromStdString(detect_.Binding().device);
    const QString path = QInputDialog::getText(
                             this, QString::fromLatin1(pager::ui::ApplicationTitle),
                             QStringLiteral("Serial device path:"), QLineEdit::Normal,
                             current.isEmpty() ? QStringLiteral("/dev/") : current, &ok)
                             .trimmed();
    if (!ok || path.isEmpty()) {
        PortMenuClick();  // puts the marks back as they were
        return;
    }
    const std::string device = path.toStdString();
    const pager::PortScanRoots roots = pager::DefaultScanRoots();
    const pager::PortTable table = pager::BuildPortTable(roots);
    int index = -1;
    for (int i = 0; i < pager::PortCount; ++i)
        if (table[i] == device)
            index = i;
    const pager::PortInfo info = pager::ExaminePort(index, device, roots);
    if (info.state == pager::PortState::NoDevice) {
        QMessageBox::warning(this, QString::fromLatin1(pager::ui::ApplicationTitle),
                             path + QStringLiteral(": no such device"));
        PortMenuClick();
        return;
    }
    detect_.Bind({index, device, info.stable});
    RememberPort();
    PortMenuClick();
    QString status = QStringLiteral("Port: ")
                     + QString::fromStdString(pager::PortAndDevice(index, device));
    if (info.state != pager::PortState::Free)
        status += QStringLiteral(" (") + QString::fromStdString(pager::PortStateText(info))
                  + QLatin1Char(')');
    ShowStatus(status.toStdString());
}

void TMainForm::HelpBackupsClick()
{
    const std::string folder = pager::BackupFolder();
    if (auto made = pager::MakeBackupFolder(folder); !made) {
        ShowStatus("Backups folder: " + made.error());
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(folder));
    const bool opened = folderOpener_ ? folderOpener_(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowStatus("Cannot open the backups folder " + folder);
}
