#pragma once
// What an edit box of the main window accepts while the user types.
//
// The limits live in the forms as the dynamic property "typingLimit" rather
// than in QLineEdit::maxLength: maxLength also cuts texts put in by
// setText, and a label read from a pager may be longer than what a user
// may type. Here the limit holds only for typing and pasting.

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

// Applies the "typingLimit" property of every edit box under root.
void ApplyTypingLimits(QWidget* root);

} // namespace pager::ui
