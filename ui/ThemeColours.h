#pragma once
// The window's own colours, taken from its palette so that they stay
// readable under a light or a dark theme.

#include <QColor>
#include <QIcon>

class QPalette;

namespace pager::ui {

// The text colour of the selected ID tab: the palette's highlight, made
// lighter or darker until it stands out from the tab's background at least
// as far as ordinary readable text does (a contrast ratio of 4.5).
QColor SelectedIDTabColour(const QPalette& palette);

// The mark on the tab of a switched-off ID: a ring with a bar across it,
// half-way between the palette's text and its background.
QIcon SwitchedOffIDMark(const QPalette& palette);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), as readability guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);

} // namespace pager::ui
