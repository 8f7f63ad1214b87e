/*
 * A fixed-size dialog that asks for digits. Key presses in NumbEdit pass through eventFilter to
 * NumbEditKeyPress, which lets only digits and control characters through. The OK and Cancel
 * buttons record the choice that ChoseOK reports.
 */
#include "ui/TEditDlg.h"

#include "ui_TEditDlg.h"

#include <QKeyEvent>

TEditDlg::TEditDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint
                          | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TEditDlg>())
{
    ui_->setupUi(this);
    // Freezes the size the form gave the dialog, so it cannot be resized.
    setFixedSize(size());
    ui_->NumbEdit->installEventFilter(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &TEditDlg::OKBtnClick);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TEditDlg::CancelBtnClick);
}

TEditDlg::~TEditDlg() = default;

QLabel* TEditDlg::Label1() const { return ui_->Label1; }
QLineEdit* TEditDlg::NumbEdit() const { return ui_->NumbEdit; }

void TEditDlg::NumbEditKeyPress(QChar& key)
{
    // Codes below 32 are control characters such as Backspace (8) and Enter (13), which must keep
    // working.
    if (key.unicode() < 32 || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return;
    // The null character is the signal that eventFilter checks to drop the key.
    key = QChar(0);
}

void TEditDlg::OKBtnClick()
{
    choseOK_ = true;
    accept();
}

void TEditDlg::CancelBtnClick()
{
    // Closing by Escape or the title bar calls reject directly, and choseOK_ then keeps its last
    // value.
    choseOK_ = false;
    reject();
}

bool TEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->NumbEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text (arrows, the clipboard chords) are editing keys,
        // not characters, and always pass; so does Delete, although X11
        // hands it over with the DEL character.
        const QString text = key->text();
        if (!text.isEmpty() && key->key() != Qt::Key_Delete) {
            QChar ch = text.front();
            NumbEditKeyPress(ch);
            // Returning true swallows the event, so the rejected character never reaches the box.
            if (ch.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
