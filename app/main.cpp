// pagerprog: with arguments it pages from the command line and never opens
// a window (it must run where there is no display); without, the editor.

#include "ui/TMainForm.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Decided before any QApplication exists: creating one would need a
    // display.
    if (argc > 1) {
        std::fputs("pagerprog: command-line paging is not available in this build\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pager MR415 For Windows"));
    TMainForm mainForm;
    mainForm.show();
    app.exec();
    return 0;
}
