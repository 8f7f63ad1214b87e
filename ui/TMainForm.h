#pragma once
// The one main window: menus, the two notebooks with every setting of the
// configuration image, the progress bar and the three-panel status line.
//
// The commands are private members defined in files by area, all in this
// folder:
//   TMainForm.cpp          creation, activation, New, Exit, About, hints,
//                          page switching, Password and Auto.., and the
//                          wiring of every command (ConnectCommands)
//   TMainFormFile.cpp      Open and Save of .psg and .yaml files
//                          (FileOpenClick, FileSaveClick; SettingsFileKinds), the
//                          question before edits are dropped, the recent
//                          files and a file dropped on the window
//   TMainFormLink.cpp      the link's setup, its port object and timing,
//                          the backups folder (HelpBackupsClick)
//   TMainFormTransfer.cpp  the frame of every transfer on its worker
//                          thread: Read, Write, Cancel (ProgReadClick,
//                          ProgWriteClick, ProgCancelClick), its progress
//                          and its lasting result
//   TMainFormVerify.cpp    Verify (ProgVerifyClick) and its report
//   TMainFormPortMenu.cpp  the I/O Port menu: detection on the worker
//                          (PortMenuClick), an entry chosen
//                          (PortEntryClick), Other Port (PortOtherClick)
//   TMainFormPortMemory.cpp the chosen port kept between runs, and the
//                          port a transfer is aimed at
//   Binding.cpp            the working image in the controls and back
//                          (ShowImage, CollectImage)
//   LogoAndPages.cpp       logo alignment and the Edit menu (btnLogoLClick,
//                          btnLogoCClick, btnLogoRClick, EditSelClick)
// A new command is declared with the others below and connected to its
// menu item in ConnectCommands(), the one place that wires them. Member
// files reach the controls through ui_ (ui_TMainForm.h), idPages_
// (ui_IDPage.h) and, for the settings, controls_.

#include "image/Backups.h"
#include "image/ConfigImage.h"
#include "image/Settings.h"
#include "link/CommPort.h"
#include "link/Exchanges.h"
#include "link/PortDetect.h"
#include "link/PortList.h"
#include "link/SerialPort.h"
#include "ui/RecentFiles.h"
#include "ui/Tone.h"
#include "ui/TransferThread.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
namespace Ui {
class TMainForm;
class IDPage;
}

class QAction;
class QUrl;
namespace pager::ui {
class SettingsControls;
}

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int IDPageCount = pager::IdCount;

    // Status line panels, addressed by index.
    static constexpr int PasswordPanel = 0;
    static constexpr int AutoIDPanel = 1;
    static constexpr int MessagePanel = 2;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The image the commands work on; it changes only through them.
    const pager::ConfigImage& WorkingImage() const { return image_; }

    const QString& ProgramPassword() const { return programPassword_; }
    const QString& AutoID() const { return autoID_; }

    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;

    // Shows text in the message panel; every hint passes through here. An
    // empty hint gives the panel back to the last transfer's result.
    void ShowHint(const QString& text);
    // What the last transfer said; it stays until the next command, and
    // the panel shows it whenever no hint does.
    const QString& Result() const { return result_; }

    // True once the first show has run FormActivate.
    bool Activated() const { return activated_; }

    // The file last opened or saved, empty before the first.
    const QString& FileName() const { return fileName_; }

    // Loads a settings file into the window, as File > Open does after its
    // dialog (a file named on the command line comes in here). A file that
    // cannot be loaded is reported in a message box over the window and
    // changes nothing; false then.
    bool OpenSettingsFile(const QString& path);

    // Whether the settings in the controls would store another image than
    // the one last opened, saved, read or written (or made by New).
    bool SettingsChanged() const;

    // Builds every ID page not built yet. The window builds a page when its
    // tab is first shown; tests that look controls up by name build them all.
    void BuildAllIDPages();

    // Whether the tab of ID page index (0 to 5) is drawn highlighted.
    bool IDTabHighlighted(int index) const;
    // Whether the tab of ID page index shows that its ID is switched off.
    bool IDTabShowsOff(int index) const;

    // The pager link (TMainFormLink.cpp). The port object outlives the
    // window; without one the window makes its own serial port.
    void SetLinkPort(pager::CommPort* port);
    pager::CommPort& LinkPort();
    // How long the exchanges wait, and the length of each of the 10 ms
    // steps of the closing pause after Read and Write (tests shorten both).
    void SetLinkTiming(const pager::ExchangeTiming& timing, int closingStepMs);
    // The chosen port's COM number (0 = COM1, -1: a device without one) and
    // the device it is bound to ("" while none was chosen).
    int CurrentPort() const { return detect_.CurrentPort(); }
    const pager::PortBinding& ChosenPort() const { return detect_.Binding(); }
    // A transfer's exchange runs on its worker thread.
    bool ExchangeRunning() const { return transfer_->Running(); }
    // The ports are being looked at for the I/O Port menu.
    bool DetectingPorts() const { return detector_->Running(); }
    // Anything of the link still going: an exchange, the pager's rest after
    // one, or a look at the ports. Read, Write and Verify wait for none.
    bool LinkBusy() const;
    // Where tones go (default: the sound card) and how a folder is opened
    // (default: the desktop's file manager); tests put recorders here.
    void SetToneSink(pager::ToneSink* sink) { toneSink_ = sink; }
    void SetFolderOpener(std::function<bool(const QUrl&)> opener);

signals:
    // A transfer has ended and the window shows how; the pager's rest may
    // follow, after which LinkBusy() is false again.
    void TransferEnded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Tests reach the commands and the image through this class of theirs.
    friend class TMainFormTestAccess;

    // Menu commands and control handlers, wired in ConnectCommands().
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick();
    void FilePasswordClick();
    void FileAutoClick();
    void FileExitClick();
    void EditSelClick(QObject* sender);
    void ProgReadClick();
    void ProgWriteClick();
    void ProgVerifyClick();
    void ProgCancelClick();
    void PortMenuClick();
    void PortEntryClick(QAction* item);
    void PortOtherClick();
    void HelpBackupsClick();
    void HelpAbout();
    void PageControlChange();
    void PageControl1Change();
    void btnLogoLClick();
    void btnLogoCClick();
    void btnLogoRClick();

    // The working image in the controls and back (Binding.cpp). Collect
    // stops at the first text that does not convert, says why in a message
    // box and returns false; the fields before that one are collected.
    void ShowImage();
    bool CollectImage();

    // Edits not yet kept: asks question (whether to save them before what
    // the command is about to do); true when the command may go on.
    bool MayDropChanges(const QString& question);
    // Save without the command around it; true once the file is written.
    bool SaveSettings();
    // What the controls show now is what was last kept.
    void MarkUnchanged();
    // The same for what they showed when the image was collected.
    void MarkUnchanged(const pager::Settings& shown);
    void UpdateModifiedMark();
    void UpdateCaption();
    void UpdateIDTab(int index);
    void SetUpRecentFiles();
    void FillRecentFiles();
    void OpenRecentClick(QAction* item);
    void OpenDropped(const QString& path);
    // A drop of one settings file (by its name) anywhere on the window.
    bool HandleDrop(QEvent* event);

    void FormCreate();
    void FormActivate();
    void SetUpIDPages();
    // Builds ID page index (0 to 5) unless it is built already.
    void BuildIDPage(int index);
    void SetUpStatusLine();
    void SetUpLink();
    void ConnectCommands();
    // Runs the number dialog for Password and Auto..; true if value changed.
    bool AskFourDigits(const QString& caption, const QString& prompt, QString& value);
    bool IsOurs(QObject* object) const;
    bool ControlUnderOpenMenu(QObject* object) const;
    // A transfer runs, or the pager rests after one.
    bool Transferring() const;
    // Offers each link and image command as far as the link's state allows.
    void UpdateLinkCommands();
    // The link port, aimed at the chosen port's device.
    pager::CommPort& AimedPort();
    // The chosen port, kept between runs by its stable name.
    void RestorePort();
    void RememberPort();
    // Check marks of the I/O Port menu after the last detection.
    void MarkBoundPort();
    // The status line's port panel: the port the next transfer uses, its
    // device and adapter, and whether the environment chose it.
    void UpdatePortPanel();
    // The lowest n whose PAGERPROG_COM<n> names a device, 0 when none.
    static int EnvironmentPort();
    // The answer of a detection started by PortMenuClick.
    void PortsListed(const std::vector<pager::PortInfo>& ports);
    // Keeps image in the backups folder under the port's name and the
    // image's ID1; the result says where a suspect answer went, or why no
    // backup could be kept.
    void KeepBackup(pager::BackupKind kind, const pager::ConfigImage& image, const QString& port);
    // "COM1", or the device of a port without a number.
    static QString PortOnly(const pager::CommPort& port);
    // What a read of the pager (Read, Verify) brings back to this thread.
    struct ReadAnswer {
        pager::LinkOutcome outcome = pager::LinkOutcome::Cancelled;
        pager::ConfigImage image;
        QString where;  // "COM1 (/dev/ttyUSB0)"
        QString port;   // "COM1", or the device of a port without a number
    };
    // The worker's part of a read of the pager on port into answer.
    static pager::ui::TransferThread::Work ReadInto(pager::CommPort& port, pager::ExchangeTiming timing,
                                                    std::shared_ptr<ReadAnswer> answer);
    // The result line of a transfer, with the full text as the panel's
    // tooltip.
    void ShowResult(const QString& text);
    // A menu command other than the transfers ends the last result's stay.
    void CommandStarted(QAction* item);
    // The frame of every transfer: work runs on the worker thread with the
    // commands that touch the port or the image withheld; ended runs on
    // this thread once it has returned.
    void BeginExchange(pager::ui::TransferThread::Work work, std::function<void()> ended);
    // What the worker reports, shown here.
    void TransferProgressStarted(int max);
    void TransferStepped();
    void TransferFinished();
    // How the exchange ended, said (a failure in a box too), then the
    // pager's rest of closingPauses steps before the next transfer.
    // A pager that did not answer within limitMs is named by where, with
    // what to check.
    void EndExchange(pager::LinkOutcome outcome, int closingPauses, const QString& where = {},
                     int limitMs = 0);
    // A read's answer into the window, after asking when it does not look
    // like settings.
    // where names port and device for messages, port the port alone.
    void TakeReadAnswer(const pager::ConfigImage& answer, const QString& where,
                        const QString& port);
    // The image read from port is now the window's; no file holds it.
    void ShowReadImage(const pager::ConfigImage& answer, const QString& port);
    void ShowVerifyResult(const pager::ConfigImage& answer, const pager::ConfigImage& sent,
                          const QString& where, const QString& port);

    std::unique_ptr<Ui::TMainForm> ui_;
    // idPages_[n - 1] holds the controls of page IDn, null until the page is
    // built. Its member names are the form's, with ID1 on every page; the
    // objectNames carry the page's own digit.
    std::array<std::unique_ptr<Ui::IDPage>, IDPageCount> idPages_;
    std::unique_ptr<pager::ui::SettingsControls> controls_;
    std::array<QLabel*, 3> panels_{};
    QAction* backupsItem_ = nullptr;
    QAction* verifyItem_ = nullptr;
    QAction* cancelItem_ = nullptr;
    std::array<QAction*, pager::ui::RecentFileCount> recentItems_{};
    QAction* recentSeparator_ = nullptr;
    QAction* otherPortItem_ = nullptr;
    // In the status line: the port of the next transfer, or while one
    // runs, its progress and a Cancel button.
    QLabel* portPanel_ = nullptr;
    QProgressBar* transferBar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    // A port chosen in an earlier run that the environment's won over.
    QString passedOver_;
    // What the last detection found, for Other Port's list.
    std::vector<pager::PortInfo> lastListing_;

    pager::ConfigImage image_;
    // What was last kept (opened, saved, read, written or made by New): the
    // controls' values then and the image they were collected over.
    pager::Settings keptSettings_;
    pager::ConfigImage keptImage_;
    bool showing_ = false;
    bool tearingDown_ = false;
    QString fileName_;
    // The port the settings were read from, while no file holds them.
    QString readFrom_;
    QString programPassword_;
    QString autoID_;
    bool activated_ = false;

    static constexpr int ClosingStepMs = 10;

    pager::CommPort* port_ = nullptr;
    std::unique_ptr<pager::SerialPort> ownPort_;
    pager::ExchangeTiming linkTiming_;
    int closingStepMs_ = ClosingStepMs;
    pager::PortDetect detect_;
    pager::SystemToneSink systemTones_;
    pager::ToneSink* toneSink_ = &systemTones_;
    std::function<bool(const QUrl&)> folderOpener_;
    // The exchanges and the port detection, each on a worker thread.
    std::unique_ptr<pager::ui::TransferThread> transfer_;
    std::unique_ptr<pager::ui::TransferThread> detector_;
    std::function<void()> transferEnded_;
    // The pager's rest after a Read or Write.
    QTimer* restTimer_ = nullptr;
    // The window was closed: a running exchange ends and nothing more is
    // shown, asked or waited for.
    bool closing_ = false;
    QString result_;
};
