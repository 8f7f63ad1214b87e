#pragma once
// The window in the system's language. English is the window's own text;
// German and French come from the .qm files built from translations/.
// pagerctl, the paging mode and the text form's keys stay English: scripts
// read them.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

class QComboBox;
class QCoreApplication;

namespace pager::ui {

// The context every list item is translated in, whichever list shows it.
inline constexpr char ValuesContext[] = "Values";
// The context of the fields' captions, as messages and Verify name fields.
inline constexpr char FieldsContext[] = "Fields";

// The folders looked in for the window's .qm files, most particular first:
// beside the program (Windows), share/pagerprog/translations beside its bin
// folder (Linux install), and translations beside its folder (the build
// tree, whose programs sit in <build>/app).
QStringList TranslationFolders();

// Installs on app the window's translation for the first of locale's
// languages that is English or has one, and Qt's own for the same language
// (the standard buttons and file dialogs). The files are looked for in
// folders (TranslationFolders() when empty). Returns the language chosen,
// "en" when the window stays English.
QString InstallTranslations(QCoreApplication* app, const QLocale& locale = QLocale::system(),
                            const QStringList& folders = {});

// A list item as the window shows it: the item the settings model names
// (in English), translated.
QString ValueText(std::string_view item);

// A text the settings model or the cable layer wrote in English (a refusal
// reason, the pager's status words, why a port failed), as the window shows
// it: translated where it is one of the fixed texts those layers write,
// numbers and names in it kept; any other text unchanged.
QString ShownText(const QString& text);
QString ShownText(const std::string& text);

// A field's caption as the settings model writes it ("ID3 FUN-B Source
// Label"), in the window's language; its ID and function stay. Any other
// text unchanged.
QString CaptionText(const QString& caption);

// The item of list that text is, or failing that the first whose start it
// is (in any case), by the items as the list shows them; -1 for none. What
// the user types into a type list is in the window's language.
int ShownItemOf(const QComboBox* list, const QString& text);

} // namespace pager::ui
