// What the window lets into its boxes: number boxes and type lists, the
// frequency shown as it will be stored, a collect error that leads to its
// field, a click held back while the frequency is incomplete, switched-off
// IDs on their tabs, the recent files and drops.

#include "KeepingEditsFixture.h"

// The form, the finders (find, focusOn, pages, action, path, SampleFile) and the Begin, End and
// CheckConfiguration steps all come from KeepingEditsFixture; the slots below call those steps
// once before all tests and around each test.
class EntryLimits : public QObject, protected KeepingEditsFixture {
    Q_OBJECT

public:
    EntryLimits() : KeepingEditsFixture({"numberBoxesTakeTheirRange", "typeListsTakeOnlyTheirItems", "leavingTheFrequencyKeepsWhatWasTyped"}) {}

private slots:
    void initTestCase() { CheckConfiguration(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    // ---- What a box takes ------------------------------------------------------

    void numberBoxesTakeTheirRange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");  // the text while the box has the focus
        QTest::addColumn<QString>("left");   // once the focus has gone
        // 2097151 is 2 to the 21st minus 1, the largest value that fits in 21 bits.
        QTest::newRow("ID up to 21 bits") << "ID1Edit" << "2097151" << "2097151" << "2097151";
        // A seventh digit would give 2097152, one past the top, so it is refused.
        QTest::newRow("ID one past") << "ID2Edit" << "2097152" << "209715" << "209715";
        QTest::newRow("ID of the complaint") << "ID3Edit" << "7654321" << "765432" << "765432";
        // Seven digits fit (1234567 is below 2097151); an eighth digit would exceed the top.
        QTest::newRow("ID eighth digit") << "ID6Edit" << "12345678" << "1234567" << "1234567";
        QTest::newRow("ID letters") << "ID1Edit" << "12a3" << "123" << "123";
        QTest::newRow("LCD level 15") << "LcdLevelEdit" << "15" << "15" << "15";
        // The first '9' is taken; the second would give 99, above 15.
        QTest::newRow("LCD level 99") << "LcdLevelEdit" << "99" << "9" << "9";
        QTest::newRow("LCD level 16") << "LcdLevelEdit" << "16" << "1" << "1";
        // The sign is refused and only '1' goes in.
        QTest::newRow("LCD level sign") << "LcdLevelEdit" << "-1" << "1" << "1";
        // Neither '$' nor 'F' is a digit, so the box stays empty.
        QTest::newRow("LCD level hex") << "LcdLevelEdit" << "$F" << "" << "";
        QTest::newRow("start position") << "MsgStartP" << "123" << "12" << "12";
        // 'x' is refused, '9' taken, and '7' refused as 97 is out of range.
        QTest::newRow("minutes") << "UnReadEdit" << "x97" << "9" << "9";
        QTest::newRow("sequential") << "SequEdit" << "10" << "1" << "1";
        // A leading blank is kept in this box, while typing and after leaving.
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
        // ID boxes are on page 1, the others on page 0; the digit after "ID" picks the ID tab, so
        // "ID6Edit" gives tab 5.
        pages()->setCurrentIndex(name.startsWith("ID") ? 1 : 0);
        if (name.startsWith("ID"))
            find<QTabWidget>("PageControl1")->setCurrentIndex(name.mid(2, 1).toInt() - 1);
        focusOn(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), typed);
        // Moving the focus to the logo box makes the tested box lose it; typed and left agree in
        // every row, so leaving changes none of these texts.
        focusOn(find("LogoEdit"));
        QCOMPARE(box->text(), left);
    }

    // A value read from a pager beyond the range stands, and can be put
    // right key by key; leaving a box still over its range gives its top.
    void outOfRangeValueCanBeCorrected()
    {
        pager::ConfigImage im = pager::DefaultImage();
        // Byte 38 is the one the LCD level box shows, as the next comparison checks; 200 is far
        // above 15.
        im[38] = 200;
        TMainFormTestAccess::LoadImage(*form, im);
        auto* lcd = find<QLineEdit>("LcdLevelEdit");
        QCOMPARE(lcd->text(), QStringLiteral("200"));
        QVERIFY(TMainFormTestAccess::CollectImage(*form));
        // Collecting keeps the out-of-range value as read rather than clamping it.
        QCOMPARE(int(form->WorkingImage()[38]), 200);
        pages()->setCurrentIndex(0);
        focusOn(lcd);
        // Cursor to the end with no selection, so Backspace removes the last '0'.
        lcd->end(false);
        QTest::keyClick(lcd, Qt::Key_Backspace);
        QCOMPARE(lcd->text(), QStringLiteral("20"));
        QTest::keyClick(lcd, Qt::Key_5);   // growing while out of range: refused
        QCOMPARE(lcd->text(), QStringLiteral("20"));
        focusOn(find("PwdEdit"));
        // 20 is still above 15, so leaving the box puts in the top, 15.
        QCOMPARE(lcd->text(), QStringLiteral("15"));
    }

    void typeListsTakeOnlyTheirItems_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");      // once the list is left
        // "Disable" completes after the first seven letters; the final 'd' fits no item and is
        // refused.
        QTest::newRow("the complaint") << "Disabled" << "Disable" << 2;
        QTest::newRow("a start completes") << "alp" << "alphanum(7Bit)" << 1;
        // The typed letters keep their case and completion adds the rest of the item.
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
        // Tab 3 of the ID notebook holds the fourth ID's boxes and lists.
        find<QTabWidget>("PageControl1")->setCurrentIndex(3);
        auto* list = find<QComboBox>("cmbID4BType");
        // A known starting item, so the "*" row has something to fall back on.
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
        // Moving to the ID4 box makes the list lose the focus.
        focusOn(find("ID4Edit"));
        // Left, the list stands on a whole item.
        if (index < 0)
            index = list->currentIndex();
        QVERIFY(index >= 0);
        QCOMPARE(list->currentIndex(), index);
        QCOMPARE(list->currentText(), list->itemText(index));
        QCOMPARE(list->count(), 3);
        QVERIFY(TMainFormTestAccess::CollectImage(*form));
        // The collected image carries the index in bits 2 and 3 of byte 115, so each of the three
        // items gives its own value there.
        QCOMPARE((form->WorkingImage()[115] >> 2) & 3, index);
    }

    // A frequency on its step is stored and shown again exactly as typed
    // (one on no step is refused where it is typed: see the editing tests).
    void leavingTheFrequencyKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        // 456.0125 MHz is a multiple of 12.5 kHz, 456.0100 of 10 kHz, 150.0025 of 2.5 kHz and
        // 900.0250 of 25 kHz.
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
        // Loading the collected image back must show the same text, so storing keeps the value
        // exactly.
        TMainFormTestAccess::LoadImage(*form, form->WorkingImage());
        QCOMPARE(freq->text(), shown);
    }

    // ---- A collect error leads to its field -----------------------------------

    void collectErrorShowsItsField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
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
        // An empty box makes the collect step fail with the message checked below.
        box->clear();
        // Somewhere else altogether.
        pages()->setCurrentIndex(1 - page);
        // The ID notebook is put on a tab other than the box's: 5 when the box is on tab 0, else
        // 0.
        find<QTabWidget>("PageControl1")->setCurrentIndex(idTab == 0 ? 5 : 0);
        // The focus goes to a box on the page now shown: LogoEdit on page 1, PwdEdit on page 0.
        focusOn(find(page == 0 ? "LogoEdit" : "PwdEdit"));
        // What the user sees when the message comes up.
        int shownPage = -1, shownTab = -1;
        QWidget* focused = nullptr;
        QStringList texts;
        // Saving collects the image; the callback samples page, tab and focus while the message
        // box is up.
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
        // The ID tab is only checked for rows whose box is on the ID notebook.
        if (idTab >= 0)
            QCOMPARE(shownTab, idTab);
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
        // Position 4 is the first fraction digit; Backspace with the cursor after it clears it to
        // '_'.
        freq->setCursorPosition(5);
        QTest::keyClick(freq, Qt::Key_Backspace);
        QCOMPARE(freq->displayText(), QStringLiteral("456._000"));

        QWidget* clicked = find(qPrintable(target));
        const QStringList texts = testsupport::BoxesShownBy(
            [&] { QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2)); }, 50);
        QCOMPARE(texts, QStringList{"Invalid input value.  Use escape key to abandon changes"});
        // The click changed neither button and the focus stayed on the incomplete box.
        QCOMPARE(rfinv->isChecked(), inverse);
        QCOMPARE(rate->isChecked(), rate2400);
        QCOMPARE(form->focusWidget(), freq);

        // Complete again, the next click goes through.
        QTest::keyClick(freq, Qt::Key_Escape);
        QCOMPARE(freq->text(), QStringLiteral("456.0000"));
        // With the frequency complete again, the same kind of click toggles the check box.
        QTest::mouseClick(rfinv, Qt::LeftButton, {}, QPoint(6, rfinv->height() / 2));
        QCOMPARE(rfinv->isChecked(), !inverse);
    }

    // ---- Tabs, recent files ----------------------------------------------------

    void switchedOffIDsShowOnTheirTabs()
    {
        // Each ID tab shows the ID as off exactly when its ID<n>Enb box, counting n from 1, is
        // unchecked.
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
        // Five files are opened, f1 first, so the list has to drop one.
        for (int i = 1; i <= 5; ++i) {
            files << SampleFile(QStringLiteral("f%1.psg").arg(i));
            QVERIFY(form->OpenSettingsFile(files.back()));
        }
        // The newest comes first, and f1, the oldest, has fallen off the four.
        const QStringList newest = {files[4], files[3], files[2], files[1]};
        QCOMPARE(pager::ui::RecentFiles(), newest);
        // Each entry's text is its number with an accelerator and the file name without its
        // folder.
        QCOMPARE(action("FileRecent1")->text(), QStringLiteral("&1 f5.psg"));
        QCOMPARE(action("FileRecent4")->text(), QStringLiteral("&4 f2.psg"));
        QVERIFY(action("FileRecent4")->isVisible());

        // Choosing one opens it; a file gone is reported and leaves the list.
        QVERIFY(QFile::remove(files[2]));
        const QStringList boxes = testsupport::BoxesShownBy([&] { action("FileRecent3")->trigger(); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.front().startsWith("Open File " + files[2] + " Error!"), qPrintable(boxes.front()));
        // f3 leaves the list, the three left keep their order, and the fourth entry is hidden.
        QCOMPARE(pager::ui::RecentFiles(), (QStringList{files[4], files[3], files[1]}));
        QVERIFY(!action("FileRecent4")->isVisible());
        // The failed open leaves f5, the file open before, as the current file.
        QCOMPARE(form->FileName(), files[4]);
        QVERIFY(testsupport::BoxesShownBy([&] { action("FileRecent2")->trigger(); }).isEmpty());
        QCOMPARE(form->FileName(), files[3]);
        // Opening f4 from the list moves it to the front.
        QCOMPARE(pager::ui::RecentFiles().front(), files[3]);
    }

    // Only a single settings file is taken from a drop.
    void dropTakesOneSettingsFile()
    {
        // An empty file that is not a settings file.
        const QString other = path("notes.txt");
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(other)});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        // A drag carrying one non-settings file is not accepted.
        QVERIFY(!enter.isAccepted());
        mime.setUrls({QUrl::fromLocalFile(SampleFile("a.psg")), QUrl::fromLocalFile(SampleFile("b.psg"))});
        QDragEnterEvent two(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &two);
        // Two settings files at once are not accepted either.
        QVERIFY(!two.isAccepted());
    }
};

QTEST_MAIN(EntryLimits)
#include "tst_entry_limits.moc"
