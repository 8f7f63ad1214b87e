#pragma once
// The small modal dialog that asks for a number of up to four digits
// (program password, auto ID). A new one is made for every command.

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
namespace Ui { class TEditDlg; }

class TEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEditDlg(QWidget* parent = nullptr);
    ~TEditDlg() override;

    QLabel* Label1() const;
    QLineEdit* NumbEdit() const;

    // Key filter of NumbEdit: control characters and digits pass, any other
    // character becomes 0 and is not typed.
    static void NumbEditKeyPress(QChar& key);

    void OKBtnClick();
    void CancelBtnClick();

    // True only if the user left the dialog with OK.
    bool ChoseOK() const { return choseOK_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TEditDlg> ui_;
    bool choseOK_ = false;
};
