// The window's side of the pager link: its menu items, the port object the
// transfers talk through, their timing, and the backups folder. Each
// transfer, and each look at the ports, runs on a worker thread
// (TransferThread); the window's thread only starts it and shows what it
// reports, so it paints and takes commands all the while.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "ui/Translations.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUrl>

namespace {

// The port object's one-line diagnostics are for whoever debugs the
// program, not for the user's terminal.
bool DebugDiagnostics()
{
    return qEnvironmentVariable("PAGERPROG_DEBUG") == QLatin1String("1");
}

} // namespace

void TMainForm::SetUpLink()
{
    transfer_ = std::make_unique<pager::ui::TransferThread>();
    detector_ = std::make_unique<pager::ui::TransferThread>();
    connect(transfer_.get(), &pager::ui::TransferThread::ProgressStarted, this,
            &TMainForm::TransferProgressStarted);
    connect(transfer_.get(), &pager::ui::TransferThread::ProgressStepped, this,
            &TMainForm::TransferStepped);
    connect(transfer_.get(), &pager::ui::TransferThread::StatusChanged, this,
            &TMainForm::ShowResult);
    connect(transfer_.get(), &pager::ui::TransferThread::Finished, this,
            &TMainForm::TransferFinished);
    restTimer_ = new QTimer(this);
    restTimer_->setSingleShot(true);
    // The rest is the pager's: never shorter than asked.
    restTimer_->setTimerType(Qt::PreciseTimer);
    connect(restTimer_, &QTimer::timeout, this, &TMainForm::UpdateLinkCommands);

    otherPortItem_ = new QAction(tr("Other Port\u2026"), this);
    otherPortItem_->setObjectName(QStringLiteral("PortOther"));
    otherPortItem_->setCheckable(true);
    otherPortItem_->setStatusTip(tr("Use a serial device given by its path"));
    ui_->PortMenu->addSeparator()->setObjectName(QStringLiteral("PortOtherLine"));
    ui_->PortMenu->addAction(otherPortItem_);
    RestorePort();

    backupsItem_ = new QAction(tr("&Backups Folder"), this);
    backupsItem_->setObjectName(QStringLiteral("HelpBackupsItem"));
    backupsItem_->setStatusTip(tr("Open the folder of pager image backups"));
    ui_->HelpMenu->insertAction(ui_->HelpAboutItem, backupsItem_);

    verifyItem_ = new QAction(tr("&Verify"), this);
    verifyItem_->setObjectName(QStringLiteral("ProgVerify"));
    verifyItem_->setStatusTip(tr("Compare the pager's settings with the window"));
    cancelItem_ = new QAction(tr("&Cancel"), this);
    cancelItem_->setObjectName(QStringLiteral("ProgCancel"));
    cancelItem_->setStatusTip(tr("Stop the running Read, Write or Verify"));
    // Only while a transfer runs; otherwise Escape stays with the controls.
    cancelItem_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelItem_->setEnabled(false);
    for (QAction* item : {verifyItem_, cancelItem_})
        item->setProperty("Tag", 0);
    ui_->ProgMenu->addAction(verifyItem_);
    ui_->ProgMenu->addSeparator()->setObjectName(QStringLiteral("ProgLine"));
    ui_->ProgMenu->addAction(cancelItem_);
    UpdatePortPanel();
}

void TMainForm::SetLinkPort(pager::CommPort* port)
{
    if (LinkBusy())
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

bool TMainForm::Transferring() const
{
    return transfer_->Running() || restTimer_->isActive();
}

bool TMainForm::LinkBusy() const
{
    return Transferring() || detector_->Running();
}

void TMainForm::UpdateLinkCommands()
{
    const bool transferring = Transferring();
    const bool free = !transferring && !detector_->Running();
    ui_->ProgRead->setEnabled(free);
    ui_->ProgWrite->setEnabled(free);
    verifyItem_->setEnabled(free);
    cancelItem_->setEnabled(transfer_->Running());
    portPanel_->setVisible(!transfer_->Running());
    transferBar_->setVisible(transfer_->Running());
    cancelButton_->setVisible(transfer_->Running());
    // The menu stays open while its ports are looked at.
    ui_->PortMenu->menuAction()->setEnabled(!transferring);
    // A transfer reads or replaces the image: nothing else may meanwhile.
    const bool imageFree = !transfer_->Running();
    for (QAction* item : {ui_->FileNew, ui_->FileOpen, ui_->FileSave})
        item->setEnabled(imageFree);
    for (QAction* item : recentItems_)
        if (item)
            item->setEnabled(imageFree);
}

void TMainForm::SetFolderOpener(std::function<bool(const QUrl&)> opener)
{
    folderOpener_ = std::move(opener);
}

void TMainForm::HelpBackupsClick()
{
    const std::string folder = pager::BackupFolder();
    if (auto made = pager::MakeBackupFolder(folder); !made) {
        ShowResult(tr("Backups folder: %1").arg(pager::ui::ShownText(made.error())));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(folder));
    const bool opened = folderOpener_ ? folderOpener_(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowResult(tr("Cannot open the backups folder %1").arg(QString::fromStdString(folder)));
}
