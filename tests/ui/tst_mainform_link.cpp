// Read (F2), Write (F3) and Verify, driven through the real main window
// against the simulated pager on pseudo-terminals, or a scripted port where
// the window's own behaviour during an exchange is the point: what they
// move, how they fail, and cancelling and closing during one.

#include "MainFormLinkFixture.h"

class MainFormLink : public QObject, protected MainFormLinkFixture {
    Q_OBJECT

private slots:
    void init() { Begin(); }
    void cleanup() { End(); }

    void readShowsThePagersImageAndKeepsABackup()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        const QStringList before = ControlState(form);
        Transfer(form, Qt::Key_F2);

        QCOMPARE(Bytes(form.WorkingImage()), Bytes(Crafted()));
        // The controls show what a window given the same image shows.
        TMainForm reference;
        TMainFormTestAccess::LoadImage(reference, Crafted());
        QCOMPARE(ControlState(form), ControlState(reference));
        QVERIFY(ControlState(form) != before);
        EndsAnsweredWithABackup(form, "read", Bytes(Crafted()),
                                "Read from COM1 (" + sim.Device() + ")");
    }

    // Settings read from a pager belong to no file: the caption names the
    // port instead of the file opened before, and Save proposes a name of
    // their own.
    void readSettingsBelongToNoFile()
    {
        pager::Settings held = pager::Show(pager::DefaultImage());
        held.ids[0].number = "0098765";
        const pager::Collected inPager = pager::Collect(held, pager::DefaultImage());
        QVERIFY(inPager.ok());
        const QString psg = scratch->filePath("pager.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), inPager.image).ok());
        const QString opened = scratch->filePath("opened.psg");
        QVERIFY(pager::SaveSettingsFile(opened.toStdString(), pager::DefaultImage()).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        QVERIFY(form.OpenSettingsFile(opened));
        QCOMPARE(form.windowHandle()->title(), QString("Pager MR415K Ver:1.04 - opened.psg"));
        Transfer(form, Qt::Key_F2);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(inPager.image));
        QCOMPARE(form.windowHandle()->title(), QString("Pager MR415K Ver:1.04 - read from COM1"));
        QCOMPARE(form.FileName(), QString());

        QString proposed;
        testsupport::WithModals([&] { form.findChild<QAction*>("FileSave")->trigger(); },
                                [&](QWidget* modal) {
                                    if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                                        proposed = dialog->selectedFiles().value(0);
                                    static_cast<QDialog*>(modal)->reject();
                                });
        QCOMPARE(QFileInfo(proposed).fileName(), QString("ID1-0098765.psg"));
        QCOMPARE(FileBytes(opened), Bytes(pager::DefaultImage()));
        const QString backup = Backups("read").value(0);
        QVERIFY2(backup.endsWith("-COM1-0098765.psg"), qPrintable(backup));
    }

    void writeSendsTheCollectedImageAndKeepsABackup()
    {
        const QString store = scratch->filePath("stored.psg");
        Sim sim({"--no-pace", "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        // An edit made in the window reaches the pager.
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        QVERIFY(logo);
        logo->clear();
        QTest::keyClicks(logo, "HELLO");
        Transfer(form, Qt::Key_F3);

        const QByteArray sent = FileBytes(store);
        QCOMPARE(sent.size(), 502);
        QCOMPARE(sent, Bytes(form.WorkingImage()));
        QVERIFY(sent.contains("HELLO"));
        EndsAnsweredWithABackup(form, "write", sent, "Written to COM1 (" + sim.Device() + ")");
    }

    void writeStopsWhenTheControlsDoNotCollect()
    {
        const QString store = scratch->filePath("stored.psg");
        Sim sim({"--no-pace", "--store", store});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        auto* sequ = form.findChild<QLineEdit*>("SequEdit");
        QVERIFY(sequ);
        sequ->clear();  // no number: collecting stops with a message box
        const QString status = form.PanelText(TMainForm::MessagePanel);
        const QStringList boxes =
            testsupport::BoxesShownBy([&] { Transfer(form, Qt::Key_F3); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("not a valid"), qPrintable(boxes[0]));
        QVERIFY(!QFile::exists(store));
        QVERIFY(tones.tones.empty());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), status);
        QCOMPARE(Busy(form), QString());
        QVERIFY(Backups("write").isEmpty());
    }

    // After Read and Write the pager gets its rest before the next
    // transfer; the window shows the outcome at once and takes every other
    // command meanwhile.
    void pagerRestsAfterATransferWhileTheWindowCarriesOn_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("steps");
        QTest::newRow("read") << false << 100;
        QTest::newRow("write") << true << 60;
    }
    void pagerRestsAfterATransferWhileTheWindowCarriesOn()
    {
        QFETCH(bool, write);
        QFETCH(int, steps);
        Sim sim({"--no-pace", "--store", scratch->filePath("stored.psg")});
        QVERIFY(Attach(1, sim.Device()));

        // Each rest step is shortened to 1 ms; their number is the point.
        TMainForm form;
        Prepare(form, 1);
        QSignalSpy ended(&form, &TMainForm::TransferEnded);
        // Started the moment the window learns the transfer ended, when its
        // rest begins, not when a busy machine gets round to this test again.
        QElapsedTimer clock;
        connect(&form, &TMainForm::TransferEnded, &form, [&clock] { clock.start(); });
        StartReadOrWrite(form, write);
        QVERIFY(ended.wait(10000));

        // The outcome is in view, the cursor normal, the bar back at 0, and
        // only the port's commands wait.
        QVERIFY2(form.Result().startsWith(write ? "Written to COM1" : "Read from COM1"),
                 qPrintable(form.Result()));
        QCOMPARE(Busy(form), QString("Read disabled; Write disabled; I/O Port menu disabled"));
        QVERIFY(form.findChild<QAction*>("FileSave")->isEnabled());
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        bool timerRan = false;
        QTimer::singleShot(0, &form, [&] { timerRan = form.LinkBusy(); });

        QVERIFY(Settled(form));
        QVERIFY2(clock.elapsed() >= steps - 1, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(timerRan);
        QCOMPARE(Busy(form), QString());
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
    }

    void portThatWillNotOpen_data() { ReadAndWriteRows(); }
    void portThatWillNotOpen()
    {
        QFETCH(bool, write);
        // A name long enough that the message is cut at the panel's edge.
        const QString device =
            scratch->filePath("missing/a-folder-whose-name-runs-far-past-the-panel/ttyPager");
        QVERIFY(Attach(1, device));

        TMainForm form;
        Prepare(form);
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        testsupport::BoxRecord boxes;
        testsupport::WithModals([&] { Transfer(form, write ? Qt::Key_F3 : Qt::Key_F2); },
                                std::ref(boxes));

        const QString status = form.PanelText(TMainForm::MessagePanel);
        QCOMPARE(status, "COM1 (" + device + "): no such device");
        // The whole of it is readable: in a box titled as the window, and
        // as the panel's tooltip.
        QCOMPARE(boxes.texts, QStringList{status});
        QCOMPARE(boxes.titles, QStringList{pager::ui::WindowCaption});
        auto* panel = form.findChild<QLabel*>("StatusPanel2");
        QVERIFY(panel);
        QVERIFY(panel->fontMetrics().horizontalAdvance(status) > panel->contentsRect().width());
        QCOMPARE(panel->toolTip(), status);
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        // Write collects the controls first, which settles a few bits of
        // the image; only a read must leave it as it was.
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QCOMPARE(ControlState(form), controls);
        QVERIFY(!form.LinkPort().IsOpen());
        QCOMPARE(Busy(form), QString());
        // Nothing reached a pager, so there is nothing to keep.
        QVERIFY(Backups("read").isEmpty() && Backups("write").isEmpty());
    }

    void nothingElseTakesThePortDuringAnExchange_data() { ReadAndWriteRows(); }
    void nothingElseTakesThePortDuringAnExchange()
    {
        QFETCH(bool, write);
        testsupport::Pty other;  // a second port the menu could have offered
        QVERIFY(Attach(2, QString::fromStdString(other.path)));
        // The answer comes at line pace, so the exchange spans several
        // progress steps; it halts, line open, after its second empty poll.
        const pager::ConfigImage crafted = Crafted();
        testsupport::FakePort line(
            write ? testsupport::LineScript{.requestBytes = 5 + 502, .answer = {0, 0, 0, 0},
                                            .answerDelayMs = 250}
                  : testsupport::LineScript{.requestBytes = 5,
                                            .answer = {crafted.data(), crafted.data() + crafted.size()},
                                            .byteMicros = 1041});
        GatedPort port(line, 2);

        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        auto* bar = form.findChild<QProgressBar*>("ProgressBar");
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, &form, [&](int value) { values << value; });
        StartReadOrWrite(form, write);
        QVERIFY(testsupport::WaitUntil([&] { return port.Halted(); }));
        QTRY_COMPARE(bar->value(), 2);

        // While it runs, nothing that touches the port or the image is
        // offered, and the panel says what is going on.
        QCOMPARE(Busy(form), QString("Read disabled; Write disabled; I/O Port menu disabled; "
                                     "cursor overridden; progress bar at 2"));
        for (const char* item : {"ProgVerify", "FileNew", "FileOpen", "FileSave"})
            QVERIFY2(!form.findChild<QAction*>(item)->isEnabled(), item);
        QVERIFY(form.findChild<QAction*>("ProgCancel")->isEnabled());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), write ? 1016 : 200);
        // The status line shows the same progress with its Cancel, in place
        // of the port.
        auto* lineBar = form.findChild<QProgressBar*>("TransferProgress");
        QVERIFY(lineBar->isVisible());
        QCOMPARE(lineBar->maximum(), bar->maximum());
        QCOMPARE(lineBar->value(), 2);
        QVERIFY(form.findChild<QPushButton*>("TransferCancel")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("PortPanel")->isVisible());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 QString(write ? "Write Data To Pager,Wait........." : "Read Data For Pager,Wait........."));
        // Direct calls too leave the held port alone.
        const int before = form.CurrentPort();
        TMainFormTestAccess::ProgWriteClick(form);
        TMainFormTestAccess::ProgReadClick(form);
        TMainFormTestAccess::ProgVerifyClick(form);
        TMainFormTestAccess::PortMenuClick(form);
        QVERIFY(!form.DetectingPorts());
        QCOMPARE(form.CurrentPort(), before);
        QVERIFY(port.IsOpen());
        QCOMPARE(form.findChild<QAction*>("PortCom3")->text(), QString("COM3"));
        QVERIFY(form.findChild<QAction*>("PortCom3")->isEnabled());

        port.Release();
        QVERIFY(Settled(form));
        QVERIFY(!lineBar->isVisible());
        QVERIFY(!form.findChild<QPushButton*>("TransferCancel")->isVisible());
        QVERIFY(form.findChild<QLabel*>("PortPanel")->isVisible());
        // One step per poll, counted up from 0, and back to 0 at the end.
        QList<int> steps;
        for (int i = 1; i <= (write ? 4 : 7); ++i)
            steps << i;
        QCOMPARE(values, steps << 0);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 QString(write ? "Written to COM1 (/dev/fake)" : "Read from COM1 (/dev/fake)"));
        // The refused Read and Write asked for nothing, so only one
        // exchange sounded.
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(line.Opens(), 1);
        QCOMPARE(Busy(form), QString());
    }

    // A paced pager answers a read in about half a second of line time:
    // the window paints and runs its timers all the while, and Escape ends
    // the read before the answer is in.
    void windowPaintsDuringAPacedReadAndEscapeEndsIt()
    {
        const QString psg = CraftedPagerFile();
        QVERIFY(!psg.isEmpty());
        Sim sim({"--image", psg});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        const QByteArray image = Bytes(form.WorkingImage());

        // Paint events of the window's widgets while the read runs; the
        // ticker asks for one now and then, as an uncovered window would.
        struct PaintCounter : QObject {
            const TMainForm* form = nullptr;
            int paints = 0;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (event->type() == QEvent::Paint && widget && widget->window() == form
                    && form->ExchangeRunning())
                    ++paints;
                return false;
            }
        } counter;
        counter.form = &form;
        qApp->installEventFilter(&counter);
        auto* bar = form.findChild<QProgressBar*>("ProgressBar");
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &form, [&] {
            if (!form.ExchangeRunning())
                return;
            ++ticks;
            form.update();
        });
        ticker.start(10);

        StartReadOrWrite(form, false);
        QVERIFY(form.ExchangeRunning());
        // Two polls in: the answer is still on its way.
        QVERIFY(testsupport::WaitUntil([&] { return bar->value() >= 2; }));
        QVERIFY(form.ExchangeRunning());
        QVERIFY2(counter.paints >= 2, qPrintable(QString::number(counter.paints)));
        QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                        Qt::Key_Escape);
        QVERIFY(Settled(form));
        qApp->removeEventFilter(&counter);
        // Cancelled, not read: the answer had not come in.
        QCOMPARE(form.Result(), QString("Cancelled"));
        QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(tones.tones.empty());
        QVERIFY(Backups("read").isEmpty());
        QCOMPARE(Busy(form), QString());
    }

    void stalledLineIsALineFailureAndTheWindowCarriesOn_data() { ReadAndWriteRows(); }
    void stalledLineIsALineFailureAndTheWindowCarriesOn()
    {
        QFETCH(bool, write);
        testsupport::Pty pty;
        TMainForm form;
        PrepareStalled(pty, form, 100);
        if (QTest::currentTestFailed())
            return;
        const QByteArray image = Bytes(form.WorkingImage());
        const QStringList controls = ControlState(form);
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QCOMPARE(form.PanelText(TMainForm::MessagePanel),
                 "COM1 (" + QString::fromStdString(pty.path)
                     + "): the line failed while waiting for the pager (output stalled for 100 ms)");
        QCOMPARE(boxes, QStringList{form.PanelText(TMainForm::MessagePanel)});
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        // Write collects the controls first, which settles a few bits of the
        // image; what the window shows stays, and a read changes nothing.
        QCOMPARE(ControlState(form), controls);
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QCOMPARE(Busy(form), QString());
        QVERIFY(!form.LinkPort().IsOpen());
        ::tcflow(pty.slave, TCOON);
    }

    // Escape while the line takes nothing is heard at once: the window
    // keeps handling its messages while the write waits, so the stop needs
    // no deadline to pass.
    void escapeOnAStalledLineCancelsAtOnce_data() { ReadAndWriteRows(); }
    void escapeOnAStalledLineCancelsAtOnce()
    {
        QFETCH(bool, write);
        testsupport::Pty pty;
        TMainForm form;
        PrepareStalled(pty, form, 60000);
        if (QTest::currentTestFailed())
            return;
        const QByteArray image = Bytes(form.WorkingImage());
        // Escape once the transfer runs and its request has had time to
        // meet the stopped line (the write waits in 50 ms slices).
        const auto escape = testsupport::WhenReady(
            &form, [&] { return form.ExchangeRunning(); }, 60, [] {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : QApplication::activeWindow(),
                                Qt::Key_Escape);
            });
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString("Cancelled"));
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
        if (!write)
            QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(!form.LinkPort().IsOpen());
        QCOMPARE(Busy(form), QString());
        QVERIFY(pty.Quiet(0));
        ::tcflow(pty.slave, TCOON);
    }

    void resultStaysUntilTheNextCommand()
    {
        Sim sim({"--no-pace"});
        QVERIFY(Attach(1, sim.Device()));
        TMainForm form;
        Prepare(form);
        form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(0);
        Transfer(form, Qt::Key_F2);
        const QString result = "Read from COM1 (" + sim.Device() + ")";
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), result);

        auto* panel = form.findChild<QLabel*>("StatusPanel2");
        QVERIFY(panel);
        const auto enter = [](QWidget* w) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(w, &e);
        };
        const auto leave = [](QWidget* w) {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        };
        QWidget* language = form.findChild<QWidget*>("ComboBox");
        QVERIFY(language);
        const struct {
            const char* move;
            std::function<void()> act;
            QString panel;
        } moves[] = {
            {"onto a control with a hint", [&] { enter(language); }, "Select Pager Language"},
            {"off it again", [&] { leave(language); }, result},
            {"onto the panel, which has no hint", [&] { enter(panel); }, result},
            {"back onto the control", [&] { enter(language); }, "Select Pager Language"},
            {"out of the window", [&] { leave(language); leave(&form); }, result},
            // Cancel is offered only while a transfer runs.
            {"Escape with nothing to cancel",
             [&] { QTest::keyClick(form.findChild<QWidget*>("LogoEdit"), Qt::Key_Escape); }, result},
        };
        for (const auto& m : moves) {
            m.act();
            QVERIFY2(form.PanelText(TMainForm::MessagePanel) == m.panel, m.move);
            QVERIFY2(form.Result() == result, m.move);
            QVERIFY2(panel->toolTip() == result, m.move);
        }

        // A highlighted menu item covers it only while the menu is open.
        auto* menu = form.findChild<QMenu*>("FileMenu");
        form.menuBar()->setActiveAction(menu->menuAction());
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(form.findChild<QAction*>("FileSave"));
        QTRY_COMPARE(form.PanelText(TMainForm::MessagePanel), QString("Save current file"));
        menu->close();
        QTRY_COMPARE(form.PanelText(TMainForm::MessagePanel), result);

        // The next command ends its stay.
        form.findChild<QAction*>("EditRF")->trigger();
        QCOMPARE(form.Result(), QString());
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString());
        QCOMPARE(panel->toolTip(), QString());
        enter(language);
        leave(language);
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString());
    }

    void failureIsSaidInTheBoxAndTheTooltipToo_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<testsupport::LineScript>("script");
        QTest::addColumn<QString>("said");
        const testsupport::LineScript nobody{};
        const testsupport::LineScript hangsUp{.requestBytes = 5, .hangUpAfterAnswer = true};
        const testsupport::LineScript refused{
            .openError = {pager::PortFault::AccessDenied, 13, "Permission denied",
                          "join the group dialout", {}}};
        for (const bool write : {false, true}) {
            const char* kind = write ? "write, " : "read, ";
            // The pager's own words, then where and what to check.
            QTest::newRow(QByteArray(kind).append("no answer"))
                << write << nobody
                << QString(pager::NoAnswerText)
                       + QString("  COM1 (/dev/fake): no answer within %1 s. Is the pager "
                                 "switched on and in programming mode, and the cable firmly in?")
                             .arg(write ? 10 : 20);
            QTest::newRow(QByteArray(kind).append("line fails"))
                << write << hangsUp
                << "COM1 (/dev/fake): the line failed while waiting for the pager (";
            QTest::newRow(QByteArray(kind).append("no access"))
                << write << refused
                << "COM1 (/dev/fake): permission denied; join the group dialout";
        }
    }
    void failureIsSaidInTheBoxAndTheTooltipToo()
    {
        QFETCH(bool, write);
        QFETCH(testsupport::LineScript, script);
        QFETCH(QString, said);
        testsupport::FakePort port(script);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        testsupport::BoxRecord boxes;
        testsupport::WithModals([&] { ReadOrWrite(form, write); }, std::ref(boxes));

        const QString result = form.Result();
        QVERIFY2(result.startsWith(said), qPrintable(result));
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), result);
        QCOMPARE(form.findChild<QLabel*>("StatusPanel2")->toolTip(), result);
        QCOMPARE(boxes.texts, QStringList{result});
        QCOMPARE(boxes.titles, QStringList{pager::ui::WindowCaption});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QCOMPARE(tones.tones, (Tones{{2000, 100}, {2000, 800}}));
        QCOMPARE(Busy(form), QString());
    }

    void cancelEndsTheTransferAtOnce_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("how");
        for (const bool write : {false, true})
            for (const char* how : {"Escape", "Program menu", "status line button"})
                QTest::newRow(qPrintable(QString(write ? "write, " : "read, ") + how))
                    << write << QString(how);
    }
    void cancelEndsTheTransferAtOnce()
    {
        QFETCH(bool, write);
        QFETCH(QString, how);
        // Nobody answers: without Cancel the exchange would poll on for
        // 20 s (read) or 10 s (write). It halts after its third poll.
        testsupport::FakePort line;
        GatedPort port(line, 3);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form, 10);
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        logo->clear();
        QTest::keyClicks(logo, "MINE");
        logo->setFocus();
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        // The edit counts as kept (as after a Save), so Read starts without
        // asking; what the cancel must leave alone is the window as it is.
        TMainFormTestAccess::CollectImage(form);
        TMainFormTestAccess::LoadImage(form, form.WorkingImage());
        logo->setFocus();
        const QStringList controls = ControlState(form);
        const QByteArray image = Bytes(form.WorkingImage());

        const auto cancel = testsupport::WhenReady(&form, [&] { return port.Halted(); }, 0, [&] {
            if (how == "Program menu") {
                // What choosing it in the Program menu does; offered only now.
                auto* item = form.findChild<QAction*>("ProgCancel");
                QVERIFY(item->isEnabled());
                QVERIFY(form.findChild<QMenu*>("ProgMenu")->actions().contains(item));
                item->trigger();
            } else if (how == "status line button") {
                auto* button = form.findChild<QPushButton*>("TransferCancel");
                QVERIFY(button->isVisible());
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // Escape goes to the edit box that has the focus first.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            port.Release();
        });
        const QStringList boxes = testsupport::BoxesShownBy([&] { ReadOrWrite(form, write); });

        QVERIFY(port.Halted());
        // No further poll and no wait after the cancel.
        QCOMPARE(port.Waits(), 3);
        QCOMPARE(line.ElapsedMs(), port.ElapsedAtHalt());
        QVERIFY(!port.IsOpen());
        QCOMPARE(line.Closes(), line.Opens());
        QCOMPARE(form.Result(), QString("Cancelled"));
        QCOMPARE(form.PanelText(TMainForm::MessagePanel), QString("Cancelled"));
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
        // A cancelled transfer leaves the pager nothing to rest from.
        QCOMPARE(Busy(form), QString());
        QVERIFY(!form.findChild<QAction*>("ProgCancel")->isEnabled());
        // The settings stay as they were.
        QCOMPARE(ControlState(form), controls);
        QCOMPARE(Bytes(form.WorkingImage()), image);
        QVERIFY(Backups("read").isEmpty());
    }

    void closingTheWindowEndsTheTransferAndTheProgram_data()
    {
        ReadAndWriteRowsBy("byExit", "window closed", "File Exit");
    }
    void closingTheWindowEndsTheTransferAndTheProgram()
    {
        QFETCH(bool, write);
        QFETCH(bool, byExit);
        testsupport::FakePort line;  // nobody answers
        GatedPort port(line, 3);
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form, 10);
        const auto close = testsupport::WhenReady(&form, [&] { return port.Halted(); }, 0, [&] {
            if (byExit)
                form.findChild<QAction*>("FileExit")->trigger();
            else
                form.close();
            port.Release();
        });

        // Run as the program runs: in the application's event loop, which
        // ends when its last window closes. Should it not end, the guard
        // ends it and says so.
        bool guarded = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [&] {
            guarded = true;
            QCoreApplication::quit();
        });
        guard.start(10000);
        QTimer::singleShot(0, &form, [&] { StartReadOrWrite(form, write); });
        const QStringList boxes = testsupport::BoxesShownBy([] { QApplication::exec(); });
        guard.stop();

        QVERIFY2(!guarded, "the program did not end with its window");
        QVERIFY(port.Halted());
        QVERIFY(!form.isVisible());
        // The exchange ends at its next step: no further poll, no wait,
        // nothing shown or sounded.
        QVERIFY(testsupport::WaitUntil([&] { return !form.ExchangeRunning(); }));
        QCOMPARE(port.Waits(), 3);
        QCOMPARE(line.ElapsedMs(), port.ElapsedAtHalt());
        QVERIFY(!port.IsOpen());
        QCOMPARE(line.Closes(), line.Opens());
        QCOMPARE(boxes, QStringList{});
        QVERIFY(tones.tones.empty());
    }

    void verifyListsTheFieldsThatDiffer_data()
    {
        QTest::addColumn<QString>("pager");
        QTest::newRow("same settings") << "same";
        QTest::newRow("two fields differ") << "two";
        QTest::newRow("most fields differ") << "most";
        QTest::newRow("noise") << "noise";
    }
    void verifyListsTheFieldsThatDiffer()
    {
        QFETCH(QString, pager);
        TMainForm form;
        Prepare(form);
        QVERIFY(TMainFormTestAccess::CollectImage(form));
        const pager::ConfigImage window = form.WorkingImage();
        const QStringList controls = ControlState(form);

        pager::ConfigImage held = window;
        if (pager == "two") {
            pager::Settings s = pager::Show(window);
            s.logo = "PAGER";
            *pager::TextValue(s, *pager::FindField("lcd_level")) = " 9";
            const pager::Collected c = pager::Collect(s, window);
            QVERIFY(c.ok());
            held = c.image;
        } else if (pager == "most") {
            held = Crafted();
        } else if (pager == "noise") {
            held = Noise();
        }
        const QString psg = scratch->filePath("held.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), held).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        const VerifyRecord box = RunVerify(form);

        const QString where = "COM1 (" + sim.Device() + ")";
        QCOMPARE(box.boxes, 1);
        QCOMPARE(box.title, QString(pager::ui::WindowCaption));
        if (pager == "same") {
            QCOMPARE(box.text, "The pager on " + where + " holds the settings the window shows.");
            QCOMPARE(box.shown, QStringList{});
            QCOMPARE(form.Result(), "Verified: " + where + " holds the settings the window shows");
        } else if (pager == "two") {
            QCOMPARE(box.text, "The pager on " + where + " differs from the window in 2 fields:");
            QCOMPARE(box.shown, QStringList({
                                    "Logo Display For Page: pager \"PAGER\", window \"pager Mr415K\"",
                                    "LCD Level: pager \"9\", window \"4\"",
                                }));
            QCOMPARE(box.details, QStringList{});
            QCOMPARE(form.Result(), "Verified: " + where + " differs in 2 fields");
        } else {
            // Too many for the box: the first ones, then all in the details.
            const int n = int(box.details.size());
            QVERIFY2(n > 20, qPrintable(box.details.join('\n')));
            const QString noise =
                pager == "noise" ? "The pager's answer does not look like pager settings. " : "";
            QCOMPARE(box.text, noise + "The pager on " + where
                                   + QString(" differs from the window in %1 fields:").arg(n));
            QCOMPARE(box.shown.mid(0, 20), box.details.mid(0, 20));
            QCOMPARE(box.shown.size(), 21);
            QCOMPARE(box.shown.last(), QString("... and %1 more (Show Details)").arg(n - 20));
            for (const QString& line : box.details)
                QVERIFY2(line.contains(": pager \"") && line.contains("\", window \""),
                         qPrintable(line));
        }
        // Verify changes nothing in the window, and keeps what it read.
        QCOMPARE(ControlState(form), controls);
        QCOMPARE(Bytes(form.WorkingImage()), Bytes(window));
        // An answer that cannot be settings is kept apart from the reads.
        const bool suspect = pager == "noise";
        QCOMPARE(BackupContents(suspect ? "suspect" : "read"), QList<QByteArray>{Bytes(held)});
        QVERIFY(Backups(suspect ? "read" : "suspect").isEmpty());
        QCOMPARE(tones.tones, (Tones{{2000, 100}}));
        QCOMPARE(Busy(form), QString());
    }

    // Verify holds the pager against what a Write would send now: an edit
    // not yet saved or written counts, and nothing else does.
    void verifyComparesWithWhatWriteWouldSend()
    {
        const QString psg = scratch->filePath("held.psg");
        QVERIFY(pager::SaveSettingsFile(psg.toStdString(), pager::DefaultImage()).ok());
        Sim sim({"--no-pace", "--image", psg});
        QVERIFY(Attach(1, sim.Device()));

        TMainForm form;
        Prepare(form);
        QVERIFY(form.OpenSettingsFile(psg));
        auto* logo = form.findChild<QLineEdit*>("LogoEdit");
        QVERIFY(logo);
        logo->clear();
        QTest::keyClicks(logo, "EDITED");
        const QStringList controls = ControlState(form);

        const VerifyRecord box = RunVerify(form);

        const QString where = "COM1 (" + sim.Device() + ")";
        QCOMPARE(box.boxes, 1);
        QCOMPARE(box.text, "The pager on " + where + " differs from the window in 1 field:");
        QCOMPARE(box.shown, QStringList{
                                "Logo Display For Page: pager \"pager Mr415K\", window \"EDITED\""});
        QCOMPARE(form.Result(), "Verified: " + where + " differs in 1 field");
        // The edit stays an edit: the window keeps it, unsaved.
        QCOMPARE(ControlState(form), controls);
        QVERIFY(form.windowHandle()->title().endsWith('*'));
        QCOMPARE(FileBytes(psg), Bytes(pager::DefaultImage()));
    }

    void noiseIsNotTakenForSettings_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("Escape") << "Escape" << false;
        QTest::newRow("Return takes the default") << "Return" << false;
    }
    void noiseIsNotTakenForSettings()
    {
        QFETCH(QString, reply);
        QFETCH(bool, shown);
        const pager::ConfigImage noise = Noise();
        testsupport::FakePort port(
            {.requestBytes = 5, .answer = {noise.data(), noise.data() + noise.size()}});
        TMainForm form;
        // COM1 names the fake's device, as the port table would a real one.
        QVERIFY(Attach(1, QStringLiteral("/dev/fake")));
        form.SetLinkPort(&port);
        Prepare(form);
        const QStringList controls = ControlState(form);
        const QByteArray before = Bytes(form.WorkingImage());

        QuestionRecord question;
        question.reply = [&](QMessageBox* box) {
            if (reply == "Yes")
                box->button(QMessageBox::Yes)->click();
            else if (reply == "No")
                box->button(QMessageBox::No)->click();
            else
                QTest::keyClick(box, reply == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        };
        testsupport::WithModals([&] { Transfer(form, Qt::Key_F2); }, std::ref(question));

        QCOMPARE(question.texts,
                 QStringList{"The pager's answer does not look like pager settings. Show it anyway?"});
        QCOMPARE(question.titles, QStringList{pager::ui::WindowCaption});
        QCOMPARE(question.defaults, QStringList{"&No"});
        if (shown) {
            QCOMPARE(Bytes(form.WorkingImage()), Bytes(noise));
            QVERIFY(ControlState(form) != controls);
        } else {
            QCOMPARE(Bytes(form.WorkingImage()), before);
            QCOMPARE(ControlState(form), controls);
        }
        // Kept either way, apart from the pager's settings.
        QCOMPARE(BackupContents("suspect"), QList<QByteArray>{Bytes(noise)});
        QVERIFY(Backups("read").isEmpty());
        const QString kept = QDir(BackupDir()).filePath(Backups("suspect").value(0));
        QVERIFY2(form.Result().startsWith(shown ? "Read from COM1 (/dev/fake)" : "COM1 (/dev/fake): ")
                     && form.Result().endsWith("(kept as " + kept + ")"),
                 qPrintable(form.Result()));
        QCOMPARE(Busy(form), QString());
    }
};

QTEST_MAIN(MainFormLink)
#include "tst_mainform_link.moc"
