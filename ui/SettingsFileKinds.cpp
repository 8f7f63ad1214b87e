/*
 * Chooses the file kind from the path's ending and sends each load or save to the matching layer.
 * A text form file is checked for existence, regular type and size, read with one byte to spare,
 * then imported. Image files go straight to the image loader. Saves either export text and write
 * its bytes, or save the image, and either way reduce the result to an Outcome<bool>.
 */
#include "ui/SettingsFileKinds.h"

#include "image/SettingsFile.h"
#include "text/TextForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace pager::ui {

namespace {

// Far above any settings text; a file beyond it is not one.
constexpr qint64 TextFormMaxBytes = 1 << 20;

std::string Native(const QString& path)
{
    // Paths go to the lower layers and into error messages in the local file-name encoding Qt
    // uses.
    return QFile::encodeName(path).toStdString();
}

} // namespace

bool IsTextFormName(const QString& path)
{
    // The test ignores case, so "Pager.YML" counts as text form too.
    return path.endsWith(QStringLiteral(".yaml"), Qt::CaseInsensitive)
           || path.endsWith(QStringLiteral(".yml"), Qt::CaseInsensitive);
}

QString ImageFilter()
{
    return QCoreApplication::translate("TMainForm", "Pocsag File(*.psg)");
}

QString TextFormFilter()
{
    return QCoreApplication::translate("TMainForm", "Text Form(*.yaml *.yml)");
}

QString OpenFilters()
{
    return QCoreApplication::translate("TMainForm", "Pocsag File(*.psg *.yaml *.yml)");
}

Outcome<ConfigImage> LoadAnySettingsFile(const QString& path)
{
    // Any path without a text ending is handed to the image loader unchecked, and that loader
    // reports its own errors.
    if (!IsTextFormName(path))
        return LoadSettingsFile(Native(path));
    // A pipe or a device would never end, or never begin.
    const QFileInfo info(path);
    if (!info.exists())
        return Outcome<ConfigImage>::Fail(Native(path) + ": no such file");
    if (!info.isFile())
        return Outcome<ConfigImage>::Fail(Native(path) + ": not a regular file");
    if (info.size() > TextFormMaxBytes)
        return Outcome<ConfigImage>::Fail(Native(path) + ": too large for a settings text");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome<ConfigImage>::Fail(Native(path) + ": " + file.errorString().toStdString());
    // The size is read again: the file may have grown since it was looked at.
    const QByteArray text = file.read(TextFormMaxBytes + 1);
    // With a limit of 1048576 bytes, at most 1048577 are read, so a file that grew by even one
    // byte fails here.
    if (text.size() > TextFormMaxBytes)
        return Outcome<ConfigImage>::Fail(Native(path) + ": too large for a settings text");
    // The native path goes along so that import errors can name the file.
    return textform::Import(std::string_view(text.constData(), std::size_t(text.size())),
                            Native(path));
}

Outcome<bool> SaveAnySettingsFile(const QString& path, const ConfigImage& image)
{
    const std::string native = Native(path);
    if (IsTextFormName(path)) {
        const std::string text = textform::Export(image);
        const auto saved = SaveFileBytes(native, reinterpret_cast<const std::uint8_t*>(text.data()),
                                         text.size());
        // A failed write passes on only its error; success always carries true.
        return saved ? Outcome<bool>::Ok(true) : Outcome<bool>::Fail(saved.error());
    }
    const auto saved = SaveSettingsFile(native, image);
    return saved ? Outcome<bool>::Ok(true) : Outcome<bool>::Fail(saved.error());
}

} // namespace pager::ui
