#pragma once
// The one door between pagerprog and its editor window. The window and Qt
// live in a library of their own that the program opens only when a window
// is wanted, so the paging mode, --help and --version start without them.
// Both sides include this header; the names below are the library's only
// exports.

#if defined(_WIN32)
#define PAGERPROG_EDITOR_EXPORT __declspec(dllexport)
#else
#define PAGERPROG_EDITOR_EXPORT __attribute__((visibility("default")))
#endif

// Runs the editor to its end and gives the program's exit status. `file` is
// the settings file to open once the window shows, as the command line gave
// it, or null for none.
using PagerprogEditorMain = int (*)(int argc, char** argv, const char* file);
inline constexpr const char* kEditorMainSymbol = "pagerprog_editor_main";

// The version the library was built as: a library left from another
// version is refused rather than run against this program.
inline constexpr const char* kEditorVersionSymbol = "pagerprog_editor_version";
