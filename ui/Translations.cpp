#include "ui/Translations.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace pager::ui {

namespace {

// The items of the window's lists, as the settings model names them; named
// here so that lupdate finds them. The translation check compares this with
// the model's lists.
[[maybe_unused]] constexpr const char* ListItems[] = {
    QT_TRANSLATE_NOOP("Values", "French(0)"),
    QT_TRANSLATE_NOOP("Values", "English(1)"),
    QT_TRANSLATE_NOOP("Values", "Spanish(2)"),
    QT_TRANSLATE_NOOP("Values", "German/Swiss(3)"),
    QT_TRANSLATE_NOOP("Values", "German(4)"),
    QT_TRANSLATE_NOOP("Values", "French/Swiss(5)"),
    QT_TRANSLATE_NOOP("Values", "Farsi(6)"),
    QT_TRANSLATE_NOOP("Values", "User Define"),
    QT_TRANSLATE_NOOP("Values", "Tone 1"),
    QT_TRANSLATE_NOOP("Values", "Tone 2"),
    QT_TRANSLATE_NOOP("Values", "Tone 3"),
    QT_TRANSLATE_NOOP("Values", "Tone 4"),
    QT_TRANSLATE_NOOP("Values", "Tone 5"),
    QT_TRANSLATE_NOOP("Values", "Tone 6"),
    QT_TRANSLATE_NOOP("Values", "Tone 7"),
    QT_TRANSLATE_NOOP("Values", "Tone 8"),
    QT_TRANSLATE_NOOP("Values", "Tone 9"),
    QT_TRANSLATE_NOOP("Values", "Tone9"),
    QT_TRANSLATE_NOOP("Values", "Vibrate"),
    QT_TRANSLATE_NOOP("Values", "Vibrate+Beep"),
    QT_TRANSLATE_NOOP("Values", "Short Beep"),
    QT_TRANSLATE_NOOP("Values", "none"),
    QT_TRANSLATE_NOOP("Values", "7 Sec"),
    QT_TRANSLATE_NOOP("Values", "14 Sec"),
    QT_TRANSLATE_NOOP("Values", "Contd Beep"),
    QT_TRANSLATE_NOOP("Values", "Numeric(4Bit)"),
    QT_TRANSLATE_NOOP("Values", "Alphanum(7Bit)"),
    QT_TRANSLATE_NOOP("Values", "Disable"),
};

// The fields' captions as the settings model names them, without the
// "ID3 " or "ID3 FUN-B " that an ID's fields start with. The translation
// check compares this with the model's fields.
[[maybe_unused]] constexpr const char* FieldCaptions[] = {
    QT_TRANSLATE_NOOP("Fields", "Logo Display For Page"),
    QT_TRANSLATE_NOOP("Fields", "enabled"),
    QT_TRANSLATE_NOOP("Fields", "Mail Drop"),
    QT_TRANSLATE_NOOP("Fields", "Function Type"),
    QT_TRANSLATE_NOOP("Fields", "Show Source"),
    QT_TRANSLATE_NOOP("Fields", "Source Label"),
    QT_TRANSLATE_NOOP("Fields", "Alert Type"),
    QT_TRANSLATE_NOOP("Fields", "Vibrate"),
    QT_TRANSLATE_NOOP("Fields", "Alert Length"),
    QT_TRANSLATE_NOOP("Fields", "BPS Select"),
    QT_TRANSLATE_NOOP("Fields", "RF Frequency"),
    QT_TRANSLATE_NOOP("Fields", "Signal Inverse"),
    QT_TRANSLATE_NOOP("Fields", "Enable Manual Prog."),
    QT_TRANSLATE_NOOP("Fields", "Enable Air Program"),
    QT_TRANSLATE_NOOP("Fields", "Language Select"),
    QT_TRANSLATE_NOOP("Fields", "Password"),
    QT_TRANSLATE_NOOP("Fields", "Air Password"),
    QT_TRANSLATE_NOOP("Fields", "LCD Level"),
    QT_TRANSLATE_NOOP("Fields", "Msg Start Position"),
    QT_TRANSLATE_NOOP("Fields", "UnRead Alarm"),
    QT_TRANSLATE_NOOP("Fields", "Sequential Time"),
    QT_TRANSLATE_NOOP("Fields", "Range Icon Time"),
    QT_TRANSLATE_NOOP("Fields", "Enable Battery Voltage Check"),
    QT_TRANSLATE_NOOP("Fields", "Enable UnRead Alarm"),
    QT_TRANSLATE_NOOP("Fields", "UnRead Vibrate Enable"),
    QT_TRANSLATE_NOOP("Fields", "DD/MM Display"),
    QT_TRANSLATE_NOOP("Fields", "12/24 Hour"),
    QT_TRANSLATE_NOOP("Fields", "Enable Mail Drop Menu"),
    QT_TRANSLATE_NOOP("Fields", "Air Delete Message"),
    QT_TRANSLATE_NOOP("Fields", "Msg Rcv BackLight On"),
    QT_TRANSLATE_NOOP("Fields", "Numeric Chars Type [ABCDE]"),
};

// Values that a comparison shows for a switch.
[[maybe_unused]] constexpr const char* SwitchValues[] = {
    QT_TRANSLATE_NOOP("Values", "on"),
    QT_TRANSLATE_NOOP("Values", "off"),
};

// The words every translation keeps to, one for each thing; each .ts says
// in its translator comments which word it chose and why. Never shown.
[[maybe_unused]] constexpr const char* Glossary[] = {
    //: The radio pager this program configures.
    QT_TRANSLATE_NOOP("Glossary", "pager"),
    //: An address the pager answers to (its RIC), ID1 to ID6.
    QT_TRANSLATE_NOOP("Glossary", "ID"),
    //: FUN-A to FUN-D: the four POCSAG function codes an ID can be called with.
    QT_TRANSLATE_NOOP("Glossary", "function"),
    //: How the pager makes a call known: a tone, vibration or both.
    QT_TRANSLATE_NOOP("Glossary", "alert"),
    //: The name the pager shows for where a call came from.
    QT_TRANSLATE_NOOP("Glossary", "source label"),
    //: A store of information messages that a new one replaces.
    QT_TRANSLATE_NOOP("Glossary", "mail drop"),
    //: Done by a message sent to the pager by radio, not by cable.
    QT_TRANSLATE_NOOP("Glossary", "over the air"),
    //: The radio side of the pager: its frequency and signal.
    QT_TRANSLATE_NOOP("Glossary", "RF"),
    //: The speed of the radio signal: 512, 1200 or 2400 baud.
    QT_TRANSLATE_NOOP("Glossary", "bit rate"),
    //: A text received by the pager.
    QT_TRANSLATE_NOOP("Glossary", "message"),
};

bool IsEnglish(const QString& language)
{
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en-"))
           || language.startsWith(QLatin1String("en_")) || language == QLatin1String("C");
}

// Loads file_<language> from the first folder that has it; the translator
// goes with app.
bool Install(QCoreApplication* app, const QString& file, const QString& language,
             const QStringList& folders)
{
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(app);
        if (translator->load(file + QLatin1Char('_') + language, folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace

QStringList TranslationFolders()
{
    const QString bin = QCoreApplication::applicationDirPath();
    return {
        bin + QStringLiteral("/translations"),
        QDir::cleanPath(bin + QStringLiteral("/../share/pagerprog/translations")),
        QDir::cleanPath(bin + QStringLiteral("/../translations")),
    };
}

QString InstallTranslations(QCoreApplication* app, const QLocale& locale, const QStringList& folders)
{
    const QStringList ours = folders.isEmpty() ? TranslationFolders() : folders;
    // The languages in the user's order: the first that is English or that
    // the window speaks wins, so "fr-CH" finds French and a user who puts
    // English before German keeps the window English.
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (IsEnglish(language))
            return QStringLiteral("en");
        // The loader falls back from "de_Latn_CH" to "de" by itself.
        if (!Install(app, QStringLiteral("pagerprog"), language, ours))
            continue;
        // Qt's own texts: beside ours where the program brings them
        // (Windows), else where Qt keeps them. Without them the standard
        // buttons stay English; the window's own texts are translated.
        Install(app, QStringLiteral("qtbase"), language,
                ours + QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
        return QLocale::languageToCode(QLocale(language).language());
    }
    return QStringLiteral("en");
}

QString ValueText(std::string_view item)
{
    const QByteArray source(item.data(), qsizetype(item.size()));
    return QCoreApplication::translate(ValuesContext, source.constData());
}

QString CaptionText(const QString& caption)
{
    // The ID and function stay as the tabs and rows name them.
    static const QRegularExpression split(QStringLiteral("^(ID[1-6](?: FUN-[A-D])? )?(.+)$"));
    const QRegularExpressionMatch match = split.match(caption);
    if (!match.hasMatch())
        return caption;
    const QByteArray part = match.captured(2).toLatin1();
    return match.captured(1) + QCoreApplication::translate(FieldsContext, part.constData());
}

int ShownItemOf(const QComboBox* list, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == text)
            return i;
    }
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace pager::ui
