// pagerprog: with arguments it pages from the command line and never opens
// a window (it must run where there is no display); without, the editor.

#include "app/cli/PagingMode.h"
#include "link/SerialPort.h"
#include "ui/TMainForm.h"
#include "ui/Titles.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Decided before any QApplication exists: creating one would need a
    // display.
    if (argc > 1)
        return pager::RunPagingMode(argc, argv);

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

    // The one port object outlives the window: every exchange and the port
    // probe of the I/O Port menu share it.
    pager::SerialPort port;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pager::ui::ApplicationTitle));
    {
        TMainForm mainForm;
        mainForm.SetLinkPort(&port);
        mainForm.show();
        app.exec();
    }
    return 0;
}
