#pragma once
// Opens the editor window's library and runs the window from it.

namespace pager {

// The library lies at a fixed place relative to the running program (the
// build fixes it as PAGERPROG_EDITOR_PATH), found from the program's own
// location as the system reports it: never through the current folder, the
// library search path or an environment variable. Returns the window's exit
// status, or 1 with one line on stderr when the library cannot be opened or
// belongs to another version.
int RunEditor(int argc, char** argv, const char* file);

} // namespace pager
