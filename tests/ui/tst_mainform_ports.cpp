// The I/O Port menu, the port the window remembers, and the backups of the
// transfers, driven through the real main window against the simulated
// pager on pseudo-terminals.

#include "MainFormLinkFixture.h"

// Drives the real TMainForm through the I/O Port menu, the Other Port dialog, the remembered port,
// the port status panel and the backups of transfers. It uses pseudo-terminals and the simulated
// pager as devices. Each slot builds its own form after setting up its ports, because the form
// reads them when it is made.
class MainFormPorts : public QObject, protected MainFormLinkFixture {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test starts from the fixture's Begin
    // state rather than from what the previous test left behind.
    void init() { Begin(); }
    // Runs after every test function, including ones that failed partway, so End is reached even
    // when a QVERIFY returns early.
    void cleanup() { End(); }

    // COM3 is a bare pseudo-terminal and COM5 the simulator, so the only read that can succeed is
    // one that really went to the chosen entry.
    void portMenuListsFoundPortsAndChoosesOne()
    {
        testsupport::Pty com3;
        QVERIFY(Attach(3, QString::fromStdString(com3.path)));
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim com5({"--no-pace", "--image", psg});
        QVERIFY(Attach(5, com5.Device()));

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);

        // The list has ten slots in a fixed order: found ports fill the first ones in COM order,
        // and the rest stay as blank placeholders.
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM3   " + QString::fromStdString(com3.path));
        QCOMPARE(entries[1]->text(), "COM5   " + com5.Device());
        QVERIFY(entries[0]->isEnabled() && entries[1]->isEnabled());
        QVERIFY(entries[0]->isVisible() && entries[1]->isVisible());
        // Unused slots keep the text "  " and are both disabled and hidden. They are not removed,
        // which keeps the entry indexes stable between openings.
        for (int k = 2; k < 10; ++k) {
            QCOMPARE(entries[k]->text(), QString("  "));
            QVERIFY(!entries[k]->isEnabled());
            QVERIFY(!entries[k]->isVisible());
        }
        // Nothing chosen yet: COM1, which is not listed, so nothing is marked.
        for (QAction* entry : entries)
            QVERIFY(!entry->isChecked());
        // CurrentPort is zero-based, so 0 here is COM1, and choosing COM5 below gives 4.
        QCOMPARE(form.CurrentPort(), 0);

        // Triggering the second entry picks COM5. Afterwards every entry's check state is
        // compared, so that only index 1 is marked.
        entries[1]->trigger();
        QCOMPARE(form.CurrentPort(), 4);
        QCOMPARE(form.ChosenPort().device, com5.Device().toStdString());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(entries[k]->isChecked(), k == 1);

        // COM1 has no device at all; the read goes to COM5.
        Transfer(form, Qt::Key_F2);
        // The image must equal the crafted one the simulator was started with, which only COM5's
        // device can supply.
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        // A successful transfer leaves exactly this one tone pair; the failure case further down
        // adds a second pair.
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));

        // A port gone by the next opening leaves the menu; the mark stays
        // on the chosen port, wherever it is listed now.
        ports->Detach(3);
        // The menu is rebuilt on each opening, so COM5 moves up to index 0 while the QAction
        // pointers in entries stay valid.
        OpenPortMenu(form);
        QCOMPARE(entries[0]->text(), "COM5   " + com5.Device());
        QCOMPARE(entries[1]->text(), QString("  "));
        QVERIFY(!entries[1]->isEnabled());
        QVERIFY(!entries[1]->isVisible());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(entries[k]->isChecked(), k == 0);
    }

    // Sets up a port that a separate process holds open, and checks that it is shown as unusable
    // with the holder's name and pid.
    void portHeldByAnotherProgramIsListedDisabledWithItsReason()
    {
        testsupport::Pty free, held;
        QVERIFY(Attach(1, QString::fromStdString(free.path)));
        QVERIFY(Attach(2, QString::fromStdString(held.path)));
        // Setting 115200 on the held line before the scan and checking it afterwards shows that
        // listing the port did not reconfigure it.
        termios line{};
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        ::cfsetspeed(&line, B115200);
        QCOMPARE(::tcsetattr(held.slave, TCSANOW, &line), 0);
        // The child closes both pty ends it inherited, names itself termprog and then opens the
        // device. The reported holder is therefore that child, not this test process.
        testsupport::HeldInChild holder([&held] {
            ::close(held.master);
            ::close(held.slave);
            ::prctl(PR_SET_NAME, "termprog");
            return ::open(held.path.c_str(), O_RDWR | O_NOCTTY) >= 0;
        });
        QVERIFY(holder.Holding());

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM1   " + QString::fromStdString(free.path));
        QVERIFY(entries[0]->isEnabled());
        // The reason string appears twice: after an em dash in the entry text and alone as the
        // status tip.
        const QString reason = QStringLiteral("held by termprog, pid %1").arg(holder.Pid());
        QCOMPARE(entries[1]->text(),
                 "COM2   " + QString::fromStdString(held.path) + QStringLiteral(" \u2014 ") + reason);
        QVERIFY(!entries[1]->isEnabled());
        QCOMPARE(entries[1]->statusTip(), reason);
        // Looking did not touch the holder's line.
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        QCOMPARE(::cfgetospeed(&line), speed_t(B115200));
        // Quiet(0) is checked here and again after the refused transfer, so neither looking at the
        // port nor trying to use it may disturb the held line.
        QVERIFY(held.Quiet(0));

        // A transfer aimed at it all the same (COM1 now names it) is refused
        // with the holder's name, and nothing reaches its line.
        QVERIFY(Attach(1, QString::fromStdString(held.path)));
        // Exactly one message box is expected, and its text must equal the message panel, so the
        // box and the status line carry the same error.
        const QStringList boxes = testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F2); });
        const QString status = form.PanelText(TMainForm::MessagePanel);
        QCOMPARE(boxes, QStringList{status});
        QVERIFY2(status.contains("COM1 (" + QString::fromStdString(held.path)
                                 + QStringLiteral("): another program holds this port (termprog, pid %1)")
                                       .arg(holder.Pid())),
                 qPrintable(status));
        QVERIFY(held.Quiet(0));
        QCOMPARE(::tcgetattr(held.slave, &line), 0);
        QCOMPARE(::cfgetospeed(&line), speed_t(B115200));
    }

    // Stores the chosen port by device path, not by COM number, so a renumbering after an unplug
    // does not move the choice.
    void chosenPortStaysOnItsDeviceAndIsRemembered()
    {
        // Three adapters as the scan sees them: ttyUSB0..2.
        const QString dev = QString::fromStdString(ports->Dir());
        testsupport::Pty usb0, usb2;
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim usb1({"--no-pace", "--image", psg});
        QVERIFY(!usb1.Device().isEmpty());
        QVERIFY(QFile::link(QString::fromStdString(usb0.path), dev + "/ttyUSB0"));
        QVERIFY(QFile::link(usb1.Device(), dev + "/ttyUSB1"));
        QVERIFY(QFile::link(QString::fromStdString(usb2.path), dev + "/ttyUSB2"));

        {
            TMainForm form;
            Prepare(form);
            OpenPortMenu(form);
            const QList<QAction*> entries = PortEntries(form);
            QCOMPARE(entries[1]->text(), "COM2   " + dev + "/ttyUSB1");
            entries[1]->trigger();
        }

        // The next run, after the first adapter was unplugged: COM2 is now
        // ttyUSB2, but the choice stays with ttyUSB1.
        QVERIFY(QFile::remove(dev + "/ttyUSB0"));
        TMainForm form;
        Prepare(form);
        // Even though ttyUSB1 would now be listed as COM1, ChosenPort still holds its path, and
        // the read reaches the simulator with nothing sent to usb2.
        QCOMPARE(form.ChosenPort().device, (dev + "/ttyUSB1").toStdString());
        Transfer(form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QVERIFY(usb2.Quiet(0));
        OpenPortMenu(form);
        const QList<QAction*> entries = PortEntries(form);
        QCOMPARE(entries[0]->text(), "COM1   " + dev + "/ttyUSB1");
        QVERIFY(entries[0]->isChecked());

        // Gone as well: the transfer says so and goes nowhere else.
        QVERIFY(QFile::remove(dev + "/ttyUSB1"));
        tones.tones.clear();
        // A copy of the image is taken so the check below can show that the failed read left the
        // working image unchanged.
        const pager::ConfigImage before = form.WorkingImage();
        const QStringList boxes = testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F2); });
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + dev + "/ttyUSB1): no such device");
        QCOMPARE(boxes, QStringList{form.PanelText(TMainForm::MessagePanel)});
        // The failed transfer appends {2000, 800} after the {2000, 100} already recorded.
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(before));
        QVERIFY(usb2.Quiet(0));
        // Busy must be empty afterwards, so a failure does not leave the form marked as busy.
        QCOMPARE(Busy(form), QString());
    }

    // The Other Port action accepts a typed path. A path that does not exist is refused with a
    // message box, and a real device becomes the choice.
    void otherPortTakesATypedDevicePath()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(!sim.Device().isEmpty());

        TMainForm form;
        Prepare(form);
        auto* other = form.findChild<QAction*>("PortOther");
        QVERIFY(other);
        QCOMPARE(other->text(), QStringLiteral("Other Port\u2026"));

        struct Case {
            QString typed;
            bool taken;
        };
        // The failing case runs first, so its checks see an empty choice and an unchecked action
        // before the good case sets both.
        for (const Case& c : {Case{scratch->filePath("nothing-here"), false}, Case{sim.Device(), true}}) {
            QStringList boxes;
            // WithModals handles each modal dialog as it appears and returns how many there were.
            // A rejected path gives two, the input dialog and then the error box, while an
            // accepted one gives only the input dialog.
            const int modals = testsupport::WithModals([&] { other->trigger(); },
                                                       [&](QWidget* modal) {
                if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                    input->setTextValue(c.typed);
                    input->accept();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    boxes << box->text();
                    box->accept();
                }
            });
            QCOMPARE(modals, c.taken ? 1 : 2);
            if (!c.taken) {
                QCOMPARE(boxes, QStringList{c.typed + ": no such device"});
                QCOMPARE(form.ChosenPort().device, std::string());
                QVERIFY(!other->isChecked());
            }
        }
        QCOMPARE(form.ChosenPort().device, sim.Device().toStdString());
        // A device chosen through Other Port has no COM slot, so CurrentPort is -1 and only the
        // Other action is checked.
        QCOMPARE(form.CurrentPort(), -1);  // a device without a COM number
        QVERIFY(other->isChecked());
        ReadOrWrite(form, false);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), "Read from " + sim.Device());
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));

        // Remembered for the next run as well.
        TMainForm next;
        QCOMPARE(next.ChosenPort().device, sim.Device().toStdString());
    }

    // The status line names the port the next transfer uses; a port named
    // in the environment wins over one chosen in an earlier run, and says
    // so.
    void portOfTheNextTransferIsInSight()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        testsupport::Pty chosen;
        QVERIFY(!sim.Device().isEmpty());
        const QString chosenPath = QString::fromStdString(chosen.path);

        // An earlier run chose a device by its path.
        {
            TMainForm form;
            Prepare(form);
            // With nothing attached and nothing chosen, the panel falls back to COM1 and says it
            // has no device.
            auto* panel = form.findChild<QLabel*>("PortPanel");
            QVERIFY(panel && panel->isVisible());
            QCOMPARE(panel->text(), QString("COM1 (no device)"));
            testsupport::WithModals([&] { form.findChild<QAction*>("PortOther")->trigger(); },
                                    [&](QWidget* modal) {
                                        auto* input = qobject_cast<QInputDialog*>(modal);
                                        QVERIFY(input);
                                        input->setTextValue(chosenPath);
                                        input->accept();
                                    });
            QCOMPARE(panel->text(), chosenPath);
            // Once a path is chosen, the Other Port action also shows that path in parentheses.
            QCOMPARE(form.findChild<QAction*>("PortOther")->text(),
                     QString("Other Port\u2026 (%1)").arg(chosenPath));
        }
        // This run names COM1 in the environment: that one is used.
        QVERIFY(Attach(1, sim.Device()));
        {
            TMainForm form;
            Prepare(form);
            auto* panel = form.findChild<QLabel*>("PortPanel");
            // The environment-named port is shown with its variable name, and the tip still
            // mentions the remembered path that it overrides.
            QCOMPARE(panel->text(), "COM1 " + sim.Device() + " (PAGERPROG_COM1)");
            QVERIFY2(panel->statusTip().contains(chosenPath), qPrintable(panel->statusTip()));
            // In this run ChosenPort is empty. The remembered path is not used, so the pty named
            // chosen stays quiet during the read.
            QCOMPARE(form.ChosenPort().device, std::string());
            Transfer(form, Qt::Key_F2);
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
            QVERIFY(chosen.Quiet(0));
        }
        // Without it, the earlier choice stands again.
        ports->Detach(1);
        TMainForm form;
        Prepare(form);
        QCOMPARE(form.findChild<QLabel*>("PortPanel")->text(), chosenPath);
        QCOMPARE(form.ChosenPort().device, chosenPath.toStdString());
    }

    // Other Port offers the devices found, stable names first, and takes a
    // name in /dev typed without it.
    void otherPortOffersTheDevicesFound()
    {
        testsupport::Pty com3;
        QVERIFY(Attach(3, QString::fromStdString(com3.path)));
        // A by-id link to com3 is created so the dialog has both a stable name and a plain device
        // to offer, and the test can check their order.
        const QString byId = QString::fromStdString(ports->Dir()) + "/serial/by-id";
        QVERIFY(QDir().mkpath(byId));
        QVERIFY(QFile::link(QString::fromStdString(com3.path), byId + "/usb-Test_Cable-if00-port0"));
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        // The device must start with /dev/ so that mid(5) can strip exactly those five characters.
        // For example, "/dev/X" is typed as "X", and the form must restore the prefix.
        QVERIFY(sim.Device().startsWith("/dev/"));

        TMainForm form;
        Prepare(form);
        OpenPortMenu(form);
        QStringList offered;
        testsupport::WithModals([&] { form.findChild<QAction*>("PortOther")->trigger(); },
                                [&](QWidget* modal) {
                                    auto* input = qobject_cast<QInputDialog*>(modal);
                                    QVERIFY(input);
                                    offered = input->comboBoxItems();
                                    QVERIFY(input->isComboBoxEditable());
                                    input->setTextValue(sim.Device().mid(5));
                                    input->accept();
                                });
        // The stable by-id name comes first at index 0, and com3's own path follows at index 1.
        QCOMPARE(offered.value(0), byId + "/usb-Test_Cable-if00-port0");
        QCOMPARE(offered.value(1), QString::fromStdString(com3.path));
        QCOMPARE(form.ChosenPort().device, sim.Device().toStdString());
        ReadOrWrite(form, false);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        QVERIFY(com3.Quiet(0));
    }

    // The rows come from the fixture, and each supplies the bool column write.
    void backupThatCannotBeWrittenDoesNotStopTheTransfer_data() { ReadAndWriteRows(); }
    void backupThatCannotBeWrittenDoesNotStopTheTransfer()
    {
        QFETCH(bool, write);
        // A regular file where the data folder should be: refused for root too.
        QFile plain(scratch->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // Pointing XDG_DATA_HOME into that path means the backup cannot be written anywhere.
        env->Set("XDG_DATA_HOME", scratch->filePath("plain/data").toStdString());

        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        const QString store = scratch->filePath("stored.psg");
        // With --store, the simulator records what a write sends into this file, which is checked
        // against the working image below.
        Sim sim({"--no-pace", "--image", psg, "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2);

        if (write)
            QCOMPARE(FileBytes(store), Bytes(form.WorkingImage()));
        else
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        const QString status = form.PanelText(TMainForm::MessagePanel);
        // The transfer's own outcome first, then why no backup was kept.
        const QString done = QString(write ? "Written to COM1 (" : "Read from COM1 (") + sim.Device()
                             + ")  (backup not kept: ";
        QVERIFY2(status.startsWith(done), qPrintable(status));
        QVERIFY2(status.contains("backup not kept") && status.contains("plain"),
                 qPrintable(status));
        // A backup failure makes no failure tone; only the success pair is heard.
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
    }

    // A backups folder that others could change or that leads elsewhere
    // takes no backup, and a folder of backups all dated later is worth a
    // word: either way the transfer's own outcome comes first.
    void backupFolderTroubleIsNamedAfterTheOutcome_data()
    {
        // Each kind of folder trouble is run once for a read and once for a write, giving six
        // rows.
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("folder");  // how the backups folder is found
        QTest::addColumn<QString>("said");    // what the status adds
        QTest::addColumn<bool>("kept");       // whether a backup of ours is there after
        for (bool write : {false, true}) {
            const char* kind = write ? "write" : "read";
            QTest::newRow(qPrintable(QString("%1 link").arg(kind)))
                << write << "link" << "is a symbolic link; backups go only into a real folder" << false;
            QTest::newRow(qPrintable(QString("%1 open to others").arg(kind)))
                << write << "open" << "may be written by others (mode 0777)" << false;
            QTest::newRow(qPrintable(QString("%1 future dated").arg(kind)))
                << write << "future" << "(backup kept; every other backup in " << true;
        }
    }
    void backupFolderTroubleIsNamedAfterTheOutcome()
    {
        QFETCH(bool, write);
        QFETCH(QString, folder);
        QFETCH(QString, said);
        QFETCH(bool, kept);
        // The parent is created first so BackupDir can then be made as a symbolic link or as a
        // real directory inside it.
        QVERIFY(QDir().mkpath(scratch->filePath("data/pagerprog")));
        // This planted file's name sorts after any backup the run can make. It is removed from the
        // list before counting, so only backups this run made are counted.
        const QString future = "read-20991231-235959-999.psg";
        if (folder == "link") {
            QVERIFY(QDir().mkpath(scratch->filePath("elsewhere")));
            QVERIFY(QFile::link(scratch->filePath("elsewhere"), BackupDir()));
        } else {
            QVERIFY(QDir().mkpath(BackupDir()));
            // The folders that are not "open" get mode 0700, so only the "open" row has
            // permissions loose enough to be refused.
            QVERIFY(::chmod(QFile::encodeName(BackupDir()).constData(),
                            folder == "open" ? 0777 : 0700) == 0);
            if (folder == "future") {
                QFile later(QDir(BackupDir()).filePath(future));
                QVERIFY(later.open(QIODevice::WriteOnly));
            }
        }

        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg, "--store", scratch->filePath("stored.psg")});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2);

        const QString status = form.PanelText(TMainForm::MessagePanel);
        QVERIFY2(status.startsWith(write ? "Written to COM1 (" : "Read from COM1 ("), qPrintable(status));
        QVERIFY2(status.contains(said), qPrintable(status));
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QStringList ours = Backups(write ? "write" : "read");
        ours.removeAll(future);
        QCOMPARE(ours.size(), kept ? 1 : 0);
        if (folder == "future")
            QVERIFY(QFile::exists(QDir(BackupDir()).filePath(future)));
        // The link target must stay empty, which shows no backup was written through the link.
        if (folder == "link")
            QVERIFY(QDir(scratch->filePath("elsewhere")).isEmpty());
    }

    void helpOpensTheBackupsFolder()
    {
        TMainForm form;
        auto* item = form.findChild<QAction*>("HelpBackupsItem");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("&Backups Folder"));
        QCOMPARE(item->statusTip(), QString("Open the folder of pager image backups"));
        QVERIFY(form.findChild<QMenu*>("HelpMenu")->actions().contains(item));

        QList<QUrl> opened;
        // Replacing the opener records the URL instead of launching an external program, and
        // returning true reports success to the form.
        form.SetFolderOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        item->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(BackupDir())});
        // The folder is checked after the action, so it must exist once the action has run,
        // whether or not it existed before.
        QVERIFY(QFileInfo(BackupDir()).isDir());
    }
};

QTEST_MAIN(MainFormPorts)
#include "tst_mainform_ports.moc"
