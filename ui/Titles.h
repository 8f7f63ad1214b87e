#pragma once
// The program's own titles, each written once.

namespace pager::ui {

// The main window's caption; the program's own message boxes carry it too.
inline constexpr char WindowCaption[] = "Pager MR415K Ver:1.04";

// The application's title: the name the desktop knows the program by (the
// class of its windows, which the desktop entry's StartupWMClass names).
inline constexpr char ApplicationTitle[] = "Pager MR415 For Windows";

} // namespace pager::ui
