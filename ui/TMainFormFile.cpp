// File > Open and File > Save: a settings file is the 502 image bytes
// (.psg) or the text form (.yaml), both through the same settings model.
// Before New, Open, Read or Exit drop edits that were never kept, the user
// is asked whether to save them; the last files are offered again in the
// File menu, and a settings file dropped on the window opens.

#include "ui/TMainForm.h"

#include "image/SettingsFile.h"
#include "ui/RecentFiles.h"
#include "ui/SettingsFileKinds.h"
#include "ui/Titles.h"
#include "ui/Translations.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

const QString Extension = QStringLiteral("psg");
const QString TextExtension = QStringLiteral("yaml");
const QString AnyPsg = QStringLiteral("*.psg");

// The folder a file dialog starts in: the working folder. Qt names files by
// UTF-8 text, so a folder whose name is not valid UTF-8 cannot be shown or
// reached through a dialog; Qt would open the nearest folder above it
// without a word, and a name typed there would land in that other folder.
// The user is told instead, and the dialog opens there on purpose.
QString StartFolder(QWidget* parent)
{
    std::string cwd(PATH_MAX, '\0');
    if (::getcwd(cwd.data(), cwd.size()) == nullptr)
        return QDir::homePath();
    cwd.resize(std::strlen(cwd.c_str()));
    const auto representable = [](const std::string& bytes) {
        const QByteArray raw = QByteArray::fromStdString(bytes);
        return QFile::encodeName(QFile::decodeName(raw)) == raw;
    };
    if (representable(cwd))
        return QFile::decodeName(QByteArray::fromStdString(cwd));
    std::string above = cwd;
    while (!above.empty() && !representable(above)) {
        const auto slash = above.rfind('/');
        above = slash == 0 || slash == std::string::npos ? "/" : above.substr(0, slash);
        if (above == "/")
            break;
    }
    const QString shownAbove = QFile::decodeName(QByteArray::fromStdString(above));
    QMessageBox box(QMessageBox::Warning, QString(),
                    QCoreApplication::translate("TMainForm",
                                                "The working folder %1 cannot be shown in the file dialog: "
                                                "its name is not valid UTF-8. The dialog opens in %2 instead.")
                        .arg(QFile::decodeName(QByteArray::fromStdString(cwd)), shownAbove),
                    QMessageBox::Ok, parent);
    box.exec();
    return shownAbove;
}

// Asks for a file name; empty when the user cancels. Qt's own dialog, not
// the desktop's, so that it behaves the same everywhere and can be driven
// by tests. Save offers each kind on its own, preselected by the proposed
// name, and a name typed without an ending takes the chosen kind's.
QString AskFileName(QWidget* parent, const QString& objectName, const QString& title,
                    QFileDialog::AcceptMode mode, const QString& proposed)
{
    const bool saving = mode == QFileDialog::AcceptSave;
    const QString filters = pager::ui::OpenFilters();
    QFileDialog dialog(parent, title, StartFolder(parent), filters);
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A name that does not exist reaches Open (which then says so); Save
    // asks before it replaces a file (the dialog's own question, on the
    // name with the extension it adds).
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    // A name typed without an ending takes the image's, or the text form's
    // when the proposed name has it.
    dialog.setDefaultSuffix(saving && pager::ui::IsTextFormName(proposed) ? TextExtension
                                                                          : Extension);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // The next dialog starts where this one ended, as the desktop's did.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return chosen;
}

void ShowFileError(QWidget* parent, const QString& text, const std::string& reason)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(pager::ui::WindowCaption), text,
                    QMessageBox::Ok, parent);
    if (!reason.empty())
        box.setText(text + QLatin1Char('\n') + pager::ui::ShownText(QString::fromLocal8Bit(reason.c_str())));
    box.exec();
}

} // namespace

void TMainForm::FileOpenClick()
{
    if (!MayDropChanges(tr("Save changes to the pager settings before opening another file?")))
        return;
    const QString path = AskFileName(this, QStringLiteral("OpenDialog"), tr("Open File"),
                                     QFileDialog::AcceptOpen, AnyPsg);
    if (path.isEmpty())
        return;
    OpenSettingsFile(path);
}

bool TMainForm::OpenSettingsFile(const QString& path)
{
    // A file of any other size is no settings file; nothing changes then.
    auto loaded = pager::ui::LoadAnySettingsFile(path);
    if (!loaded) {
        ShowFileError(this, tr("Open File %1 Error!").arg(path),
                      loaded.error());
        return false;
    }
    image_ = loaded.value();
    ShowImage();
    fileName_ = path;
    readFrom_.clear();
    pager::ui::RememberRecentFile(path);
    FillRecentFiles();
    UpdateCaption();
    return true;
}

void TMainForm::FileSaveClick()
{
    SaveSettings();
}

bool TMainForm::SaveSettings()
{
    if (!CollectImage())
        return false;
    // Settings read from a pager are offered a name of their own, by the
    // pager's first ID, never the name of a file opened before.
    QString proposed = fileName_.isEmpty() ? AnyPsg : fileName_;
    if (fileName_.isEmpty() && !readFrom_.isEmpty())
        proposed = QStringLiteral("ID1-%1.%2")
                       .arg(QString::fromStdString(pager::Show(image_).ids[0].number), Extension);
    const QString chosen = AskFileName(this, QStringLiteral("SaveDialog"), tr("Save File"),
                                       QFileDialog::AcceptSave, proposed);
    if (chosen.isEmpty())
        return false;
    const QString path = pager::ui::IsTextFormName(chosen)
                             ? chosen
                             : QFile::decodeName(
                                   pager::WithPsgExtension(QFile::encodeName(chosen).toStdString())
                                       .c_str());
    // Written beside the target and renamed over it: a failure leaves the
    // old file as it was.
    const auto saved = pager::ui::SaveAnySettingsFile(path, image_);
    if (!saved) {
        ShowFileError(this, tr(" Open File %1 Error!").arg(path),
                      saved.error());
        return false;
    }
    fileName_ = path;
    readFrom_.clear();
    MarkUnchanged();
    pager::ui::RememberRecentFile(path);
    FillRecentFiles();
    return true;
}

bool TMainForm::MayDropChanges(const QString& question)
{
    if (!SettingsChanged())
        return true;
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(pager::ui::WindowCaption),
                    question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setDefaultButton(QMessageBox::Save);
    // Escape keeps the edits: nothing is lost by a key pressed in haste.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveSettings();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TMainForm::SetUpRecentFiles()
{
    // Below Password and Auto.., above Exit; hidden while there are none.
    recentSeparator_ = new QAction(this);
    recentSeparator_->setSeparator(true);
    recentSeparator_->setObjectName(QStringLiteral("RecentSeparator"));
    for (int i = 0; i < pager::ui::RecentFileCount; ++i) {
        QAction* item = new QAction(this);
        item->setObjectName(QStringLiteral("FileRecent%1").arg(i + 1));
        recentItems_[i] = item;
        ui_->FileMenu->insertAction(ui_->FileExit, item);
        connect(item, &QAction::triggered, this, [this, item] { OpenRecentClick(item); });
    }
    ui_->FileMenu->insertAction(ui_->FileExit, recentSeparator_);
    FillRecentFiles();
}

void TMainForm::FillRecentFiles()
{
    const QStringList files = pager::ui::RecentFiles();
    for (int i = 0; i < pager::ui::RecentFileCount; ++i) {
        QAction* item = recentItems_[i];
        const bool shown = i < files.size();
        item->setVisible(shown);
        item->setData(shown ? files[i] : QString());
        if (!shown)
            continue;
        QString name = QFileInfo(files[i]).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setStatusTip(tr("Open %1").arg(files[i]));
    }
    recentSeparator_->setVisible(!files.isEmpty());
}

void TMainForm::OpenRecentClick(QAction* item)
{
    const QString path = item->data().toString();
    if (path.isEmpty()
        || !MayDropChanges(
               tr("Save changes to the pager settings before opening %1?").arg(QFileInfo(path).fileName())))
        return;
    // A file that has gone is reported once and leaves the list.
    if (!OpenSettingsFile(path)) {
        pager::ui::ForgetRecentFile(path);
        FillRecentFiles();
    }
}

namespace {

// The one local settings file that mime names, or empty.
QString DroppedSettingsFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return path.endsWith(QStringLiteral(".psg"), Qt::CaseInsensitive)
                   || pager::ui::IsTextFormName(path)
               ? path
               : QString();
}

} // namespace

bool TMainForm::HandleDrop(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedSettingsFile(drop->mimeData());
    // A transfer reads or replaces the image: no file comes in meanwhile.
    if (path.isEmpty() || ExchangeRunning())
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        // Not inside the drop itself: the program the file came from waits
        // until the drop ends, and the question may take a while.
        QTimer::singleShot(0, this, [this, path] { OpenDropped(path); });
    }
    return true;
}

void TMainForm::OpenDropped(const QString& path)
{
    if (MayDropChanges(
               tr("Save changes to the pager settings before opening %1?").arg(QFileInfo(path).fileName())))
        OpenSettingsFile(path);
}
