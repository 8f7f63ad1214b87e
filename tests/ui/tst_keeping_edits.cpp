// The window keeps the user's work: the question before a command drops
// edits, the caption that marks them, and what Read and Write make the kept
// settings.

#include "KeepingEditsFixture.h"

class KeepingEdits : public QObject, protected KeepingEditsFixture {
    Q_OBJECT

public:
    KeepingEdits() : KeepingEditsFixture({}) {}

private slots:
    void initTestCase() { CheckConfiguration(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    // ---- The question -------------------------------------------------------

    void commandsAskBeforeEditsAreDropped_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Answer>("answer");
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
        const QString opened = SampleFile("other.psg");
        QVERIFY(!opened.isEmpty());
        auto* backlight = find<QCheckBox>("chbacklight");
        const bool before = backlight->isChecked();
        const QString lcdBefore = find<QLineEdit>("LcdLevelEdit")->text();
        backlight->setChecked(!before);
        QVERIFY(form->SettingsChanged());

        Script script;
        script.answer = answer;
        script.savePath = path("kept.psg");
        script.openPath = opened;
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
                testsupport::WaitUntil([&] { return !form->LinkBusy(); });
            },
            std::ref(script));

        const QString doing = command == "New"    ? "starting new settings"
                              : command == "Open" ? "opening another file"
                              : command == "Read" ? "reading the pager"
                              : command == "drop" ? "opening other.psg"
                                                  : "exiting";
        QCOMPARE(script.questions, QStringList{"Save changes to the pager settings before " + doing + "?"});

        const bool goesOn = answer == Answer::Save || answer == Answer::Discard;
        // Save writes the edits first, as a Save would.
        QCOMPARE(script.saveDialogs, answer == Answer::Save ? 1 : 0);
        if (answer == Answer::Save) {
            QCOMPARE(ReadFile(path("kept.psg")).size(), 502);
            QCOMPARE(bool(ReadFile(path("kept.psg"))[19] & 0x80), !before);
        } else {
            QVERIFY(!QFile::exists(path("kept.psg")));
        }

        if (command == "New") {
            QCOMPARE(backlight->isChecked(), goesOn ? before : !before);
        } else if (command == "Open" || command == "drop") {
            QCOMPARE(form->FileName(), goesOn ? opened : (answer == Answer::Save ? path("kept.psg") : QString()));
            QCOMPARE(find<QLineEdit>("LcdLevelEdit")->text(), goesOn ? QStringLiteral("11") : lcdBefore);
        } else if (command == "Read") {
            QCOMPARE(port->Opens() > opensBefore, goesOn);
        } else {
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
            lcd->setText(lcd->text().trimmed());
        } else if (edit == "frequency") {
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
        testsupport::WithModals([&] { action("FileExit")->trigger(); }, std::ref(script));
        QVERIFY(script.questions.isEmpty());
        QVERIFY(!form->isVisible());
    }

    // Saved, then written or read: each makes the current settings the kept
    // ones; the caption names the file and marks changes.
    void captionNamesTheFileAndMarksChanges()
    {
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04"));
        find<QCheckBox>("BattVol")->toggle();
        QVERIFY(form->isWindowModified());
        Script script;
        script.savePath = path("mine.psg");
        testsupport::WithModals([&] { action("FileSave")->trigger(); }, std::ref(script));
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->SettingsChanged());
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04 - mine.psg"));
        find<QCheckBox>("BattVol")->toggle();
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
        QTest::newRow("read") << false << true;
        QTest::newRow("write") << true << true;
        QTest::newRow("write without an answer") << true << false;
    }
    void readAndWriteKeepWhatTheyMoved()
    {
        QFETCH(bool, write);
        QFETCH(bool, answered);
        testsupport::EnvGuard env;
        env.Set("XDG_DATA_HOME", path("data").toStdString());
        pager::ConfigImage inPager = pager::DefaultImage();
        inPager[38] = 7;   // LCD level
        testsupport::LineScript line;
        if (answered && write)
            line = {.requestBytes = 5 + 502, .answer = {0, 0, 0, 0}};
        else if (answered)
            line = {.requestBytes = 5, .answer = {inPager.data(), inPager.data() + inPager.size()}};
        port->SetScript(line);
        form->SetLinkTiming({.failurePauseMs = 0}, 0);
        find<QCheckBox>("BattVol")->toggle();
        QVERIFY(form->isWindowModified());

        Script answers;
        answers.answer = Answer::Discard;
        testsupport::WithModals(
            [&] {
                action(write ? "ProgWrite" : "ProgRead")->trigger();
                testsupport::WaitUntil([&] { return !form->LinkBusy(); });
            },
            std::ref(answers));
        QCOMPARE(answers.questions.size(), write ? 0 : 1);
        QCOMPARE(form->SettingsChanged(), !answered);
        QCOMPARE(form->isWindowModified(), !answered);
        if (!write)
            QCOMPARE(find<QLineEdit>("LcdLevelEdit")->text(), QStringLiteral(" 7"));
    }
};

QTEST_MAIN(KeepingEdits)
#include "tst_keeping_edits.moc"
