#pragma once
// Logo alignment, kept apart from the window so that it can be checked
// on plain texts.

#include <QString>

namespace pager::ui {

// The pager stores 15 logo characters (the 16th byte is always 0), so the
// buttons align within 15 columns and a right-aligned logo keeps its last
// character.
inline constexpr int LogoColumns = 15;

enum class LogoAlignment { Left, Centre, Right };

// The logo text without leading and trailing blanks, preceded by the blanks
// that align it; nothing is added after it.
QString AlignLogo(const QString& text, LogoAlignment how);

} // namespace pager::ui
