// The I/O Port menu. Opening it looks at the ports on the detector's worker
// thread; the entries show what was found once the look is done, while
// the menu is open. Read, Write and Verify wait for the look, and the
// menu is withheld while a transfer holds the port.

#include "ui/TMainForm.h"

#include "link/PortList.h"
#include "link/PortTable.h"
#include "ui/Titles.h"
#include "ui/Translations.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include <memory>

namespace {

// The ten entries of the I/O Port menu, entry number k + 1 at k.
QList<QAction*> PortEntries(const Ui::TMainForm& ui)
{
    return {ui.PortCom1, ui.PortCom2, ui.PortCom3, ui.PortCom4, ui.PortCom5,
            ui.PortCom6, ui.PortCom7, ui.PortCom8, ui.PortCom9, ui.PortCom10};
}

} // namespace

void TMainForm::PortMenuClick()
{
    // An exchange holds the port; the menu is withheld then, so this only
    // guards a direct call. A look already under way answers for both.
    if (Transferring() || DetectingPorts())
        return;
    auto found = std::make_shared<std::vector<pager::PortInfo>>();
    if (!detector_->Start([found](pager::LinkObserver&) { *found = pager::ListPorts(); }))
        return;
    UpdateLinkCommands();
    // One connection per look, gone with it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(detector_.get(), &pager::ui::TransferThread::Finished, this,
                          [this, found, connection] {
                              disconnect(*connection);
                              UpdateLinkCommands();
                              PortsListed(*found);
                          });
}

void TMainForm::PortsListed(const std::vector<pager::PortInfo>& ports)
{
    lastListing_ = ports;
    const pager::PortDetect::Entries& listed = detect_.Detect(ports);
    const QList<QAction*> entries = PortEntries(*ui_);
    for (int k = 0; k < pager::PortMenuEntries; ++k) {
        QAction* entry = entries[k];
        const pager::PortDetect::Entry& e = listed[k];
        QString label = QString::fromStdString(e.label);
        const QString reason = pager::ui::ShownText(e.reason);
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
    MarkBoundPort();
}

void TMainForm::MarkBoundPort()
{
    // The mark shows the port that Read and Write will use.
    const QList<QAction*> entries = PortEntries(*ui_);
    const int bound = detect_.BoundEntry();
    for (int k = 0; k < pager::PortMenuEntries; ++k)
        entries[k]->setChecked(k + 1 == bound);
    const bool other = bound == 0 && !detect_.Binding().device.empty();
    otherPortItem_->setChecked(other);
    // The path of a port chosen there stays in sight in the menu.
    QString text = tr("Other Port\u2026");
    if (other)
        text += QStringLiteral(" (%1)").arg(QString::fromStdString(detect_.Binding().device))
                    .replace(QLatin1Char('&'), QStringLiteral("&&"));
    otherPortItem_->setText(text);
    UpdatePortPanel();
}

void TMainForm::PortEntryClick(QAction* item)
{
    // Chosen while a look is under way, an entry is one of the last look.
    if (!item || Transferring())
        return;
    const QList<QAction*> entries = PortEntries(*ui_);
    for (QAction* entry : entries)
        entry->setChecked(false);
    otherPortItem_->setChecked(false);
    const pager::PortDetect::Choice choice = detect_.Choose(item->property("Tag").toInt());
    entries[choice.checkedEntry - 1]->setChecked(true);
    if (!detect_.Binding().device.empty())
        RememberPort();
    otherPortItem_->setText(tr("Other Port\u2026"));
    UpdatePortPanel();
}

void TMainForm::PortOtherClick()
{
    if (LinkBusy())
        return;
    // The devices found, each by its stable name first (it stays the same
    // when the adapter moves to another socket), then by its path.
    QStringList offered;
    for (const pager::PortInfo& info : lastListing_)
        if (!info.stable.empty())
            offered << QString::fromStdString(info.stable);
    for (const pager::PortInfo& info : lastListing_)
        offered << QString::fromStdString(info.device);
    offered.removeDuplicates();
    const QString current = QString::fromStdString(detect_.Binding().device);
    if (!current.isEmpty()) {
        offered.removeAll(current);
        offered.prepend(current);
    }
    bool ok = false;
    QString path = QInputDialog::getItem(this, QString::fromLatin1(pager::ui::ApplicationTitle),
                                         tr("Serial device (a path, or a name in /dev):"),
                                         offered, 0, true, &ok)
                       .trimmed();
    if (!ok || path.isEmpty()) {
        MarkBoundPort();  // puts the marks back as they were
        return;
    }
    // "ttyUSB0" or "pts/6" is the device of that name in /dev.
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QStringLiteral("/dev/"));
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
                             tr("%1: no such device").arg(path));
        MarkBoundPort();
        return;
    }
    detect_.Bind({index, device, info.stable});
    RememberPort();
    MarkBoundPort();
    const QString port = QString::fromStdString(pager::PortAndDevice(index, device));
    const QString status = info.state == pager::PortState::Free
                               ? tr("Port: %1").arg(port)
                               : tr("Port: %1 (%2)").arg(port, pager::ui::ShownText(pager::PortStateText(info)));
    ShowResult(status);
}
