// File > Open and File > Save driven through their dialogs, with real
// files in a temporary folder: the keyboard cycle, what the dialogs offer,
// and every failure that leaves image, controls and file name alone.

#include "UiAsOrdinaryUser.h"
#include "support/Env.h"
#include "UiTestSupport.h"

#include "image/ConfigImage.h"
#include "text/TextForm.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using pager::ConfigImage;

namespace {

// What a file dialog offered, and what to answer.
struct FileDialogRun {
    QString answer;         // full path; empty cancels
    bool byKeyboard = true; // type its name and press Enter, or set the path and accept
    int seen = 0;
    QString objectName, title, proposed, directory, defaultSuffix;
    QStringList filters;
    bool native = true;
    QStringList boxes;      // message boxes shown after the dialog
    // Save asks before it replaces a file: how that question is answered,
    // and its texts.
    QMessageBox::StandardButton onReplace = QMessageBox::Yes;
    QStringList replaceQuestions;
    // Edits not kept are asked about before Open: the answer, the texts.
    QMessageBox::StandardButton onSaveChanges = QMessageBox::Cancel;
    QStringList saveChangesQuestions;

    void operator()(QWidget* modal)
    {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* question = qobject_cast<QMessageBox*>(modal);
        if (question && question->objectName() == QLatin1String("SaveChangesBox")) {
            saveChangesQuestions << question->text();
            question->button(onSaveChanges)->click();
            return;
        }
        if (!dialog) {
            testsupport::BoxRecord record;
            record(modal);
            boxes << record.texts;
            return;
        }
        ++seen;
        objectName = dialog->objectName();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        defaultSuffix = dialog->defaultSuffix();
        directory = dialog->directory().absolutePath();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        proposed = name ? name->text() : QStringLiteral("<no name box>");
        if (answer.isEmpty() || !name) {
            dialog->reject();
            return;
        }
        // The question comes from inside the dialog's accept, while the
        // timer that brought us here is still busy: a timer of its own.
        QTimer replaceWatch;
        replaceWatch.setInterval(5);
        QObject::connect(&replaceWatch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(onReplace))
                return;
            replaceQuestions << box->text();
            box->button(onReplace)->click();
        });
        replaceWatch.start();
        if (byKeyboard) {
            // Typed as a user would: a name in the folder the dialog shows.
            name->clear();
            QTest::keyClicks(name, QFileInfo(answer).fileName());
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            name->setText(answer);
            static_cast<QDialog*>(dialog)->accept();   // QFileDialog::accept reads the name
        }
        replaceWatch.stop();
        if (dialog->isVisible()) {
            qWarning() << "the dialog did not take" << name->text();
            dialog->reject();
        }   // the dialog did not take the name
    }
};

QByteArray Bytes(const ConfigImage& im)
{
    return QByteArray(reinterpret_cast<const char*>(im.data()), int(im.size()));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class SettingsFileUi : public QObject {
    Q_OBJECT
    TMainForm* form = nullptr;
    QTemporaryDir* dir = nullptr;
    QString startDir;

    QString path(const QString& name) const { return dir->filePath(name); }
    QAction* action(const char* name) { return form->findChild<QAction*>(name); }
    QLineEdit* edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    // The box with its whole text selected, as a user leaves it before
    // typing a new value over it.
    QLineEdit* selectedEdit(const char* name)
    {
        QLineEdit* box = edit(name);
        box->setFocus();
        box->selectAll();
        return box;
    }

    // Runs a command that opens a file dialog, answering it as run says.
    void Run(const std::function<void()>& command, FileDialogRun& run)
    {
        testsupport::WithModals(command, std::ref(run));
    }

    // A file with the default image's bytes but a few of its own.
    ConfigImage SampleImage()
    {
        ConfigImage im = pager::DefaultImage();
        im[0] = 0x12; im[1] = 0x34; im[2] = 0x50;
        im[37] = 2;
        im[58] = 7;
        im[62] = 0xAB;    // reserved: carried, never shown
        return im;
    }

private slots:
    void init()
    {
        startDir = QDir::currentPath();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
        form = new TMainForm;
        form->BuildAllIDPages();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup()
    {
        delete form;
        QDir::setCurrent(startDir);
        delete dir;
    }

    void dialogsOfferWhatTheFileNeeds_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << false << "OpenDialog" << "Open File";
        QTest::newRow("save") << true << "SaveDialog" << "Save File";
    }
    void dialogsOfferWhatTheFileNeeds()
    {
        QFETCH(bool, save);
        QFETCH(QString, objectName);
        QFETCH(QString, title);
        FileDialogRun run;
        Run([&] { save ? action("FileSave")->trigger() : action("FileOpen")->trigger(); }, run);
        QCOMPARE(run.seen, 1);
        QCOMPARE(run.objectName, objectName);
        QCOMPARE(run.title, title);
        QCOMPARE(run.filters, QStringList{"Pocsag File(*.psg *.yaml *.yml)"});
        QCOMPARE(run.defaultSuffix, QStringLiteral("psg"));
        QCOMPARE(run.directory, QDir(dir->path()).canonicalPath());
        QCOMPARE(run.proposed, QStringLiteral("*.psg"));
        QVERIFY(!run.native);
        // Cancelled: no file name taken, nothing written.
        QVERIFY(form->FileName().isEmpty());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    }

    // Type into the window, Ctrl+S, then New and Ctrl+O: the same bytes
    // and the same controls come back.
    void typedEditsSurviveSaveAndOpen()
    {
        auto* pages = form->findChild<QTabWidget*>("PageControl");
        pages->setCurrentWidget(form->findChild<QWidget*>("PageTabSheet"));
        QLineEdit* lcd = selectedEdit("LcdLevelEdit");
        QTest::keyClicks(lcd, "12");
        QTest::keyClicks(selectedEdit("PwdEdit"), "4321");
        pages->setCurrentWidget(form->findChild<QWidget*>("LogoTabSheet"));
        QLineEdit* id1 = selectedEdit("ID1Edit");
        QTest::keyClicks(id1, "1234567");
        QLineEdit* label = selectedEdit("edID1BSource");
        testsupport::TypeText(label, QString::fromLatin1("Caf\xE9 \xFF"));

        FileDialogRun save;
        save.answer = path("unit7");     // no extension: ".psg" is added
        Run([&] { QTest::keyClick(label, Qt::Key_S, Qt::ControlModifier); }, save);
        QCOMPARE(save.seen, 1);
        QVERIFY2(save.boxes.isEmpty(), qPrintable(save.boxes.join('|')));
        const QString saved = path("unit7.psg");
        QVERIFY(QFile::exists(saved));
        QCOMPARE(form->FileName(), saved);
        const QByteArray bytes = ReadFile(saved);
        QCOMPARE(bytes.size(), 502);
        QCOMPARE(bytes, Bytes(form->WorkingImage()));
        QCOMPARE(int(quint8(bytes[38])), 12);
        QCOMPARE(bytes.mid(39, 4), QByteArray("4321"));
        QCOMPARE(bytes.mid(134, 8), QByteArray("Caf\xE9 \xFF \0", 8));

        action("FileNew")->trigger();
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
        QCOMPARE(id1->text(), form->findChild<QLineEdit*>("ID1Edit")->text());
        QVERIFY(id1->text() != QStringLiteral("1234567"));

        // The offscreen platform does not give the window back after a
        // dialog by itself; the shortcut needs it active.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        FileDialogRun open;
        open.answer = saved;
        Run([&] { QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier); }, open);
        QCOMPARE(open.seen, 1);
        QVERIFY2(open.boxes.isEmpty(), qPrintable(open.boxes.join('|')));
        QCOMPARE(Bytes(form->WorkingImage()), bytes);
        QCOMPARE(id1->text(), QStringLiteral("1234567"));
        QCOMPARE(lcd->text(), QStringLiteral("12"));
        QCOMPARE(label->text(), QString::fromLatin1("Caf\xE9 \xFF"));
        QCOMPARE(form->FileName(), saved);

        // Save now proposes the file in use.
        FileDialogRun again;
        Run([&] { action("FileSave")->trigger(); }, again);
        QCOMPARE(again.proposed, QStringLiteral("unit7.psg"));
    }

    // The text form pagerctl writes opens like an image file and saves
    // back as text: through the dialogs, the recent files, a drop and the
    // file argument, each through the same settings model.
    void textFormOpensAndSavesAsText()
    {
        const QString yaml = path("fleet.yaml");
        const std::string text = pager::textform::Export(SampleImage());
        QVERIFY(WriteFile(yaml, QByteArray::fromStdString(text)));

        FileDialogRun open;
        open.answer = yaml;
        Run([&] { action("FileOpen")->trigger(); }, open);
        QVERIFY2(open.boxes.isEmpty(), qPrintable(open.boxes.join('|')));
        QCOMPARE(Bytes(form->WorkingImage()), Bytes(SampleImage()));
        QCOMPARE(form->FileName(), yaml);
        QCOMPARE(form->windowHandle()->title(), QStringLiteral("Pager MR415K Ver:1.04 - fleet.yaml"));

        // An edit, saved: the file stays text, and reads back as the image.
        edit("LcdLevelEdit")->setText("12");
        FileDialogRun save;
        save.answer = yaml;
        Run([&] { action("FileSave")->trigger(); }, save);
        QCOMPARE(save.proposed, QStringLiteral("fleet.yaml"));
        QCOMPARE(save.defaultSuffix, QStringLiteral("yaml"));
        const QByteArray written = ReadFile(yaml);
        QVERIFY2(written.contains("format:"), written.constData());
        const auto back = pager::textform::Import(written.toStdString(), yaml.toStdString());
        QVERIFY2(back.ok(), back.error().c_str());
        QCOMPARE(Bytes(back.value()), Bytes(form->WorkingImage()));
        QCOMPARE(int(quint8(back.value()[38])), 12);

        // Back to the text through the recent files, then a drop and the
        // file argument.
        action("FileNew")->trigger();
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
        auto* recent = action("FileRecent1");
        QVERIFY(recent && recent->isVisible());
        QCOMPARE(recent->data().toString(), yaml);
        QVERIFY(testsupport::BoxesShownBy([&] { recent->trigger(); }).isEmpty());
        QCOMPARE(Bytes(form->WorkingImage()), Bytes(back.value()));

        action("FileNew")->trigger();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(yaml)});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit("LcdLevelEdit"), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit("LcdLevelEdit"), &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(Bytes(form->WorkingImage()), Bytes(back.value()));

        action("FileNew")->trigger();
        QVERIFY(form->OpenSettingsFile(yaml));
        QCOMPARE(Bytes(form->WorkingImage()), Bytes(back.value()));
    }

    // A text that is no settings text, or no regular file, is refused with
    // the reason and changes nothing.
    void textFormThatDoesNotReadIsRefused_data()
    {
        QTest::addColumn<QString>("content");  // "<fifo>": a named pipe there
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown key") << "format: 1\nno_such_field: 3\n" << ":2: no_such_field";
        QTest::newRow("not YAML") << "format: [1\n" << "bad.yaml";
        QTest::newRow("named pipe") << "<fifo>" << "not a regular file";
    }
    void textFormThatDoesNotReadIsRefused()
    {
        QFETCH(QString, content);
        QFETCH(QString, reason);
        const QString bad = path("bad.yaml");
        if (content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        else
            QVERIFY(WriteFile(bad, content.toUtf8()));
        const ConfigImage before = form->WorkingImage();
        bool loaded = true;
        const QStringList boxes =
            testsupport::BoxesShownBy([&] { loaded = form->OpenSettingsFile(bad); });
        QVERIFY(!loaded);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith("Open File " + bad + " Error!"), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(reason), qPrintable(boxes[0]));
        QCOMPARE(form->WorkingImage(), before);
        QVERIFY(form->FileName().isEmpty());
    }

    void openShowsTheFileAndDialogsFollowTheLastFolder()
    {
        QVERIFY(QDir(dir->path()).mkdir("sub"));
        const QString file = path("sub/pager.psg");
        QVERIFY(WriteFile(file, Bytes(SampleImage())));
        edit("SequEdit")->setText("x");   // an edit not saved: Open asks, it is dropped

        FileDialogRun open;
        open.answer = file;
        open.byKeyboard = false;
        open.onSaveChanges = QMessageBox::Discard;
        Run([&] { action("FileOpen")->trigger(); }, open);
        QCOMPARE(open.saveChangesQuestions,
                 QStringList{"Save changes to the pager settings before opening another file?"});
        QCOMPARE(form->WorkingImage(), SampleImage());
        QCOMPARE(edit("UnReadEdit")->text(), QStringLiteral(" 7"));
        QCOMPARE(edit("SequEdit")->text(), QStringLiteral(" 0"));
        QCOMPARE(QDir::currentPath(), QDir(path("sub")).canonicalPath());

        FileDialogRun next;
        Run([&] { action("FileOpen")->trigger(); }, next);
        QCOMPARE(next.directory, QDir(path("sub")).canonicalPath());
    }

    void openRefusesWhatIsNoSettingsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");     // -1: no such file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.psg" << -1 << "No such file";
        QTest::newRow("empty") << "empty.psg" << 0 << "0";
        QTest::newRow("100 bytes") << "short.psg" << 100 << "100";
        QTest::newRow("503 bytes") << "long.psg" << 503 << "503";
    }
    void openRefusesWhatIsNoSettingsFile()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, reason);
        const QString file = path(name);
        if (size >= 0)
            QVERIFY(WriteFile(file, QByteArray(size, '\x5A')));
        // A file opened before, an edit not yet collected.
        const QString good = path("good.psg");
        QVERIFY(WriteFile(good, Bytes(SampleImage())));
        FileDialogRun first;
        first.answer = good;
        Run([&] { action("FileOpen")->trigger(); }, first);
        QCOMPARE(form->FileName(), good);
        edit("LcdLevelEdit")->setText("9");

        FileDialogRun open;
        open.answer = file;
        open.byKeyboard = false;
        open.onSaveChanges = QMessageBox::Discard;
        Run([&] { action("FileOpen")->trigger(); }, open);
        QCOMPARE(open.saveChangesQuestions.size(), 1);
        QCOMPARE(open.boxes.size(), 1);
        const QString text = open.boxes.front();
        QVERIFY2(text.startsWith("Open File " + file + " Error!"), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(form->WorkingImage(), SampleImage());
        QCOMPARE(edit("LcdLevelEdit")->text(), QStringLiteral("9"));
        QCOMPARE(form->FileName(), good);
    }

    // The entry a file named on the command line comes in by: the same
    // loading as Open, the failure in a box over the window.
    void openSettingsFileLoadsOrSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");     // -1: no such file
        QTest::addColumn<QString>("reason"); // empty: loads
        QTest::newRow("settings file") << "unit7.psg" << 502 << "";
        QTest::newRow("any name") << "unit7.bin" << 502 << "";
        QTest::newRow("missing") << "missing.psg" << -1 << "No such file";
        QTest::newRow("wrong size") << "short.psg" << 100 << "100 bytes";
    }
    void openSettingsFileLoadsOrSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, reason);
        const QString file = path(name);
        if (size == 502)
            QVERIFY(WriteFile(file, Bytes(SampleImage())));
        else if (size >= 0)
            QVERIFY(WriteFile(file, QByteArray(size, '\x5A')));
        bool loaded = false;
        const QStringList boxes = testsupport::BoxesShownBy([&] { loaded = form->OpenSettingsFile(file); });
        QCOMPARE(loaded, reason.isEmpty());
        if (reason.isEmpty()) {
            QCOMPARE(boxes, QStringList());
            QCOMPARE(form->WorkingImage(), SampleImage());
            QCOMPARE(form->FileName(), file);
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.front().startsWith("Open File " + file + " Error!"), qPrintable(boxes.front()));
            QVERIFY2(boxes.front().contains(reason), qPrintable(boxes.front()));
            QCOMPARE(form->WorkingImage(), pager::DefaultImage());
            QVERIFY(form->FileName().isEmpty());
        }
    }

    void errorBoxesHaveTheStopIconAndTheCaption()
    {
        testsupport::BoxRecord boxes;
        FileDialogRun open;
        open.answer = path("none.psg");
        open.byKeyboard = false;
        testsupport::WithModals([&] { action("FileOpen")->trigger(); }, [&](QWidget* w) {
            if (qobject_cast<QFileDialog*>(w))
                open(w);
            else
                boxes(w);
        });
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QCOMPARE(boxes.titles, QStringList{"Pager MR415K Ver:1.04"});
    }

    void unreadableFileIsRefused()
    {
        // Root reads any file: it runs the test again as an ordinary user.
        if (::geteuid() == 0) {
            const auto child = testsupport::RerunAsOrdinaryUser();
            QVERIFY2(child.exited && child.code == 0, (child.out + child.err).c_str());
            return;
        }
        const QString file = path("locked.psg");
        QVERIFY(WriteFile(file, QByteArray(502, '\x11')));
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        FileDialogRun open;
        open.answer = file;
        Run([&] { action("FileOpen")->trigger(); }, open);
        QCOMPARE(open.boxes.size(), 1);
        QVERIFY(open.boxes.front().startsWith("Open File " + file + " Error!"));
        QCOMPARE(form->WorkingImage(), pager::DefaultImage());
        QVERIFY(form->FileName().isEmpty());
    }

    void saveIntoAMissingFolderFails()
    {
        edit("LcdLevelEdit")->setText("11");
        const QString target = path("nowhere/x.psg");
        FileDialogRun save;
        save.answer = target;
        save.byKeyboard = false;
        Run([&] { action("FileSave")->trigger(); }, save);
        QCOMPARE(save.seen, 1);
        QCOMPARE(save.boxes.size(), 1);
        QVERIFY2(save.boxes.front().startsWith(" Open File " + target + " Error!"),
                 qPrintable(save.boxes.front()));
        QVERIFY(!QFile::exists(target));
        QVERIFY(form->FileName().isEmpty());
        // Collect ran before the dialog.
        QCOMPARE(int(form->WorkingImage()[38]), 11);
    }

    void failedSaveKeepsTheOldFile()
    {
        // Root writes into a read-only folder: it runs the test again as an
        // ordinary user.
        if (::geteuid() == 0) {
            const auto child = testsupport::RerunAsOrdinaryUser();
            QVERIFY2(child.exited && child.code == 0, (child.out + child.err).c_str());
            return;
        }
        // The folder takes no new file, so Save would write in place after
        // keeping the old contents among the backups: a backups folder that
        // cannot be made leaves it nothing to write.
        testsupport::EnvGuard env;
        env.Set("XDG_DATA_HOME", QFile::encodeName(path("ro")).toStdString());
        QVERIFY(QDir(dir->path()).mkdir("ro"));
        const QString target = path("ro/old.psg");
        const QByteArray old(502, '\x33');
        QVERIFY(WriteFile(target, old));
        QVERIFY(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        FileDialogRun save;
        save.answer = target;
        save.byKeyboard = false;
        Run([&] { action("FileSave")->trigger(); }, save);
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(save.boxes.size(), 1);
        QVERIFY(save.boxes.front().startsWith(" Open File " + target + " Error!"));
        QCOMPARE(ReadFile(target), old);
        QCOMPARE(QDir(path("ro")).entryList(QDir::Files), QStringList{"old.psg"});
        QVERIFY(form->FileName().isEmpty());
    }

    // A write that falls short (here: a file size limit, which holds for
    // root too, like a full disk) must not cost the old file.
    void shortWriteKeepsTheOldFile()
    {
        const QString target = path("old.psg");
        const QByteArray old(502, '\x33');
        QVERIFY(WriteFile(target, old));
        rlimit before {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 100;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        FileDialogRun save;
        save.answer = target;
        save.byKeyboard = false;
        Run([&] { action("FileSave")->trigger(); }, save);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(save.boxes.size(), 1);
        QVERIFY2(save.boxes.front().startsWith(" Open File " + target + " Error!"),
                 qPrintable(save.boxes.front()));
        QCOMPARE(ReadFile(target), old);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"old.psg"});
        QVERIFY(form->FileName().isEmpty());
    }

    // A working folder whose name is not valid UTF-8 cannot be shown in
    // Qt's dialog: Save says so before the dialog, which then opens in the
    // folder above on purpose, and the name typed there lands where the
    // dialog showed, byte for byte.
    void saveInAFolderWhoseNameIsNoText()
    {
        const QByteArray parent = QFile::encodeName(dir->path());
        const QByteArray odd = parent + "/caf\xe9-\xff";
        QVERIFY(::mkdir(odd.constData(), 0700) == 0);
        QVERIFY(::chdir(odd.constData()) == 0);
        edit("LcdLevelEdit")->setText("12");

        FileDialogRun save;
        save.answer = QStringLiteral("/any/x");   // the keyboard types only "x"
        Run([&] { action("FileSave")->trigger(); }, save);
        ::chdir(parent.constData());
        const bool leftInOdd = ::rmdir(odd.constData()) == 0;

        QCOMPARE(save.seen, 1);
        QCOMPARE(save.boxes.size(), 1);
        QVERIFY2(save.boxes.front().contains("is not valid UTF-8")
                     && save.boxes.front().contains("opens in " + dir->path() + " instead"),
                 qPrintable(save.boxes.front()));
        QCOMPARE(save.directory, dir->path());
        // Saved where the dialog stood, and nothing in the odd folder.
        QVERIFY(leftInOdd);
        QCOMPARE(form->FileName(), path("x.psg"));
        QCOMPARE(ReadFile(path("x.psg")), Bytes(form->WorkingImage()));
    }

    // An existing file is replaced only when the user says so; the name
    // the dialog asks about is the one written (the extension added).
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("yes replaces") << "old.psg" << "old.psg" << int(QMessageBox::Yes) << true;
        QTest::newRow("no keeps the file") << "old.psg" << "old.psg" << int(QMessageBox::No) << false;
        QTest::newRow("another kind of file, no") << "notes.txt" << "notes.txt" << int(QMessageBox::No) << false;
        QTest::newRow("name without extension, no") << "old" << "old.psg" << int(QMessageBox::No) << false;
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString target = path(existing);
        const QByteArray old(502, '\x33');
        QVERIFY(WriteFile(target, old));
        FileDialogRun save;
        save.answer = path(typed);
        save.onReplace = QMessageBox::StandardButton(answer);
        Run([&] { action("FileSave")->trigger(); }, save);
        QCOMPARE(save.replaceQuestions.size(), 1);
        QVERIFY2(save.replaceQuestions.front().contains(existing), qPrintable(save.replaceQuestions.front()));
        QVERIFY(save.boxes.isEmpty());
        QCOMPARE(ReadFile(target), replaced ? Bytes(form->WorkingImage()) : old);
        QCOMPARE(form->FileName(), replaced ? target : QString());
    }

    // A new name is written without a question.
    void saveToANewNameAsksNothing()
    {
        FileDialogRun save;
        save.answer = path("fresh.psg");
        Run([&] { action("FileSave")->trigger(); }, save);
        QVERIFY(save.replaceQuestions.isEmpty());
        QCOMPARE(ReadFile(path("fresh.psg")), Bytes(form->WorkingImage()));
    }

    void collectFailureStopsSaveBeforeTheDialog()
    {
        edit("SequEdit")->setText("");
        FileDialogRun save;
        save.answer = path("never.psg");
        Run([&] { action("FileSave")->trigger(); }, save);
        QCOMPARE(save.seen, 0);
        QCOMPARE(save.boxes, QStringList{"'' is not a valid integer value"});
        QVERIFY(!QFile::exists(path("never.psg")));
    }

    void cancelledSaveKeepsTheCollectedControls()
    {
        edit("MsgStartP")->setText("13");
        FileDialogRun save;   // no answer: cancel
        Run([&] { action("FileSave")->trigger(); }, save);
        QCOMPARE(save.seen, 1);
        QCOMPARE(int(form->WorkingImage()[60]), 13);
        QVERIFY(form->FileName().isEmpty());
    }

    void newThenSaveDiffersFromTheDefaultOnlyWhereCollectWrites()
    {
        action("FileNew")->trigger();
        FileDialogRun save;
        save.answer = path("new.psg");
        Run([&] { action("FileSave")->trigger(); }, save);
        const QByteArray bytes = ReadFile(path("new.psg"));
        QCOMPARE(bytes.size(), 502);
        const QByteArray def = Bytes(pager::DefaultImage());
        QList<int> changed;
        for (int i = 0; i < 502; ++i) {
            if (bytes[i] != def[i])
                changed << i;
        }
        QCOMPARE(changed, (QList<int>{2, 5, 8, 11, 14, 17, 48, 49, 51}));
        QCOMPARE(bytes.mid(0, 18), QByteArray("\x96\xB4\x08\x96\xB4\x10\x96\xB4\x18\x96\xB4\x20\x96\xB4\x28\xA2\xE9\x00", 18));
        QCOMPARE(bytes.mid(47, 6), QByteArray("\x01\x53\x88\x00\x1E\x09", 6));
    }
};

QTEST_MAIN(SettingsFileUi)
#include "tst_settingsfile_ui.moc"
