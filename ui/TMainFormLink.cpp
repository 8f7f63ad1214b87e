// Read, Write and the I/O Port menu: the window's side of the pager link.
// The exchanges block this thread; every progress step, status change and
// pause pumps the window's messages so it stays live. While an exchange
// holds the port, Read, Write and the I/O Port menu are all unavailable, so
// nothing else can take the one port object.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "link/PortTable.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMenu>
#include <QProgressBar>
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

} // namespace

void TMainForm::SetUpLink()
{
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
    port.SetPort(CurrentPort());
    return port;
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
    if (exchangeRunning_ || !MayDropChanges(QStringLiteral("reading the pager")))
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
        if (outcome == pager::LinkOutcome::Answered)
            MarkUnchanged();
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
    // An exchange holds the port: probing would take it over. The menu is
    // disabled then, so this only guards a direct call.
    if (exchangeRunning_)
        return;
    // The probe pumps messages; Read and Write must not start in between.
    ui_->ProgRead->setEnabled(false);
    ui_->ProgWrite->setEnabled(false);
    exchangeRunning_ = true;
    const pager::PortTable table = pager::BuildPortTable();
    const pager::PortDetect::Labels labels = detect_.Detect(LinkPort(), table, PumpMessages);
    exchangeRunning_ = false;
    ui_->ProgRead->setEnabled(true);
    ui_->ProgWrite->setEnabled(true);

    const QList<QAction*> entries = PortEntries(*ui_);
    for (int k = 0; k < pager::PortMenuEntries; ++k) {
        QAction* entry = entries[k];
        const QString label = QString::fromStdString(labels[k]);
        const bool found = label != QLatin1String(pager::EmptyPortLabel);
        entry->setText(label);
        entry->setEnabled(found);
        QString hint;
        if (found) {
            const int index = detect_.SlotMap()[k];
            hint = label + QStringLiteral(": ") + QString::fromStdString(table[index]);
        }
        entry->setStatusTip(hint);
    }
}

void TMainForm::LPTSelClick(QAction* item)
{
    if (!item || exchangeRunning_)
        return;
    const QList<QAction*> entries = PortEntries(*ui_);
    for (QAction* entry : entries)
        entry->setChecked(false);
    const pager::PortDetect::Choice choice = detect_.Choose(item->property("Tag").toInt());
    entries[choice.checkedEntry - 1]->setChecked(true);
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
