// The logo buttons and the Edit menu.

#include "ui/LogoAndPages.h"

#include "ui/TMainForm.h"
#include "ui_TMainForm.h"

#include <QLineEdit>
#include <QRadioButton>

namespace pager::ui {

QString AlignLogo(const QString& text, LogoAlignment how)
{
    const QChar blank = QLatin1Char(' ');
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == blank)
        ++first;
    while (end > first && text[end - 1] == blank)
        --end;
    const QString visible = text.mid(first, end - first);
    const qsizetype room = qMax<qsizetype>(LogoColumns - visible.size(), 0);
    switch (how) {
    case LogoAlignment::Left:
        return visible;
    case LogoAlignment::Centre:
        return QString(room / 2, blank) + visible;
    case LogoAlignment::Right:
        return QString(room, blank) + visible;
    }
    return visible;
}

} // namespace pager::ui

namespace {
// Tags of the Edit menu items, from the form.
constexpr int EditPageTag = 2;
constexpr int EditRFTag = 3;
} // namespace

void TMainForm::btnLogoLClick()
{
    ui_->LogoEdit->setText(pager::ui::AlignLogo(ui_->LogoEdit->text(), pager::ui::LogoAlignment::Left));
}

void TMainForm::btnLogoCClick()
{
    ui_->LogoEdit->setText(pager::ui::AlignLogo(ui_->LogoEdit->text(), pager::ui::LogoAlignment::Centre));
}

void TMainForm::btnLogoRClick()
{
    ui_->LogoEdit->setText(pager::ui::AlignLogo(ui_->LogoEdit->text(), pager::ui::LogoAlignment::Right));
}

void TMainForm::EditSelClick(QObject* sender)
{
    // Both items open "Page Options": the bit rate, signal inverse and
    // frequency stand there beside the page settings. "Page" starts at the
    // page's first control, "RF Options" at the bit rate.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    if (tag == EditPageTag || tag == EditRFTag) {
        ui_->PageControl->setCurrentWidget(ui_->PageTabSheet);
        QWidget* target = ui_->chbAirProg;
        if (tag == EditRFTag) {
            target = ui_->bps512;
            for (QRadioButton* rate : {ui_->bps512, ui_->bps1200, ui_->bps2400}) {
                if (rate->isChecked())
                    target = rate;
            }
        }
        target->setFocus(Qt::ShortcutFocusReason);
    }
    PageControlChange();
}
