// The main window as built from its forms: every named control, its kind,
// captions, hints, lists, typing limits and tab order.

#include "ui/TMainForm.h"

#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// One control the window must hold: its object name and the exact class name its meta-object
// reports.
struct Control {
    QString name;
    const char* className;
};

// 38 controls named one by one, then for each of the six IDs 5 of its own plus 6 for each of rows
// A to D.
QList<Control> PageControls()
{
    QList<Control> list = {
        {"PageControl", "QTabWidget"},     {"PageTabSheet", "QWidget"},
        {"LogoTabSheet", "QWidget"},       {"ProgressBar", "QProgressBar"},
        {"StatusLine", "QStatusBar"},      {"ComboBox", "QComboBox"},
        {"PwdEdit", "QLineEdit"},          {"PwdAirEdit", "QLineEdit"},
        {"UnReadEdit", "QLineEdit"},       {"SequEdit", "QLineEdit"},
        {"LcdLevelEdit", "QLineEdit"},     {"MsgStartP", "QLineEdit"},
        {"edRangeIcon", "QLineEdit"},      {"BattVol", "QCheckBox"},
        {"UrdAlarm", "QCheckBox"},         {"UrdVib", "QCheckBox"},
        {"chbDateType", "QCheckBox"},      {"chbHourType", "QCheckBox"},
        {"chbRmMailMenu", "QCheckBox"},    {"chbAirDel", "QCheckBox"},
        {"chbacklight", "QCheckBox"},      {"cbnumchars", "QCheckBox"},
        {"GroupBox2", "QGroupBox"},        {"bps512", "QRadioButton"},
        {"bps1200", "QRadioButton"},       {"bps2400", "QRadioButton"},
        {"RFInv", "QCheckBox"},            {"Label10", "QLabel"},
        {"medFrequ", "QLineEdit"},         {"chbmenuFr", "QCheckBox"},
        {"chbAirProg", "QCheckBox"},       {"Label1", "QLabel"},
        {"LogoEdit", "QLineEdit"},         {"btnLogoL", "QPushButton"},
        {"btnLogoC", "QPushButton"},       {"btnLogoR", "QPushButton"},
        {"GroupBox1", "QGroupBox"},        {"PageControl1", "QTabWidget"},
    };
    for (int n = 1; n <= 6; ++n) {
        const QString id = QStringLiteral("ID%1").arg(n);
        list += {{id + "TabSheet", "QWidget"},
                 {id + "Enb", "QCheckBox"},
                 {id + "Edit", "QLineEdit"},
                 {"rb" + id + "Personal", "QRadioButton"},
                 {"rb" + id + "MailDrop", "QRadioButton"}};
        // Each row's six controls are named by their kind, the ID, the row letter and their role,
        // e.g. cmbID3CAlert.
        for (QChar row : QStringLiteral("ABCD")) {
            const QString p = id + row;
            list += {{"cmb" + p + "Type", "QComboBox"},
                     {"chb" + p + "Show", "QCheckBox"},
                     {"ed" + p + "Source", "QLineEdit"},
                     {"cmb" + p + "Alert", "QComboBox"},
                     {"chb" + p + "Vibrate", "QCheckBox"},
                     {"cmb" + p + "AlertLeng", "QComboBox"}};
        }
    }
    return list;
}

// QTest::keyClicks takes Latin-1 only; this types any character.
void TypeText(QWidget* widget, const QString& text)
{
    // Sends Key_unknown with the character as the event text, so the widget gets text that no key
    // code stands for.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Item texts in list order, so a comparison also checks the order.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class MainFormLayout : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;
    // The rows of these only read the window, or each types into a box of
    // its own.
    testsupport::WindowPerTest<TMainForm> windows{"textsOfControls", "typingLimits", "tabOrder"};

    // Warns with the missing name before returning null, so a failed check says which control was
    // absent.
    template <typename T = QWidget>
    T* find(const QString& name)
    {
        T* w = form->findChild<T*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }

private slots:
    void init() { form = windows.Next(); }
    void cleanup() { windows.Done(); }

    void everyNamedControlExistsOnceWithItsKind()
    {
        const auto controls = PageControls();
        // 38 + 6 × (5 + 4 × 6) = 212 controls.
        QCOMPARE(controls.size(), 38 + 6 * (5 + 4 * 6));
        for (const Control& c : controls) {
            // Looked up by name, so a duplicate name shows up as a count above one.
            const auto found = form->findChildren<QWidget*>(c.name);
            QVERIFY2(found.size() == 1, qPrintable(c.name + " found " + QString::number(found.size())));
            // The class name must match exactly, so a subclass or a different widget of the same
            // family fails.
            QVERIFY2(qstrcmp(found.front()->metaObject()->className(), c.className) == 0,
                     qPrintable(c.name + " is a " + found.front()->metaObject()->className()));
        }
    }

    void textsOfControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        // Rows are named "control.property". The expected text goes through fromUtf8, and several
        // expected texts keep the trailing or doubled blanks of the form.
        const auto row = [](const char* n, const char* p, const char* e) {
            QTest::addRow("%s.%s", n, p) << QString(n) << QString(p) << QString::fromUtf8(e);
        };
        row("Label1", "text", "Logo Display For Page");
        row("LogoEdit", "statusTip", "Edit LOGO ");
        row("btnLogoC", "text", "C");
        row("btnLogoL", "statusTip", "");
        row("ComboBox", "statusTip", "Select Pager Language");
        row("PwdEdit", "statusTip", "Set Password For Pager(0000-9999)");
        row("MsgStartP", "statusTip", "Set Message Start Position ( 0 - 15)");
        row("SequEdit", "statusTip", "Set Sequential Time (0..9 minute)");
        row("edRangeIcon", "statusTip", "Set Range Icon Time (0..9 minute)");
        row("UrdAlarm", "statusTip", "Enable UnRead Alarm ");
        row("chbDateType", "text", "DD/MM Display ");
        row("chbHourType", "statusTip", "Set Time Display To 12/24 Hour ");
        row("chbRmMailMenu", "statusTip", "Enable Mail Drop Menu");
        row("chbAirDel", "statusTip", "Enable Deleting Messages Over The Air");
        row("chbacklight", "statusTip", "Turn BackLight On When A Message Is Received");
        row("cbnumchars", "text", "Numeric Chars Type  [ABCDE]");
        row("cbnumchars", "statusTip", "Set Numeric Chars Type To [ABCDE]");
        row("GroupBox2", "title", "BPS Select");
        row("bps2400", "text", " 2400");
        row("bps512", "statusTip", "Set BPS To 512 baud");
        row("bps2400", "statusTip", "Set BPS To 2400 baud");
        row("Label10", "text", "RF Frequency");
        row("medFrequ", "statusTip", "Set RF Frequency In MHz (000.0000)");
        row("medFrequ", "inputMask", "999.9999;_");
        row("chbmenuFr", "statusTip", "");
        row("GroupBox1", "title", "ID Edit");
        row("ID1Enb", "text", "ID1:");
        row("ID4Enb", "text", "ID4:");
        row("ID5Enb", "statusTip", "Enable/Disable ID5");
        row("ID3Edit", "statusTip", "Edit ID3 (0000000-2097151)");
        row("rbID6MailDrop", "text", "Mail Drop");
        row("rbID6MailDrop", "statusTip", "Set ID6 Message For Mail Drop");
        row("chbID1AShow", "statusTip", "Enable ID1 FunA  Show Source");
        row("chbID4DShow", "statusTip", "Enable ID4 FunD  Show Source");
        row("edID5BSource", "statusTip", "Edit ID5 FunB Source Label");
        row("cmbID3CAlert", "statusTip", "Select ID3 FunC Alert Type");
        row("chbID6DVibrate", "statusTip", "Enable ID6 FunD Vibrate");
        row("cmbID2DAlertLeng", "statusTip", "Select ID2 FunD Alert Length Type");
        row("cmbID1BType", "statusTip", "Select ID1 FunB Message Type");
        row("cmbID2AType", "statusTip", "Select ID2  FunA Message Type");
        row("cmbID2BType", "statusTip", "Select ID2  FunB Message Type");
        row("cmbID2CType", "statusTip", "Select ID2 FunC  Message Type");
        row("cmbID2DType", "statusTip", "Select ID2 FunD Message Type");
        row("cmbID3AType", "statusTip", "Select ID3 FunA Message Type");
    }
    void textsOfControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        QWidget* w = find(name);
        QVERIFY(w);
        // The property is fetched by name through Qt's property system, so text, statusTip, title
        // and inputMask all go through one check.
        QCOMPARE(w->property(property.toLatin1()).toString(), expected);
    }

    void hintsAreNeverTooltips()
    {
        // Every child widget is checked, named or not, so no hint reaches a tooltip anywhere.
        const auto widgets = form->findChildren<QWidget*>();
        for (QWidget* w : widgets)
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    }

    void listsOfItems()
    {
        QCOMPARE(Items(find<QComboBox>("ComboBox")),
                 QStringList({"French(0)", "English(1)", "Spanish(2)", "German/Swiss(3)",
                              "German(4)", "French/Swiss(5)", "Farsi(6)"}));
        const QStringList alerts = {"User Define", "Tone 1", "Tone 2", "Tone 3", "Tone 4",
                                    "Tone 5", "Tone 6", "Tone 7", "Tone 8", "Tone 9",
                                    "Vibrate", "Vibrate+Beep", "Short Beep"};
        for (int n = 1; n <= 6; ++n) {
            for (QChar r : QStringLiteral("ABCD")) {
                const QString p = QStringLiteral("ID%1").arg(n) + r;
                auto* type = find<QComboBox>("cmb" + p + "Type");
                auto* alert = find<QComboBox>("cmb" + p + "Alert");
                auto* leng = find<QComboBox>("cmb" + p + "AlertLeng");
                QVERIFY(type && alert && leng);
                QCOMPARE(Items(type), QStringList({"Numeric(4Bit)", "Alphanum(7Bit)", "Disable"}));
                QCOMPARE(Items(alert), alerts);
                QCOMPARE(Items(leng), QStringList({"none", "7 Sec", "14 Sec", "Contd Beep"}));
                // Type lists take typed text, the other two only a choice.
                QVERIFY(type->isEditable());
                QVERIFY(!alert->isEditable());
                QVERIFY(!leng->isEditable());
            }
        }
        QVERIFY(!find<QComboBox>("ComboBox")->isEditable());
    }

    void typingLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::newRow("PwdEdit") << "PwdEdit" << 4;
        QTest::newRow("PwdAirEdit") << "PwdAirEdit" << 4;
        // The pager keeps 15 logo characters (its 16th byte is always 0):
        // a 16th typed one would be dropped without a word.
        QTest::newRow("LogoEdit") << "LogoEdit" << 15;
        // Each of the 24 source labels, rows A to D of the six IDs, takes 11 characters.
        for (int n = 1; n <= 6; ++n) {
            const QString id = QStringLiteral("ID%1").arg(n);
            for (QChar r : QStringLiteral("ABCD"))
                QTest::addRow("ed%s%cSource", qPrintable(id), r.toLatin1())
                    << "ed" + id + r + "Source" << 11;
        }
    }
    void typingLimits()
    {
        QFETCH(QString, name);
        QFETCH(int, limit);
        auto* edit = find<QLineEdit>(name);
        QVERIFY(edit);
        // maxLength would cut texts put in by the program.
        QCOMPARE(edit->maxLength(), 32767);
        edit->clear();
        // limit + 3 nines are typed and only limit remain. For example, PwdEdit keeps 4 of 7.
        QTest::keyClicks(edit, QString(limit + 3, QLatin1Char('9')));
        QCOMPARE(edit->text(), QString(limit, QLatin1Char('9')));
        // In a text box letters are as good as digits; passwords and
        // number boxes take digits only (see the editing tests).
        edit->clear();
        QTest::keyClicks(edit, "a");
        // A letter is refused in the two password boxes and kept in every other box listed.
        QCOMPARE(edit->text(), name.startsWith(QLatin1String("Pwd")) ? QString() : QStringLiteral("a"));
    }

    void longerTextPutThereStaysWholeAndCanBeShortened()
    {
        auto* edit = find<QLineEdit>("edID1ASource");
        const QString sixteen = QStringLiteral("ABCDEFGHIJKLMNOP");
        // Sixteen characters put in by the program stay whole, even though the box takes 11 when
        // typing.
        edit->setText(sixteen);
        QCOMPARE(edit->text(), sixteen);
        edit->setFocus();
        edit->end(false);
        // At 16 characters an extra typed X is refused, while Backspace still shortens the text to
        // 15.
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(edit->text(), sixteen);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), sixteen.left(15));
        // Replacing one character keeps the length: allowed.
        edit->home(false);
        // The selected first character is replaced by "z", which keeps the length at 15 and is
        // therefore allowed while still over 11.
        edit->cursorForward(true, 1);
        QTest::keyClicks(edit, "z");
        QCOMPARE(edit->text(), "z" + sixteen.mid(1, 14));
    }

    void charactersWithoutSingleByteFormAreRefused()
    {
        auto* edit = find<QLineEdit>("LogoEdit");
        edit->clear();
        // The euro sign and U+0100 are dropped, while é and ÿ, both at or below U+00FF, are kept,
        // so the text ends as "abéÿ".
        TypeText(edit, QString::fromUtf8("a\u20acb\u00e9\u00ff\u0100"));
        QCOMPARE(edit->text(), QString::fromUtf8("ab\u00e9\u00ff"));
        // Pasting text with such a character is refused as a whole.
        edit->clear();
        // insert of "x€" leaves the box empty, so the whole paste was refused and not just its
        // second character.
        edit->insert(QString::fromUtf8("x\u20ac"));
        QCOMPARE(edit->text(), QString());
    }

    void windowFrame()
    {
        // The caption as the desktop shows it: no file yet, nothing changed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04"));
        // Equal minimum and maximum sizes fix the window's size; 704 by 409 is checked below the
        // menu bar.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->width(), 704);
        QCOMPARE(form->height() - form->menuBar()->sizeHint().height(), 409);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);

        auto* status = find<QStatusBar>("StatusLine");
        QCOMPARE(status->height(), 32);
        QCOMPARE(form->statusBar(), status);
        auto* progress = find<QProgressBar>("ProgressBar");
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), 100);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The client area below the menu bar, status line included.
        QCOMPARE(form->height() - form->centralWidget()->y(), 409);
        QCOMPARE(status->geometry().bottom() + 1, form->height());
        QCOMPARE(progress->height(), 10);
        QCOMPARE(progress->width(), form->width());
        // Just above the status line.
        QCOMPARE(progress->mapTo(form, QPoint(0, progress->height())).y(), status->y());
    }

    void notebooks()
    {
        auto* main = find<QTabWidget>("PageControl");
        QCOMPARE(main->count(), 2);
        QCOMPARE(main->widget(0)->objectName(), QStringLiteral("PageTabSheet"));
        QCOMPARE(main->tabText(0), QStringLiteral("Page Options"));
        QCOMPARE(main->widget(1)->objectName(), QStringLiteral("LogoTabSheet"));
        QCOMPARE(main->tabText(1), QStringLiteral("Logo/ID"));
        // The main notebook starts on Logo/ID (index 1), and the ID notebook on its last tab, ID6.
        QCOMPARE(main->currentIndex(), 1);
        auto* ids = find<QTabWidget>("PageControl1");
        QCOMPARE(ids->count(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(ids->widget(i)->objectName(), QStringLiteral("ID%1TabSheet").arg(i + 1));
            QCOMPARE(ids->tabText(i), QStringLiteral("ID%1").arg(i + 1));
        }
        QCOMPARE(ids->currentIndex(), 5);
        // The Tag values are compared only as the integers set on the form.
        QCOMPARE(ids->property("Tag").toInt(), 4);
        QCOMPARE(find("PwdEdit")->property("Tag").toInt(), 1);
        QCOMPARE(find("MsgStartP")->property("Tag").toInt(), 5);
        QCOMPARE(find("edRangeIcon")->property("Tag").toInt(), 5);
        QCOMPARE(find("ID2Enb")->property("Tag").toInt(), 1);
    }

    void logoFontIsFixedPitchBold()
    {
        const QFontInfo info(find("LogoEdit")->font());
        QVERIFY(info.fixedPitch());
        QVERIFY(info.bold());
        // Pixel size 17 to 21 allows for font matching choosing a nearby size.
        QVERIFY(info.pixelSize() >= 17 && info.pixelSize() <= 21);
    }

    void tabOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        // Expected order of the named controls when Tab moves through them; the rows for ID1 and
        // ID4 are built like their tab pages.
        QTest::newRow("Page Options") << QStringList{
            "chbAirProg", "bps512", "bps1200", "bps2400", "RFInv", "medFrequ", "chbmenuFr",
            "UrdAlarm", "BattVol", "chbDateType", "chbRmMailMenu", "UrdVib", "ComboBox",
            "PwdEdit", "UnReadEdit", "SequEdit", "LcdLevelEdit", "MsgStartP", "PwdAirEdit",
            "edRangeIcon", "chbAirDel", "chbHourType", "chbacklight", "cbnumchars"};
        for (int n : {1, 4}) {
            const QString id = QStringLiteral("ID%1").arg(n);
            QStringList order = {id + "Enb", id + "Edit", "rb" + id + "Personal", "rb" + id + "MailDrop"};
            for (QChar r : QStringLiteral("ABCD")) {
                const QString p = id + r;
                order += {"cmb" + p + "Type", "chb" + p + "Show", "ed" + p + "Source",
                          "cmb" + p + "Alert", "chb" + p + "Vibrate", "cmb" + p + "AlertLeng"};
            }
            QTest::addRow("%s", qPrintable(id)) << order;
        }
    }
    void tabOrder()
    {
        QFETCH(QStringList, order);
        QWidget* w = find(order.front());
        QVERIFY(w);
        QStringList seen;
        // The focus chain holds inner widgets too (a combo box's line edit);
        // only the named controls count.
        for (int steps = 0; steps < 2000 && seen.size() < order.size(); ++steps) {
            if (order.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
            w = w->nextInFocusChain();
        }
        QCOMPARE(seen, order);
    }
};

QTEST_MAIN(MainFormLayout)
#include "tst_mainform_layout.moc"
