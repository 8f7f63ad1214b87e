// Verify: reads the pager on the transfer's worker and compares what it
// holds with the window's settings as a Write would send them, field by
// field. The window's settings stay as they are.

#include "ui/TMainForm.h"

#include "image/Backups.h"
#include "image/Plausible.h"
#include "image/SettingsDiff.h"
#include "ui/Titles.h"
#include "ui/Translations.h"
#include "ui_TMainForm.h"

#include <QMessageBox>
#include <QStringList>

#include <memory>

namespace {

// Differences a Verify box lists before it points to its details.
constexpr int VerifyLinesShown = 20;

// Pager texts are single bytes, shown one character each; a control byte
// or a no-break blank (noise can hold any) is shown by its code, so every
// value stays on its own line and reads the same wherever it is shown.
QString ShownBytes(const std::string& bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || (byte >= 0x7F && byte <= 0xA0))
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QChar(byte);
    }
    return text;
}

} // namespace

void TMainForm::ProgVerifyClick()
{
    // Compared with the window's settings as a Write would send them.
    if (LinkBusy() || !CollectImage())
        return;
    auto answer = std::make_shared<ReadAnswer>();
    // What a Write would send now; an edit made while the pager is read
    // is not part of this comparison.
    const pager::ConfigImage sent = image_;
    pager::CommPort& port = AimedPort();
    const pager::ExchangeTiming timing = linkTiming_;
    BeginExchange(
        ReadInto(port, timing, answer),
        [this, answer, sent, timing] {
            // Nothing was replaced, so the pager needs no rest.
            EndExchange(answer->outcome, 0, answer->where, timing.readAttempts * timing.intervalMs);
            if (answer->outcome == pager::LinkOutcome::Answered && !closing_)
                ShowVerifyResult(answer->image, sent, answer->where, answer->port);
        });
}

void TMainForm::ShowVerifyResult(const pager::ConfigImage& answer, const pager::ConfigImage& sent,
                                 const QString& where, const QString& port)
{
    const std::vector<pager::FieldDifference> differences = pager::DiffSettings(answer, sent);

    QString text;
    if (differences.empty()) {
        ShowResult(tr("Verified: %1 holds the settings the window shows").arg(where));
        text = answer == sent
                   ? tr("The pager on %1 holds the settings the window shows.").arg(where)
                   : tr("The pager on %1 holds the settings the window shows. "
                        "Bytes that no field shows differ.")
                         .arg(where);
    } else {
        // English has no translation file to give its plural forms: the
        // one field is a text of its own.
        const int count = int(differences.size());
        if (count == 1) {
            ShowResult(tr("Verified: %1 differs in 1 field").arg(where));
            text = tr("The pager on %1 differs from the window in 1 field:").arg(where);
        } else {
            ShowResult(tr("Verified: %1 differs in %n fields", nullptr, count).arg(where));
            text = tr("The pager on %1 differs from the window in %n fields:", nullptr, count).arg(where);
        }
    }
    const bool suspect = !pager::LooksLikeSettings(answer);
    if (suspect)
        text = tr("The pager's answer does not look like pager settings. %1").arg(text);

    QStringList lines;
    for (const pager::FieldDifference& d : differences) {
        // Items and switches read as the window's lists and boxes say them;
        // texts and numbers are the pager's own.
        const bool named = d.field->kind == pager::FieldKind::List || d.field->kind == pager::FieldKind::Choice
                           || d.field->kind == pager::FieldKind::Check;
        const auto value = [named](const std::string& v) { return named ? pager::ui::ValueText(v) : ShownBytes(v); };
        lines << tr("%1: pager \"%2\", window \"%3\"")
                     .arg(pager::ui::CaptionText(QString::fromLatin1(d.field->caption.data(),
                                                                     qsizetype(d.field->caption.size()))),
                          value(d.left), value(d.right));
    }
    // What the pager holds is kept like any read of it.
    KeepBackup(suspect ? pager::BackupKind::Suspect : pager::BackupKind::Read, answer, port);

    QMessageBox box(QMessageBox::Information, QString::fromLatin1(pager::ui::WindowCaption), text,
                    QMessageBox::Ok, this);
    if (lines.size() > VerifyLinesShown) {
        box.setInformativeText(lines.mid(0, VerifyLinesShown).join(QLatin1Char('\n'))
                               + QLatin1Char('\n')
                               + tr("... and %n more (Show Details)", nullptr,
                                    int(lines.size()) - VerifyLinesShown));
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    } else {
        box.setInformativeText(lines.join(QLatin1Char('\n')));
    }
    box.exec();
}
