// The editor window as pagerprog opens it: libpagerprog-editor, the only
// part of the program that loads Qt.

#include "app/EditorEntry.h"
#include "link/SerialPort.h"
#include "ui/TMainForm.h"
#include "ui/Titles.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

extern "C" {

PAGERPROG_EDITOR_EXPORT extern const char pagerprog_editor_version[];
const char pagerprog_editor_version[] = PAGERPROG_VERSION;

PAGERPROG_EDITOR_EXPORT int pagerprog_editor_main(int argc, char** argv, const char* file)
{
    // Taken before QApplication, which may remove arguments of its own.
    const QString fileName = file ? QFile::decodeName(file) : QString();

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
        if (!fileName.isEmpty())
            QTimer::singleShot(0, &mainForm,
                               [&mainForm, &fileName] { mainForm.OpenSettingsFile(fileName); });
        app.exec();
    }
    return 0;
}

} // extern "C"
