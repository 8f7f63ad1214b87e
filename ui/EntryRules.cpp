#include "ui/EntryRules.h"

#include "image/Settings.h"
#include "image/Text.h"
#include "ui/Binding.h"
#include "ui/FrequencyEntry.h"
#include "ui/Translations.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QStackedWidget>
#include <QTabWidget>

namespace pager::ui {

namespace {

std::string ToLatin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Whether shorter is what remains of longer once some characters are gone.
bool IsLeftAfterDeleting(const QString& shorter, const QString& longer)
{
    if (shorter.size() >= longer.size())
        return false;
    qsizetype at = 0;
    for (QChar ch : longer) {
        if (at < shorter.size() && shorter[at] == ch)
            ++at;
    }
    return at == shorter.size();
}

// Puts why a key was refused into the window's message panel, the way a
// status tip reaches it.
void TellWhyRefused(QWidget* control, const std::string& reason)
{
    QStatusTipEvent tip(ShownText(QString::fromLatin1(reason.data(), qsizetype(reason.size()))));
    QCoreApplication::sendEvent(control->window(), &tip);
}

qsizetype ControlCharacters(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar ch) { return IsControlCharacter(ch.unicode()); });
}

Entry ShownItemEntry(const QComboBox* list, const QString& input)
{
    // The items as the list shows them, in the window's language: one typed
    // whole stands, the start of one may still become it.
    if (!list)
        return Entry::Refused;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == input)
            return Entry::Acceptable;
    }
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(input, Qt::CaseInsensitive))
            return Entry::Partial;
    }
    return Entry::Refused;
}

} // namespace

TypingLimitValidator::TypingLimitValidator(int limit, QLineEdit* edit, const FieldInfo* field)
    : QValidator(edit), edit_(edit), limit_(limit), field_(field), shown_(edit->text())
{
    // textChanged fires for setText as well as for accepted edits, so the
    // text kept here is always the one the user started from (while an
    // edit is checked, the box already holds the edited text).
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State TypingLimitValidator::validate(QString& input, int&) const
{
    // setText validates too, before textChanged tells us the new text,
    // and an Invalid answer there would stop QLineEdit from undoing the
    // next refused keystroke. A text the program put there (or that undo
    // brought back) leaves the edit unmodified: it is always acceptable.
    if (!edit_->isModified())
        return Acceptable;
    std::string why;
    if (!std::all_of(input.begin(), input.end(), HasSingleByteForm))
        why = "only characters the pager can show (Latin-1)";
    // A control character read from a pager may stay while the rest of the
    // text is edited; only new ones are refused.
    else if (ControlCharacters(input) > ControlCharacters(shown_))
        why = "no control characters";
    // A text put there longer than the limit may still be shortened.
    else if (input.size() > limit_ && input.size() > shown_.size())
        why = "at most " + std::to_string(limit_) + " characters";
    else
        return Acceptable;
    if (field_)
        TellWhyRefused(edit_, field_->caption + ": " + why);
    return Invalid;
}

FieldEntryValidator::FieldEntryValidator(const FieldInfo& field, QLineEdit* edit)
    : QValidator(edit), field_(field), edit_(edit), before_(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State FieldEntryValidator::validate(QString& input, int&) const
{
    // As with the typing limit: the program's own texts always stand.
    if (!edit_->isModified())
        return Acceptable;
    for (QChar ch : input) {
        if (!HasSingleByteForm(ch))
            return Invalid;
    }
    const std::string text = ToLatin1(input);
    Entry entry = Entry::Acceptable;
    if (field_.kind == FieldKind::Number)
        entry = CheckNumberEntry(field_, text);
    else if (field_.kind == FieldKind::Text)
        entry = RefusalReason(field_, text) || int(text.size()) > field_.typingLimit ? Entry::Refused
                                                                                      : Entry::Acceptable;
    else
        entry = ShownItemEntry(qobject_cast<const QComboBox*>(edit_->parentWidget()), input);
    if (entry == Entry::Refused && field_.kind != FieldKind::Number && field_.kind != FieldKind::Text)
        entry = CheckItemEntry(field_, text);
    switch (entry) {
    case Entry::Acceptable:
        return Acceptable;
    case Entry::Partial:
        return Intermediate;
    case Entry::Refused:
        break;
    }
    // A number out of its range (read from a pager) may still be taken
    // apart: what is left after a deletion passes.
    if (field_.kind == FieldKind::Number && IsLeftAfterDeleting(input, before_))
        return Intermediate;
    if (const auto reason = RefusalReason(field_, text))
        TellWhyRefused(edit_, *reason);
    return Invalid;
}

void FieldEntryValidator::fixup(QString& input) const
{
    const std::string text = ToLatin1(input);
    if (field_.kind == FieldKind::Text)
        return;
    if (field_.kind == FieldKind::Number) {
        // An empty box stays empty: collect then says what is missing.
        if (const std::string nearest = NearestNumberEntry(field_, text); !nearest.empty())
            input = QString::fromLatin1(nearest.data(), qsizetype(nearest.size()));
        return;
    }
    auto* list = qobject_cast<QComboBox*>(edit_->parentWidget());
    int item = list ? ShownItemOf(list, input) : -1;
    if (item < 0)
        item = CompletedItem(field_, text);
    if (item < 0 && list)
        item = list->currentIndex();
    if (list && item >= 0 && item < list->count())
        input = list->itemText(item);
    else if (item >= 0 && item < int(field_.items.size()))
        input = QString::fromLatin1(field_.items[item].data(), qsizetype(field_.items[item].size()));
}


void RevealInNotebooks(QWidget* control)
{
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
    }
}

bool HasSingleByteForm(QChar ch)
{
    return ch.unicode() <= 0xFF;
}

void SetTypingLimit(QLineEdit* edit, int limit, const FieldInfo* field)
{
    // A validator set here replaces any earlier one; the old one goes with
    // the edit box as its parent.
    edit->setValidator(new TypingLimitValidator(limit, edit, field));
}

void ApplyEntryRules(const SettingsControls& controls)
{
    for (const FieldInfo& field : SettingsFields())
        ApplyEntryRules(controls, field);
}

void ApplyEntryRules(const SettingsControls& controls, const FieldInfo& field)
{
    QWidget* control = controls.ControlOf(field);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit && (field.kind == FieldKind::Number || field.digits))
        edit->setValidator(new FieldEntryValidator(field, edit));
    else if (edit && field.typingLimit > 0)
        SetTypingLimit(edit, field.typingLimit, &field);
    if (edit && field.kind == FieldKind::Frequency)
        new FrequencyEntry(edit, [&controls](const std::string& text) {
            return FrequencyRefusal(text, controls.ShownImage());
        });
    if (auto* list = qobject_cast<QComboBox*>(control); list && list->isEditable()) {
        // Enter must not turn typed text into a new item; what is typed
        // completes to an item, and leaving the box selects it.
        list->setInsertPolicy(QComboBox::NoInsert);
        QLineEdit* typed = list->lineEdit();
        typed->setValidator(new FieldEntryValidator(field, typed));
        // Asked for the list each time: while the window is taken down
        // the box may lose the focus after its list has gone.
        QObject::connect(typed, &QLineEdit::editingFinished, typed, [typed, &field] {
            auto* list = qobject_cast<QComboBox*>(typed->parentWidget());
            if (!list)
                return;
            int item = ShownItemOf(list, typed->text());
            if (item < 0)
                item = CompletedItem(field, ToLatin1(typed->text()));
            if (item >= 0 && item != list->currentIndex())
                list->setCurrentIndex(item);
        });
    }
}

} // namespace pager::ui
