#pragma once
// Logo alignment, kept apart from the window so that it can be checked
// on plain texts.

#include "image/Settings.h"

#include <QString>

namespace pager::ui {

// The buttons align within the characters the pager stores of a logo, so a
// right-aligned logo keeps its last character.
inline constexpr int LogoColumns = LogoLength;

enum class LogoAlignment { Left, Centre, Right };

// The logo text without leading and trailing blanks, preceded by the blanks
// that align it; nothing is added after it.
QString AlignLogo(const QString& text, LogoAlignment how);

} // namespace pager::ui
