#pragma once
// The program's own titles, each written once.

namespace pager::ui {

// The main window's caption.
inline constexpr char WindowCaption[] = "Pager MR415K Ver:1.04";

// The application's title; the program's own message boxes carry it.
inline constexpr char ApplicationTitle[] = "Pager MR415 For Windows";

} // namespace pager::ui
