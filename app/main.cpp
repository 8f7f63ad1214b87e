// pagerprog: without arguments, the editor; with one settings file, the
// editor with that file; with other arguments it pages from the command line
// and never opens a window (it must run where there is no display).

#include "app/cli/PagingMode.h"

#include <cstdio>

#if PAGERPROG_WITH_EDITOR
#include "link/SerialPort.h"
#include "ui/TMainForm.h"
#include "ui/Titles.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#endif

int main(int argc, char* argv[])
{
    // Decided before any QApplication exists: creating one would need a
    // display.
    const pager::StartMode mode = pager::ChooseStartMode({argv + 1, argv + argc});
    if (mode == pager::StartMode::Paging)
        return pager::RunPagingMode(argc, argv);
#if !PAGERPROG_WITH_EDITOR
    std::fputs("pagerprog: the editor window is not part of this build; to send a page, give "
               "the paging options (pagerprog -h shows them)\n",
               stderr);
    return 1;
#else
    // Taken before QApplication, which may remove arguments of its own.
    const QString file = mode == pager::StartMode::EditorWithFile ? QFile::decodeName(argv[1])
                                                                  : QString();

    // Without a display Qt would abort with a message about platform plugins;
    // say plainly what is missing instead. Windows always has its desktop.
#if !defined(_WIN32)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("pagerprog: no display for the editor window (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); to send a page without one, give the paging "
                   "options (pagerprog -h shows them)\n",
                   stderr);
        return 1;
    }
#endif

    // The one port object outlives the window: every exchange uses it.
    pager::SerialPort port;
    // Its one-line diagnostics are for debugging; the window says what failed.
    port.SetDiagnostics(qgetenv("PAGERPROG_DEBUG") == "1");

    QApplication app(argc, argv);
    pager::ui::InstallTranslations(&app);
    QApplication::setApplicationName(QString::fromLatin1(pager::ui::ApplicationTitle));
    {
        TMainForm mainForm;
        mainForm.SetLinkPort(&port);
        mainForm.show();
        // Once the loop runs, so that a failure's message box stands over
        // the drawn window.
        if (!file.isEmpty())
            QTimer::singleShot(0, &mainForm, [&mainForm, &file] { mainForm.OpenSettingsFile(file); });
        app.exec();
    }
    return 0;
#endif
}
