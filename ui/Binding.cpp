// The working image in the controls (ShowImage) and back (CollectImage).
// The settings model turns the image into what each control shows and
// back; here the values are only copied to and from the controls.

#include "ui/Binding.h"

#include "ui/EntryRules.h"
#include "ui/FieldControls.h"
#include "ui/FrequencyEntry.h"
#include "ui/TMainForm.h"
#include "ui/Titles.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>
#include <string>

namespace pager::ui {

namespace {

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

// The item a list stands on, or -1 for none. In a type list the user may
// type over the item: the text stands for the item it names or completes to,
// as the list shows it (in the window's language) or, failing that, by the
// item's English name.
int ShownIndex(const QComboBox* list, const FieldInfo& field)
{
    if (!list->isEditable())
        return list->currentIndex();
    const int shown = ShownItemOf(list, list->currentText());
    return shown >= 0 ? shown : CompletedItem(field, ToBytes(list->currentText()));
}

// No button of the group on. Qt keeps one of an exclusive group on, so the
// group lets go for a moment.
void ClearButtons(const std::vector<QAbstractButton*>& buttons)
{
    for (QAbstractButton* b : buttons)
        b->setAutoExclusive(false);
    for (QAbstractButton* b : buttons) {
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// Whether control is of the class that field's kind is copied through.
bool FitsKind(const QWidget* control, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Frequency:
        return qobject_cast<const QLineEdit*>(control);
    case FieldKind::List:
        return qobject_cast<const QComboBox*>(control);
    case FieldKind::Check:
        return qobject_cast<const QAbstractButton*>(control);
    case FieldKind::Choice:
        return control;
    }
    return false;
}

// A field whose control the page it stands on has not built yet.
bool OnUnbuiltPage(const FieldInfo& field, const QWidget* control)
{
    return !control && ControlFor(field).idTab >= 0;
}

// Each named widget under root by its name, the first where two share one.
QHash<QString, QWidget*> NamedUnder(QWidget* root)
{
    QHash<QString, QWidget*> named;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !named.contains(w->objectName()))
            named.insert(w->objectName(), w);
    return named;
}

void CopyValue(const FieldInfo& field, const Settings& from, Settings& to)
{
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Frequency:
        *TextValue(to, field) = *TextValue(from, field);
        break;
    case FieldKind::List:
    case FieldKind::Choice:
        *IndexValue(to, field) = *IndexValue(from, field);
        break;
    case FieldKind::Check:
        *CheckValue(to, field) = *CheckValue(from, field);
        break;
    }
}

} // namespace

bool SettingsControls::Find(Bound& b, const std::function<QWidget*(const std::string&)>& find)
{
    const FieldControl& shown = ControlFor(*b.field);
    b.control = find(shown.control);
    b.buttons.clear();
    for (const std::string& name : shown.buttons)
        b.buttons.push_back(qobject_cast<QAbstractButton*>(find(name)));
    if (!b.control)
        return false;
    if (!FitsKind(b.control, b.field->kind)
        || std::count(b.buttons.begin(), b.buttons.end(), nullptr) > 0)
        return false;
    if (auto* list = qobject_cast<QComboBox*>(b.control)) {
        QStringList items;
        for (const std::string& item : b.field->items)
            items << ValueText(item);
        list->clear();
        list->addItems(items);
    }
    return true;
}

SettingsControls::SettingsControls(QWidget* root)
{
    // One walk over the window instead of one per name: the window holds
    // hundreds of widgets and the table a few hundred names.
    const QHash<QString, QWidget*> named = NamedUnder(root);
    const auto find = [&named](const std::string& name) {
        return named.value(QString::fromStdString(name), nullptr);
    };
    for (const FieldInfo& field : SettingsFields()) {
        Bound bound{&field, nullptr, {}};
        // A form and the field table that disagree are a build fault, not
        // something to run with.
        if (!Find(bound, find)) {
            if (!OnUnbuiltPage(field, bound.control))
                qFatal("the window has no fitting control for the field %s", field.key.c_str());
            bound.control = nullptr;
            bound.buttons.clear();
        }
        bound_.push_back(std::move(bound));
    }
    // Until the first Show the unbuilt pages stand for what a page shows
    // once built: the values of an empty Settings.
}

void SettingsControls::BindPage(QWidget* page, int idTab)
{
    const QHash<QString, QWidget*> named = NamedUnder(page);
    const auto find = [&named](const std::string& name) {
        return named.value(QString::fromStdString(name), nullptr);
    };
    std::vector<Bound*> added;
    for (Bound& b : bound_) {
        if (b.control || ControlFor(*b.field).idTab != idTab)
            continue;
        if (!Find(b, find))
            qFatal("the window has no fitting control for the field %s", b.field->key.c_str());
        added.push_back(&b);
    }
    // In the order the whole window takes: rules, values, then watching,
    // so that putting the values in is no edit.
    for (const Bound* b : added)
        ApplyEntryRules(*this, *b->field);
    for (const Bound* b : added)
        Put(*b, shownSettings_);
    for (const auto& [context, changed] : watchers_) {
        if (!context)
            continue;
        for (const Bound* b : added)
            Watch(*b, context, changed);
    }
}

QWidget* SettingsControls::ControlOf(const FieldInfo& field) const
{
    for (const Bound& b : bound_)
        if (b.field == &field)
            return b.control;
    return nullptr;
}

void SettingsControls::Put(const Bound& b, const Settings& settings) const
{
    const FieldInfo& field = *b.field;
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Number:
        static_cast<QLineEdit*>(b.control)->setText(FromBytes(*TextValue(settings, field)));
        break;
    case FieldKind::Frequency:
        SetFrequencyText(static_cast<QLineEdit*>(b.control), FromBytes(*TextValue(settings, field)));
        break;
    case FieldKind::List:
        static_cast<QComboBox*>(b.control)->setCurrentIndex(*IndexValue(settings, field));
        break;
    case FieldKind::Check: {
        const bool on = *CheckValue(settings, field);
        if (b.buttons.empty())
            static_cast<QAbstractButton*>(b.control)->setChecked(on);
        else
            b.buttons[on ? 1 : 0]->setChecked(true);
        break;
    }
    case FieldKind::Choice: {
        const int index = *IndexValue(settings, field);
        if (index >= 0 && index < int(b.buttons.size()))
            b.buttons[index]->setChecked(true);
        else
            ClearButtons(b.buttons);
        break;
    }
    }
}

void SettingsControls::Take(const Bound& b, Settings& settings) const
{
    const FieldInfo& field = *b.field;
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::Number:
        *TextValue(settings, field) = ToBytes(static_cast<QLineEdit*>(b.control)->text());
        break;
    case FieldKind::Frequency:
        *TextValue(settings, field) = ToBytes(FrequencyText(static_cast<QLineEdit*>(b.control)));
        break;
    case FieldKind::List:
        *IndexValue(settings, field) = ShownIndex(static_cast<QComboBox*>(b.control), field);
        break;
    case FieldKind::Check:
        *CheckValue(settings, field) = b.buttons.empty()
                                           ? static_cast<QAbstractButton*>(b.control)->isChecked()
                                           : b.buttons[1]->isChecked();
        break;
    case FieldKind::Choice: {
        int& index = *IndexValue(settings, field);
        index = -1;
        for (int i = 0; i < int(b.buttons.size()); ++i) {
            if (b.buttons[i]->isChecked())
                index = i;
        }
        break;
    }
    }
}

void SettingsControls::Show(const ConfigImage& image)
{
    shown_ = image;
    shownSettings_ = pager::Show(image);
    for (const Bound& b : bound_)
        if (b.control)
            Put(b, shownSettings_);
}

Settings SettingsControls::Read() const
{
    Settings settings;
    for (const Bound& b : bound_) {
        if (b.control)
            Take(b, settings);
        else
            CopyValue(*b.field, shownSettings_, settings);
    }
    return settings;
}

void SettingsControls::Watch(const Bound& b, QObject* context, const std::function<void()>& changed) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(b.control))
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
    if (auto* list = qobject_cast<QComboBox*>(b.control)) {
        QObject::connect(list, &QComboBox::currentIndexChanged, context, changed);
        QObject::connect(list, &QComboBox::editTextChanged, context, changed);
    }
    if (auto* box = qobject_cast<QAbstractButton*>(b.control); box && b.buttons.empty())
        QObject::connect(box, &QAbstractButton::toggled, context, changed);
    for (QAbstractButton* button : b.buttons)
        QObject::connect(button, &QAbstractButton::toggled, context, changed);
}

void SettingsControls::WatchChanges(QObject* context, const std::function<void()>& changed) const
{
    watchers_.emplace_back(context, changed);
    for (const Bound& b : bound_)
        if (b.control)
            Watch(b, context, changed);
}

} // namespace pager::ui

void TMainForm::ShowImage()
{
    showing_ = true;
    controls_->Show(image_);
    showing_ = false;
    // What the boxes cannot show is kept; the user is told so.
    if (const auto notice = pager::HiddenValueNotice(image_))
        ShowHint(pager::ui::ShownText(pager::ui::FromBytes(*notice)));
    for (int i = 0; i < IDPageCount; ++i)
        UpdateIDTab(i);
    // Every whole image that comes in (New, Open, Read) is the one kept.
    MarkUnchanged();
}

bool TMainForm::CollectImage()
{
    // Collect stops at the first text that does not convert; the fields
    // before it are written all the same.
    const pager::Collected collected = pager::Collect(controls_->Read(), image_);
    image_ = collected.image;
    if (collected.ok())
        return true;
    // The field comes into view with the focus in it before the message,
    // so that the user sees what it is about and can put it right at once.
    if (const pager::FieldInfo* field = pager::FindField(collected.failure->key)) {
        if (const int idTab = pager::ui::ControlFor(*field).idTab; idTab >= 0)
            BuildIDPage(idTab);
        if (QWidget* control = controls_->ControlOf(*field)) {
            pager::ui::RevealInNotebooks(control);
            control->setFocus(Qt::OtherFocusReason);
        }
    }
    QMessageBox::critical(this, QString::fromLatin1(pager::ui::WindowCaption),
                          pager::ui::ShownText(pager::ui::FromBytes(collected.failure->message)));
    return false;
}
