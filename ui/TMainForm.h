#pragma once
// The one main window: menus, the two notebooks with every setting of the
// configuration image, the progress bar and the three-panel status line.
//
// The commands are private members defined in files by area, all in this
// folder:
//   TMainForm.cpp      creation, activation, New, Exit, About, hints,
//                      page switching, Password and Auto.., and the wiring
//                      of every command (ConnectCommands)
//   TMainFormFile.cpp  Open and Save (FileOpenClick, FileSaveClick)
//   TMainFormLink.cpp  Read, Write, the I/O Port menu (ProgReadClick,
//                      ProgWriteClick, PortMenuClick, LPTSelClick)
//   Binding.cpp        the working image in the controls and back
//                      (ShowImage, CollectImage)
//   LogoAndPages.cpp   logo alignment and the Edit menu (btnLogoLClick,
//                      btnLogoCClick, btnLogoRClick, EditSelClick)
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
#include "link/SerialPort.h"
#include "ui/Tone.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QLabel;
namespace Ui {
class TMainForm;
class IDPage;
}

class QAction;
class QUrl;
namespace pager::ui {
class SettingsControls;
}

class TMainForm : public QMainWindow, public pager::LinkObserver {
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

    // Shows text in the message panel; every hint passes through here.
    void ShowHint(const QString& text);

    // True once the first show has run FormActivate.
    bool Activated() const { return activated_; }

    // The file last opened or saved, empty before the first.
    const QString& FileName() const { return fileName_; }

    // Whether the tab of ID page index (0 to 5) is drawn highlighted.
    bool IDTabHighlighted(int index) const;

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
    bool ExchangeRunning() const { return exchangeRunning_; }
    // Where tones go (default: the sound card) and how a folder is opened
    // (default: the desktop's file manager); tests put recorders here.
    void SetToneSink(pager::ToneSink* sink) { toneSink_ = sink; }
    void SetFolderOpener(std::function<bool(const QUrl&)> opener);

    // pager::LinkObserver
    void ProgressStart(int max) override;
    void ProgressStep() override;
    void ShowStatus(const std::string& text) override;
    void Tone(int hz, int ms) override;
    void Pause(int ms) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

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
    void PortMenuClick();
    void LPTSelClick(QAction* item);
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

    void FormCreate();
    void FormActivate();
    void SetUpIDPages();
    void SetUpStatusLine();
    void SetUpLink();
    void ConnectCommands();
    // Runs the number dialog for Password and Auto..; true if value changed.
    bool AskFourDigits(const QString& caption, const QString& prompt, QString& value);
    bool IsOurs(QObject* object) const;
    bool ControlUnderOpenMenu(QObject* object) const;
    void SetLinkCommandsEnabled(bool enabled);
    // The link port, aimed at the chosen port's device.
    pager::CommPort& AimedPort();
    // The chosen port, kept between runs by its stable name.
    void RestorePort();
    void RememberPort();
    void KeepBackup(pager::BackupKind kind, const pager::ConfigImage& image);

    std::unique_ptr<Ui::TMainForm> ui_;
    // idPages_[n - 1] holds the controls of page IDn. Its member names are
    // the form's, with ID1 on every page; the objectNames carry the page's
    // own digit.
    std::array<std::unique_ptr<Ui::IDPage>, IDPageCount> idPages_;
    std::unique_ptr<pager::ui::SettingsControls> controls_;
    std::array<QLabel*, 3> panels_{};
    QAction* backupsItem_ = nullptr;
    QAction* otherPortItem_ = nullptr;

    pager::ConfigImage image_;
    QString fileName_;
    QString programPassword_;
    QString autoID_;
    bool activated_ = false;

    static constexpr int ClosingStepMs = 10;

    pager::CommPort* port_ = nullptr;
    std::unique_ptr<pager::SerialPort> ownPort_;
    pager::ExchangeTiming linkTiming_;
    int closingStepMs_ = ClosingStepMs;
    pager::PortDetect detect_;
    pager::AlsaToneSink alsaTones_;
    pager::ToneSink* toneSink_ = &alsaTones_;
    std::function<bool(const QUrl&)> folderOpener_;
    bool exchangeRunning_ = false;
};
