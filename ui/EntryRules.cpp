#include "ui/EntryRules.h"

#include "image/Settings.h"
#include "ui/FrequencyEntry.h"

#include <QComboBox>
#include <QLineEdit>

namespace pager::ui {

TypingLimitValidator::TypingLimitValidator(int limit, QLineEdit* edit)
    : QValidator(edit), edit_(edit), limit_(limit), shownLength_(edit->text().size())
{
    // textChanged fires for setText as well as for accepted edits, so the
    // length seen here is always the one the user started from.
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownLength_ = text.size(); });
}

QValidator::State TypingLimitValidator::validate(QString& input, int&) const
{
    // setText validates too, before textChanged tells us the new length,
    // and an Invalid answer there would stop QLineEdit from undoing the
    // next refused keystroke. A text the program put there (or that undo
    // brought back) leaves the edit unmodified: it is always acceptable.
    if (!edit_->isModified())
        return Acceptable;
    for (QChar ch : input) {
        if (!HasSingleByteForm(ch))
            return Invalid;
    }
    // A text put there longer than the limit may still be shortened.
    if (input.size() > limit_ && input.size() > shownLength_)
        return Invalid;
    return Acceptable;
}

bool HasSingleByteForm(QChar ch)
{
    return ch.unicode() <= 0xFF;
}

void SetTypingLimit(QLineEdit* edit, int limit)
{
    // A validator set here replaces any earlier one; the old one goes with
    // the edit box as its parent.
    edit->setValidator(new TypingLimitValidator(limit, edit));
}

void ApplyEntryRules(QWidget* root)
{
    for (const FieldInfo& field : SettingsFields()) {
        QWidget* control = root->findChild<QWidget*>(QString::fromStdString(field.control));
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit && field.typingLimit > 0)
            SetTypingLimit(edit, field.typingLimit);
        if (edit && field.kind == FieldKind::Frequency)
            new FrequencyEntry(edit);
        // Enter must not turn typed text into a new item.
        if (auto* list = qobject_cast<QComboBox*>(control); list && list->isEditable())
            list->setInsertPolicy(QComboBox::NoInsert);
    }
}

} // namespace pager::ui
