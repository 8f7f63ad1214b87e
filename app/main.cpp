// pagerprog: without arguments, the editor; with one settings file, the
// editor with that file; with other arguments it pages from the command line
// and never opens a window (it must run where there is no display).
//
// The program itself holds no Qt: the window lives in a library opened only
// when a window is wanted, so paging from a script starts in the time the
// cable needs, not the time Qt takes to load.

#include "app/cli/Console.h"
#include "app/cli/PagingMode.h"

#include <cstdio>
#include <cstdlib>

#if PAGERPROG_WITH_EDITOR
#include "app/EditorLoader.h"
#endif

namespace {

#if PAGERPROG_WITH_EDITOR && !defined(_WIN32)
bool Unset(const char* name)
{
    const char* value = std::getenv(name);
    return !value || !*value;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    const pager::StartMode mode = pager::ChooseStartMode({argv + 1, argv + argc});
    if (mode == pager::StartMode::Paging)
        return pager::RunPagingMode(argc, argv);
#if !PAGERPROG_WITH_EDITOR
    pager::UseStartingConsole();
    std::fputs("pagerprog: the editor window is not part of this build; to send a page, give "
               "the paging options (pagerprog -h shows them)\n",
               stderr);
    return 1;
#else
    // Without a display Qt would abort with a message about platform plugins;
    // say plainly what is missing instead, before the window's library is
    // even loaded. Windows always has its desktop.
#if !defined(_WIN32)
    if (Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        std::fputs("pagerprog: no display for the editor window (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); to send a page without one, give the paging "
                   "options (pagerprog -h shows them)\n",
                   stderr);
        return 1;
    }
#endif
    return pager::RunEditor(argc, argv,
                            mode == pager::StartMode::EditorWithFile ? argv[1] : nullptr);
#endif
}
