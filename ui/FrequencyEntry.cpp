#include "ui/FrequencyEntry.h"

#include "image/Convert.h"
#include "ui/EntryRules.h"
#include "ui/Titles.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QTimer>

namespace pager::ui {

namespace {

constexpr char LeadingBlanksProperty[] = "frequencyLeadingBlanks";
constexpr QChar EmptyPosition = QLatin1Char('_');

bool IsDigitPosition(int i) { return i != FrequencyPointPosition; }

} // namespace

QString FrequencyInputMask()
{
    return QString(FrequencyWholeDigits, QLatin1Char('9')) + QLatin1Char(FrequencyPoint)
           + QString(FrequencyFractionDigits, QLatin1Char('9')) + QLatin1Char(';') + EmptyPosition;
}

void SetFrequencyText(QLineEdit* edit, const QString& text)
{
    int leadingBlanks = 0;
    if (text.size() == FrequencyTextLength && text[FrequencyPointPosition] == QLatin1Char(FrequencyPoint)) {
        while (leadingBlanks < FrequencyPointPosition && text[leadingBlanks] == QLatin1Char(' '))
            ++leadingBlanks;
        // Put zeros where blanks belong so that nothing moves, then empty
        // those positions one by one: deleting under a mask leaves the
        // position blank instead of closing the gap.
        QString filled = text;
        QList<int> empty;
        for (int i = 0; i < FrequencyTextLength; ++i) {
            if (IsDigitPosition(i) && (filled[i] == QLatin1Char(' ') || filled[i] == EmptyPosition)) {
                filled[i] = QLatin1Char('0');
                empty << i;
            }
        }
        edit->setText(filled);
        for (int i : empty) {
            edit->setSelection(i, 1);
            edit->del();
        }
    } else {
        edit->setText(text);
    }
    edit->setProperty(LeadingBlanksProperty, leadingBlanks);
    edit->setModified(false);
    edit->setCursorPosition(0);
    if (auto* entry = edit->findChild<FrequencyEntry*>(QString(), Qt::FindDirectChildrenOnly))
        entry->TakeShownText();
}

QString FrequencyText(const QLineEdit* edit)
{
    QString text = edit->displayText();
    if (text.size() != FrequencyTextLength)
        return text;
    const int leadingBlanks = edit->property(LeadingBlanksProperty).toInt();
    for (int i = 0; i < leadingBlanks && text[i] == EmptyPosition; ++i)
        text[i] = QLatin1Char(' ');
    return text;
}

int FirstEmptyFrequencyPosition(const QString& text)
{
    if (text.size() != FrequencyTextLength)
        return 0;
    for (int i = 0; i < FrequencyTextLength; ++i) {
        if (IsDigitPosition(i) && !text[i].isDigit() && text[i] != QLatin1Char(' '))
            return i;
    }
    return -1;
}

QString IncompleteFrequencyMessage()
{
    return QCoreApplication::translate("FrequencyEntry", "Invalid input value.  Use escape key to abandon changes");
}

FrequencyEntry::FrequencyEntry(QLineEdit* edit, Refusal refusal)
    : QObject(edit), edit_(edit), refusal_(std::move(refusal))
{
    edit->setInputMask(FrequencyInputMask());
    entryText_ = FrequencyText(edit);
    edit->installEventFilter(this);
    // Clicks elsewhere in the window are seen before they reach their
    // control, so that one made while the entry is incomplete goes nowhere.
    qApp->installEventFilter(this);
}

void FrequencyEntry::TakeShownText()
{
    entryText_ = FrequencyText(edit_);
}

QString FrequencyEntry::WhyNotLeave() const
{
    const QString text = FrequencyText(edit_);
    if (text == entryText_)
        return {};
    if (FirstEmptyFrequencyPosition(text) >= 0)
        return IncompleteFrequencyMessage();
    if (!refusal_)
        return {};
    const QByteArray typed = text.toLatin1();
    const auto reason = refusal_(std::string(typed.constData(), std::size_t(typed.size())));
    return reason ? ShownText(QString::fromLatin1(reason->data(), qsizetype(reason->size()))) : QString();
}

bool FrequencyEntry::ClickElsewhere(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        break;
    case QEvent::MouseButtonRelease:
        // The release of a press that was held back goes with it.
        if (swallowingClick_) {
            swallowingClick_ = false;
            return true;
        }
        return false;
    default:
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    // The menus leave the focus where it is; a command from there checks
    // the frequency when it collects it.
    if (!target || target == edit_ || target->window() != edit_->window()
        || qobject_cast<QMenuBar*>(target))
        return false;
    // The click may already have taken the focus (Qt moves it before the
    // press is delivered); the refusal then follows.
    if (!leavingRefused_ && !(edit_->hasFocus() && !WhyNotLeave().isEmpty()))
        return false;
    swallowingClick_ = true;
    QueueRefusal();
    return true;
}

void FrequencyEntry::QueueRefusal()
{
    if (leavingRefused_)
        return;
    leavingRefused_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!refusing_ && !WhyNotLeave().isEmpty())
            RefuseLeaving();
        leavingRefused_ = false;
    });
}

bool FrequencyEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return ClickElsewhere(watched, event) || QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        // Coming back from a menu, a message box or another window is not a
        // new entry; the edit under way goes on.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!refusing_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            entryText_ = FrequencyText(edit_);
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (refusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (!WhyNotLeave().isEmpty())
            QueueRefusal();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FrequencyEntry::HandleKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Escape:
        if (FrequencyText(edit_) == entryText_)
            return false;
        SetFrequencyText(edit_, entryText_);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (WhyNotLeave().isEmpty())
            return false;
        RefuseLeaving();
        return true;
    default:
        break;
    }
    // Chords and keys without a character (arrows, Backspace, Delete, the
    // clipboard) are Qt's; its mask keeps them within the shape.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || text.front().unicode() < 32 || text.front().unicode() == 127)
        return false;

    const QChar ch = text.front();
    const int cursor = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        TypeDigit(ch);
    } else if (ch == QLatin1Char(FrequencyPoint) && cursor <= FrequencyPointPosition) {
        edit_->setCursorPosition(FrequencyPointPosition + 1);
    } else {
        QApplication::beep();
    }
    return true;
}

void FrequencyEntry::TypeDigit(QChar digit)
{
    int pos = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    if (pos == FrequencyPointPosition)
        ++pos;
    if (pos >= FrequencyTextLength) {
        QApplication::beep();
        return;
    }
    // Overwrite exactly one position, whatever was selected.
    edit_->setSelection(pos, 1);
    edit_->insert(QString(digit));
    int next = pos + 1;
    if (next == FrequencyPointPosition)
        ++next;
    edit_->setCursorPosition(next);
}

void FrequencyEntry::RefuseLeaving()
{
    refusing_ = true;
    RevealInNotebooks(edit_);
    edit_->setFocus(Qt::OtherFocusReason);
    QApplication::beep();
    const int empty = FirstEmptyFrequencyPosition(FrequencyText(edit_));
    edit_->setCursorPosition(qMax(empty, 0));
    QMessageBox::critical(edit_->window(), QString::fromLatin1(WindowCaption), WhyNotLeave());
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->setCursorPosition(qMax(empty, 0));
    refusing_ = false;
}

} // namespace pager::ui
