// The shell around the main window: menus, activation, status panels,
// hints, the number dialog commands and the window-wide shortcuts.

#include "MainFormTestAccess.h"
#include "UiTestSupport.h"

#include "image/ConfigImage.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// Runs handle on the modal dialog that command opens; false if none opened.
bool WithModalDialog(const std::function<void()>& command,
                     const std::function<void(QWidget*)>& handle)
{
    // WithModals reports how many modal windows it handed to handle, so any positive count means
    // the command opened at least one dialog.
    return testsupport::WithModals(command, handle) > 0;
}

// Clears the number box and types keys through its own key handling, so any filtering the box does
// on letters or a fifth digit applies. It then presses OK or Cancel by mouse. Selecting all and
// deleting first keeps the value the dialog offers from mixing with the typed digits.
void EnterDigits(QWidget* dialog, const QString& keys, bool ok)
{
    auto* edit = dialog->findChild<QLineEdit*>("NumbEdit");
    // A missing NumbEdit ends the helper here, before any key reaches the dialog or either button
    // is pressed.
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
    // The buttons are found by objectName, so renaming OKBtn or CancelBtn in the dialog breaks
    // every number-dialog case.
    QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn"),
                      Qt::LeftButton);
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order with init before it and cleanup
// after it. form always points at the window the current case works on.
class MainFormShell : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;
    // Supplies that window. init takes one with Next, cleanup returns it with Done, and
    // passwordFromEnvironment swaps in a fresh one with Again after it changes the environment.
    testsupport::WindowPerTest<TMainForm> windows{"menuItems"};

    // Finds a QAction anywhere under the form by objectName and gives nullptr when none matches.
    // Callers use the result directly.
    QAction* action(const char* name) { return form->findChild<QAction*>(name); }

    // Shortcuts and focus need the window active, not merely visible. The wait fails the case if
    // activation never arrives.
    void showActive()
    {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

private slots:
    void init() { form = windows.Next(); }
    // The variable is removed after every case so a password set by passwordFromEnvironment never
    // reaches the windows of later cases.
    void cleanup()
    {
        windows.Done();
        qunsetenv("PAGERPROG_PROGRAM_PASSWORD");
    }

    // One row per menu item, named after its action. Columns: objectName, text with its &
    // mnemonic, shortcut (empty for none), the Tag property, the checked state straight after
    // construction and before any show, and the status tip.
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("checkedAsCreated");
        QTest::addColumn<QString>("hint");
        const auto row = [](const char* n, const char* t, QKeySequence k, int tag, bool c,
                            const char* h) {
            QTest::newRow(n) << QString(n) << QString(t) << k << tag << c << QString(h);
        };
        row("FileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), 0, false, "Create A Define Data For Page");
        row("FileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), 0, false, "Open an existing file");
        row("FileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), 0, false, "Save current file");
        row("FilePassword", "&Password", QKeySequence(Qt::CTRL | Qt::Key_P), 0, true, "Set Password For Program Page");
        row("FileAuto", "Au&to..", QKeySequence(Qt::CTRL | Qt::Key_T), 0, true, "Input A Number For Auto ADD ID1");
        row("FileExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), 0, false, "Exit this application");
        row("EditPage", "Page", QKeySequence(Qt::CTRL | Qt::Key_A), 2, false, "Edit Page Options");
        row("EditRF", "&RF Options", QKeySequence(Qt::CTRL | Qt::Key_R), 3, false, "Edit RF Options");
        row("ProgRead", "Read", QKeySequence(Qt::Key_F2), 0, false, "Read Data For Page");
        row("ProgWrite", "Write", QKeySequence(Qt::Key_F3), 0, false, "Write Data To Page");
        row("ProgVerify", "&Verify", QKeySequence(), 0, false,
            "Compare the pager's settings with the window");
        row("ProgCancel", "&Cancel", QKeySequence(Qt::Key_Escape), 0, false,
            "Stop the running Read, Write or Verify");
        // COM1 is the only port row created checked and carries the single-space hint. Each port's
        // Tag equals its number, e.g. COM10 → 10.
        row("PortCom1", "COM1", QKeySequence(), 1, true, " ");
        row("PortCom2", "COM2", QKeySequence(), 2, false, "");
        row("PortCom10", "COM10", QKeySequence(), 10, false, "");
        row("HelpAboutItem", "&About...", QKeySequence(), 0, false, "Show program information");
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, tag);
        QFETCH(bool, checkedAsCreated);
        QFETCH(QString, hint);
        QAction* a = form->findChild<QAction*>(name);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        QCOMPARE(a->shortcut(), shortcut);
        // toInt gives 0 for a missing property, so the isValid check below tells a Tag of 0 from
        // no Tag at all.
        QCOMPARE(a->property("Tag").toInt(), tag);
        QVERIFY(a->property("Tag").isValid());
        // This is the state before the window is shown; activation changes these marks, as
        // activationSetsMarksAndPanels checks.
        QCOMPARE(a->isChecked(), checkedAsCreated);
        QCOMPARE(a->statusTip(), hint);
    }

    void menusHoldTheirItemsInOrder()
    {
        // Lists a menu's entries by objectName, with separators prefixed by "-", so the comparison
        // checks both order and where the lines fall.
        const auto names = [](const QMenu* menu) {
            QStringList list;
            for (const QAction* a : menu->actions())
                list << (a->isSeparator() ? "-" + a->objectName() : a->objectName());
            return list;
        };
        QStringList titles;
        // Every menubar action is expected to own a menu. Each entry pairs that menu's objectName
        // with the bar's title.
        for (const QAction* a : form->menuBar()->actions())
            titles << a->menu()->objectName() + "=" + a->text();
        QCOMPARE(titles, QStringList({"FileMenu=&File", "EditMenu=&Edit", "ProgMenu=&Program",
                                      "PortMenu=&I/O Port", "HelpMenu=&Help"}));
        QCOMPARE(names(form->findChild<QMenu*>("FileMenu")),
                 QStringList({"FileNew", "FileOpen", "FileSave", "-N1", "FilePassword",
                              "FileAuto", "-N4", "FileRecent1", "FileRecent2", "FileRecent3",
                              "FileRecent4", "-RecentSeparator", "FileExit"}));
        QCOMPARE(names(form->findChild<QMenu*>("EditMenu")), QStringList({"EditPage", "EditRF"}));
        QCOMPARE(names(form->findChild<QMenu*>("ProgMenu")),
                 QStringList({"ProgRead", "ProgWrite", "ProgVerify", "-ProgLine", "ProgCancel"}));
        // The port menu holds PortCom1 through PortCom10, then the PortOtherLine separator and
        // PortOther.
        QStringList ports;
        for (int i = 1; i <= 10; ++i)
            ports << QStringLiteral("PortCom%1").arg(i);
        ports << "-PortOtherLine" << "PortOther";
        QCOMPARE(names(form->findChild<QMenu*>("PortMenu")), ports);
        QCOMPARE(names(form->findChild<QMenu*>("HelpMenu")),
                 QStringList({"HelpBackupsItem", "HelpAboutItem"}));
        // A separator with a text is drawn with that text beside its line.
        for (const char* name : {"N1", "N4"}) {
            const QAction* line = action(name);
            QVERIFY(line && line->isSeparator());
            QVERIFY2(line->text().isEmpty(), name);
        }
    }

    // Activated turns true on the first show. PortCom1 is unchecked beforehand and checked
    // afterwards, so activation sets the port mark itself rather than keeping the old one.
    // FilePassword and FileAuto start checked and end unchecked. The panels start at " P:7437" and
    // " A:0000".
    void activationSetsMarksAndPanels()
    {
        QVERIFY(!form->Activated());
        action("PortCom1")->setChecked(false);
        form->show();
        QVERIFY(form->Activated());
        QVERIFY(action("PortCom1")->isChecked());
        QVERIFY(!action("FilePassword")->isChecked());
        QVERIFY(!action("FileAuto")->isChecked());
        QCOMPARE(form->PanelText(TMainForm::PasswordPanel), QStringLiteral(" P:7437"));
        QCOMPARE(form->PanelText(TMainForm::AutoIDPanel), QStringLiteral(" A:0000"));
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
        // "Logo/ID" is shown; both Edit items lead to "Page Options".
        QVERIFY(!action("EditPage")->isChecked());
        QVERIFY(!action("EditRF")->isChecked());

        // Activation happens once: showing again changes nothing.
        action("FilePassword")->setChecked(true);
        form->hide();
        form->show();
        QVERIFY(action("FilePassword")->isChecked());
    }

    void passwordFromEnvironment()
    {
        // The variable must be set before Again builds the window, because activation reads it
        // there. Both the panel and ProgramPassword then carry "1234" instead of 7437.
        qputenv("PAGERPROG_PROGRAM_PASSWORD", "1234");
        form = windows.Again();
        form->show();
        QCOMPARE(form->PanelText(TMainForm::PasswordPanel), QStringLiteral(" P:1234"));
        QCOMPARE(form->ProgramPassword(), QStringLiteral("1234"));
    }

    void statusPanels()
    {
        auto* first = form->findChild<QLabel*>("StatusPanel0");
        QVERIFY(first);
        // SetPanelText already works before the window is shown.
        form->SetPanelText(2, "hello");
        QCOMPARE(form->PanelText(2), QStringLiteral("hello"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Panels 0 and 1 are fixed at 100 pixels and panel 2 takes the remaining width. Widths
        // only hold once the window is exposed.
        QCOMPARE(first->width(), 100);
        QCOMPARE(form->findChild<QLabel*>("StatusPanel1")->width(), 100);
        QVERIFY(form->findChild<QLabel*>("StatusPanel2")->width() > 300);
        // Out-of-range panels are ignored, not a crash.
        form->SetPanelText(3, "x");
        // Index 3 is past the last panel, so the write is dropped and reading it back gives a null
        // QString.
        QCOMPARE(form->PanelText(3), QString());
    }

    // Panel 0 is the password, panel 1 the auto ID. Typed digits come out zero-padded to four
    // behind " P:" or " A:". Traces: "9a-b 8" keeps only 9 and 8, giving " P:0098"; "12345" stops
    // at four digits, giving 1234; an empty box gives 0000; Cancel keeps the starting 7437 or
    // 0000.
    void passwordAndAutoCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::newRow("password, two digits padded") << "FilePassword" << 0 << "12" << true << " P:0012";
        QTest::newRow("password, letters refused") << "FilePassword" << 0 << "9a-b 8" << true << " P:0098";
        QTest::newRow("password, fifth digit refused") << "FilePassword" << 0 << "12345" << true << " P:1234";
        QTest::newRow("password, cancel keeps it") << "FilePassword" << 0 << "12" << false << " P:7437";
        QTest::newRow("auto, empty gives zeros") << "FileAuto" << 1 << "" << true << " A:0000";
        QTest::newRow("auto, one digit") << "FileAuto" << 1 << "7" << true << " A:0007";
        QTest::newRow("auto, cancel keeps it") << "FileAuto" << 1 << "55" << false << " A:0000";
    }
    void passwordAndAutoCommands()
    {
        QFETCH(QString, item);
        QFETCH(int, panel);
        QFETCH(QString, keys);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        form->show();
        QString title, prompt;
        // Title and prompt are read inside the handler, before EnterDigits closes the dialog. Once
        // WithModalDialog returns, the dialog is gone.
        const bool seen = WithModalDialog([&] { action(qPrintable(item))->trigger(); },
                                          [&](QWidget* dialog) {
                                              title = dialog->windowTitle();
                                              prompt = dialog->findChild<QLabel*>("Label1")->text();
                                              EnterDigits(dialog, keys, ok);
                                          });
        QVERIFY(seen);
        QCOMPARE(form->PanelText(panel), expected);
        QCOMPARE(title, item == "FilePassword" ? "Password" : "Auto ID");
        QCOMPARE(prompt, item == "FilePassword" ? "Enter 4 Digit For Password(0000-9999)"
                                                : "Enter 4 Digit For Auto ID(0000-9999)");
        // Each command made its own dialog and destroyed it.
        QCOMPARE(form->findChildren<QDialog*>().size(), 0);
        // Both marks end up off whichever item ran and whether it was confirmed or cancelled.
        QVERIFY(!action("FilePassword")->isChecked());
        QVERIFY(!action("FileAuto")->isChecked());
    }

    void choosingAnItemLeavesItsMark()
    {
        // Port items behave as one exclusive group. Choosing COM3 clears COM1, and choosing COM1
        // clears COM3 again.
        form->show();
        // The port entries set the marks themselves: only the chosen one.
        action("PortCom3")->trigger();
        QVERIFY(action("PortCom3")->isChecked());
        QVERIFY(!action("PortCom1")->isChecked());
        action("PortCom1")->trigger();
        QVERIFY(action("PortCom1")->isChecked());
        QVERIFY(!action("PortCom3")->isChecked());
        // Unlike the ports, EditPage is checked as a side effect of its own trigger.
        action("EditPage")->trigger();
        QVERIFY(action("EditPage")->isChecked());
    }

    void typedDigitsReplaceTheValueOffered()
    {
        // The window must be active so the keys typed into the dialog are delivered.
        showActive();
        // The keys a user presses at once, without clearing the field first.
        QVERIFY(WithModalDialog([&] { action("FilePassword")->trigger(); }, [](QWidget* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("NumbEdit"), "12");
            // Return confirms the dialog like OK. The result " P:0012" shows the typed digits
            // replaced the offered 7437 rather than being added to it.
            QTest::keyClick(d->findChild<QLineEdit*>("NumbEdit"), Qt::Key_Return);
        }));
        QCOMPARE(form->PanelText(TMainForm::PasswordPanel), QStringLiteral(" P:0012"));
    }

    // The first dialog stores 0004 from the single digit "4". The second offers "0004" as the
    // starting text, and Escape cancels it without changing the stored password.
    void passwordDialogOffersTheLastValue()
    {
        form->show();
        QVERIFY(WithModalDialog([&] { action("FilePassword")->trigger(); },
                                [](QWidget* d) { EnterDigits(d, "4", true); }));
        QString shown;
        QVERIFY(WithModalDialog([&] { action("FilePassword")->trigger(); }, [&](QWidget* d) {
            shown = d->findChild<QLineEdit*>("NumbEdit")->text();
            QTest::keyClick(d, Qt::Key_Escape);
        }));
        QCOMPARE(shown, QStringLiteral("0004"));
        QCOMPARE(form->ProgramPassword(), QStringLiteral("0004"));
    }

    // In a text box its own editing keys win, Ctrl+A and Ctrl+X among
    // them, though the menus carry those keys too.
    void textBoxesKeepTheirEditingKeys_data()
    {
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("text");  // one the box takes
        QTest::newRow("line edit") << "PwdEdit" << "1234";
        QTest::newRow("editable combo box") << "cmbID6AType" << "Disable";
    }
    void textBoxesKeepTheirEditingKeys()
    {
        QFETCH(QString, editName);
        QFETCH(QString, text);
        showActive();
        auto* tabs = form->findChild<QTabWidget*>("PageControl");
        // PwdEdit lives on tab 0 and the combo box on tab 1. The right tab must be current so the
        // box is visible and can take focus.
        tabs->setCurrentIndex(editName == "PwdEdit" ? 0 : 1);
        QWidget* target = form->findChild<QWidget*>(editName);
        // An editable combo box edits through its inner QLineEdit, so the keys are sent to that
        // and its state is what gets checked.
        if (auto* combo = qobject_cast<QComboBox*>(target))
            target = combo->lineEdit();
        auto* edit = qobject_cast<QLineEdit*>(target);
        QVERIFY(edit);
        edit->setText(text);
        edit->setFocus();
        // Focus changes arrive through events, so the check polls until the edit reports focus.
        QTRY_VERIFY(edit->hasFocus());
        // The clipboard is emptied so the first step's expectation of an empty clipboard holds.
        QApplication::clipboard()->clear();

        QSignalSpy page(action("EditPage"), &QAction::triggered);
        QSignalSpy exit(action("FileExit"), &QAction::triggered);
        // Each row is a key pressed with Ctrl and the text, selection and clipboard expected
        // afterwards. Traced: A selects all; C copies it; X cuts it, leaving the box empty and the
        // clipboard holding the text; V pastes it back unselected; Z undoes that paste.
        const struct {
            Qt::Key key;
            QString text, selected, clipboard;
        } steps[] = {
            {Qt::Key_A, text, text, ""},   // select all
            {Qt::Key_C, text, text, text},
            {Qt::Key_X, "", "", text},     // cut
            {Qt::Key_V, text, "", text},
            {Qt::Key_Z, "", "", text},     // the paste undone
        };
        for (const auto& step : steps) {
            // Gives a readable name such as the platform's form of Ctrl+A, used in failure
            // messages.
            const QString what = QKeySequence(Qt::ControlModifier | step.key).toString();
            QTest::keyClick(edit, step.key, Qt::ControlModifier);
            QVERIFY2(edit->text() == step.text, qPrintable(what + ": " + edit->text()));
            QVERIFY2(edit->selectedText() == step.selected, qPrintable(what));
            QVERIFY2(QApplication::clipboard()->text() == step.clipboard, qPrintable(what));
        }
        // With no Page or Exit trigger, the tab unchanged and the window still shown, none of the
        // five keys reached the menu shortcuts.
        QCOMPARE(page.size(), 0);
        QCOMPARE(exit.size(), 0);
        QCOMPARE(tabs->currentIndex(), editName == "PwdEdit" ? 0 : 1);
        QVERIFY(form->isVisible());
    }

    // Away from a text box, Ctrl+A is Page and Ctrl+X is Exit, also where a
    // control would take the keys for itself.
    void ctrlAAndCtrlXAreMenuCommandsOutsideTextBoxes_data()
    {
        QTest::addColumn<QString>("controlName");
        QTest::newRow("check box") << "BattVol";
        QTest::newRow("list") << "ComboBox";
    }
    void ctrlAAndCtrlXAreMenuCommandsOutsideTextBoxes()
    {
        QFETCH(QString, controlName);
        showActive();
        auto* tabs = form->findChild<QTabWidget*>("PageControl");
        auto* control = form->findChild<QWidget*>(controlName);
        QVERIFY(control);
        // Logo is tried first. If the control is not on that tab, the Page tab is shown instead,
        // because a hidden control cannot take focus.
        tabs->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        if (!control->isVisible())
            tabs->setCurrentWidget(form->findChild<QWidget*>("PageTabSheet"));
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());

        QSignalSpy page(action("EditPage"), &QAction::triggered);
        // On a check box or a list, Ctrl+A fires EditPage exactly once, and that switches the main
        // tabs to PageTabSheet.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(page.size(), 1);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("PageTabSheet"));

        // Focus is placed on the control again after the tab change, so Ctrl+X also starts from
        // the control.
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key_X, Qt::ControlModifier);
        // Exit hides the window, possibly after further event processing, hence the polling check.
        QTRY_VERIFY(!form->isVisible());
    }

    void fileNewRestoresTheDefaultImage()
    {
        form->show();
        pager::ConfigImage changed = pager::DefaultImage();
        // Flipping one bit pattern in each of two bytes is enough to make the loaded image differ
        // from the default.
        changed[0] ^= 0xFF;
        changed[501] ^= 0x5A;
        TMainFormTestAccess::LoadImage(*form, changed);
        QVERIFY(form->WorkingImage() != pager::DefaultImage());
        form->SetPanelText(0, " P:1111");
        action("FileNew")->trigger();
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
        // New restores the image but leaves the password panel's text as it was.
        QCOMPARE(form->PanelText(0), QStringLiteral(" P:1111"));
        // A second New on an image that is already the default leaves it unchanged.
        action("FileNew")->trigger();
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
    }

    void hintsGoToTheMessagePanel()
    {
        showActive();
        form->findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
        // Sends the widget an enter event as if the pointer arrived at (1,1), without moving any
        // real pointer.
        const auto enter = [](QWidget* w) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(w, &e);
        };
        enter(form->findChild<QWidget*>("ComboBox"));
        QCOMPARE(form->PanelText(2), QStringLiteral("Select Pager Language"));
        // A hint replaces whatever panel 2 holds, including a status message written by
        // SetPanelText.
        form->SetPanelText(2, "Pager Power ON Fail !");
        enter(form->findChild<QWidget*>("medFrequ"));
        QCOMPARE(form->PanelText(2), QStringLiteral("Set RF Frequency In MHz (000.0000)"));
        // A control without a hint, in a container without one, clears it.
        enter(form->findChild<QWidget*>("chbmenuFr"));
        QCOMPARE(form->PanelText(2), QString());
        // The radio buttons have hints, their group box has none.
        enter(form->findChild<QWidget*>("bps1200"));
        QCOMPARE(form->PanelText(2), QStringLiteral("Set BPS To 1200 baud"));
        enter(form->findChild<QWidget*>("GroupBox2"));
        QCOMPARE(form->PanelText(2), QString());

        // A highlighted menu item shows its hint there too.
        auto* menu = form->findChild<QMenu*>("FileMenu");
        // Opens FileMenu through the bar, the way the keyboard does. The menu appears after event
        // processing, so its visibility is polled.
        form->menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(action("FileSave"));
        // The highlighted item's status tip reaches panel 2 through events, so the value is
        // polled.
        QTRY_COMPARE(form->PanelText(2), QStringLiteral("Save current file"));
        menu->close();
    }

    void anOpenMenuKeepsTheHintOfItsItem()
    {
        showActive();
        form->findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
        QWidget* edit = form->findChild<QWidget*>("PwdAirEdit");
        // This single enter event is reused for other controls further down.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), edit->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(edit, &enter);
        QCOMPARE(form->PanelText(2), QStringLiteral("Set Password For Air Program"));

        // Opened from the keyboard while the pointer rests on the edit box.
        auto* menu = form->findChild<QMenu*>("FileMenu");
        form->menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(action("FileNew"));
        QTRY_COMPARE(form->PanelText(2), QStringLiteral("Create A Define Data For Page"));
        // The open menu takes the pointer: the platform tells the control
        // beneath that the pointer left it.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(edit, &leave);
        // While the menu is open, neither the leave from the edit box nor an enter on ComboBox
        // overwrites the menu item's hint.
        QCOMPARE(form->PanelText(2), QStringLiteral("Create A Define Data For Page"));
        QApplication::sendEvent(form->findChild<QWidget*>("ComboBox"), &enter);
        QCOMPARE(form->PanelText(2), QStringLiteral("Create A Define Data For Page"));
        // The items still write their own hints, blank ones included.
        menu->setActiveAction(action("FileSave"));
        QTRY_COMPARE(form->PanelText(2), QStringLiteral("Save current file"));
        menu->close();
        QTRY_VERIFY(!menu->isVisible());

        // With the menu closed the controls' hints count again.
        QApplication::sendEvent(edit, &enter);
        // Once the menu has closed, the same enter event writes the edit box's hint again.
        QCOMPARE(form->PanelText(2), QStringLiteral("Set Password For Air Program"));
    }

    void idTabHighlightFollowsThePageShown()
    {
        auto* ids = form->findChild<QTabWidget*>("PageControl1");
        // The order 2, 0, 5 moves both backward and forward. After each change exactly the shown
        // index out of the six reports highlighted.
        for (int shown : {2, 0, 5}) {
            ids->setCurrentIndex(shown);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(form->IDTabHighlighted(i), i == shown);
        }
    }

    void editMarksFollowTheMainPage()
    {
        auto* tabs = form->findChild<QTabWidget*>("PageControl");
        // Both Edit marks follow the main page: both set at index 0 and both cleared at index 1.
        tabs->setCurrentIndex(0);
        QVERIFY(action("EditPage")->isChecked());
        QVERIFY(action("EditRF")->isChecked());
        tabs->setCurrentIndex(1);
        QVERIFY(!action("EditPage")->isChecked());
        QVERIFY(!action("EditRF")->isChecked());
    }

    void aboutNamesProgramVersionAndLicence()
    {
        form->show();
        QString text;
        QVERIFY(WithModalDialog([&] { action("HelpAboutItem")->trigger(); }, [&](QWidget* box) {
            // The modal is treated as a QMessageBox to read its text, then accept closes it so
            // WithModalDialog can return.
            text = static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        }));
        QVERIFY2(text.contains("pagerprog"), qPrintable(text));
        // PAGERPROG_TEST_VERSION is a macro from the build, so the box must show the version it
        // was built with.
        QVERIFY2(text.contains(PAGERPROG_TEST_VERSION), qPrintable(text));
        QVERIFY(text.contains("MIT licence"));
    }
};

// Creates the application object and runs every slot of MainFormShell. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainFormShell)
#include "tst_mainform_shell.moc"
