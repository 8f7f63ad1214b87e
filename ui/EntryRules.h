#pragma once
// What an edit box of the main window accepts while the user types.
//
// The limits come from the settings' field table and are kept by a
// validator rather than by QLineEdit::maxLength: maxLength also cuts texts
// put in by setText, and a label read from a pager may be longer than what
// a user may type. Here the limit holds only for typing and pasting.

#include <QValidator>

class QLineEdit;
class QWidget;

namespace pager::ui {

class TypingLimitValidator final : public QValidator {
    Q_OBJECT
public:
    // Follows edit's text so that it knows whether an edit makes it grow.
    TypingLimitValidator(int limit, QLineEdit* edit);

    State validate(QString& input, int& pos) const override;
    int limit() const { return limit_; }

private:
    QLineEdit* edit_;
    int limit_;
    qsizetype shownLength_;
};

// True if ch can be stored as one byte of a pager text (Latin-1).
bool HasSingleByteForm(QChar ch);

// Gives edit a typing limit of limit characters.
void SetTypingLimit(QLineEdit* edit, int limit);

// The entry rules of the settings' controls under root: each box's typing
// limit, type lists that take typed text but never make it an item, and
// the frequency box's mask and keys.
void ApplyEntryRules(QWidget* root);

} // namespace pager::ui
