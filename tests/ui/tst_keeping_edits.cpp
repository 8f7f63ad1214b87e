// The window keeps the user's work: the question before a command drops
// edits, what number boxes and type lists let through, the frequency shown
// as it will be stored, a collect error that leads to its field, a click
// held back while the frequency is incomplete, switched-off IDs on their
// tabs, the caption and the recent files.

#include "MainFormTestAccess.h"
#include "UiTestSupport.h"

#include "image/Codecs.h"
#include "image/ConfigImage.h"
#include "image/SettingsFile.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "ui/RecentFiles.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

namespace {

// How the question is answered; Escape is pressed on the box.
enum class Answer { Save, Discard, Cancel, Escape };

// Plays the user through the boxes and dialogs a command brings up: the
// question, then a Save dialog and an Open dialog as they come.
struct Script {
    // Which button the save-changes question gets. It stays Cancel unless a test sets another, so
    // a command that asks without being expected to still leaves the edits in place.
    Answer answer = Answer::Cancel;
    // Typed into a Save dialog. If it is left empty, the Save dialog is rejected, which the
    // command sees as the user backing out.
    QString savePath;
    // Typed into an Open dialog. If it is empty, the dialog is rejected the same way as an
    // unanswered Save dialog.
    QString openPath;
    // Text of every save-changes question, in the order shown, so a test checks both that exactly
    // one came up and what it said.
    QStringList questions;
    QStringList others;      // any other box, by its text
    // File dialogs seen, split by accept mode. Rejected ones count too, because the count is taken
    // before either early return.
    int saveDialogs = 0;
    int openDialogs = 0;

    // Answers one modal widget. A file dialog gets the matching path typed into its name field.
    // The save-changes box, known by its object name, is answered per answer. Any other box is
    // only recorded, without being answered here.
    void operator()(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
            (save ? saveDialogs : openDialogs)++;
            // Types into the dialog's own file-name line edit, found by its object name. With no
            // such child, or no path to give, the dialog is rejected rather than left waiting.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            const QString answerPath = save ? savePath : openPath;
            if (!name || answerPath.isEmpty()) {
                dialog->reject();
                return;
            }
            name->setText(answerPath);
            static_cast<QDialog*>(dialog)->accept();
            // If the dialog is still showing after accept, rejecting it ends its modal loop so the
            // command under test can go on.
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->objectName() == QLatin1String("SaveChangesBox")) {
            questions << box->text();
            switch (answer) {
            case Answer::Save: box->button(QMessageBox::Save)->click(); break;
            case Answer::Discard: box->button(QMessageBox::Discard)->click(); break;
            case Answer::Cancel: box->button(QMessageBox::Cancel)->click(); break;
            // Escape is sent as a key press on the box rather than as a button click. The test
            // rows then expect it to end exactly like Cancel.
            case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            }
            return;
        }
        // Any other box is passed to BoxRecord, and whatever texts it gathered are appended to
        // others.
        testsupport::BoxRecord record;
        record(modal);
        others << record.texts;
    }
};

// Whole contents of the file, or an empty array if it can't be opened. A missing file therefore
// fails the size check instead of stopping the test.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The failure's tones take no time here.
class Silence final : public pager::ToneSink {
public:
    void Tone(int, int) override {}
};

// Registers Answer with Qt's meta-type system so that QTest::addColumn<Answer> and QFETCH can
// carry it through data rows.
Q_DECLARE_METATYPE(Answer)

class KeepingEdits : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;
    // Made anew in init and deleted in cleanup, so saved files and the current folder never carry
    // over from one test to the next.
    QTemporaryDir* dir = nullptr;
    // Read goes to a pager that never answers, and gives up at once.
    testsupport::FakePort* port = nullptr;
    // A member of the test object, so it lives for the whole run and outlasts every form that is
    // handed a pointer to it.
    Silence silence;

    // Path inside the current test's temporary folder. It is only meaningful between init and
    // cleanup, while dir exists.
    QString path(const QString& name) const { return dir->filePath(name); }
    QAction* action(const char* name) { return form->findChild<QAction*>(name); }
    template <class T = QWidget>
    T* find(const char* name) { return form->findChild<T*>(name); }
    QTabWidget* pages() { return find<QTabWidget>("PageControl"); }

    // Focus moves through the window system and may not arrive at once. QTRY_VERIFY keeps waiting
    // until it does, or fails the test.
    void focusOn(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

    // A file with the default image, one ID switched off.
    QString SampleFile(const QString& name)
    {
        pager::ConfigImage im = pager::DefaultImage();
        im[20] &= ~0x04;   // ID3 off
        im[38] = 11;       // LCD level
        const QString file = path(name);
        // encodeName gives the file name in the local 8-bit encoding for the std::string API. An
        // empty return tells the caller that saving failed, and every caller checks for it.
        const auto saved = pager::SaveSettingsFile(QFile::encodeName(file).toStdString(), im);
        return saved ? file : QString();
    }

    // Drops file on control as a file manager would.
    void Drop(QWidget* control, const QString& file)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        mime.setText(file);
        // The drag-enter must be accepted before the drop is sent. A control that refuses it would
        // never get the drop from a real file manager, so the test stops there.
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &drop);
        QVERIFY(drop.isAccepted());
    }

private slots:
    // Every init forgets each recent file. The run therefore needs XDG_CONFIG_HOME pointed at a
    // folder of its own, and an empty variable stops the whole run here.
    void initTestCase()
    {
        // The test's own configuration folder, never the user's.
        QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    }

    // Each test starts with a fresh temporary folder as the current directory, an empty
    // recent-files list, and a new form. The form is wired to a FakePort with an empty script, so
    // Read and Write reach a port that never replies.
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
        for (const QString& f : pager::ui::RecentFiles())
            pager::ui::ForgetRecentFile(f);
        port = new testsupport::FakePort(testsupport::LineScript{});
        form = new TMainForm;
        form->BuildAllIDPages();
        form->SetLinkPort(port);
        // One read attempt, a 1 ms interval and no pause after a failure, so a Read against the
        // silent port fails almost at once.
        pager::ExchangeTiming brief;
        brief.readAttempts = 1;
        brief.intervalMs = 1;
        brief.failurePauseMs = 0;
        form->SetLinkTiming(brief, 0);
        form->SetToneSink(&silence);
        form->show();
        form->activateWindow();
        // Key clicks and focus checks in the tests need the window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // The form goes before the port it was handed, and the temporary folder goes last, taking
    // every file a test wrote.
    void cleanup()
    {
        delete form;
        delete port;
        delete dir;
    }

    // ---- The question -------------------------------------------------------

    void commandsAskBeforeEditsAreDropped_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Answer>("answer");
        // Six commands crossed with four answers give 24 rows. "close" closes the window directly,
        // and "drop" drops a file on LcdLevelEdit.
        const char* commands[] = {"New", "Open", "Read", "Exit", "close", "drop"};
        const std::pair<const char*, Answer> answers[] = {
            {"Save", Answer::Save}, {"Discard", Answer::Discard},
            {"Cancel", Answer::Cancel}, {"Escape", Answer::Escape}};
        for (const char* command : commands) {
            for (const auto& [name, answer] : answers)
                QTest::addRow("%s, %s", command, name) << QString(command) << answer;
        }
    }
    void commandsAskBeforeEditsAreDropped()
    {
        QFETCH(QString, command);
        QFETCH(Answer, answer);
        // Loaded by Open and by a drop. Its LCD level of 11 later shows whether it really replaced
        // the settings in the window.
        const QString opened = SampleFile("other.psg");
        QVERIFY(!opened.isEmpty());
        auto* backlight = find<QCheckBox>("chbacklight");
        const bool before = backlight->isChecked();
        const QString lcdBefore = find<QLineEdit>("LcdLevelEdit")->text();
        // Flipping the backlight box is the single edit, and SettingsChanged must already report
        // it before any command runs.
        backlight->setChecked(!before);
        QVERIFY(form->SettingsChanged());

        Script script;
        script.answer = answer;
        script.savePath = path("kept.psg");
        script.openPath = opened;
        // Read opening the port is detected by comparing this count afterwards.
        const int opensBefore = port->Opens();
        testsupport::WithModals(
            [&] {
                if (command == "New")
                    action("FileNew")->trigger();
                else if (command == "Open")
                    action("FileOpen")->trigger();
                else if (command == "Read")
                    action("ProgRead")->trigger();
                else if (command == "Exit")
                    action("FileExit")->trigger();
                else if (command == "close")
                    form->close();
                else
                    Drop(find("LcdLevelEdit"), opened);
                // The drop opens once the drop itself is over; a read runs
                // on its own thread.
                QCoreApplication::processEvents();
                // Without this wait the checks could run while a Read is still busy on its thread.
                testsupport::WaitUntil([&] { return !form->LinkBusy(); });
            },
            std::ref(script));

        // Exit and close share the wording "exiting"; every other command names what it is about
        // to do.
        const QString doing = command == "New"    ? "starting new settings"
                              : command == "Open" ? "opening another file"
                              : command == "Read" ? "reading the pager"
                              : command == "drop" ? "opening other.psg"
                                                  : "exiting";
        QCOMPARE(script.questions, QStringList{"Save changes to the pager settings before " + doing + "?"});

        // Save and Discard both let the command go on; Cancel and Escape stop it.
        const bool goesOn = answer == Answer::Save || answer == Answer::Discard;
        // Save writes the edits first, as a Save would.
        QCOMPARE(script.saveDialogs, answer == Answer::Save ? 1 : 0);
        // With Save, kept.psg must be 502 bytes long, and bit 0x80 of byte 19 must match the
        // flipped backlight box, i.e. the edit was written.
        if (answer == Answer::Save) {
            QCOMPARE(ReadFile(path("kept.psg")).size(), 502);
            QCOMPARE(bool(ReadFile(path("kept.psg"))[19] & 0x80), !before);
        } else {
            QVERIFY(!QFile::exists(path("kept.psg")));
        }

        // New goes back to the starting settings only if it went on; otherwise the flipped box
        // stays.
        if (command == "New") {
            QCOMPARE(backlight->isChecked(), goesOn ? before : !before);
        } else if (command == "Open" || command == "drop") {
            // If the command went on, the form names the opened file and shows its LCD level 11.
            // Otherwise it has no file name and the LCD text from before.
            QCOMPARE(form->FileName(), goesOn ? opened : (answer == Answer::Save ? path("kept.psg") : QString()));
            QCOMPARE(find<QLineEdit>("LcdLevelEdit")->text(), goesOn ? QStringLiteral("11") : lcdBefore);
        } else if (command == "Read") {
            // The port is opened only when Read was allowed to go on.
            QCOMPARE(port->Opens() > opensBefore, goesOn);
        } else {
            // Exit and close hide the window exactly when they went on.
            QCOMPARE(form->isVisible(), !goesOn);
        }
        // Cancel and Escape keep the edit and the window as they were.
        if (!goesOn) {
            QVERIFY(form->isVisible());
            QCOMPARE(backlight->isChecked(), !before);
            QVERIFY(form->SettingsChanged());
        }
    }

    // Nothing to lose, nothing asked; an edit taken back is no edit, and
    // neither is a value written another way that stores the same.
    void noQuestionWithoutChanges_data()
    {
        QTest::addColumn<QString>("edit");
        // Each row makes either no edit or one that stores the same as before; the test then
        // expects Exit to ask nothing.
        QTest::newRow("untouched") << "";
        QTest::newRow("ticked and unticked") << "toggle twice";
        QTest::newRow("blank before a number") << "lcd without blank";
        QTest::newRow("frequency typed over with its own digit") << "frequency";
    }
    void noQuestionWithoutChanges()
    {
        QFETCH(QString, edit);
        auto* lcd = find<QLineEdit>("LcdLevelEdit");
        auto* freq = find<QLineEdit>("medFrequ");
        if (edit == "toggle twice") {
            find<QCheckBox>("BattVol")->toggle();
            find<QCheckBox>("BattVol")->toggle();
        } else if (edit == "lcd without blank") {
            // The box can show a blank before a number, as in " 7". Removing it changes the text
            // but not the value collected.
            lcd->setText(lcd->text().trimmed());
        } else if (edit == "frequency") {
            // 1532750 is loaded and shown as "153.2750". Cursor position 7 sits before the last
            // "0", so typing 0 overwrites it with the same digit and the text is unchanged.
            pager::ConfigImage im = pager::DefaultImage();
            QVERIFY(pager::SetFrequency(im, 1532750));
            TMainFormTestAccess::LoadImage(*form, im);
            QCOMPARE(freq->text(), QStringLiteral("153.2750"));
            pages()->setCurrentIndex(0);
            focusOn(freq);
            freq->setCursorPosition(7);
            QTest::keyClick(freq, Qt::Key_0);
            QCOMPARE(freq->text(), QStringLiteral("153.2750"));
        }
        QVERIFY(!form->SettingsChanged());
        Script script;
        // With nothing changed, Exit must close the window without a single question.
        testsupport::WithModals([&] { action("FileExit")->trigger(); }, std::ref(script));
        QVERIFY(script.questions.isEmpty());
        QVERIFY(!form->isVisible());
    }

    // Saved, then written or read: each makes the current settings the kept
    // ones; the caption names the file and marks changes.
    void captionNamesTheFileAndMarksChanges()
    {
        // Read from the QWindow so the check sees the caption as the desktop gets it, change mark
        // included, rather than the widget's own title property.
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04"));
        find<QCheckBox>("BattVol")->toggle();
        QVERIFY(form->isWindowModified());
        Script script;
        script.savePath = path("mine.psg");
        // Saving under mine.psg makes the current settings the kept ones, which clears both the
        // modified flag and SettingsChanged.
        testsupport::WithModals([&] { action("FileSave")->trigger(); }, std::ref(script));
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->SettingsChanged());
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04 - mine.psg"));
        find<QCheckBox>("BattVol")->toggle();
        // One toggle adds the "*"; toggling back removes it, because the settings match the saved
        // ones again.
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04 - mine.psg*"));
        find<QCheckBox>("BattVol")->toggle();
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04 - mine.psg"));
    }

    // A Read that brings settings in and a Write the pager takes make them
    // the kept ones; a Write nobody answered keeps the edits marked.
    void readAndWriteKeepWhatTheyMoved_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("answered");
        // Each row gives the kind of transfer and whether the pager replies.
        QTest::newRow("read") << false << true;
        QTest::newRow("write") << true << true;
        QTest::newRow("write without an answer") << true << false;
    }
    void readAndWriteKeepWhatTheyMoved()
    {
        QFETCH(bool, write);
        QFETCH(bool, answered);
        testsupport::EnvGuard env;
        // For this test only, XDG_DATA_HOME points into the temporary folder.
        env.Set("XDG_DATA_HOME", path("data").toStdString());
        pager::ConfigImage inPager = pager::DefaultImage();
        inPager[38] = 7;   // LCD level
        testsupport::LineScript line;
        // An answered Write expects 5 + 502 request bytes and gets four zero bytes back. An
        // answered Read expects 5 bytes and gets the whole inPager image. The unanswered row
        // leaves the script empty, so nothing comes back.
        if (answered && write)
            line = {.requestBytes = 5 + 502, .answer = {0, 0, 0, 0}};
        else if (answered)
            line = {.requestBytes = 5, .answer = {inPager.data(), inPager.data() + inPager.size()}};
        port->SetScript(line);
        // Only failurePauseMs is set here; the other timing fields take their defaults in place of
        // init's brief ones.
        form->SetLinkTiming({.failurePauseMs = 0}, 0);
        find<QCheckBox>("BattVol")->toggle();
        QVERIFY(form->isWindowModified());

        Script answers;
        // Read asks the save-changes question and is told Discard; Write asks nothing, as the
        // question count below checks.
        answers.answer = Answer::Discard;
        testsupport::WithModals(
            [&] {
                action(write ? "ProgWrite" : "ProgRead")->trigger();
                testsupport::WaitUntil([&] { return !form->LinkBusy(); });
            },
            std::ref(answers));
        QCOMPARE(answers.questions.size(), write ? 0 : 1);
        // Only an answered transfer clears the change mark; one nobody answered leaves the edits
        // marked.
        QCOMPARE(form->SettingsChanged(), !answered);
        QCOMPARE(form->isWindowModified(), !answered);
        if (!write)
            QCOMPARE(find<QLineEdit>("LcdLevelEdit")->text(), QStringLiteral(" 7"));
    }

    // ---- What a box takes ------------------------------------------------------

    void numberBoxesTakeTheirRange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");  // the text while the box has the focus
        QTest::addColumn<QString>("left");   // once the focus has gone
        // Each row types keys and expects the text after every refused key is dropped. For
        // example, 2097151 is the 21-bit top, so in 2097152 the final 2 is refused, giving 209715.
        // The LCD level stops at 15, so in "99" the second 9 is refused and "16" keeps only 1.
        // "-", "$" and letters are refused outright.
        QTest::newRow("ID up to 21 bits") << "ID1Edit" << "2097151" << "2097151" << "2097151";
        QTest::newRow("ID one past") << "ID2Edit" << "2097152" << "209715" << "209715";
        QTest::newRow("ID of the complaint") << "ID3Edit" << "7654321" << "765432" << "765432";
        QTest::newRow("ID eighth digit") << "ID6Edit" << "12345678" << "1234567" << "1234567";
        QTest::newRow("ID letters") << "ID1Edit" << "12a3" << "123" << "123";
        QTest::newRow("LCD level 15") << "LcdLevelEdit" << "15" << "15" << "15";
        QTest::newRow("LCD level 99") << "LcdLevelEdit" << "99" << "9" << "9";
        QTest::newRow("LCD level 16") << "LcdLevelEdit" << "16" << "1" << "1";
        QTest::newRow("LCD level sign") << "LcdLevelEdit" << "-1" << "1" << "1";
        QTest::newRow("LCD level hex") << "LcdLevelEdit" << "$F" << "" << "";
        QTest::newRow("start position") << "MsgStartP" << "123" << "12" << "12";
        QTest::newRow("minutes") << "UnReadEdit" << "x97" << "9" << "9";
        QTest::newRow("sequential") << "SequEdit" << "10" << "1" << "1";
        QTest::newRow("range icon, blank first") << "edRangeIcon" << " 5" << " 5" << " 5";
    }
    void numberBoxesTakeTheirRange()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        auto* box = find<QLineEdit>(qPrintable(name));
        QVERIFY(box);
        // ID boxes sit on page 1 on tab number minus one, e.g. ID6Edit on tab 5. All other boxes
        // sit on page 0.
        pages()->setCurrentIndex(name.startsWith("ID") ? 1 : 0);
        if (name.startsWith("ID"))
            find<QTabWidget>("PageControl1")->setCurrentIndex(name.mid(2, 1).toInt() - 1);
        focusOn(box);
        // Selecting all and deleting starts each row from an empty box.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), typed);
        // Leaving the box may change its text, so it is checked twice: while focused and after
        // focus moves to LogoEdit.
        focusOn(find("LogoEdit"));
        QCOMPARE(box->text(), left);
    }

    // A value read from a pager beyond the range stands, and can be put
    // right key by key; leaving a box still over its range gives its top.
    void outOfRangeValueCanBeCorrected()
    {
        pager::ConfigImage im = pager::DefaultImage();
        // 200 is over the LCD level's range. It must still show, and be collected unchanged,
        // rather than be cut on load.
        im[38] = 200;
        TMainFormTestAccess::LoadImage(*form, im);
        auto* lcd = find<QLineEdit>("LcdLevelEdit");
        QCOMPARE(lcd->text(), QStringLiteral("200"));
        QVERIFY(TMainFormTestAccess::CollectImage(*form));
        QCOMPARE(int(form->WorkingImage()[38]), 200);
        pages()->setCurrentIndex(0);
        focusOn(lcd);
        lcd->end(false);
        // Backspace turns 200 into 20, which is still over 15. A 5 would make 205, so it is
        // refused because the value may not grow while out of range. Leaving the box then sets the
        // top, 15.
        QTest::keyClick(lcd, Qt::Key_Backspace);
        QCOMPARE(lcd->text(), QStringLiteral("20"));
        QTest::keyClick(lcd, Qt::Key_5);   // growing while out of range: refused
        QCOMPARE(lcd->text(), QStringLiteral("20"));
        focusOn(find("PwdEdit"));
        QCOMPARE(lcd->text(), QStringLiteral("15"));
    }

    void typeListsTakeOnlyTheirItems_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");      // once the list is left
        // "Disabled" stops at "Disable" because the extra "d" makes no item. "alp" and "NUM"
        // complete to an item, keeping the typed letters as typed.
        QTest::newRow("the complaint") << "Disabled" << "Disable" << 2;
        QTest::newRow("a start completes") << "alp" << "alphanum(7Bit)" << 1;
        QTest::newRow("letter case aside") << "NUM" << "NUMeric(4Bit)" << 0;
        // No item starts so: the list never shows the text ("*": whatever
        // item it falls back on, or nothing).
        QTest::newRow("nothing of an item") << "xyz" << "*" << -1;
    }
    void typeListsTakeOnlyTheirItems()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(int, index);
        pages()->setCurrentIndex(1);
        // Tab 3 is ID4, which holds cmbID4BType.
        find<QTabWidget>("PageControl1")->setCurrentIndex(3);
        auto* list = find<QComboBox>("cmbID4BType");
        // The list starts on item 1, so a row that changes nothing still ends on a known item.
        list->setCurrentIndex(1);
        focusOn(list);
        list->lineEdit()->selectAll();
        QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(list->lineEdit(), keys);
        // Completion may leave the rest of the item selected.
        if (typed == "*")
            QVERIFY2(list->currentText().isEmpty() || list->findText(list->currentText()) >= 0,
                     qPrintable(list->currentText()));
        else
            QCOMPARE(list->currentText(), typed);
        focusOn(find("ID4Edit"));
        // Left, the list stands on a whole item.
        if (index < 0)
            index = list->currentIndex();
        QVERIFY(index >= 0);
        QCOMPARE(list->currentIndex(), index);
        QCOMPARE(list->currentText(), list->itemText(index));
        QCOMPARE(list->count(), 3);
        QVERIFY(TMainFormTestAccess::CollectImage(*form));
        // The collected image carries the chosen index in bits 2 and 3 of byte 115, which must
        // equal the item shown.
        QCOMPARE((form->WorkingImage()[115] >> 2) & 3, index);
    }

    // A frequency on its step is stored and shown again exactly as typed
    // (one on no step is refused where it is typed: see the editing tests).
    void leavingTheFrequencyKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        // Digits typed from position 0 fill the 999.9999 mask in order. For example, 4560125
        // becomes 456.0125.
        QTest::newRow("12.5 kHz") << "4560125" << "456.0125";
        QTest::newRow("10 kHz") << "4560100" << "456.0100";
        QTest::newRow("2.5 kHz") << "1500025" << "150.0025";
        QTest::newRow("25 kHz") << "9000250" << "900.0250";
    }
    void leavingTheFrequencyKeepsWhatWasTyped()
    {
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        auto* freq = find<QLineEdit>("medFrequ");
        pages()->setCurrentIndex(0);
        focusOn(freq);
        freq->setCursorPosition(0);
        QTest::keyClicks(freq, digits);
        focusOn(find("RFInv"));
        QCOMPARE(freq->text(), shown);
        QVERIFY(TMainFormTestAccess::CollectImage(*form));
        // Collecting, then loading the working image back, must show the same text, so the value
        // stored is exactly the one typed.
        TMainFormTestAccess::LoadImage(*form, form->WorkingImage());
        QCOMPARE(freq->text(), shown);
    }

    // ---- A collect error leads to its field -----------------------------------

    void collectErrorShowsItsField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        // idTab is the ID notebook tab the message must bring forward; SequEdit sits on page 0,
        // outside that notebook.
        QTest::addColumn<int>("idTab");   // -1: off the ID notebook
        QTest::newRow("sequential time") << "SequEdit" << 0 << -1;
        QTest::newRow("ID5") << "ID5Edit" << 1 << 4;
        QTest::newRow("ID2") << "ID2Edit" << 1 << 1;
    }
    void collectErrorShowsItsField()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, idTab);
        auto* box = find<QLineEdit>(qPrintable(name));
        // An empty box makes collecting fail with the "is not a valid integer value" message for
        // ''.
        box->clear();
        // Somewhere else altogether.
        pages()->setCurrentIndex(1 - page);
        // For idTab 0 the ID notebook is moved to tab 5, and otherwise to tab 0, so it never
        // already shows the right tab.
        find<QTabWidget>("PageControl1")->setCurrentIndex(idTab == 0 ? 5 : 0);
        // LogoEdit is the control focused when the field is on page 0, and PwdEdit when it is on
        // page 1, so focus starts on the other page.
        focusOn(find(page == 0 ? "LogoEdit" : "PwdEdit"));
        // What the user sees when the message comes up.
        int shownPage = -1, shownTab = -1;
        QWidget* focused = nullptr;
        QStringList texts;
        testsupport::WithModals([&] { action("FileSave")->trigger(); },
                                [&](QWidget* modal) {
                                    shownPage = pages()->currentIndex();
                                    shownTab = find<QTabWidget>("PageControl1")->currentIndex();
                                    focused = form->focusWidget();
                                    testsupport::BoxRecord record;
                                    record(modal);
                                    texts << record.texts;
                                });
        QCOMPARE(texts, QStringList{"'' is not a valid integer value"});
        QCOMPARE(shownPage, page);
        if (idTab >= 0)
            QCOMPARE(shownTab, idTab);
        // Focus must be on the field both while the message shows and after it closes.
        QCOMPARE(focused, box);
        QCOMPARE(form->focusWidget(), box);
    }

    // ---- The frequency holds its clicks back -----------------------------------

    void clickWhileFrequencyIncompleteGoesNowhere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("check box") << "RFInv";
        QTest::newRow("radio button") << "bps2400";
        QTest::newRow("edit box") << "PwdEdit";
    }
    void clickWhileFrequencyIncompleteGoesNowhere()
    {
        QFETCH(QString, target);
        pages()->setCurrentIndex(0);
        auto* freq = find<QLineEdit>("medFrequ");
        auto* rfinv = find<QCheckBox>("RFInv");
        auto* rate = find<QAbstractButton>("bps2400");
        const bool inverse = rfinv->isChecked();
        const bool rate2400 = rate->isChecked();
        focusOn(freq);
        // With the cursor at 5, Backspace blanks the digit at 4, just after the point, so 456.0000
        // becomes "456._000", an incomplete frequency.
        freq->setCursorPosition(5);
        QTest::keyClick(freq, Qt::Key_Backspace);
        QCOMPARE(freq->displayText(), QStringLiteral("456._000"));

        QWidget* clicked = find(qPrintable(target));
        const QStringList texts = testsupport::BoxesShownBy(
            [&] { QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2)); }, 50);
        QCOMPARE(texts, QStringList{"Invalid input value.  Use escape key to abandon changes"});
        // The refused click changes neither button, and focus stays on the frequency.
        QCOMPARE(rfinv->isChecked(), inverse);
        QCOMPARE(rate->isChecked(), rate2400);
        QCOMPARE(form->focusWidget(), freq);

        // Complete again, the next click goes through.
        QTest::keyClick(freq, Qt::Key_Escape);
        QCOMPARE(freq->text(), QStringLiteral("456.0000"));
        QTest::mouseClick(rfinv, Qt::LeftButton, {}, QPoint(6, rfinv->height() / 2));
        QCOMPARE(rfinv->isChecked(), !inverse);
    }

    // ---- Tabs, recent files ----------------------------------------------------

    void switchedOffIDsShowOnTheirTabs()
    {
        // Each ID tab shows off exactly when its IDnEnb box is unticked.
        for (int i = 0; i < TMainForm::IDPageCount; ++i)
            QCOMPARE(form->IDTabShowsOff(i), !find<QCheckBox>(qPrintable(QStringLiteral("ID%1Enb").arg(i + 1)))->isChecked());
        auto* id4 = find<QCheckBox>("ID4Enb");
        id4->setChecked(true);
        QVERIFY(!form->IDTabShowsOff(3));
        id4->setChecked(false);
        QVERIFY(form->IDTabShowsOff(3));
        // An image coming in shows its own.
        const QString file = SampleFile("three-off.psg");
        QVERIFY(form->OpenSettingsFile(file));
        QVERIFY(form->IDTabShowsOff(2));
        QVERIFY(!form->IDTabShowsOff(0));
    }

    void fileMenuOffersTheLastFourFiles()
    {
        QStringList files;
        // Five files are opened in turn; the list keeps the newest four, newest first, so f1.psg
        // drops out.
        for (int i = 1; i <= 5; ++i) {
            files << SampleFile(QStringLiteral("f%1.psg").arg(i));
            QVERIFY(form->OpenSettingsFile(files.back()));
        }
        const QStringList newest = {files[4], files[3], files[2], files[1]};
        QCOMPARE(pager::ui::RecentFiles(), newest);
        // The menu shows the leading number as the mnemonic and only the file name, not its path.
        QCOMPARE(action("FileRecent1")->text(), QStringLiteral("&1 f5.psg"));
        QCOMPARE(action("FileRecent4")->text(), QStringLiteral("&4 f2.psg"));
        QVERIFY(action("FileRecent4")->isVisible());

        // Choosing one opens it; a file gone is reported and leaves the list.
        QVERIFY(QFile::remove(files[2]));
        const QStringList boxes = testsupport::BoxesShownBy([&] { action("FileRecent3")->trigger(); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front().startsWith("Open File " + files[2] + " Error!"), qPrintable(boxes.front()));
        QCOMPARE(pager::ui::RecentFiles(), (QStringList{files[4], files[3], files[1]}));
        QVERIFY(!action("FileRecent4")->isVisible());
        QCOMPARE(form->FileName(), files[4]);
        // The list is now f5, f4, f2, so FileRecent2 is f4.psg. Opening it moves it to the front.
        QVERIFY(testsupport::BoxesShownBy([&] { action("FileRecent2")->trigger(); }).isEmpty());
        QCOMPARE(form->FileName(), files[3]);
        QCOMPARE(pager::ui::RecentFiles().front(), files[3]);
    }

    // Only a single settings file is taken from a drop.
    void dropTakesOneSettingsFile()
    {
        // An empty text file is refused, and so are two settings files together, which leaves only
        // a drop of one settings file accepted.
        const QString other = path("notes.txt");
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(other)});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        QVERIFY(!enter.isAccepted());
        mime.setUrls({QUrl::fromLocalFile(SampleFile("a.psg")), QUrl::fromLocalFile(SampleFile("b.psg"))});
        QDragEnterEvent two(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &two);
        QVERIFY(!two.isAccepted());
    }
};

QTEST_MAIN(KeepingEdits)
#include "tst_keeping_edits.moc"
