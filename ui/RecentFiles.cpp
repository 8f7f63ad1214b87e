#include "ui/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace pager::ui {

namespace {

const QString Key = QStringLiteral("recentFiles");

// Named here rather than by the application's name, which is the title the
// desktop shows and no place for a file name.
QSettings Store()
{
    return QSettings(QStringLiteral("pagerprog"), QStringLiteral("pagerprog"));
}

void Keep(const QStringList& files)
{
    Store().setValue(Key, files);
}

} // namespace

QStringList RecentFiles()
{
    QStringList files = Store().value(Key).toStringList();
    files.removeAll(QString());
    while (files.size() > RecentFileCount)
        files.removeLast();
    return files;
}

void RememberRecentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFileCount)
        files.removeLast();
    Keep(files);
}

void ForgetRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    files.removeAll(path);
    Keep(files);
}

} // namespace pager::ui
