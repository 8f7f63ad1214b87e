// The window in German and French: the translations are complete and up to
// date with the sources, the window picks its language from the locale, and
// every text fits where it is shown at the window's fixed width.

#include "MainFormTestAccess.h"
#include "image/Settings.h"
#include "ui/TMainForm.h"
#include "ui/ThemeColours.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString TsDir = QStringLiteral(PAGERPROG_TS_DIR);
const QString QmDir = QStringLiteral(PAGERPROG_QM_DIR);
const QString SourceDir = QStringLiteral(PAGERPROG_SOURCE_DIR);

// What is wrong with one message of a .ts file, or nothing.
QString MessageFault(const QString& context, const QString& source, const QString& translation,
                     const QString& type)
{
    const QString where = context + QStringLiteral(" \"") + source + QStringLiteral("\": ");
    if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
        return where + QStringLiteral("no longer in the sources");
    if (!type.isEmpty())
        return where + type;
    if (translation.trimmed().isEmpty())
        return where + QStringLiteral("no translation");
    // The program renumbers the ID page's texts by their "ID1".
    if (source.contains(QLatin1String("ID1")) && !translation.contains(QLatin1String("ID1")))
        return where + QStringLiteral("lost its ID1");
    // A menu item or caption with an access key keeps one.
    const auto keys = [](QString text) { return text.remove(QStringLiteral("&&")).count(QLatin1Char('&')); };
    if (keys(source) != keys(translation))
        return where + QStringLiteral("access keys %1, translation has %2").arg(keys(source)).arg(keys(translation));
    return {};
}

// Every fault of the .ts file at path.
QStringList TsFaults(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {path + QStringLiteral(": cannot be read")};
    QStringList faults;
    QXmlStreamReader xml(&file);
    QString context, source, translation, type;
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                source.clear(), translation.clear(), type.clear(), ++messages;
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation")) {
                type = xml.attributes().value(QLatin1String("type")).toString();
                // A text with a number has one form per plural form.
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (const QString fault = MessageFault(context, source, translation, type); !fault.isEmpty())
                faults << fault;
        }
    }
    if (xml.hasError())
        faults << path + QStringLiteral(": ") + xml.errorString();
    if (messages == 0)
        faults << path + QStringLiteral(": no messages");
    return faults;
}

// The languages the window speaks besides its own English.
const QStringList Languages{QStringLiteral("de"), QStringLiteral("fr")};

void RemoveTranslators()
{
    qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
}

// Why text does not fit into width pixels of font metrics fm, or nothing.
QString TooWide(const QFontMetrics& fm, const QString& text, int width)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    if (widest <= width)
        return {};
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(widest).arg(width);
}

// Every text of the window that does not fit where it is shown, as
// "objectName: why". Only what is on screen now is looked at.
QStringList CutTexts(TMainForm& form)
{
    QStringList cut;
    const auto note = [&cut](const QWidget* w, const QString& why) {
        if (!why.isEmpty())
            cut << w->objectName() + QStringLiteral(": ") + why;
    };
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // Placed by hand, not by a layout: a wider control may run past
        // the edge of what holds it.
        if (w->parentWidget() && !w->isWindow() && !w->parentWidget()->rect().contains(w->geometry()))
            note(w, QStringLiteral("reaches past its container (%1,%2 %3x%4 in %5x%6)")
                        .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                        .arg(w->parentWidget()->width()).arg(w->parentWidget()->height()));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QRect room = label->contentsRect().marginsRemoved(label->contentsMargins());
            note(label, TooWide(label->fontMetrics(), label->text(), room.width() - 2 * label->margin()));
            const int lines = label->text().count(QLatin1Char('\n')) + 1;
            if (lines * label->fontMetrics().height() > room.height())
                note(label, QStringLiteral("%1 lines need %2 px of height, has %3")
                                .arg(lines).arg(lines * label->fontMetrics().height()).arg(room.height()));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The logo buttons are drawn narrower than the style's push
            // button; the letter has to fit between the frame's edges.
            note(button, TooWide(button->fontMetrics(), button->text().remove(QLatin1Char('&')),
                                 button->width() - 4));
        } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
            // A box without text shows its indicator only.
            const int needed = box->text().isEmpty()
                                   ? box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
                                   : box->sizeHint().width();
            if (needed > box->width())
                note(box, QStringLiteral("\"%1\" needs %2 px, has %3")
                              .arg(box->text()).arg(needed).arg(box->width()));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            note(group, TooWide(group->fontMetrics(), group->title(), group->width() - 16));
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            // The text shows in the edit box of an editable list, else in
            // the field the style leaves beside the arrow.
            int room = 0;
            if (const QLineEdit* edit = list->lineEdit()) {
                QStyleOptionFrame option;
                option.initFrom(edit);
                option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
                const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                       .marginsRemoved(edit->textMargins());
                // QLineEdit's own margin, two pixels on either side.
                room = text.width() - 4;
            } else {
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.frame = list->hasFrame();
                room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list).width();
            }
            for (int i = 0; i < list->count(); ++i) {
                // The item as the list holds it, and as it reads once
                // translated where the list is filled.
                const QString item = list->itemText(i);
                note(list, TooWide(list->fontMetrics(), item, room));
                note(list, TooWide(list->fontMetrics(),
                                   QCoreApplication::translate(pager::ui::ValuesContext, item.toUtf8()), room));
            }
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // The bar's size hint makes room for every tab's whole text.
            const int needed = tabs->tabBar()->sizeHint().width();
            if (needed > tabs->width())
                note(tabs, QStringLiteral("tabs need %1 px, has %2").arg(needed).arg(tabs->width()));
        }
    }
    if (form.menuBar()->sizeHint().width() > form.width())
        cut << QStringLiteral("menu bar: needs %1 px, has %2")
                   .arg(form.menuBar()->sizeHint().width())
                   .arg(form.width());
    return cut;
}

} // namespace

class Translations : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { RemoveTranslators(); }

    // Each .ts, brought up to date with the sources by lupdate in a copy,
    // has a finished translation for every text and none for a text the
    // sources no longer have: a text added or changed without its
    // translation fails here.
    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyTextTranslated()
    {
        QFETCH(QString, language);
        const QString name = QStringLiteral("pagerprog_%1.ts").arg(language);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString copy = work.filePath(name);
        QVERIFY(QFile::copy(QDir(TsDir).filePath(name), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(PAGERPROG_LUPDATE),
                      {SourceDir + QStringLiteral("/ui"), SourceDir + QStringLiteral("/app/main.cpp"),
                       QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), copy});
        QVERIFY2(lupdate.waitForFinished(30000), "lupdate did not finish within 30 s");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());

        const QStringList faults = TsFaults(copy);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The settings model's list items have no tr() of their own: each one
    // must have its translation in the Values context.
    void everyListItemTranslated_data() { everyTextTranslated_data(); }
    void everyListItemTranslated()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("pagerprog_") + language, QmDir));
        QStringList missing;
        int items = 0;
        for (const pager::FieldInfo& field : pager::SettingsFields()) {
            if (field.kind != pager::FieldKind::List)
                continue;
            for (const std::string& item : field.items) {
                ++items;
                if (translator.translate(pager::ui::ValuesContext, item.c_str()).isEmpty())
                    missing << QString::fromStdString(field.key + ": " + item);
            }
        }
        QVERIFY(items > 0);
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Messages and Verify name fields by their captions: every field of the
    // model, a new one too, reads in the window's language.
    void everyFieldCaptionTranslated_data() { everyTextTranslated_data(); }
    void everyFieldCaptionTranslated()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("pagerprog_") + language, QmDir));
        QCoreApplication::installTranslator(&translator);
        QStringList untranslated;
        for (const pager::FieldInfo& field : pager::SettingsFields()) {
            // An ID's number box is named by the ID alone, which every
            // language keeps (see the glossary).
            const QString caption = QString::fromStdString(field.caption);
            if (field.kind == pager::FieldKind::Number && caption.startsWith(QLatin1String("ID")))
                continue;
            if (pager::ui::CaptionText(caption) == caption)
                untranslated << caption;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }

    // The first of the user's languages that is English or one the window
    // speaks wins; others are passed over.
    void languageFollowsLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("fileMenu");
        QTest::newRow("German") << "de_DE" << "de" << QString::fromUtf8("&Datei");
        QTest::newRow("Swiss German") << "de_CH" << "de" << QString::fromUtf8("&Datei");
        QTest::newRow("French") << "fr_FR" << "fr" << QString::fromUtf8("&Fichier");
        QTest::newRow("Swiss French") << "fr_CH" << "fr" << QString::fromUtf8("&Fichier");
        QTest::newRow("English") << "en_GB" << "en" << "&File";
        QTest::newRow("Italian, not spoken") << "it_IT" << "en" << "&File";
        QTest::newRow("C") << "C" << "en" << "&File";
    }
    void languageFollowsLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, chosen);
        QFETCH(QString, fileMenu);
        const QString missingFolder = QDir(QmDir).filePath(QStringLiteral("no-such-folder"));
        QCOMPARE(pager::ui::InstallTranslations(qApp, QLocale(locale), {missingFolder, QmDir}), chosen);
        TMainForm form;
        form.BuildAllIDPages();
        QCOMPARE(form.findChild<QMenu*>(QStringLiteral("FileMenu"))->title(), fileMenu);
        // Renumbered from the ID1 page's texts, in every language.
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("ID3Enb"))->statusTip().contains(QLatin1String("ID3")));
    }

    // Without its files the window stays English rather than failing.
    void noFilesLeavesEnglish()
    {
        QTemporaryDir empty;
        QCOMPARE(pager::ui::InstallTranslations(qApp, QLocale(QStringLiteral("de_DE")), {empty.path()}),
                 QStringLiteral("en"));
        TMainForm form;
        QCOMPARE(form.findChild<QMenu*>(QStringLiteral("FileMenu"))->title(), QStringLiteral("&File"));
    }

    // Every label, button, list item, group title, tab and menu title shows
    // its whole text in each language, on each page, at the fixed width.
    void windowFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QString();
        for (const QString& language : Languages)
            QTest::newRow(qPrintable(language)) << language;
    }
    void windowFits()
    {
        QFETCH(QString, language);
        if (!language.isEmpty())
            QCOMPARE(pager::ui::InstallTranslations(qApp, QLocale(language), {QmDir}), language);
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.width(), 704);

        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        auto* ids = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages && ids);
        QStringList cut;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            for (int id = 0; id < (pages->currentWidget()->isAncestorOf(ids) ? ids->count() : 1); ++id) {
                ids->setCurrentIndex(id);
                QCoreApplication::processEvents();
                cut += CutTexts(form);
            }
        }
        // Every hint goes to the message panel of the status line.
        const auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusPanel2"));
        QVERIFY(panel);
        const int room = panel->contentsRect().width() - 2 * panel->margin();
        for (QObject* o : form.findChildren<QObject*>()) {
            const auto* w = qobject_cast<QWidget*>(o);
            const auto* a = qobject_cast<QAction*>(o);
            const QString hint = w ? w->statusTip() : a ? a->statusTip() : QString();
            if (const QString why = TooWide(panel->fontMetrics(), hint, room); !why.isEmpty())
                cut << QStringLiteral("hint of ") + o->objectName() + QStringLiteral(": ") + why;
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // What the user types into a type list names an item as the list shows
    // it, in the window's language.
    void typedTextFindsShownItem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");
        QTest::newRow("whole item") << "Aus" << 2;
        QTest::newRow("start, other case") << "zIF" << 0;
        QTest::newRow("start of two: the first") << "A" << 1;
        QTest::newRow("exact before start") << "Alphanum" << 3;
        QTest::newRow("nothing typed") << "" << -1;
        QTest::newRow("no such item") << "Numeric" << -1;
    }
    void typedTextFindsShownItem()
    {
        QFETCH(QString, typed);
        QFETCH(int, item);
        QComboBox list;
        list.addItems({"Ziffern(4Bit)", "Alphanum(7Bit)", "Aus", "Alphanum"});
        QCOMPARE(pager::ui::ShownItemOf(&list, typed), item);
    }

    // In the German window a type list shows its items in German; what the
    // user types names them as shown (a start completes it), the English
    // name still counts, and the item chosen is the one collected.
    void germanTypeListTakesShownItems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("item");
        QTest::newRow("start of a German item") << "Au" << "Aus" << 2;
        QTest::newRow("start, other case") << "zIF" << "Ziffern(4Bit)" << 0;
        QTest::newRow("whole item") << "Alphanum(7Bit)" << "Alphanum(7Bit)" << 1;
        QTest::newRow("English name") << "dis" << "Aus" << 2;
    }
    void germanTypeListTakesShownItems()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, item);
        QCOMPARE(pager::ui::InstallTranslations(qApp, QLocale(QStringLiteral("de_DE")), {QmDir}),
                 QStringLiteral("de"));
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QTabWidget*>(QStringLiteral("PageControl"))
            ->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("LogoTabSheet")));
        form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        auto* type = form.findChild<QComboBox*>(QStringLiteral("cmbID1AType"));
        QVERIFY(type && type->isEditable());
        QCOMPARE(type->itemText(0), QStringLiteral("Ziffern(4Bit)"));
        QCOMPARE(type->itemText(2), QStringLiteral("Aus"));
        // Away from the item typed, so that choosing it is seen.
        type->setCurrentIndex(item == 0 ? 1 : 0);
        type->setFocus();
        QTRY_VERIFY(type->hasFocus());
        type->lineEdit()->selectAll();
        QTest::keyClicks(type, typed);
        QTest::keyClick(type, Qt::Key_Return);
        QCOMPARE(type->currentText(), shown);
        QCOMPARE(type->currentIndex(), item);
        QCOMPARE(type->count(), 3);
        QVERIFY(TMainFormTestAccess::CollectImage(form));
        QCOMPARE(pager::Show(form.WorkingImage()).ids[0].functions[0].type, item);
    }

    // A refusal reason from the settings model reaches the message panel
    // in the window's language, its numbers kept; a text that is none of
    // the fixed ones passes unchanged.
    void lowerLayerTextsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        QTest::newRow("de range") << "de" << "ID: 0 to 2097151" << "ID: 0 bis 2097151";
        QTest::newRow("fr range") << "fr" << "ID: 0 to 2097151" << QString::fromUtf8("ID : 0 à 2097151");
        QTest::newRow("de pager status") << "de" << "Pager Power ON Fail !"
                                         << QString::fromUtf8("Meldeempfänger antwortet nicht!");
        QTest::newRow("de nested reason")
            << "de" << "COM1 (/dev/x): cannot open (output stalled for 5000 ms)"
            << QString::fromUtf8("COM1 (/dev/x): lässt sich nicht öffnen (Ausgabe 5000 ms lang blockiert)");
        QTest::newRow("de percent in a path stays")
            << "de" << "/tmp/%2: no such file" << QString::fromUtf8("/tmp/%2: Datei nicht vorhanden");
        QTest::newRow("de field named in a reason")
            << "de" << "ID3 FUN-B Source Label: at most 11 characters"
            << QString::fromUtf8("ID3 FUN-B Quellenname: höchstens 11 Zeichen");
        QTest::newRow("fr field named in a range") << "fr" << "LCD Level: 0 to 15" << QString::fromUtf8("Contraste LCD : 0 à 15");
        QTest::newRow("de text that only starts like a field")
            << "de" << "ID3 FUN-B something: at most 11 characters" << QString::fromUtf8("ID3 FUN-B something: höchstens 11 Zeichen");
        QTest::newRow("unknown text unchanged") << "de" << "something else" << "something else";
        QTest::newRow("English window") << "" << "ID: 0 to 2097151" << "ID: 0 to 2097151";
    }
    void lowerLayerTextsTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, english);
        QFETCH(QString, shown);
        if (!language.isEmpty())
            QCOMPARE(pager::ui::InstallTranslations(qApp, QLocale(language), {QmDir}), language);
        QCOMPARE(pager::ui::ShownText(english), shown);
        QCOMPARE(pager::ui::ShownText(english.toStdString()), shown);
    }

    // The selected ID tab's colour stands out from the background in light
    // and dark palettes alike, and keeps the palette's hue.
    void selectedTabReadable_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("light") << QColor(239, 239, 239) << QColor(48, 140, 198);
        QTest::newRow("dark") << QColor(53, 53, 53) << QColor(42, 130, 218);
        QTest::newRow("dark blue highlight") << QColor(45, 45, 45) << QColor(0, 0, 160);
        QTest::newRow("pale highlight") << QColor(250, 250, 250) << QColor(200, 220, 255);
    }
    void selectedTabReadable()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, highlight);
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Highlight, highlight);
        const QColor tab = pager::ui::SelectedIDTabColour(palette);
        QVERIFY2(pager::ui::ContrastRatio(tab, window) >= 4.5,
                 qPrintable(tab.name() + " on " + window.name()));
        QVERIFY2(qAbs(tab.hslHue() - highlight.hslHue()) <= 1, qPrintable(tab.name()));
    }

    // In the window itself: under a dark palette the selected ID tab still
    // stands out, whichever tab is selected.
    void windowTabsFollowPalette()
    {
        const QPalette before = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 45));
        dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
        dark.setColor(QPalette::Highlight, QColor(0, 0, 160));
        QApplication::setPalette(dark);
        {
            TMainForm form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* ids = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            QVERIFY(ids);
            for (int id = 0; id < ids->count(); ++id) {
                ids->setCurrentIndex(id);
                const QColor shown = ids->tabBar()->tabTextColor(id);
                QVERIFY2(pager::ui::ContrastRatio(shown, dark.color(QPalette::Window)) >= 4.5,
                         qPrintable(QStringLiteral("ID%1: %2").arg(id + 1).arg(shown.name())));
            }
        }
        QApplication::setPalette(before);
    }
};

QTEST_MAIN(Translations)
#include "tst_translations.moc"
