// The working image shown in the controls and collected back: single fields
// on crafted images, the failure that stops collect part way, and a round
// trip over many random images against an expectation computed here from
// the byte rules alone.

#include "UiTestSupport.h"

#include "image/ConfigImage.h"
#include "ui/FrequencyEntry.h"
#include "ui/TMainForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <cstdio>
#include <random>
#include <string>

using pager::ConfigImage;

namespace {

using Bytes = QList<QPair<int, int>>;

// ---- What show then collect must give, from the byte rules ----------------------

// Bytes up to the first NUL, at most n.
std::string UpToNul(const ConfigImage& im, int offset, int n)
{
    std::string s;
    for (int i = 0; i < n && im[offset + i] != 0; ++i)
        s += char(im[offset + i]);
    return s;
}

void ExpectFrequency(const ConfigImage& x, ConfigImage& e)
{
    int step = 125;
    switch (x[51]) {
    case 0x1C: step = 250; break;
    case 0x1E: step = 100; break;
    case 0x50: step = 25; break;
    default: break;
    }
    const long long channel = ((x[47] << 16) | (x[48] << 8) | x[49]) >> 1;
    const long long f = channel * step + 214000;
    char text[32];
    std::snprintf(text, sizeof text, "%7lld", f);
    // The box holds the first seven characters; blanks lead small numbers.
    long long shown = 0;
    for (int i = 0; i < 7; ++i)
        shown = shown * 10 + (text[i] == ' ' ? 0 : text[i] - '0');
    int newStep = 125, code = 24;
    if (text[0] == '1')
        newStep = 25, code = 80;
    else if (text[0] == '9')
        newStep = 250, code = 28;
    else if (text[5] == '0' && text[6] == '0')
        newStep = 100, code = 30;
    const long long doubled = (shown - 214000) / newStep * 2;
    e[47] = std::uint8_t(doubled >> 16);
    e[48] = std::uint8_t(doubled >> 8);
    e[49] = std::uint8_t(doubled);
    e[50] = 0;
    e[51] = std::uint8_t(code);
    e[52] = 9;
}

// The image that collect(show(x)) must give.
ConfigImage Expected(const ConfigImage& x)
{
    ConfigImage e = x;
    for (int n = 0; n < 6; ++n)
        e[3 * n + 2] &= 0xF8;
    e[18] &= 0x7F;
    e[20] &= 0x3F;
    e[75] &= 0x3F;
    e[55] = 1;
    e[56] = 1;

    int len = 16;
    while (len > 0 && x[21 + len - 1] == ' ')
        --len;
    const std::string logo = UpToNul(x, 21, len).substr(0, 15);
    for (int i = 0; i < 16; ++i)
        e[21 + i] = i < int(logo.size()) ? std::uint8_t(logo[i]) : ' ';
    e[36] = 0;

    for (int offset : {39, 43}) {
        std::string pw = UpToNul(x, offset, 4);
        pw.insert(0, 4 - pw.size(), '0');
        for (int i = 0; i < 4; ++i)
            e[offset + i] = std::uint8_t(pw[i]);
    }

    for (int k = 0; k < 24; ++k) {
        const int slot = 118 + 16 * k;
        std::string label = UpToNul(x, slot, 16);
        if (!label.empty() && label.back() == ' ')
            label.pop_back();
        label = label.substr(0, 14);
        for (std::size_t i = 0; i < label.size(); ++i)
            e[slot + i] = std::uint8_t(label[i]);
        e[slot + label.size()] = ' ';
        e[slot + label.size() + 1] = 0;
    }
    ExpectFrequency(x, e);
    return e;
}

ConfigImage RandomImage(std::mt19937& gen)
{
    ConfigImage im;
    for (auto& b : im.bytes())
        b = std::uint8_t(gen());
    return im;
}

QString Differences(const ConfigImage& got, const ConfigImage& want)
{
    QStringList out;
    for (int i = 0; i < int(ConfigImage::Size); ++i) {
        if (got[i] != want[i])
            out << QStringLiteral("byte %1: %2 want %3").arg(i).arg(got[i]).arg(want[i]);
    }
    return out.join(QStringLiteral("; "));
}

// The groups of bytes in the order collect writes them.
QList<QList<int>> CollectOrder()
{
    const auto range = [](int from, int to) {
        QList<int> r;
        for (int i = from; i <= to; ++i)
            r << i;
        return r;
    };
    QList<QList<int>> order = {{55, 56}, range(21, 36), {37}, range(39, 46), {58}, {57},
                               {38}, {60}, {59}, {18}, {19}};
    for (int n = 0; n < 6; ++n)
        order << range(3 * n, 3 * n + 2);
    order << QList<int>{20} << QList<int>{75} << range(76, 81) << range(112, 117)
          << range(118, 501) << range(82, 87) << range(88, 111) << range(47, 52);
    return order;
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
        return QStringLiteral("<kind>");
    }

    // Puts text into an edit box the way typing would leave it there.
    bool Enter(const QString& control, const QString& text)
    {
        auto* edit = form->findChild<QLineEdit*>(control);
        if (!edit)
            return false;
        if (control == QLatin1String("medFrequ"))
            pager::ui::SetFrequencyText(edit, text);
        else
            edit->setText(text);
        return true;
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
        const QStringList shown = testsupport::BoxesShownBy([&] { ok = form->CollectImage(); });
        if (boxes)
            *boxes = shown;
        return ok;
    }

private slots:
    void init()
    {
        form = new TMainForm;
        form->show();
    }
    void cleanup() { delete form; }

    void showThenCollect_data()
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
        QTest::newRow("unread time 5") << Bytes{{58, 5}} << QStringList{"UnReadEdit= 5"} << Bytes{{58, 5}};
        QTest::newRow("start position 12") << Bytes{{60, 12}} << QStringList{"MsgStartP=12"} << Bytes{{60, 12}};
        QTest::newRow("start position 7") << Bytes{{60, 7}} << QStringList{"MsgStartP= 7"} << Bytes{{60, 7}};
        QTest::newRow("lcd level 200, no range check") << Bytes{{38, 200}} << QStringList{"LcdLevelEdit=200"} << Bytes{{38, 200}};
        QTest::newRow("sequential and range icon") << Bytes{{57, 9}, {59, 3}}
            << QStringList{"SequEdit= 9", "edRangeIcon= 3"} << Bytes{{57, 9}, {59, 3}};
        QTest::newRow("ID 76543, low bits dropped") << Bytes{{0, 0x09}, {1, 0x57}, {2, 0xFF}}
            << QStringList{"ID1Edit=0076543"} << Bytes{{0, 0x09}, {1, 0x57}, {2, 0xF8}};
        QTest::newRow("ID6 2097151") << Bytes{{15, 0xFF}, {16, 0xFF}, {17, 0xFF}}
            << QStringList{"ID6Edit=2097151"} << Bytes{{15, 0xFF}, {16, 0xFF}, {17, 0xF8}};
        QTest::newRow("language 3") << Bytes{{37, 3}} << QStringList{"ComboBox=#3"} << Bytes{{37, 3}};
        QTest::newRow("language 7 names none and is kept") << Bytes{{37, 7}} << QStringList{"ComboBox=#-1"} << Bytes{{37, 7}};
        QTest::newRow("alert 12") << Bytes{{101, 12}} << QStringList{"cmbID4BAlert=#12"} << Bytes{{101, 12}};
        QTest::newRow("alert 13 names none and is kept") << Bytes{{101, 13}} << QStringList{"cmbID4BAlert=#-1"} << Bytes{{101, 13}};
        QTest::newRow("types of ID1 from 0x24") << Bytes{{112, 0x24}}
            << QStringList{"cmbID1AType=#0", "cmbID1BType=#1", "cmbID1CType=#2", "cmbID1DType=#0"} << Bytes{{112, 0x24}};
        QTest::newRow("type group 3 names none, no spill") << Bytes{{112, 0xFF}}
            << QStringList{"cmbID1AType=#-1", "cmbID1DType=#-1"} << Bytes{{112, 0xFF}};
        QTest::newRow("type group 3 beside others") << Bytes{{113, 0x1B}}
            << QStringList{"cmbID2AType=#-1", "cmbID2BType=#2", "cmbID2CType=#1", "cmbID2DType=#0"} << Bytes{{113, 0x1B}};
        QTest::newRow("alert length ID2 FUN-D") << Bytes{{83, 0xC0}}
            << QStringList{"cmbID2DAlertLeng=#3", "cmbID2AAlertLeng=#0"} << Bytes{{83, 0xC0}};
        QTest::newRow("rate code 7 shows no rate and is kept") << Bytes{{18, 0x07}}
            << QStringList{"bps512=off", "bps1200=off", "bps2400=off"} << Bytes{{18, 0x07}};
        QTest::newRow("0x71: 1200, manual, air, inverse") << Bytes{{18, 0x71}}
            << QStringList{"bps1200=on", "chbmenuFr=on", "chbAirProg=on", "RFInv=on", "cbnumchars=off"} << Bytes{{18, 0x71}};
        QTest::newRow("0xFA: 2400, bit 7 cleared") << Bytes{{18, 0xFA}}
            << QStringList{"bps2400=on", "cbnumchars=on"} << Bytes{{18, 0x7A}};
        QTest::newRow("page flags 0xA5") << Bytes{{19, 0xA5}}
            << QStringList{"BattVol=on", "UrdAlarm=off", "UrdVib=on", "chbAirDel=on", "chbacklight=on", "chbHourType=off"}
            << Bytes{{19, 0xA5}};
        QTest::newRow("all IDs enabled, bits 6-7 cleared") << Bytes{{20, 0xFF}}
            << QStringList{"ID1Enb=on", "ID6Enb=on"} << Bytes{{20, 0x3F}};
        QTest::newRow("mail drop of ID2, bits 6-7 cleared") << Bytes{{75, 0xC2}}
            << QStringList{"rbID2MailDrop=on", "rbID2Personal=off", "rbID1Personal=on"} << Bytes{{75, 0x02}};
        QTest::newRow("ID3 FUN-C vibrate and show") << Bytes{{78, 0x44}}
            << QStringList{"chbID3CVibrate=on", "chbID3CShow=on", "chbID3AShow=off"} << Bytes{{78, 0x44}};
        QTest::newRow("default logo gets blanks and a NUL")
            << text(21, QByteArray("pager Mr415K\0\0\0\0", 16)) << QStringList{"LogoEdit=pager Mr415K"}
            << text(21, QByteArray("pager Mr415K   \0", 16));
        QTest::newRow("logo after one round shows its blanks")
            << text(21, QByteArray("pager Mr415K   \0", 16)) << QStringList{"LogoEdit=pager Mr415K   "}
            << text(21, QByteArray("pager Mr415K   \0", 16));
        QTest::newRow("logo of 16 keeps 15") << text(21, "ABCDEFGHIJKLMNOP")
            << QStringList{"LogoEdit=ABCDEFGHIJKLMNOP"} << text(21, QByteArray("ABCDEFGHIJKLMNO\0", 16));
        QTest::newRow("logo of blanks is empty") << text(21, QByteArray(16, ' '))
            << QStringList{"LogoEdit="} << text(21, QByteArray("               \0", 16));
        QTest::newRow("logo bytes 0x80-0xFF") << text(21, QByteArray("\x80\xA0\xE9\xFF\0", 5))
            << QStringList{QString::fromLatin1("LogoEdit=\x80\xA0\xE9\xFF")}
            << text(21, QByteArray("\x80\xA0\xE9\xFF           \0", 16));
        QTest::newRow("default label keeps its one blank") << text(118, QByteArray("Source 1A \0\0\0\0\0\0", 16))
            << QStringList{"edID1ASource=Source 1A"} << text(118, QByteArray("Source 1A \0\0\0\0\0\0", 16));
        QTest::newRow("label of 16 shown whole, 14 kept")
            << text(134, "ABCDEFGHIJKLMNOP") << QStringList{"edID1BSource=ABCDEFGHIJKLMNOP"}
            << text(134, QByteArray("ABCDEFGHIJKLMN \0", 16));
        QTest::newRow("label of 15 fills the slot")
            << text(486, QByteArray("ABCDEFGHIJKLMNO\0", 16)) << QStringList{"edID6DSource=ABCDEFGHIJKLMNO"}
            << text(486, QByteArray("ABCDEFGHIJKLMN \0", 16));
        QTest::newRow("label with two blanks loses only one")
            << text(150, QByteArray("AB  \0xyz", 8)) << QStringList{"edID1CSource=AB "}
            << text(150, QByteArray("AB  \0xyz", 8));
        QTest::newRow("label bytes 0x80-0xFF")
            << text(166, QByteArray("\xFF\xE4\x80 \0", 5)) << QStringList{QString::fromLatin1("edID1DSource=\xFF\xE4\x80")}
            << text(166, QByteArray("\xFF\xE4\x80 \0", 5));
        QTest::newRow("short password padded") << text(39, QByteArray("12\0\0", 4))
            << QStringList{"PwdEdit=12"} << text(39, "0012");
        QTest::newRow("air password with a letter kept") << text(43, "8a4x")
            << QStringList{"PwdAirEdit=8a4x"} << text(43, "8a4x");
        QTest::newRow("456 MHz re-encoded in 10 kHz steps")
            << text(47, QByteArray("\x01\x0F\xA0\x00\x18\x09", 6)) << QStringList{"medFrequ=456.0000"}
            << text(47, QByteArray("\x01\x53\x88\x00\x1E\x09", 6));
        QTest::newRow("98.5 MHz shows a leading blank")
            << text(47, QByteArray("\x00\x3C\x3C\x00\x1E\x09", 6)) << QStringList{"medFrequ= 98.5000"}
            << text(47, QByteArray("\x00\x3C\x3C\x00\x1E\x09", 6));
        QTest::newRow("eight-digit F keeps its first seven")
            << text(47, QByteArray("\x01\x38\x80\x00\x1C\x09", 6)) << QStringList{"medFrequ=102.1400"}
            << text(47, QByteArray("\x00\xFC\x50\x00\x50\x09", 6));
        QTest::newRow("step code 0 means 12.5 kHz")
            << text(47, QByteArray("\x00\x00\x02\x00\x00\x00", 6)) << QStringList{"medFrequ= 21.4125"}
            << text(47, QByteArray("\x00\x00\x02\x00\x18\x09", 6));
        QTest::newRow("reserved bytes carried, 55-56 set")
            << Bytes{{53, 0xAB}, {54, 0xCD}, {55, 7}, {56, 0}, {61, 0x11}, {74, 0xEE}} << QStringList{}
            << Bytes{{53, 0xAB}, {54, 0xCD}, {55, 1}, {56, 1}, {61, 0x11}, {74, 0xEE}};
    }
    void showThenCollect()
    {
        QFETCH(Bytes, image);
        QFETCH(QStringList, shown);
        QFETCH(Bytes, collected);
        ConfigImage im = pager::DefaultImage();
        for (const auto& [offset, value] : image)
            im[offset] = std::uint8_t(value);
        form->WorkingImage() = im;
        form->ShowImage();
        for (const QString& pair : shown) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(State(name), pair.section(QLatin1Char('='), 1));
        }
        QStringList boxes;
        QVERIFY(Collect(&boxes));
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
        QCOMPARE(Mismatches(collected), QString());
    }

    // Typed text and numbers outside the hints' ranges.
    void collectedTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("collected");
        QTest::newRow("ID 9999999 keeps 21 bits") << "ID1Edit" << "9999999" << Bytes{{0, 0xC4}, {1, 0xB3}, {2, 0xF8}};
        QTest::newRow("ID hexadecimal") << "ID2Edit" << "$10" << Bytes{{3, 0}, {4, 0}, {5, 0x80}};
        QTest::newRow("ID -1") << "ID3Edit" << "-1" << Bytes{{6, 0xFF}, {7, 0xFF}, {8, 0xF8}};
        QTest::newRow("lcd -1 stores 255") << "LcdLevelEdit" << "-1" << Bytes{{38, 255}};
        QTest::newRow("lcd 300 stores 44") << "LcdLevelEdit" << "300" << Bytes{{38, 44}};
        QTest::newRow("leading blanks") << "SequEdit" << "  7" << Bytes{{57, 7}};
        QTest::newRow("logo of 15 typed") << "LogoEdit" << "123456789012345" << Bytes{{35, '5'}, {36, 0}};
        QTest::newRow("password 7") << "PwdEdit" << "7" << Bytes{{39, '0'}, {40, '0'}, {41, '0'}, {42, '7'}};
        QTest::newRow("empty air password") << "PwdAirEdit" << "" << Bytes{{43, '0'}, {46, '0'}};
        QTest::newRow("150 MHz in 2.5 kHz steps") << "medFrequ" << "150.0000" << Bytes{{51, 80}};
        QTest::newRow("900.0125 in 25 kHz steps") << "medFrequ" << "900.0125" << Bytes{{51, 28}};
        QTest::newRow("456.0100 in 10 kHz steps") << "medFrequ" << "456.0100" << Bytes{{51, 30}};
        QTest::newRow("456.0125 in 12.5 kHz steps") << "medFrequ" << "456.0125" << Bytes{{51, 24}};
        QTest::newRow("456.0050 drops the remainder") << "medFrequ" << "456.0050"
            << Bytes{{47, 0x01}, {48, 0x0F}, {49, 0xA0}, {51, 24}};
    }
    void collectedTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(Bytes, collected);
        QVERIFY(Enter(control, text));
        QVERIFY(Collect());
        QCOMPARE(Mismatches(collected), QString());
    }

    void listWithTypedTextKeepsTheImageValue()
    {
        form->WorkingImage()[112] = 0x21;   // A 1, B 0, C 2, D 0
        form->ShowImage();
        auto* typeB = form->findChild<QComboBox*>("cmbID1BType");
        typeB->setEditText(QStringLiteral("Alphanum"));
        auto* typeC = form->findChild<QComboBox*>("cmbID1CType");
        typeC->setEditText(QStringLiteral("Numeric(4Bit)"));
        // The image changes behind the controls; the untyped groups come
        // from the lists, the one with a stray text from the image.
        form->WorkingImage()[112] = 0xCC;
        QVERIFY(Collect());
        QCOMPARE(int(form->WorkingImage()[112]), 1 | (3 << 2) | (0 << 4) | (0 << 6));
    }

    void noRateButtonKeepsTheRateBits()
    {
        form->WorkingImage()[18] = 0x05;
        form->ShowImage();
        form->WorkingImage()[18] = 0x06;
        form->findChild<QAbstractButton*>("RFInv")->setChecked(true);
        QVERIFY(Collect());
        QCOMPARE(int(form->WorkingImage()[18]), 0x46);
    }

    void failureStopsAtItsField_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failingGroup");   // index in CollectOrder()
        QTest::newRow("empty SequEdit") << "SequEdit" << "" << "'' is not a valid integer value" << 5;
        QTest::newRow("UnReadEdit letter") << "UnReadEdit" << "a" << "'a' is not a valid integer value" << 4;
        QTest::newRow("edRangeIcon trailing text") << "edRangeIcon" << "7x" << "'7x' is not a valid integer value" << 8;
        QTest::newRow("ID1Edit") << "ID1Edit" << "12 3" << "'12 3' is not a valid integer value" << 11;
        QTest::newRow("ID4Edit") << "ID4Edit" << "$" << "'$' is not a valid integer value" << 14;
        QTest::newRow("frequency with an empty digit") << "medFrequ" << "4_6.0000"
                                                       << "'4_6.0000' is not a valid frequency" << 24;
        QTest::newRow("frequency below 21.4 MHz") << "medFrequ" << "021.3999"
                                                  << "'021.3999' is not a valid frequency" << 24;
    }
    void failureStopsAtItsField()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, failingGroup);

        // The controls show the default image; the image behind them is
        // another one, so each byte tells which side it came from.
        std::mt19937 gen(4711);
        const ConfigImage before = RandomImage(gen);
        const ConfigImage fromControls = Expected(pager::DefaultImage());
        form->WorkingImage() = before;
        QVERIFY(Enter(control, text));

        QStringList boxes;
        QVERIFY(!Collect(&boxes));
        QCOMPARE(boxes, QStringList{message});

        const QList<QList<int>> order = CollectOrder();
        for (int g = 0; g < order.size(); ++g) {
            bool differs = false;
            for (int offset : order[g]) {
                // A label's bytes after its NUL are never written.
                const bool labelTail = offset >= 118 && (offset - 118) % 16 >= 11;
                const std::uint8_t want =
                    g < failingGroup && !labelTail ? fromControls[offset] : before[offset];
                QVERIFY2(form->WorkingImage()[offset] == want,
                         qPrintable(QStringLiteral("group %1 byte %2").arg(g).arg(offset)));
                differs = differs || fromControls[offset] != before[offset];
            }
            // Otherwise the group would prove nothing.
            QVERIFY2(differs, qPrintable(QStringLiteral("group %1 same on both sides").arg(g)));
        }
        QCOMPARE(form->WorkingImage()[53], before[53]);
        QCOMPARE(form->WorkingImage()[70], before[70]);
    }

    void failureBoxIsACriticalBoxWithTheProgramTitle()
    {
        form->findChild<QLineEdit*>("MsgStartP")->setText("x");
        testsupport::BoxRecord record;
        bool ok = true;
        testsupport::WithModals([&] { ok = form->CollectImage(); }, std::ref(record));
        QVERIFY(!ok);
        QCOMPARE(record.titles, QStringList{"Pager MR415 For Windows"});
        QCOMPARE(record.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    }

    // collect(show(x)) equals x except where collect writes its own values,
    // for random images shown one after the other in the same window.
    void roundTripOverRandomImages()
    {
        std::mt19937 gen(20261213);
        for (int round = 0; round < 300; ++round) {
            ConfigImage x = RandomImage(gen);
            // Half the rounds get the shapes random bytes seldom make:
            // short texts, labels ending in blanks, in-range lists.
            if (round % 2) {
                x[21 + gen() % 16] = 0;
                x[39 + gen() % 4] = 0;
                for (int k = 0; k < 24; ++k) {
                    const int end = int(gen() % 17);
                    if (end < 16)
                        x[118 + 16 * k + end] = 0;
                    if (end > 0 && gen() % 2)
                        x[118 + 16 * k + end - 1] = ' ';
                }
                x[18] = std::uint8_t((x[18] & 0xF8) | (gen() % 3));
                x[37] = std::uint8_t(gen() % 7);
            }
            form->WorkingImage() = x;
            form->ShowImage();
            QStringList boxes;
            QVERIFY2(Collect(&boxes), qPrintable(boxes.join('|')));
            const ConfigImage want = Expected(x);
            QVERIFY2(form->WorkingImage() == want,
                     qPrintable(QStringLiteral("round %1: %2").arg(round)
                                    .arg(Differences(form->WorkingImage(), want))));
            // Again from the collected image: texts and lists stay as they
            // are now (only a frequency whose remainder was dropped may
            // move to another step, which Expected knows).
            form->ShowImage();
            QVERIFY(Collect());
            const ConfigImage again = Expected(want);
            for (int i = 0; i < int(ConfigImage::Size); ++i) {
                if (i < 47 || i > 52)
                    QCOMPARE(again[i], want[i]);
            }
            QVERIFY2(form->WorkingImage() == again,
                     qPrintable(QStringLiteral("round %1 again: %2").arg(round)
                                    .arg(Differences(form->WorkingImage(), again))));
        }
    }

    void fileNewThenCollectChangesOnlyWhatCollectSets()
    {
        form->FileNewClick();
        QVERIFY(Collect());
        const ConfigImage& d = pager::DefaultImage();
        QList<int> changed;
        for (int i = 0; i < int(ConfigImage::Size); ++i) {
            if (form->WorkingImage()[i] != d[i])
                changed << i;
        }
        QCOMPARE(changed, (QList<int>{2, 5, 8, 11, 14, 17, 33, 34, 35, 48, 49, 51}));
        QCOMPARE(form->WorkingImage()[17], std::uint8_t(0x00));
        QCOMPARE(form->WorkingImage()[51], std::uint8_t(0x1E));
        QCOMPARE(form->WorkingImage()[33], std::uint8_t(' '));
    }
};

QTEST_MAIN(Binding)
#include "tst_binding.moc"
