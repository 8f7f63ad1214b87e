// Read, Write and Cancel, and the frame every transfer runs in. The
// exchange runs on the transfer's worker thread; this thread shows its
// progress and status as they come and takes commands meanwhile. While it
// runs, the commands that would touch the port or the image (Read, Write,
// Verify, the I/O Port menu, New, Open, Save, the recent files) are
// withheld; Cancel (or Escape) and closing the window stop it at its next
// step. What the transfer found is taken, and any question asked, here
// once it has ended.
//
// What a transfer says last stays in the message panel until the next
// command: hints cover it only while the pointer rests on their control.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "image/Plausible.h"
#include "link/PortTable.h"
#include "ui/Binding.h"
#include "ui/Titles.h"
#include "ui/Translations.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

#include <memory>

namespace {

// The pager's rest after a transfer, in closing steps, before the next.
constexpr int ReadClosingPauses = 100;
constexpr int WriteClosingPauses = 60;


QString Caption()
{
    return QString::fromLatin1(pager::ui::WindowCaption);
}

} // namespace

QString TMainForm::PortOnly(const pager::CommPort& port)
{
    return QString::fromStdString(port.Port() >= 0 ? pager::PortName(port.Port())
                                                   : port.DeviceName());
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
    if (ExchangeRunning() || item == ui_->ProgRead || item == ui_->ProgWrite
        || item == verifyItem_ || item == cancelItem_)
        return;
    if (PanelText(MessagePanel) == result_)
        SetPanelText(MessagePanel, QString());
    result_.clear();
    panels_[MessagePanel]->setToolTip(QString());
}

void TMainForm::KeepBackup(pager::BackupKind kind, const pager::ConfigImage& image,
                           const QString& port)
{
    pager::BackupReport report;
    auto saved = pager::SaveBackup(pager::BackupFolder(), kind, image, pager::BackupClock::now(),
                                   pager::BackupsKept, &report,
                                   pager::BackupWhose(port.toStdString(), image));
    // The transfer's own result stays in front.
    if (!saved)
        ShowResult(tr("%1  (backup not kept: %2)").arg(result_, pager::ui::ShownText(saved.error())));
    else if (kind == pager::BackupKind::Suspect)
        ShowResult(tr("%1  (kept as %2)").arg(result_, QString::fromStdString(saved.value())));
    else if (!report.notice.empty())
        ShowResult(tr("%1  (backup kept; %2)").arg(result_, pager::ui::ShownText(report.notice)));
}

void TMainForm::BeginExchange(pager::ui::TransferThread::Work work, std::function<void()> ended)
{
    transfer_->SetToneSink(toneSink_);
    if (!transfer_->Start(std::move(work)))
        return;
    transferEnded_ = std::move(ended);
    UpdateLinkCommands();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMainForm::TransferProgressStarted(int max)
{
    ui_->ProgressBar->setMinimum(0);
    ui_->ProgressBar->setValue(0);
    ui_->ProgressBar->setMaximum(max);
    transferBar_->setRange(0, max);
}

void TMainForm::TransferStepped()
{
    ui_->ProgressBar->setValue(ui_->ProgressBar->value() + 1);
}

void TMainForm::TransferFinished()
{
    ui_->ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    UpdateLinkCommands();
    const std::function<void()> ended = std::move(transferEnded_);
    transferEnded_ = nullptr;
    if (ended)
        ended();
    emit TransferEnded();
}

void TMainForm::ProgCancelClick()
{
    if (ExchangeRunning())
        transfer_->RequestStop();
}

void TMainForm::EndExchange(pager::LinkOutcome outcome, int closingPauses, const QString& where,
                            int limitMs)
{
    // A closed window asks and waits for nothing more: the program ends.
    if (closing_)
        return;
    switch (outcome) {
    case pager::LinkOutcome::Cancelled:
        ShowResult(tr("Cancelled"));
        return;
    case pager::LinkOutcome::NoAnswer:
        // The pager's own words say little; where and what to check help.
        ShowResult(tr("%1  %2: no answer within %3 s. Is the pager switched on and in "
                      "programming mode, and the cable firmly in?")
                       .arg(result_, where, QLocale().toString(limitMs / 1000.0)));
        QMessageBox::warning(this, Caption(), result_);
        break;
    case pager::LinkOutcome::OpenFailed:
    case pager::LinkOutcome::ReadError:
        // Said and sounded already; the box keeps the whole text in view.
        QMessageBox::warning(this, Caption(), result_);
        break;
    case pager::LinkOutcome::Answered:
        break;
    }
    // The pager gets its moment before the next transfer; the window shows
    // the outcome and takes every other command meanwhile.
    if (closingPauses > 0 && closingStepMs_ > 0 && !closing_) {
        restTimer_->start(closingPauses * closingStepMs_);
        UpdateLinkCommands();
    }
}

void TMainForm::ShowReadImage(const pager::ConfigImage& answer, const QString& port)
{
    image_ = answer;
    ShowImage();
    // Settings from a pager belong to no file: a Save must not put them
    // over the one opened before.
    fileName_.clear();
    readFrom_ = port;
    UpdateCaption();
}

void TMainForm::TakeReadAnswer(const pager::ConfigImage& answer, const QString& where,
                               const QString& port)
{
    if (pager::LooksLikeSettings(answer)) {
        ShowReadImage(answer, port);
        ShowResult(tr("Read from %1").arg(where));
        KeepBackup(pager::BackupKind::Read, answer, port);
        return;
    }
    // Line noise has the right length too, and the cable has no checksum:
    // shown, it would be written into the pager by the next Write. Kept in
    // any case, so nothing the pager sent is lost.
    QMessageBox question(QMessageBox::Warning, Caption(),
                         tr("The pager's answer does not look like pager settings. Show it anyway?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    const bool show = question.exec() == QMessageBox::Yes && !closing_;
    if (show) {
        ShowReadImage(answer, port);
        ShowResult(tr("Read from %1, although it does not look like pager settings").arg(where));
    } else {
        ShowResult(tr("%1: the answer does not look like pager settings; the window keeps its settings")
                       .arg(where));
    }
    KeepBackup(pager::BackupKind::Suspect, answer, port);
}

pager::ui::TransferThread::Work TMainForm::ReadInto(pager::CommPort& port, pager::ExchangeTiming timing,
                                                   std::shared_ptr<ReadAnswer> answer)
{
    return [&port, timing, answer](pager::LinkObserver& observer) {
        answer->outcome = pager::ReadPagerImage(port, answer->image.data(), static_cast<int>(answer->image.size()),
                                                observer, timing);
        answer->where = QString::fromStdString(port.Where());
        answer->port = PortOnly(port);
    };
}

void TMainForm::ProgReadClick()
{
    if (LinkBusy() || !MayDropChanges(tr("Save changes to the pager settings before reading the pager?")) || LinkBusy())
        return;
    auto answer = std::make_shared<ReadAnswer>();
    pager::CommPort& port = AimedPort();
    const pager::ExchangeTiming timing = linkTiming_;
    BeginExchange(
        ReadInto(port, timing, answer),
        [this, answer, timing] {
            if (answer->outcome == pager::LinkOutcome::Answered && !closing_)
                TakeReadAnswer(answer->image, answer->where, answer->port);
            EndExchange(answer->outcome, ReadClosingPauses, answer->where,
                        timing.readAttempts * timing.intervalMs);
        });
}

void TMainForm::ProgWriteClick()
{
    if (LinkBusy() || !CollectImage())
        return;
    // What goes on the line is the image as collected, and what counts as
    // kept once it is in are the controls as they were then: an edit made
    // while the transfer runs is an edit still to write.
    auto sent = std::make_shared<ReadAnswer>();
    sent->image = image_;
    const pager::Settings shown = controls_->Read();
    pager::CommPort& port = AimedPort();
    const pager::ExchangeTiming timing = linkTiming_;
    BeginExchange(
        [&port, timing, sent](pager::LinkObserver& observer) {
            sent->outcome = pager::WritePagerImage(port, sent->image.data(),
                                                   static_cast<int>(sent->image.size()), observer,
                                                   timing);
            sent->where = QString::fromStdString(port.Where());
            sent->port = PortOnly(port);
        },
        [this, sent, shown, timing] {
            if (sent->outcome == pager::LinkOutcome::Answered && !closing_) {
                ShowResult(tr("Written to %1").arg(sent->where));
                MarkUnchanged(shown);
            }
            // Once the port opened the bytes went out, acknowledged or not,
            // and the pager may hold them now.
            if (sent->outcome != pager::LinkOutcome::OpenFailed)
                KeepBackup(pager::BackupKind::Write, sent->image, sent->port);
            EndExchange(sent->outcome, WriteClosingPauses, sent->where,
                        timing.writeAttempts * timing.intervalMs);
        });
}
