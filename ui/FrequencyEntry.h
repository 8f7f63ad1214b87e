#pragma once
// The RF frequency box: three digits, a point and four digits over Qt's
// input mask "999.9999;_" (made from the image library's frequency shape),
// with the keyboard rules of the old masked edit laid over it (a typed digit
// overwrites, "." jumps the point, anything else beeps, an incomplete entry
// cannot be left, Escape takes back the edit). A complete entry that the
// image cannot hold exactly cannot be left either: the reason says why and
// names the nearest frequencies it can hold. Nothing is moved to a channel.
//
// Qt's mask cannot hold a blank in a digit position: setText moves the
// digits left, and text() drops empty positions. Frequencies under 100 MHz
// are shown with a leading blank, so the box keeps those positions empty and
// remembers that they stand for blanks; FrequencyText() gives them back.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QKeyEvent;
class QLineEdit;

namespace pager::ui {

// The input mask of the frequency shape: a digit position for each digit,
// the point fixed, "_" for an empty position.
QString FrequencyInputMask();

// Puts an eight-character frequency text into the box; leading blanks are
// kept as leading blanks. Any other text is put in as Qt's mask takes it.
void SetFrequencyText(QLineEdit* edit, const QString& text);

// The eight characters of the box: digits, the point, "_" for an empty
// position and " " for a leading blank put there by SetFrequencyText.
QString FrequencyText(const QLineEdit* edit);

// Position of the first empty digit position, or -1 when every digit
// position is filled (leading blanks count as filled).
int FirstEmptyFrequencyPosition(const QString& text);

// The message shown when an incomplete frequency would be left.
QString IncompleteFrequencyMessage();

class FrequencyEntry final : public QObject {
    Q_OBJECT
public:
    // Why a complete frequency text (Latin-1) cannot be stored; nothing
    // when it can.
    using Refusal = std::function<std::optional<std::string>(const std::string& text)>;

    // Gives edit the frequency mask and lays the rules over it; it is
    // edit's child and goes with it.
    explicit FrequencyEntry(QLineEdit* edit, Refusal refusal = {});

    // A text the program puts in becomes the one Escape goes back to.
    void TakeShownText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(QKeyEvent* key);
    // Holds back a click on another control of the window while the entry
    // is incomplete; true when event was such a click.
    bool ClickElsewhere(QObject* watched, QEvent* event);
    // Why the entry cannot be left: empty when it is unchanged or fine.
    QString WhyNotLeave() const;
    // Keeps the focus in the box and tells the user why.
    void RefuseLeaving();
    // The same, once the event under way is over: the widget taking the
    // focus has to have it before it can be taken back.
    void QueueRefusal();
    void TypeDigit(QChar digit);

    QLineEdit* edit_;
    Refusal refusal_;
    // The text edit had when it got the focus; Escape brings it back.
    QString entryText_;
    bool refusing_ = false;
    // A refusal is on its way (queued after the focus change).
    bool leavingRefused_ = false;
    bool swallowingClick_ = false;
};

} // namespace pager::ui
