// Texts that the settings model and the cable layer hand up in English (a
// refusal reason, the pager's status words, why a port cannot be opened),
// as the window shows them: in its language where the text is one of the
// fixed ones below, unchanged otherwise.

#include "ui/Translations.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace pager::ui {

namespace {

constexpr char MessagesContext[] = "Messages";

// Each text as the lower layers write it, %1, %2... standing for what they
// fill in. The first that matches the whole text wins, so a text that is
// part of another comes after it.
constexpr std::array Templates{
    // What the pager says during a transfer (its own words, kept in English
    // by the paging mode and pagerctl).
    QT_TRANSLATE_NOOP("Messages", "Read Data For Pager,Wait........."),
    QT_TRANSLATE_NOOP("Messages", "Write Data To Pager,Wait........."),
    QT_TRANSLATE_NOOP("Messages", "Pager Power ON Fail !"),
    // Why a port cannot be used.
    QT_TRANSLATE_NOOP("Messages", "%1: permission denied; %2"),
    QT_TRANSLATE_NOOP("Messages", "%1: another program holds this port (%2)"),
    QT_TRANSLATE_NOOP("Messages", "%1: another program holds this port"),
    QT_TRANSLATE_NOOP("Messages", "%1: cannot open (%2)"),
    QT_TRANSLATE_NOOP("Messages", "%1: the line failed while waiting for the pager (%2)"),
    QT_TRANSLATE_NOOP("Messages", "no reason given"),
    QT_TRANSLATE_NOOP("Messages", "output stalled for %1 ms"),
    QT_TRANSLATE_NOOP("Messages", "stopped while the line took nothing"),
    QT_TRANSLATE_NOOP("Messages", "the device grants access to no group, ask the administrator"),
    QT_TRANSLATE_NOOP("Messages", "membership of the group %1 grants access"),
    QT_TRANSLATE_NOOP("Messages", "ask the administrator"),
    QT_TRANSLATE_NOOP("Messages", "join the group %1"),
    QT_TRANSLATE_NOOP("Messages", "held by another program"),
    QT_TRANSLATE_NOOP("Messages", "held by %1"),
    QT_TRANSLATE_NOOP("Messages", "permission denied: %1"),
    QT_TRANSLATE_NOOP("Messages", "permission denied"),
    QT_TRANSLATE_NOOP("Messages", "%1: no such device"),
    QT_TRANSLATE_NOOP("Messages", "no such device"),
    // Settings files and backups.
    QT_TRANSLATE_NOOP("Messages", "Cannot read %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Cannot save %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "%1 is %2 bytes long; a settings file holds exactly %3 bytes"),
    QT_TRANSLATE_NOOP("Messages", "%1: cannot be read (%2)"),
    QT_TRANSLATE_NOOP("Messages", "%1 is a folder, not a file"),
    QT_TRANSLATE_NOOP("Messages", "%1: no such file"),
    QT_TRANSLATE_NOOP("Messages", "%1: not a regular file"),
    QT_TRANSLATE_NOOP("Messages", "%1: too large for a settings text"),
    QT_TRANSLATE_NOOP("Messages", "%1 is not a regular file"),
    QT_TRANSLATE_NOOP("Messages", "every other backup in %1 is dated after this one (was the clock ahead?)"),
    // Values refused where they are typed, and values the boxes cannot show.
    QT_TRANSLATE_NOOP("Messages", "The pager holds %1 MHz, which the box cannot show; it is kept unless "
                                  "you type a new frequency."),
    QT_TRANSLATE_NOOP("Messages", "%1 is not on the %2 kHz raster; the nearest are %3 and %4"),
    QT_TRANSLATE_NOOP("Messages", "%1 is not on the %2 kHz raster; the nearest is %3"),
    QT_TRANSLATE_NOOP("Messages", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("Messages", "'%1' is not a valid frequency"),
    QT_TRANSLATE_NOOP("Messages", "digits only"),
    QT_TRANSLATE_NOOP("Messages", "%1: no control characters"),
    QT_TRANSLATE_NOOP("Messages", "%1: only characters the pager can show (Latin-1)"),
    QT_TRANSLATE_NOOP("Messages", "%1: a label of %2 characters cannot end in a blank"),
    QT_TRANSLATE_NOOP("Messages", "%1: at most %2 characters"),
    QT_TRANSLATE_NOOP("Messages", "%1: %2 to %3"),
};

// What fills in a template's places: anything but an empty text.
QRegularExpression PatternOf(const char* text)
{
    QString pattern = QRegularExpression::escape(QString::fromLatin1(text));
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%(\\d)")), QStringLiteral("(.+)"));
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'),
                              QRegularExpression::DotMatchesEverythingOption);
}

// A filled-in part may be a fixed text itself ("cannot open (output
// stalled for 5000 ms)"); each is a strict part of the whole, so this ends.
QString Shown(const QString& text, int depth)
{
    static const auto patterns = [] {
        std::array<QRegularExpression, Templates.size()> made;
        for (std::size_t i = 0; i < Templates.size(); ++i)
            made[i] = PatternOf(Templates[i]);
        return made;
    }();
    for (std::size_t i = 0; i < Templates.size(); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(text);
        if (!match.hasMatch())
            continue;
        // Filled in one pass, so that a "%2" inside a path stays text.
        const QString translated = QCoreApplication::translate(MessagesContext, Templates[i]);
        QString shown;
        for (qsizetype at = 0; at < translated.size(); ++at) {
            const int part = at + 1 < translated.size() && translated[at] == QLatin1Char('%')
                                 ? translated[at + 1].digitValue()
                                 : -1;
            if (part < 1 || part > match.lastCapturedIndex()) {
                shown += translated[at];
                continue;
            }
            shown += depth < 3 ? Shown(match.captured(part), depth + 1) : match.captured(part);
            ++at;
        }
        return shown;
    }
    // A part that names a field ("ID3 FUN-B Source Label: ...").
    return depth > 0 ? CaptionText(text) : text;
}

} // namespace

QString ShownText(const QString& text)
{
    return Shown(text, 0);
}

QString ShownText(const std::string& text)
{
    return Shown(QString::fromStdString(text), 0);
}

} // namespace pager::ui
