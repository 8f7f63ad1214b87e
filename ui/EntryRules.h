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

namespace pager {
struct FieldInfo;
}

namespace pager::ui {

class SettingsControls;

class TypingLimitValidator final : public QValidator {
    Q_OBJECT
public:
    // Follows edit's text so that it knows whether an edit makes it grow.
    // With a field, a refused key is said in the window's message panel
    // under the field's caption.
    TypingLimitValidator(int limit, QLineEdit* edit, const FieldInfo* field = nullptr);

    State validate(QString& input, int& pos) const override;
    int limit() const { return limit_; }

private:
    QLineEdit* edit_;
    int limit_;
    const FieldInfo* field_;
    QString shown_;
};

// What a number box, a password or a type list takes while the user types,
// by the field's rules in the settings model: a number within its range,
// digits, a type list's items (a start of one completes to it when the box
// is left). A refused key is said in the window's message panel with its
// reason. A
// text the program put there is accepted as it stands, and while the text
// is out of the rules any edit that shortens it is let through, so a value
// read from a pager can still be corrected key by key.
class FieldEntryValidator final : public QValidator {
    Q_OBJECT
public:
    FieldEntryValidator(const FieldInfo& field, QLineEdit* edit);

    State validate(QString& input, int& pos) const override;
    // Leaving the box: a number above its range gives the range's top, a
    // start of an item the item, an empty list its item before the edit.
    void fixup(QString& input) const override;

private:
    const FieldInfo& field_;
    QLineEdit* edit_;
    QString before_;
};

// True if ch can be stored as one byte of a pager text (Latin-1).
bool HasSingleByteForm(QChar ch);

// Brings every notebook page that holds control into view.
void RevealInNotebooks(QWidget* control);

// Gives edit a typing limit of limit characters.
void SetTypingLimit(QLineEdit* edit, int limit, const FieldInfo* field = nullptr);

// The entry rules of the settings' controls: each text box's typing limit,
// number boxes and type lists held to their fields' rules, and the
// frequency box's mask and keys.
void ApplyEntryRules(const SettingsControls& controls);
// The same for field alone; nothing for a field without a control yet.
void ApplyEntryRules(const SettingsControls& controls, const FieldInfo& field);

} // namespace pager::ui
