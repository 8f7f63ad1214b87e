// The settings copied into the window's controls and back. The byte rules
// are the settings model's and tested with it; here: each field has its
// control, each control shows its own bytes, every value survives the copy
// both ways, and what only the window knows (typed text in a type list, a
// failure's box and the part of the image already collected).

#include "MainFormTestAccess.h"
#include "UiTestSupport.h"

#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "ui/FieldControls.h"
#include "ui/FrequencyEntry.h"
#include "ui/TMainForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <random>
#include <string>

using pager::ConfigImage;
using pager::FieldInfo;
using pager::FieldKind;

namespace {

using Bytes = QList<QPair<int, int>>;

ConfigImage RandomImage(std::mt19937& gen)
{
    ConfigImage im;
    for (auto& b : im.bytes())
        b = std::uint8_t(gen());
    return im;
}

QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

// A field's value in the form State() gives for its control.
QString Expected(const pager::Settings& s, const FieldInfo& f)
{
    if (const std::string* text = pager::TextValue(s, f))
        return Latin1(*text);
    if (const int* index = pager::IndexValue(s, f))
        return QStringLiteral("#%1").arg(*index);
    return *pager::CheckValue(s, f) ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

class Binding : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;

    // What a control shows, as one comparable text.
    QString State(const QString& name)
    {
        QWidget* w = form->findChild<QWidget*>(name);
        if (!w)
            return QStringLiteral("<no %1>").arg(name);
        if (name == QLatin1String("medFrequ"))
            return pager::ui::FrequencyText(static_cast<QLineEdit*>(w));
        if (auto* list = qobject_cast<QComboBox*>(w))
            return QStringLiteral("#%1").arg(list->currentIndex());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return QStringLiteral("<kind>");
    }

    // What the window shows for a field, in the form Expected() gives.
    QString FieldState(const FieldInfo& f)
    {
        const pager::ui::FieldControl& c = pager::ui::ControlFor(f);
        if (f.kind == FieldKind::Choice) {
            int on = -1;
            for (int i = 0; i < int(c.buttons.size()); ++i) {
                if (State(QString::fromStdString(c.buttons[i])) == QLatin1String("on"))
                    on = i;
            }
            return QStringLiteral("#%1").arg(on);
        }
        if (f.kind == FieldKind::Check && !c.buttons.empty()) {
            // One button of the pair on: the second for on, the first for off.
            const QString off = State(QString::fromStdString(c.buttons[0]));
            const QString on = State(QString::fromStdString(c.buttons[1]));
            return on != off ? on : QStringLiteral("<both %1>").arg(on);
        }
        return State(QString::fromStdString(c.control));
    }

    // Empty when the working image holds the given bytes.
    QString Mismatches(const Bytes& want)
    {
        QStringList out;
        for (const auto& [offset, value] : want)
            if (form->WorkingImage()[offset] != value)
                out << QStringLiteral("byte %1 is %2, want %3").arg(offset)
                           .arg(form->WorkingImage()[offset]).arg(value);
        return out.join(QStringLiteral("; "));
    }

    bool Collect(QStringList* boxes = nullptr)
    {
        bool ok = false;
        const QStringList shown =
            testsupport::BoxesShownBy([&] { ok = TMainFormTestAccess::CollectImage(*form); });
        if (boxes)
            *boxes = shown;
        return ok;
    }

private slots:
    void init()
    {
        form = new TMainForm;
        form->BuildAllIDPages();
        form->show();
    }
    void cleanup() { delete form; }

    // The kind of control each field is copied through, and nothing the
    // user can set on either page that no field takes.
    void everyFieldHasItsControlAndEveryControlAField()
    {
        QStringList named;
        for (const FieldInfo& f : pager::SettingsFields()) {
            const pager::ui::FieldControl& c = pager::ui::ControlFor(f);
            const QString control = QString::fromStdString(c.control);
            const auto found = form->findChildren<QWidget*>(control);
            QVERIFY2(found.size() == 1, qPrintable(control + " for " + QString::fromStdString(f.key)));
            QWidget* w = found.front();
            switch (f.kind) {
            case FieldKind::Text:
            case FieldKind::Number:
            case FieldKind::Frequency:
                QVERIFY2(qobject_cast<QLineEdit*>(w), qPrintable(control));
                break;
            case FieldKind::List:
                QVERIFY2(qobject_cast<QComboBox*>(w), qPrintable(control));
                break;
            case FieldKind::Check:
                QVERIFY2(c.buttons.empty() ? qobject_cast<QCheckBox*>(w) != nullptr
                                           : qobject_cast<QRadioButton*>(w) != nullptr,
                         qPrintable(control));
                break;
            case FieldKind::Choice:
                QVERIFY2(qobject_cast<QGroupBox*>(w), qPrintable(control));
                QCOMPARE(c.buttons.size(), f.items.size());
                break;
            }
            named << control;
            for (const std::string& b : c.buttons) {
                auto* button = form->findChild<QRadioButton*>(QString::fromStdString(b));
                QVERIFY2(button, b.c_str());
                // The buttons of one value form one group.
                QCOMPARE(button->parentWidget(),
                         form->findChild<QWidget*>(QString::fromStdString(c.buttons.front()))->parentWidget());
                named << button->objectName();
            }
        }
        const auto* pages = form->findChild<QTabWidget*>("PageControl");
        QStringList unnamed;
        for (QWidget* w : pages->findChildren<QWidget*>()) {
            // The parts of the notebooks and lists themselves are no input.
            if (qobject_cast<QTabBar*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const bool input = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)
                               || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
            if (input && !named.contains(w->objectName()))
                unnamed << w->objectName();
        }
        QCOMPARE(unnamed, QStringList());
    }

    // A field names the page and ID tab its control stands on and the
    // caption the window shows for it there, so that a diff or a failure
    // can send the user to it.
    void fieldsNameTheirPlaceAndCaption()
    {
        // Captions as the table writes them: blanks run together, no
        // trailing colon.
        const auto normal = [](QString text) {
            text = text.simplified();
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return text;
        };
        const auto* pages = form->findChild<QTabWidget*>("PageControl");
        const auto* ids = form->findChild<QTabWidget*>("PageControl1");
        for (const FieldInfo& f : pager::SettingsFields()) {
            const QString key = QString::fromStdString(f.key);
            const QString caption = QString::fromStdString(f.caption);
            const pager::ui::FieldControl& c = pager::ui::ControlFor(f);
            QWidget* control = form->findChild<QWidget*>(QString::fromStdString(c.control));
            QVERIFY2(control, qPrintable(key));
            QWidget* page = pages->widget(int(c.page));
            QVERIFY2(page->isAncestorOf(control), qPrintable(key + " is not on its page"));
            QWidget* area = page;
            QString rest = caption;
            if (c.idTab >= 0) {
                area = ids->widget(c.idTab);
                QVERIFY2(area->isAncestorOf(control), qPrintable(key + " is not on its ID tab"));
                const QString tab = ids->tabText(c.idTab);
                QVERIFY2(caption.startsWith(tab), qPrintable(key + ": " + caption));
                rest = caption.mid(tab.size()).trimmed();
            }
            QStringList texts;   // what the window writes in that area
            for (auto* label : area->findChildren<QLabel*>())
                texts << normal(label->text());
            if (c.idTab >= 0 && rest.startsWith(QLatin1String("FUN-"))) {
                QVERIFY2(texts.contains(rest.left(5)), qPrintable(key + ": no row " + rest.left(5)));
                rest = rest.mid(5).trimmed();
            }
            if (auto* box = qobject_cast<QGroupBox*>(control))
                texts << normal(box->title());
            const QString shown = c.buttons.empty()
                                      ? QString()
                                      : normal(form->findChild<QAbstractButton*>(
                                                       QString::fromStdString(c.buttons.back()))->text());
            if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty())
                texts << normal(button->text());
            // The ID number and its enable box share the row caption "IDn:",
            // which the enable box carries.
            if (c.idTab >= 0 && rest == QLatin1String("enabled")) {
                QCOMPARE(normal(static_cast<QAbstractButton*>(control)->text()), caption.section(' ', 0, 0));
                continue;
            }
            if (c.idTab >= 0 && rest.isEmpty())
                continue;
            QVERIFY2(texts.contains(rest) || rest == shown,
                     qPrintable(key + ": the window shows no \"" + rest + "\""));
        }
    }

    // Each list offers the items its field names, in that order.
    void listsHoldTheItemsOfTheirField()
    {
        for (const FieldInfo& f : pager::SettingsFields()) {
            if (f.kind != FieldKind::List)
                continue;
            auto* list = form->findChild<QComboBox*>(QString::fromStdString(pager::ui::ControlFor(f).control));
            QVERIFY(list);
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QStringList want;
            for (const std::string& item : f.items)
                want << Latin1(item);
            QCOMPARE(items, want);
        }
    }

    // Crafted images: the control that the window names shows the bytes
    // that the image keeps for it, and gives them back.
    void controlsShowTheirOwnBytes_data()
    {
        QTest::addColumn<Bytes>("image");
        QTest::addColumn<QStringList>("shown");   // "control=state"
        QTest::addColumn<Bytes>("collected");

        const auto text = [](int offset, QByteArray bytes) {
            Bytes b;
            for (int i = 0; i < bytes.size(); ++i)
                b << qMakePair(offset + i, int(quint8(bytes[i])));
            return b;
        };
        QTest::newRow("numbers") << Bytes{{58, 5}, {57, 9}, {38, 200}, {60, 12}, {59, 3}}
            << QStringList{"UnReadEdit= 5", "SequEdit= 9", "LcdLevelEdit=200", "MsgStartP=12", "edRangeIcon= 3"}
            << Bytes{{58, 5}, {57, 9}, {38, 200}, {60, 12}, {59, 3}};
        QTest::newRow("ID1 and ID6") << Bytes{{0, 0x09}, {1, 0x57}, {2, 0xFF}, {15, 0xFF}, {16, 0xFF}, {17, 0xFF}}
            << QStringList{"ID1Edit=0076543", "ID6Edit=2097151"}
            << Bytes{{0, 0x09}, {1, 0x57}, {2, 0xF8}, {15, 0xFF}, {16, 0xFF}, {17, 0xF8}};
        QTest::newRow("language 3") << Bytes{{37, 3}} << QStringList{"ComboBox=#3"} << Bytes{{37, 3}};
        QTest::newRow("language 7 names none and is kept") << Bytes{{37, 7}} << QStringList{"ComboBox=#-1"} << Bytes{{37, 7}};
        QTest::newRow("alert of ID4 FUN-B") << Bytes{{101, 12}} << QStringList{"cmbID4BAlert=#12", "cmbID4AAlert=#0"} << Bytes{{101, 12}};
        QTest::newRow("types of ID1 from 0x24") << Bytes{{112, 0x24}}
            << QStringList{"cmbID1AType=#0", "cmbID1BType=#1", "cmbID1CType=#2", "cmbID1DType=#0"} << Bytes{{112, 0x24}};
        QTest::newRow("type group 3 beside others") << Bytes{{117, 0x1B}}
            << QStringList{"cmbID6AType=#-1", "cmbID6BType=#2", "cmbID6CType=#1", "cmbID6DType=#0"} << Bytes{{117, 0x1B}};
        QTest::newRow("alert length ID2 FUN-D") << Bytes{{83, 0xC0}}
            << QStringList{"cmbID2DAlertLeng=#3", "cmbID2AAlertLeng=#0"} << Bytes{{83, 0xC0}};
        QTest::newRow("rate code 7 shows no rate and is kept") << Bytes{{18, 0x07}}
            << QStringList{"bps512=off", "bps1200=off", "bps2400=off"} << Bytes{{18, 0x07}};
        QTest::newRow("0x71: 1200, manual, air, inverse") << Bytes{{18, 0x71}}
            << QStringList{"bps1200=on", "chbmenuFr=on", "chbAirProg=on", "RFInv=on", "cbnumchars=off"} << Bytes{{18, 0x71}};
        QTest::newRow("0x0A: 2400, numeric chars") << Bytes{{18, 0x0A}}
            << QStringList{"bps2400=on", "cbnumchars=on", "RFInv=off", "chbmenuFr=off"} << Bytes{{18, 0x0A}};
        QTest::newRow("page flags 0xA5") << Bytes{{19, 0xA5}}
            << QStringList{"BattVol=on", "UrdAlarm=off", "UrdVib=on", "chbDateType=off", "chbRmMailMenu=off",
                           "chbAirDel=on", "chbHourType=off", "chbacklight=on"}
            << Bytes{{19, 0xA5}};
        QTest::newRow("page flags 0x5A") << Bytes{{19, 0x5A}}
            << QStringList{"BattVol=off", "UrdAlarm=on", "UrdVib=off", "chbDateType=on", "chbRmMailMenu=on",
                           "chbAirDel=off", "chbHourType=on", "chbacklight=off"}
            << Bytes{{19, 0x5A}};
        QTest::newRow("IDs 2 and 5 enabled") << Bytes{{20, 0x12}}
            << QStringList{"ID1Enb=off", "ID2Enb=on", "ID5Enb=on", "ID6Enb=off"} << Bytes{{20, 0x12}};
        QTest::newRow("mail drop of ID2") << Bytes{{75, 0x02}}
            << QStringList{"rbID2MailDrop=on", "rbID2Personal=off", "rbID1Personal=on", "rbID1MailDrop=off"} << Bytes{{75, 0x02}};
        QTest::newRow("ID3 FUN-C vibrate and show") << Bytes{{78, 0x44}}
            << QStringList{"chbID3CVibrate=on", "chbID3CShow=on", "chbID3AShow=off", "chbID3AVibrate=off"} << Bytes{{78, 0x44}};
        QTest::newRow("logo bytes 0x80-0xFF") << text(21, QByteArray("\x80\xA0\xE9\xFF\0", 5))
            << QStringList{QString::fromLatin1("LogoEdit=\x80\xA0\xE9\xFF")}
            << text(21, QByteArray("\x80\xA0\xE9\xFF\0", 5));
        QTest::newRow("labels of ID1 FUN-B and ID6 FUN-D")
            << text(134, QByteArray("AB \0", 4)) + text(486, QByteArray("\xFF\xE4\x80 \0", 5))
            << QStringList{"edID1BSource=AB", QString::fromLatin1("edID6DSource=\xFF\xE4\x80"), "edID1ASource=Source 1A"}
            << text(134, QByteArray("AB \0", 4)) + text(486, QByteArray("\xFF\xE4\x80 \0", 5));
        QTest::newRow("passwords") << text(39, QByteArray("12\0\0", 4)) + text(43, "8a4x")
            << QStringList{"PwdEdit=12", "PwdAirEdit=8a4x"} << text(39, QByteArray("12\0\0", 4)) + text(43, "8a4x");
        // Untouched, what the boxes cannot take or show goes back as it came.
        QTest::newRow("labels of 16 and 15") << text(118, "ABCDEFGHIJKLMNOP") + text(134, QByteArray("ABCDEFGHIJKLMNO\0", 16))
            << QStringList{"edID1ASource=ABCDEFGHIJKLMNOP", "edID1BSource=ABCDEFGHIJKLMNO"}
            << text(118, "ABCDEFGHIJKLMNOP") + text(134, QByteArray("ABCDEFGHIJKLMNO\0", 16));
        QTest::newRow("456.0025 in 2.5 kHz steps") << text(47, QByteArray("\x05\x4E\x22\x00\x50\x09", 6))
            << QStringList{"medFrequ=456.0025"} << text(47, QByteArray("\x05\x4E\x22\x00\x50\x09", 6));
        QTest::newRow("929.5625 in 12.5 kHz steps") << text(47, QByteArray("\x02\x37\x9A\x00\x18\x09", 6))
            << QStringList{"medFrequ=929.5625"} << text(47, QByteArray("\x02\x37\x9A\x00\x18\x09", 6));
        QTest::newRow("1000 MHz, which the box cannot show") << text(47, QByteArray("\x02\xFC\x88\x00\x1E\x09", 6))
            << QStringList{"medFrequ=100.0000", "StatusPanel2=The pager holds 1000.0000 MHz, which the box cannot "
                                                    "show; it is kept unless you type a new frequency."}
            << text(47, QByteArray("\x02\xFC\x88\x00\x1E\x09", 6));
        QTest::newRow("98.5 MHz shows a leading blank")
            << text(47, QByteArray("\x00\x3C\x3C\x00\x1E\x09", 6)) << QStringList{"medFrequ= 98.5000"}
            << text(47, QByteArray("\x00\x3C\x3C\x00\x1E\x09", 6));
    }
    void controlsShowTheirOwnBytes()
    {
        QFETCH(Bytes, image);
        QFETCH(QStringList, shown);
        QFETCH(Bytes, collected);
        ConfigImage im = pager::DefaultImage();
        for (const auto& [offset, value] : image)
            im[offset] = std::uint8_t(value);
        TMainFormTestAccess::LoadImage(*form, im);
        for (const QString& pair : shown) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(State(name), pair.section(QLatin1Char('='), 1));
        }
        QStringList boxes;
        QVERIFY(Collect(&boxes));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
        QCOMPARE(Mismatches(collected), QString());
    }

    // Random images one after the other in the same window: every field's
    // control shows what the model says, and collecting gives what the
    // model collects from those values.
    void everyValueSurvivesTheCopyBothWays()
    {
        std::mt19937 gen(20261213);
        for (int round = 0; round < 40; ++round) {
            ConfigImage x = RandomImage(gen);
            if (round % 2) {
                // In-range lists and a rate, which random bytes seldom give.
                x[18] = std::uint8_t((x[18] & 0xF8) | (gen() % 3));
                x[37] = std::uint8_t(gen() % 7);
                x[112] = 0x24;
            }
            TMainFormTestAccess::LoadImage(*form, x);
            const pager::Settings shown = pager::Show(x);
            for (const FieldInfo& f : pager::SettingsFields()) {
                QVERIFY2(FieldState(f) == Expected(shown, f),
                         qPrintable(QStringLiteral("round %1 %2: %3, want %4").arg(round)
                                        .arg(QString::fromStdString(f.key), FieldState(f), Expected(shown, f))));
            }
            QStringList boxes;
            QVERIFY2(Collect(&boxes), qPrintable(boxes.join('|')));
            QVERIFY2(form->WorkingImage() == pager::Collect(shown, x).image, qPrintable(QString::number(round)));
        }
    }

    // The ID pages out of sight are built when their tab is first chosen.
    // A window whose pages are not built collects the same bytes as one
    // with all of them built, before and after each page comes; a page
    // built late shows its values, is on screen, keeps the entry rules and
    // counts an edit like any other.
    void idPagesBuiltLateKeepTheirValues()
    {
        TMainForm late;
        late.show();
        auto* ids = late.findChild<QTabWidget*>("PageControl1");
        auto* pages = late.findChild<QTabWidget*>("PageControl");
        QVERIFY(ids && pages);
        QVERIFY(!late.findChild<QWidget*>("ID2Edit"));

        std::mt19937 gen(20261214);
        ConfigImage x = RandomImage(gen);
        x[112] = 0x24;
        TMainFormTestAccess::LoadImage(*form, x);
        TMainFormTestAccess::LoadImage(late, x);
        QVERIFY(!late.isWindowModified());
        // Empty when collecting the late window showed no box.
        const auto collectLate = [&late] {
            bool ok = false;
            const QStringList boxes =
                testsupport::BoxesShownBy([&] { ok = TMainFormTestAccess::CollectImage(late); });
            return ok && boxes.isEmpty() ? QString() : QStringLiteral("failed: ") + boxes.join('|');
        };
        QVERIFY(Collect());
        const ConfigImage want = form->WorkingImage();
        QCOMPARE(collectLate(), QString());
        QVERIFY(late.WorkingImage() == want);

        const pager::Settings shown = pager::Show(x);
        pages->setCurrentIndex(int(pager::ui::SettingsPage::LogoId));
        for (int tab = 1; tab < TMainForm::IDPageCount; ++tab) {
            ids->setCurrentIndex(tab);
            const QString id = QStringLiteral("ID%1").arg(tab + 1);
            auto* number = late.findChild<QLineEdit*>(id + "Edit");
            QVERIFY2(number && number->isVisible(), qPrintable(id));
            QVERIFY2(late.IDTabShowsOff(tab) != shown.ids[std::size_t(tab)].enabled, qPrintable(id));
            for (const FieldInfo& f : pager::SettingsFields()) {
                if (pager::ui::ControlFor(f).idTab != tab)
                    continue;
                const pager::ui::FieldControl& c = pager::ui::ControlFor(f);
                QWidget* control = late.findChild<QWidget*>(QString::fromStdString(c.control));
                QVERIFY2(control, f.key.c_str());
                if (auto* list = qobject_cast<QComboBox*>(control)) {
                    QCOMPARE(list->count(), int(f.items.size()));
                    if (f.kind == FieldKind::List)
                        QCOMPARE(QStringLiteral("#%1").arg(list->currentIndex()), Expected(shown, f));
                    if (list->isEditable())
                        QVERIFY2(list->lineEdit()->validator(), f.key.c_str());
                } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                    QCOMPARE(edit->text(), Expected(shown, f));
                    QVERIFY2(edit->validator(), f.key.c_str());
                }
            }
            QVERIFY(!late.isWindowModified());
            // Collecting is from the image last shown.
            TMainFormTestAccess::LoadImage(late, x);
            QCOMPARE(collectLate(), QString());
            QVERIFY2(late.WorkingImage() == want, qPrintable(id));
        }

        // An edit on a page built late is an edit, and its value is collected.
        auto* label = late.findChild<QLineEdit*>("edID6DSource");
        QVERIFY(label);
        TMainFormTestAccess::LoadImage(late, x);
        label->setText(QStringLiteral("LATE"));
        QVERIFY(late.isWindowModified());
        QCOMPARE(collectLate(), QString());
        QVERIFY(pager::Show(late.WorkingImage()).ids[5].functions[3].label.starts_with("LATE"));
    }

    // Typed text in a type list counts only when it names an item; then
    // that item counts, not the one the list stood on.
    void typedTextInATypeList()
    {
        ConfigImage im = pager::DefaultImage();
        im[112] = 0x24;   // A 0, B 1, C 2, D 0
        TMainFormTestAccess::LoadImage(*form, im);
        auto* typeB = form->findChild<QComboBox*>("cmbID1BType");
        typeB->setCurrentIndex(0);
        typeB->setEditText(QStringLiteral("Alphanum"));
        form->findChild<QComboBox*>("cmbID1CType")->setEditText(QStringLiteral("Numeric(4Bit)"));
        QVERIFY(Collect());
        // B names no item and keeps the image's 1; C names item 0.
        QCOMPARE(int(form->WorkingImage()[112]), (1 << 2) | (0 << 4));
    }

    // The box names the text; what collect wrote before the failing field
    // is in the image, the failing field and what follows are not.
    void failureShowsItsBoxAndKeepsWhatWasCollected()
    {
        const ConfigImage before = form->WorkingImage();
        form->findChild<QLineEdit*>("LogoEdit")->setText(QStringLiteral("EARLIER"));
        form->findChild<QLineEdit*>("MsgStartP")->setText(QStringLiteral("x"));
        form->findChild<QLineEdit*>("ID1Edit")->setText(QStringLiteral("7"));
        testsupport::BoxRecord record;
        bool ok = true;
        testsupport::WithModals([&] { ok = TMainFormTestAccess::CollectImage(*form); }, std::ref(record));
        QVERIFY(!ok);
        QCOMPARE(record.texts, QStringList{"'x' is not a valid integer value"});
        QCOMPARE(record.titles, QStringList{"Pager MR415K Ver:1.04"});
        QCOMPARE(record.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(form->WorkingImage().data()) + 21, 7),
                 QByteArray("EARLIER"));
        QCOMPARE(form->WorkingImage()[60], before[60]);
        QCOMPARE(form->WorkingImage()[2], before[2]);
    }
};

QTEST_MAIN(Binding)
#include "tst_binding.moc"
