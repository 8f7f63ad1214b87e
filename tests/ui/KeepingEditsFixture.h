#pragma once
// What the tests of the window keeping the user's work share: a window on
// a port that never answers, a folder of the test's own for its files, and
// the player of the questions and dialogs a command brings up.

#include "MainFormTestAccess.h"
#include "UiTestSupport.h"

#include "image/Codecs.h"
#include "image/ConfigImage.h"
#include "image/SettingsFile.h"
#include "support/Env.h"
#include "support/FakePort.h"
#include "ui/RecentFiles.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <vector>

namespace keeping {

// How the question is answered; Escape is pressed on the box.
enum class Answer { Save, Discard, Cancel, Escape };

// Plays the user through the boxes and dialogs a command brings up: the
// question, then a Save dialog and an Open dialog as they come.
struct Script {
    Answer answer = Answer::Cancel;
    QString savePath;
    QString openPath;
    QStringList questions;
    QStringList others;      // any other box, by its text
    int saveDialogs = 0;
    int openDialogs = 0;

    void operator()(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
            (save ? saveDialogs : openDialogs)++;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            const QString answerPath = save ? savePath : openPath;
            if (!name || answerPath.isEmpty()) {
                dialog->reject();
                return;
            }
            name->setText(answerPath);
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->objectName() == QLatin1String("SaveChangesBox")) {
            questions << box->text();
            switch (answer) {
            case Answer::Save: box->button(QMessageBox::Save)->click(); break;
            case Answer::Discard: box->button(QMessageBox::Discard)->click(); break;
            case Answer::Cancel: box->button(QMessageBox::Cancel)->click(); break;
            case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            }
            return;
        }
        testsupport::BoxRecord record;
        record(modal);
        others << record.texts;
    }
};

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace keeping

using keeping::Answer;
using keeping::ReadFile;
using keeping::Script;

// The failure's tones take no time here.
class Silence final : public pager::ToneSink {
public:
    void Tone(int, int) override {}
};

Q_DECLARE_METATYPE(Answer)

class KeepingEditsFixture {
protected:
    // The functions named share one window among their rows.
    explicit KeepingEditsFixture(std::initializer_list<const char*> sharing) : windows(sharing) {}

    TMainForm* form = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    // Read goes to a pager that never answers, and gives up at once. Each
    // test has its own; all stay until the end, as a shared window may
    // still hold the last one when it goes.
    testsupport::FakePort* port = nullptr;
    std::vector<std::unique_ptr<testsupport::FakePort>> ports;
    Silence silence;
    testsupport::WindowPerTest<TMainForm> windows;

    QString path(const QString& name) const { return dir->filePath(name); }
    QAction* action(const char* name) { return form->findChild<QAction*>(name); }
    template <class T = QWidget>
    T* find(const char* name) { return form->findChild<T*>(name); }
    QTabWidget* pages() { return find<QTabWidget>("PageControl"); }

    void focusOn(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }

    // A file with the default image, one ID switched off.
    QString SampleFile(const QString& name)
    {
        pager::ConfigImage im = pager::DefaultImage();
        im[20] &= ~0x04;   // ID3 off
        im[38] = 11;       // LCD level
        const QString file = path(name);
        const auto saved = pager::SaveSettingsFile(QFile::encodeName(file).toStdString(), im);
        return saved ? file : QString();
    }

    // Drops file on control as a file manager would.
    void Drop(QWidget* control, const QString& file)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        mime.setText(file);
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &drop);
        QVERIFY(drop.isAccepted());
    }

    // For initTestCase(): the test's own configuration folder, never the
    // user's.
    static void CheckConfiguration() { QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")); }

    // For init().
    void Begin()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
        for (const QString& f : pager::ui::RecentFiles())
            pager::ui::ForgetRecentFile(f);
        ports.push_back(std::make_unique<testsupport::FakePort>(testsupport::LineScript{}));
        port = ports.back().get();
        form = windows.Next();
        form->SetLinkPort(port);
        pager::ExchangeTiming brief;
        brief.readAttempts = 1;
        brief.intervalMs = 1;
        brief.failurePauseMs = 0;
        form->SetLinkTiming(brief, 0);
        form->SetToneSink(&silence);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // For cleanup().
    void End()
    {
        windows.Done();
        form = nullptr;
        dir.reset();
    }
};
