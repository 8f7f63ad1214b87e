// Read, Write and the I/O Port menu: the window's side of the pager link.
// The exchanges block this thread; every progress step, status change and
// pause pumps the window's messages so it stays live. While an exchange
// holds the port, Read, Write and the I/O Port menu are all unavailable, so
// nothing else can take the one port object.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "link/PortList.h"
#include "link/PortTable.h"
#include "ui/Titles.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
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
    SetPanelText(MessagePanel, QString::fromStdString(text));
    PumpMessages();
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
    ui_->PortMenu->menuAction()->setEnabled(enabled);
}

void TMainForm::KeepBackup(pager::BackupKind kind, const pager::ConfigImage& image)
{
    auto saved = pager::SaveBackup(pager::BackupFolder(), kind, image);
    if (saved)
        return;
    // The transfer itself went through; its own status stays in front.
    ShowStatus(PanelText(MessagePanel).toStdString() + "  (backup not kept: " + saved.error()
               + ")");
}

void TMainForm::ProgReadClick()
{
    if (exchangeRunning_)
        return;
    SetLinkCommandsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PumpMessages();

    const pager::LinkOutcome outcome = pager::ReadPagerImage(
        AimedPort(), image_.data(), static_cast<int>(image_.size()), *this, linkTiming_);
    if (outcome == pager::LinkOutcome::Answered) {
        const pager::ConfigImage read = image_;
        ShowImage();
        KeepBackup(pager::BackupKind::Read, read);
    }

    SetLinkCommandsEnabled(true);
    ui_->ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    for (int i = 0; i < ReadClosingPauses; ++i)
        Pause(closingStepMs_);
}

void TMainForm::ProgWriteClick()
{
    if (exchangeRunning_)
        return;
    SetLinkCommandsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const bool collected = CollectImage();
    PumpMessages();
    if (collected) {
        // What goes on the line is the image as collected; the pumps during
        // the exchange must not change it half-way.
        const pager::ConfigImage sent = image_;
        const pager::LinkOutcome outcome = pager::WritePagerImage(
            AimedPort(), sent.data(), static_cast<int>(sent.size()), *this, linkTiming_);
        // Once the port opened the bytes went out, acknowledged or not, and
        // the pager may hold them now.
        if (outcome != pager::LinkOutcome::OpenFailed)
            KeepBackup(pager::BackupKind::Write, sent);
    }

    SetLinkCommandsEnabled(true);
    ui_->ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    if (!collected)
        return;
    for (int i = 0; i < WriteClosingPauses; ++i)
        Pause(closingStepMs_);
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
