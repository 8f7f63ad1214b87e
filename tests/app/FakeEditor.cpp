// Stands in for the editor window's library in the loader's tests: it
// answers with an exit status of its own instead of opening a window, and
// claims the version it was built with.

#include "app/EditorEntry.h"

extern "C" {

PAGERPROG_EDITOR_EXPORT extern const char pagerprog_editor_version[];
const char pagerprog_editor_version[] = FAKE_EDITOR_VERSION;

// 42 without a file, 43 with one: the test sees that the entry ran and
// what it was given.
PAGERPROG_EDITOR_EXPORT int pagerprog_editor_main(int, char**, const char* file)
{
    return file ? 43 : 42;
}

} // extern "C"
