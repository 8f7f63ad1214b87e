// Editing in the window: the frequency box's keyboard rules, logo
// alignment, the ID tab highlight and the Edit menu.

#include "MainFormTestAccess.h"
#include "UiTestSupport.h"

#include "ui/EntryRules.h"
#include "ui/FrequencyEntry.h"
#include "ui/LogoAndPages.h"
#include "ui/TEditDlg.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using pager::ui::AlignLogo;
using pager::ui::LogoAlignment;

// Each test gets a new main form from init, shown and made active, and loses it in cleanup, so no
// test sees the edits of another; the ID pages are built before showing so that every box and list
// looked up by name below exists.
class Editing : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;
    // Set in init from the form's children, so it only points at a live box between init and
    // cleanup.
    QLineEdit* freq = nullptr;

    // findChild returns null for an unknown name, and callers use the result directly, so the name
    // must match an action of the form.
    QAction* action(const char* name) { return form->findChild<QAction*>(name); }
    QTabWidget* pages() { return form->findChild<QTabWidget*>("PageControl"); }

    // The frequency box with the focus, cursor at the start.
    void focusFrequency()
    {
        // The box's page is made current first, because a box on a page that is not shown cannot
        // take the focus that the next lines wait for.
        pages()->setCurrentWidget(form->findChild<QWidget*>("PageTabSheet"));
        freq->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop, so this polls rather than checking once.
        QTRY_VERIFY(freq->hasFocus());
        // Cursor at 0 lets typed digits overwrite from the first position.
        freq->setCursorPosition(0);
    }

private slots:
    void init()
    {
        form = new TMainForm;
        form->BuildAllIDPages();
        form->show();
        form->activateWindow();
        // The keyboard tests need an active window; without it setFocus and key clicks would not
        // reach the boxes.
        QVERIFY(QTest::qWaitForWindowActive(form));
        freq = form->findChild<QLineEdit*>("medFrequ");
        QVERIFY(freq);
    }
    void cleanup() { delete form; }

    void frequencyTyping_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursorAfter");
        // Traced: digits overwrite positions 0, 1 and 2, the cursor steps over the point at 3, and
        // the last four digits fill 4 to 7, leaving the cursor at 8, the end.
        QTest::newRow("seven digits skip the point") << "456.0000" << 0 << "4651250" << "465.1250" << 8;
        // With the cursor at 3, the position of the point, the digit lands at 4 and the cursor
        // moves to 5.
        QTest::newRow("digit just before the point goes after it") << "456.0000" << 3 << "7" << "456.7000" << 5;
        // From cursor 1 the point moves the cursor to 4, where '9' overwrites the first fraction
        // digit.
        QTest::newRow("point jumps to the fraction") << "456.0000" << 1 << ".9" << "456.9000" << 5;
        QTest::newRow("point after the point is refused") << "456.0000" << 5 << "." << "456.0000" << 5;
        QTest::newRow("letters refused") << "456.0000" << 0 << "ab-+ x" << "456.0000" << 0;
        // '1' fills position 0, 'a' is dropped without moving the cursor, and '2' fills position
        // 1, so the cursor ends at 2.
        QTest::newRow("letters between digits") << "456.0000" << 0 << "1a2" << "126.0000" << 2;
        QTest::newRow("a digit past the end changes nothing") << "456.0000" << 8 << "5" << "456.0000" << 8;
        // An underscore marks a cleared position; a digit typed there fills it like any other.
        QTest::newRow("digit fills an empty position") << "4_6.0000" << 1 << "5" << "456.0000" << 2;
        QTest::newRow("digit over a leading blank") << " 98.5000" << 0 << "1" << "198.5000" << 1;
    }
    void frequencyTyping()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, cursorAfter);
        pager::ui::SetFrequencyText(freq, start);
        focusFrequency();
        // Set after focusFrequency, which moves the cursor back to 0.
        freq->setCursorPosition(cursor);
        QTest::keyClicks(freq, keys);
        QCOMPARE(pager::ui::FrequencyText(freq), text);
        QCOMPARE(freq->cursorPosition(), cursorAfter);
    }

    void leavingAnIncompleteFrequencyIsRefused()
    {
        focusFrequency();
        // Clear the second digit, then try to Tab away.
        freq->setCursorPosition(2);
        // Backspace at cursor 2 clears position 1 to '_' and leaves the cursor there, at 1.
        QTest::keyClick(freq, Qt::Key_Backspace);
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("4_6.0000"));
        testsupport::BoxRecord boxes;
        int cursorWhileBox = -1;
        bool focusWhileBox = false;
        // The second callback runs while each message box is up, so focus and cursor are sampled
        // before the box closes; the box is recorded there too.
        testsupport::WithModals([&] { QTest::keyClick(freq, Qt::Key_Tab); },
                                [&](QWidget* box) {
                                    cursorWhileBox = freq->cursorPosition();
                                    focusWhileBox = QApplication::focusWidget() == freq
                                                    || form->focusWidget() == freq;
                                    boxes(box);
                                },
                                50);
        // Compared character for character, with two blanks after the full stop.
        QCOMPARE(boxes.texts, QStringList{"Invalid input value.  Use escape key to abandon changes"});
        QVERIFY(focusWhileBox);
        // The cursor is still on the cleared position, so the user can type the missing digit
        // straight away.
        QCOMPARE(cursorWhileBox, 1);
        QCOMPARE(form->focusWidget(), freq);
        // The offscreen platform does not give the window back by itself.
        form->activateWindow();
        QTRY_VERIFY(freq->hasFocus());
        QCOMPARE(freq->cursorPosition(), 1);

        // Escape takes the edit back; then the focus may leave.
        QTest::keyClick(freq, Qt::Key_Escape);
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0000"));
        // Escape restored 456.0000, so the box is complete again and Tab is no longer held back.
        const QStringList none = testsupport::BoxesShownUntilQuiet([&] { QTest::keyClick(freq, Qt::Key_Tab); });
        QVERIFY2(none.isEmpty(), qPrintable(none.join('|')));
        // The focus really left, so the refusal lasted only as long as the edit was incomplete.
        QVERIFY(!freq->hasFocus());
    }

    void enterOnAnIncompleteFrequencyIsRefused()
    {
        focusFrequency();
        // Cursor 8 is the end; Backspace clears the last fraction digit, position 7.
        freq->setCursorPosition(8);
        QTest::keyClick(freq, Qt::Key_Backspace);
        const QStringList boxes = testsupport::BoxesShownBy([&] { QTest::keyClick(freq, Qt::Key_Return); });
        QCOMPARE(boxes, QStringList{pager::ui::IncompleteFrequencyMessage()});
        // The cursor stays on the cleared position after the message.
        QCOMPARE(freq->cursorPosition(), 7);
        // Filled in again, Enter is quiet.
        QTest::keyClicks(freq, "0");
        QVERIFY(testsupport::BoxesShownBy([&] { QTest::keyClick(freq, Qt::Key_Return); }).isEmpty());
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0000"));
    }

    // A frequency the pager cannot hold exactly is refused where it is
    // typed, with the nearest it can hold; nothing is moved to a channel.
    void frequencyOffItsRasterIsRefused()
    {
        focusFrequency();
        freq->setCursorPosition(0);
        // Seven digits from cursor 0 fill every digit position, as in the first typing row.
        QTest::keyClicks(freq, "4560050");
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0050"));
        const QStringList boxes = testsupport::BoxesShownBy([&] { QTest::keyClick(freq, Qt::Key_Return); });
        // 456.0050 MHz is 5 kHz above 456.0000 and 7.5 kHz below 456.0125, the two neighbouring
        // multiples of 12.5 kHz.
        QCOMPARE(boxes, QStringList{QStringLiteral(
                            "456.0050 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125")});
        // The typed text stays as it was; it is not rounded to either neighbour.
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0050"));
        // On the raster it is taken as typed.
        freq->setCursorPosition(5);
        QTest::keyClicks(freq, "125");
        const QStringList none = testsupport::BoxesShownBy([&] { QTest::keyClick(freq, Qt::Key_Return); }, 50);
        QVERIFY2(none.isEmpty(), qPrintable(none.join('|')));
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0125"));
    }

    // A key a box refuses is never turned into another value without a word:
    // the message panel says why.
    void refusedKeysSayWhy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // 2097151 is 2 to the 21st minus 1; "250000" fits, but a seventh digit would give 2500000,
        // so it is refused.
        QTest::newRow("seventh digit past the ID range") << "ID1Edit" << "2500000" << "250000" << "ID: 0 to 2097151";
        QTest::newRow("letter in an ID") << "ID2Edit" << "12a" << "12" << "digits only";
        // '1' is taken; '6' would give 16, above 15.
        QTest::newRow("LCD level past 15") << "LcdLevelEdit" << "16" << "1" << "LCD Level: 0 to 15";
        QTest::newRow("letter in a password") << "PwdEdit" << "5x" << "5" << "digits only";
        // "Pump Station" has 12 characters, so only the last 'n' is refused.
        QTest::newRow("twelfth letter of a label")
            << "edID3BSource" << "Pump Station" << "Pump Statio" << "ID3 FUN-B Source Label: at most 11 characters";
        // The 16th character, the final '2', is refused.
        QTest::newRow("sixteenth letter of the logo")
            << "LogoEdit" << "Fire Brigade 112" << "Fire Brigade 11" << "Logo Display For Page: at most 15 characters";
        // The third character, U+0142, lies outside Latin-1, so it is dropped and the letters
        // around it give "Kaa".
        QTest::newRow("a letter the pager cannot show")
            << "edID1ASource" << QString::fromUtf8("Ka\u0142a") << "Kaa"
            << "ID1 FUN-A Source Label: only characters the pager can show (Latin-1)";
    }
    void refusedKeysSayWhy()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        auto* edit = form->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Called before focusing, as the boxes sit on notebook pages that may not be the ones
        // shown.
        pager::ui::RevealInNotebooks(edit);
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        // Selecting everything and deleting empties the box, so the expected text is exactly what
        // the keys let in.
        QTest::keyClick(edit, Qt::Key_Delete);
        // As a keyboard with the letter on it sends it: keyClicks takes ASCII only.
        for (QChar ch : keys)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(edit->text(), text);
        // The panel holds the reason for the key refused last in each row.
        QCOMPARE(form->PanelText(TMainForm::MessagePanel), reason);
    }

    // A paste is held to the same rules as keys: a terminal's escape
    // sequence never reaches a label.
    void pastedControlCharactersAreRefused()
    {
        auto* edit = form->findChild<QLineEdit*>("edID2CSource");
        QVERIFY(edit);
        pager::ui::RevealInNotebooks(edit);
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        const QString before = edit->text();
        // The text holds an escape and a bell character among printable ones.
        QGuiApplication::clipboard()->setText(QStringLiteral("Ward\x1b]0;x\x07"));
        // Selecting everything first means a paste that went in would replace the whole text.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The whole paste is refused, not filtered down to its printable characters.
        QCOMPARE(edit->text(), before);
        QCOMPARE(form->PanelText(TMainForm::MessagePanel), QStringLiteral("ID2 FUN-C Source Label: no control characters"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Ward 7"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // A paste without control characters goes in whole.
        QCOMPARE(edit->text(), QStringLiteral("Ward 7"));
    }

    void unchangedIncompleteTextMayBeLeft()
    {
        // Only an edit made here is held back, not a text the box was given.
        pager::ui::SetFrequencyText(freq, QStringLiteral("4_6.0000"));
        focusFrequency();
        // The text was set, not typed, so Tab leaves without a message even though a position is
        // empty.
        const QStringList boxes = testsupport::BoxesShownUntilQuiet([&] { QTest::keyClick(freq, Qt::Key_Tab); });
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
        QVERIFY(!freq->hasFocus());
    }

    void escapeRestoresTheTextOfFocusTime()
    {
        focusFrequency();
        // From cursor 0, "123" overwrites the integer digits.
        QTest::keyClicks(freq, "123");
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("123.0000"));
        QTest::keyClick(freq, Qt::Key_Escape);
        // Escape gives back the text the box had when it took the focus, not a default.
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral("456.0000"));
        // A leading blank put there by show comes back as a blank.
        pager::ConfigImage image = form->WorkingImage();
        image[47] = 0x00;
        image[48] = 0x3C;
        image[49] = 0x3C;
        image[51] = 0x1E;
        // The form shows these bytes as " 98.5000", as the next comparison checks; the integer
        // part has a leading blank rather than a digit.
        TMainFormTestAccess::LoadImage(*form, image);
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral(" 98.5000"));
        // Position 4 is the first fraction digit; '7' changes 5 to 7.
        freq->setCursorPosition(4);
        QTest::keyClicks(freq, "7");
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral(" 98.7000"));
        QTest::keyClick(freq, Qt::Key_Escape);
        // The blank comes back as a blank, not as a digit or an underscore.
        QCOMPARE(pager::ui::FrequencyText(freq), QStringLiteral(" 98.5000"));
    }

    void typedFrequencyIsCollected()
    {
        focusFrequency();
        // The typed point falls on the box's own point, so the text becomes 150.0000.
        QTest::keyClicks(freq, "150.0000");
        // Collecting must succeed without any message box; the check inside the callback fails the
        // test if it does not.
        QVERIFY(testsupport::BoxesShownBy([&] { QVERIFY(TMainFormTestAccess::CollectImage(*form)); }).isEmpty());
        QCOMPARE(int(form->WorkingImage()[51]), 80);
    }

    void alignLogo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("right");
        // The logo is 15 wide: "abc" trimmed is 3 long, leaving 12 blanks, so Centre puts (15 − 3)
        // / 2 = 6 in front and Right all 12; Left pads nothing after the text.
        QTest::newRow("blanks around") << "   abc  " << "abc" << QString(6, ' ') + "abc" << QString(12, ' ') + "abc";
        // Empty text centres to (15 − 0) / 2 = 7 blanks, the division rounding down, and
        // right-aligns to 15.
        QTest::newRow("empty") << "" << "" << QString(7, ' ') << QString(15, ' ');
        QTest::newRow("all blanks") << "    " << "" << QString(7, ' ') << QString(15, ' ');
        // (15 − 5) / 2 = 5 blanks for Centre, 10 for Right.
        QTest::newRow("five letters") << "hello" << "hello" << QString(5, ' ') + "hello" << QString(10, ' ') + "hello";
        // Only outer blanks are trimmed: "pager Mr415K" is 12 long, so Centre puts 1 blank in
        // front and Right 3.
        QTest::newRow("inner blanks stay") << " pager Mr415K " << "pager Mr415K" << " pager Mr415K" << "   pager Mr415K";
        QTest::newRow("15 fills the logo") << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO";
        // Text longer than 15 comes back unchanged under every alignment.
        QTest::newRow("16 from a pager stays") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP";
    }
    void alignLogo()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, centre);
        QFETCH(QString, right);
        QCOMPARE(AlignLogo(text, LogoAlignment::Left), left);
        QCOMPARE(AlignLogo(text, LogoAlignment::Centre), centre);
        QCOMPARE(AlignLogo(text, LogoAlignment::Right), right);
        // Aligning again changes nothing.
        QCOMPARE(AlignLogo(right, LogoAlignment::Right), right);
        QCOMPARE(AlignLogo(centre, LogoAlignment::Centre), centre);
    }

    void logoButtonsKeepTheLastCharacter()
    {
        pages()->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        auto* logo = form->findChild<QLineEdit*>("LogoEdit");
        // Cleared so the box holds only what is typed next.
        logo->clear();
        logo->setFocus();
        QTest::keyClicks(logo, "abc");
        QTest::mouseClick(form->findChild<QPushButton*>("btnLogoR"), Qt::LeftButton);
        QCOMPARE(logo->text(), QString(12, ' ') + "abc");
        QVERIFY(testsupport::BoxesShownBy([&] { QVERIFY(TMainFormTestAccess::CollectImage(*form)); }).isEmpty());
        // The 16 bytes from offset 21 of the working image hold the 15 characters of the logo
        // followed by a zero byte, so the 'c' in the 15th position is stored.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(form->WorkingImage().data()) + 21, 16),
                 QByteArray("            abc\0", 16));
        // The buttons work on the text as it stands, so Centre and Left after Right give the same
        // results as from "abc".
        QTest::mouseClick(form->findChild<QPushButton*>("btnLogoC"), Qt::LeftButton);
        QCOMPARE(logo->text(), QString(6, ' ') + "abc");
        QTest::mouseClick(form->findChild<QPushButton*>("btnLogoL"), Qt::LeftButton);
        QCOMPARE(logo->text(), QStringLiteral("abc"));
    }

    void idTabHighlightIsThePageShown()
    {
        auto* ids = form->findChild<QTabWidget*>("PageControl1");
        // Collects the indices, out of the six ID tabs, that the form reports as highlighted.
        const auto highlighted = [&] {
            QList<int> on;
            for (int i = 0; i < 6; ++i) {
                if (form->IDTabHighlighted(i))
                    on << i;
            }
            return on;
        };
        // From the start, not only after the first change.
        QCOMPARE(highlighted(), QList<int>{ids->currentIndex()});
        // The ID notebook is on the page made current here, which it needs to take the focus and
        // the Ctrl+Tab.
        pages()->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        ids->setFocus();
        ids->setCurrentIndex(0);
        // Ctrl+Tab moves the ID notebook from tab 0 to tab 1; the highlight must follow a keyboard
        // change as well as setCurrentIndex below.
        QTest::keyClick(ids, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(ids->currentIndex(), 1);
        QCOMPARE(highlighted(), QList<int>{1});
        ids->setCurrentIndex(2);
        QCOMPARE(highlighted(), QList<int>{2});
    }

    void editMenuShowsPageOptions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        // Each shortcut shows the page tab and puts the focus on its own first control: chbAirProg
        // for Ctrl+A, bps1200 for Ctrl+R.
        QTest::newRow("Ctrl+A Page") << int(Qt::Key_A) << "chbAirProg";
        QTest::newRow("Ctrl+R RF Options") << int(Qt::Key_R) << "bps1200";
    }
    void editMenuShowsPageOptions()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        pages()->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        // On the logo page neither item is checked.
        QVERIFY(!action("EditPage")->isChecked());
        QVERIFY(!action("EditRF")->isChecked());
        // A button, as a text box keeps Ctrl+A for itself.
        auto* button = form->findChild<QWidget*>("btnLogoL");
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        // Qt::Key(key) turns the int column back into the key code the data stored.
        QTest::keyClick(button, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(pages()->currentWidget()->objectName(), QStringLiteral("PageTabSheet"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
        // Both items are checked after either shortcut, so the checks follow the page shown, not
        // the item chosen.
        QVERIFY(action("EditPage")->isChecked());
        QVERIFY(action("EditRF")->isChecked());
        // Away again: no item is in view.
        pages()->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        QVERIFY(!action("EditPage")->isChecked());
        QVERIFY(!action("EditRF")->isChecked());
    }

    void rfOptionsFocusesTheRateInUse()
    {
        // With 2400 checked, the RF item focuses that button rather than bps1200, which it focuses
        // when 1200 is in use.
        form->findChild<QRadioButton*>("bps2400")->setChecked(true);
        action("EditRF")->trigger();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bps2400"));
    }

    void typeListsTakeTypingOthersDoNot()
    {
        pages()->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        auto* ids = form->findChild<QTabWidget*>("PageControl1");
        ids->setCurrentIndex(0);
        auto* type = form->findChild<QComboBox*>("cmbID1AType");
        type->setFocus();
        QTRY_VERIFY(type->hasFocus());
        type->lineEdit()->selectAll();
        // "dis" completes to the item "Disable", which Return then takes.
        QTest::keyClicks(type, "dis");
        QTest::keyClick(type, Qt::Key_Return);
        QCOMPARE(type->currentText(), QStringLiteral("Disable"));
        QCOMPARE(type->currentIndex(), 2);
        // Typed text never becomes an item.
        QCOMPARE(type->count(), 3);
        auto* alert = form->findChild<QComboBox*>("cmbID1AAlert");
        alert->setCurrentIndex(0);
        alert->setFocus();
        // The alert list does not take typing: its 13 items stay and it still stands on an item.
        QTest::keyClicks(alert, "zzz");
        QCOMPARE(alert->count(), 13);
        QVERIFY(alert->currentIndex() >= 0);
    }

    // The number dialog's key filter lets editing keys through, whatever
    // character the platform attaches to them (X11 gives Delete the DEL
    // character, 127).
    void numberDialogEditingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        // The text is "123" in every row; Delete at 0 removes '1' even when the key carries the
        // DEL character.
        QTest::newRow("Delete as X11 sends it") << int(Qt::Key_Delete) << QString(QChar(127)) << 0 << "23";
        // Delete at cursor 1 removes '2'.
        QTest::newRow("Delete without text") << int(Qt::Key_Delete) << QString() << 1 << "13";
        // Backspace at the end removes the '3'.
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString(QChar(8)) << 3 << "12";
        // 'a' is refused, while '4' is added at the end.
        QTest::newRow("a letter is no digit") << int(Qt::Key_A) << "a" << 3 << "123";
        QTest::newRow("a digit") << int(Qt::Key_4) << "4" << 3 << "1234";
    }
    void numberDialogEditingKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, keyText);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        // The dialog is never shown; key events go straight to its edit.
        TEditDlg dialog;
        QLineEdit* edit = dialog.NumbEdit();
        edit->setText(QStringLiteral("123"));
        edit->setCursorPosition(cursor);
        // sendKeyEvent is used rather than keyClick so each row can choose the text that comes
        // with the key.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), keyText, Qt::NoModifier);
        QCOMPARE(edit->text(), text);
    }
};

QTEST_MAIN(Editing)
#include "tst_editing.moc"
