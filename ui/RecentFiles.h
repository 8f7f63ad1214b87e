#pragma once
// The settings files opened or saved last, newest first, kept across runs
// in the user's configuration (~/.config/pagerprog/pagerprog.conf).

#include <QStringList>

namespace pager::ui {

inline constexpr int RecentFileCount = 4;

QStringList RecentFiles();
// Puts path in front; the oldest beyond the count drops out.
void RememberRecentFile(const QString& path);
void ForgetRecentFile(const QString& path);

} // namespace pager::ui
