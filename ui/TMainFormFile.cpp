// File > Open and File > Save: a settings file is the 502 image bytes.

#include "ui/TMainForm.h"

#include "image/SettingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <climits>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

const QString Filter = QStringLiteral("Pocsag File(*.psg)");
const QString Extension = QStringLiteral("psg");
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
                    QStringLiteral("The working folder %1 cannot be shown in the file dialog: "
                                   "its name is not valid UTF-8. The dialog opens in %2 instead.")
                        .arg(QFile::decodeName(QByteArray::fromStdString(cwd)), shownAbove),
                    QMessageBox::Ok, parent);
    box.exec();
    return shownAbove;
}

// Asks for a file name; empty when the user cancels. Qt's own dialog, not
// the desktop's, so that it behaves the same everywhere and can be driven
// by tests.
QString AskFileName(QWidget* parent, const QString& objectName, const QString& title,
                    QFileDialog::AcceptMode mode, const QString& proposed)
{
    QFileDialog dialog(parent, title, StartFolder(parent), Filter);
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A name that does not exist reaches Open (which then says so), and
    // Save replaces a file without asking.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(Extension);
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
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent);
    if (!reason.empty())
        box.setText(text + QLatin1Char('\n') + QString::fromLocal8Bit(reason.c_str()));
    box.exec();
}

} // namespace

void TMainForm::FileOpenClick()
{
    const QString path = AskFileName(this, QStringLiteral("OpenDialog"), QStringLiteral("Open File"),
                                     QFileDialog::AcceptOpen, AnyPsg);
    if (path.isEmpty())
        return;
    OpenSettingsFile(path);
}

bool TMainForm::OpenSettingsFile(const QString& path)
{
    // A file of any other size is no settings file; nothing changes then.
    auto loaded = pager::LoadSettingsFile(QFile::encodeName(path).toStdString());
    if (!loaded) {
        ShowFileError(this, QStringLiteral("Open File ") + path + QStringLiteral(" Error!"),
                      loaded.error());
        return false;
    }
    image_ = loaded.value();
    QApplication::processEvents();
    ShowImage();
    QApplication::processEvents();
    fileName_ = path;
    return true;
}

void TMainForm::FileSaveClick()
{
    if (!CollectImage())
        return;
    const QString chosen = AskFileName(this, QStringLiteral("SaveDialog"), QStringLiteral("Save File"),
                                       QFileDialog::AcceptSave,
                                       fileName_.isEmpty() ? AnyPsg : fileName_);
    if (chosen.isEmpty())
        return;
    const QString path = QFile::decodeName(
        pager::WithPsgExtension(QFile::encodeName(chosen).toStdString()).c_str());
    // Written beside the target and renamed over it: a failure leaves the
    // old file as it was.
    const auto saved = pager::SaveSettingsFile(QFile::encodeName(path).toStdString(), image_);
    if (!saved) {
        ShowFileError(this, QStringLiteral(" Open File ") + path + QStringLiteral(" Error!"),
                      saved.error());
        return;
    }
    QApplication::processEvents();
    fileName_ = path;
}
