// The working image in the controls (ShowImage) and back (CollectImage).
// Both walk the fields in one fixed order; collect depends on it, since it
// stops at the first text that does not convert and leaves every field after
// that one as the image had it.

#include "ui/TMainForm.h"
#include "ui/Titles.h"

#include "image/Codecs.h"
#include "image/Convert.h"
#include "image/Layout.h"
#include "image/Text.h"
#include "ui/FrequencyEntry.h"
#include "ui_IDPage.h"
#include "ui_TMainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include <cstdio>
#include <string>

namespace {

using namespace pager;

// The controls of one function row of an ID page.
struct FunctionRow {
    QComboBox* type;
    QCheckBox* show;
    QLineEdit* source;
    QComboBox* alert;
    QCheckBox* vibrate;
    QComboBox* alertLeng;
};

FunctionRow Row(const Ui::IDPage& p, int letter)
{
    switch (letter) {
    case 0:
        return {p.cmbID1AType, p.chbID1AShow, p.edID1ASource, p.cmbID1AAlert, p.chbID1AVibrate, p.cmbID1AAlertLeng};
    case 1:
        return {p.cmbID1BType, p.chbID1BShow, p.edID1BSource, p.cmbID1BAlert, p.chbID1BVibrate, p.cmbID1BAlertLeng};
    case 2:
        return {p.cmbID1CType, p.chbID1CShow, p.edID1CSource, p.cmbID1CAlert, p.chbID1CVibrate, p.cmbID1CAlertLeng};
    default:
        return {p.cmbID1DType, p.chbID1DShow, p.edID1DSource, p.cmbID1DAlert, p.chbID1DVibrate, p.cmbID1DAlertLeng};
    }
}

// Pager texts are single bytes; Latin-1 maps each to one character and back.
QString FromBytes(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string ToBytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QString Format(const char* format, int value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return QString::fromLatin1(buf);
}

// A list shows no item for a value that names none.
void ShowIndex(QComboBox* list, int value)
{
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

// The item a list stands on, or -1 for none. In a type list the user may
// type over the item; a text that names no item is no item.
int CollectedIndex(const QComboBox* list)
{
    if (list->isEditable())
        return list->findText(list->currentText(), Qt::MatchExactly);
    return list->currentIndex();
}

void ReportCollectFailure(QWidget* parent, const std::string& message)
{
    QMessageBox::critical(parent, QString::fromLatin1(ui::ApplicationTitle), FromBytes(message));
}

} // namespace

void TMainForm::ShowImage()
{
    const ConfigImage& im = image_;
    const std::uint8_t bps = im[layout::BpsFlags.offset];
    const std::uint8_t page = im[layout::PageFlags.offset];

    ui_->LogoEdit->setText(FromBytes(GetLogo(im)));
    ShowIndex(ui_->ComboBox, im[layout::Language.offset]);
    ui_->PwdEdit->setText(FromBytes(GetPassword(im)));
    ui_->PwdAirEdit->setText(FromBytes(GetAirPassword(im)));

    ui_->UnReadEdit->setText(Format("%2d", im[layout::UnReadTime.offset]));
    ui_->SequEdit->setText(Format("%2d", im[layout::SequTime.offset]));
    ui_->LcdLevelEdit->setText(Format("%2d", im[layout::LcdLevel.offset]));
    ui_->MsgStartP->setText(Format("%2d", im[layout::MsgStartPos.offset]));
    ui_->edRangeIcon->setText(Format("%2d", im[layout::RangeIconTime.offset]));

    ui_->BattVol->setChecked(page & layout::page::BattVol);
    ui_->UrdAlarm->setChecked(page & layout::page::UnreadAlarm);
    ui_->UrdVib->setChecked(page & layout::page::UnreadVibrate);
    ui_->chbDateType->setChecked(page & layout::page::DateType);
    ui_->chbRmMailMenu->setChecked(page & layout::page::MailMenu);
    ui_->chbAirDel->setChecked(page & layout::page::AirDelete);
    ui_->chbHourType->setChecked(page & layout::page::HourType);
    ui_->chbacklight->setChecked(page & layout::page::Backlight);

    ui_->chbmenuFr->setChecked(bps & layout::bps::ManualProg);
    ui_->chbAirProg->setChecked(bps & layout::bps::AirProg);
    ui_->cbnumchars->setChecked(bps & layout::bps::NumChars);

    for (int n = 1; n <= IDPageCount; ++n)
        idPages_[n - 1]->ID1Edit->setText(Format("%07d", int(GetId(im, n))));
    for (int n = 1; n <= IDPageCount; ++n)
        idPages_[n - 1]->ID1Enb->setChecked(IdEnabled(im, n));
    for (int n = 1; n <= IDPageCount; ++n) {
        if (IdMailDrop(im, n))
            idPages_[n - 1]->rbID1MailDrop->setChecked(true);
        else
            idPages_[n - 1]->rbID1Personal->setChecked(true);
    }
    for (int k = 0; k < layout::SlotCount; ++k)
        Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).show->setChecked(ShowSource(im, k));
    for (int k = 0; k < layout::SlotCount; ++k)
        Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).vibrate->setChecked(Vibrate(im, k));
    for (int k = 0; k < layout::SlotCount; ++k) {
        // Collect ends every label with one blank; dropping it here again
        // keeps a label the same however often it goes round.
        std::string label = GetSourceLabel(im, k);
        if (!label.empty() && label.back() == ' ')
            label.pop_back();
        Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).source->setText(FromBytes(label));
    }
    for (int k = 0; k < layout::SlotCount; ++k)
        ShowIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).alert, GetAlert(im, k));
    for (int k = 0; k < layout::SlotCount; ++k)
        ShowIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).alertLeng, GetAlertLeng(im, k));
    for (int k = 0; k < layout::SlotCount; ++k)
        ShowIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).type, GetMsgType(im, k));

    // A rate code the window has no button for shows no button, so that
    // collect keeps the code instead of whatever button was on before.
    QRadioButton* const rates[] = {ui_->bps512, ui_->bps1200, ui_->bps2400};
    const std::uint8_t rate = bps & layout::bps::RateMask;
    if (rate < std::size(rates)) {
        rates[rate]->setChecked(true);
    } else {
        for (QRadioButton* b : rates)
            b->setAutoExclusive(false);
        for (QRadioButton* b : rates) {
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    ui_->RFInv->setChecked(bps & layout::bps::RfInverse);

    ui::SetFrequencyText(ui_->medFrequ, FromBytes(FormatFrequencyText(GetFrequency(im))));
}

bool TMainForm::CollectImage()
{
    ConfigImage& im = image_;
    const auto failed = [this](const std::string& message) {
        ReportCollectFailure(this, message);
        return false;
    };

    im[layout::Reserved55.offset] = layout::Reserved55Value;
    im[layout::Reserved56.offset] = layout::Reserved56Value;
    SetLogo(im, ToBytes(ui_->LogoEdit->text()));
    if (const int i = CollectedIndex(ui_->ComboBox); i >= 0)
        im[layout::Language.offset] = LowByte(i);
    SetPassword(im, ToBytes(ui_->PwdEdit->text()));
    SetAirPassword(im, ToBytes(ui_->PwdAirEdit->text()));

    const std::pair<QLineEdit*, layout::Field> numbers[] = {
        {ui_->UnReadEdit, layout::UnReadTime},  {ui_->SequEdit, layout::SequTime},
        {ui_->LcdLevelEdit, layout::LcdLevel},  {ui_->MsgStartP, layout::MsgStartPos},
        {ui_->edRangeIcon, layout::RangeIconTime},
    };
    for (const auto& [edit, field] : numbers) {
        const auto value = StrToInt(ToBytes(edit->text()));
        if (!value)
            return failed(value.error());
        im[field.offset] = LowByte(value.value());
    }

    std::uint8_t bps = im[layout::BpsFlags.offset] & layout::bps::RateMask;
    if (ui_->bps512->isChecked())
        bps = layout::bps::Rate512;
    else if (ui_->bps1200->isChecked())
        bps = layout::bps::Rate1200;
    else if (ui_->bps2400->isChecked())
        bps = layout::bps::Rate2400;
    if (ui_->RFInv->isChecked())
        bps |= layout::bps::RfInverse;
    if (ui_->chbmenuFr->isChecked())
        bps |= layout::bps::ManualProg;
    if (ui_->chbAirProg->isChecked())
        bps |= layout::bps::AirProg;
    if (ui_->cbnumchars->isChecked())
        bps |= layout::bps::NumChars;
    im[layout::BpsFlags.offset] = bps;

    std::uint8_t page = 0;
    const std::pair<QCheckBox*, std::uint8_t> pageBoxes[] = {
        {ui_->BattVol, layout::page::BattVol},        {ui_->UrdAlarm, layout::page::UnreadAlarm},
        {ui_->UrdVib, layout::page::UnreadVibrate},   {ui_->chbDateType, layout::page::DateType},
        {ui_->chbRmMailMenu, layout::page::MailMenu}, {ui_->chbAirDel, layout::page::AirDelete},
        {ui_->chbHourType, layout::page::HourType},   {ui_->chbacklight, layout::page::Backlight},
    };
    for (const auto& [box, bit] : pageBoxes) {
        if (box->isChecked())
            page |= bit;
    }
    im[layout::PageFlags.offset] = page;

    for (int n = 1; n <= IDPageCount; ++n) {
        const auto id = StrToInt(ToBytes(idPages_[n - 1]->ID1Edit->text()));
        if (!id)
            return failed(id.error());
        SetId(im, n, id.value());
    }

    im[layout::IDEnable.offset] = 0;
    im[layout::MailDrop.offset] = 0;
    for (int n = 1; n <= IDPageCount; ++n)
        SetIdEnabled(im, n, idPages_[n - 1]->ID1Enb->isChecked());
    for (int n = 1; n <= IDPageCount; ++n)
        SetIdMailDrop(im, n, idPages_[n - 1]->rbID1MailDrop->isChecked());

    for (int k = 0; k < layout::SlotCount; ++k) {
        const FunctionRow row = Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k));
        SetShowSource(im, k, row.show->isChecked());
        SetVibrate(im, k, row.vibrate->isChecked());
    }
    // A list on no item keeps the image's value (SetGroup refuses -1).
    for (int k = 0; k < layout::SlotCount; ++k)
        (void)SetMsgType(im, k, CollectedIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).type));
    for (int k = 0; k < layout::SlotCount; ++k)
        SetSourceLabel(im, k, ToBytes(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).source->text()));
    for (int k = 0; k < layout::SlotCount; ++k)
        (void)SetAlertLeng(im, k, CollectedIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).alertLeng));
    for (int k = 0; k < layout::SlotCount; ++k) {
        const int alert = CollectedIndex(Row(*idPages_[layout::SlotIdNumber(k) - 1], layout::SlotLetter(k)).alert);
        if (alert >= 0)
            SetAlert(im, k, LowByte(alert));
    }

    const auto frequency = ParseFrequencyText(ToBytes(ui::FrequencyText(ui_->medFrequ)));
    if (!frequency)
        return failed(frequency.error());
    (void)SetFrequency(im, frequency.value());
    return true;
}
