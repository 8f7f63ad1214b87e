#include "ui/Translations.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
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
