#include "ui/TMainForm.h"

#include "ui/Binding.h"
#include "ui/EntryRules.h"
#include "ui/TEditDlg.h"
#include "ui/ThemeColours.h"
#include "ui/Titles.h"
#include "ui_IDPage.h"
#include "ui_TMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>

namespace {

constexpr int PanelWidth = 100;
constexpr int PortPanelWidth = 260;
constexpr int ClientWidth = 704;
constexpr int ClientHeight = 409;

// The ID page form is drawn for page ID1; the other pages take their own
// digit in every name, hint and caption.
void RenumberIDPage(QWidget* sheet, int number)
{
    const QString from = QStringLiteral("ID1");
    const QString to = QStringLiteral("ID%1").arg(number);
    const auto objects = sheet->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (object->objectName().contains(from))
            object->setObjectName(object->objectName().replace(from, to));
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        if (widget->statusTip().contains(from))
            widget->setStatusTip(widget->statusTip().replace(from, to));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(button->text().replace(from, to));
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(label->text().replace(from, to));
    }
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TMainForm>())
{
    ui_->setupUi(this);
    SetUpIDPages();
    controls_ = std::make_unique<pager::ui::SettingsControls>(this);
    SetUpStatusLine();
    pager::ui::ApplyEntryRules(*controls_);
    // Nothing to lose yet: the placeholders count as kept until New.
    MarkUnchanged();
    controls_->WatchChanges(this, [this] { UpdateModifiedMark(); });
    // A settings file dropped anywhere on the window opens it.
    setAcceptDrops(true);

    // The logo is drawn by the pager in a fixed-pitch font; show it so.
    QFont logoFont = ui_->LogoEdit->font();
    logoFont.setStyleHint(QFont::TypeWriter);
    logoFont.setFixedPitch(true);
    ui_->LogoEdit->setFont(logoFont);

    ui_->PageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    // uic drops a hint made of blanks only.
    ui_->PortCom1->setStatusTip(QStringLiteral(" "));

    // A fixed frame: minimise and close, nothing to maximise or resize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());

    FormCreate();

    programPassword_ = qEnvironmentVariableIsEmpty("PAGERPROG_PROGRAM_PASSWORD")
                           ? QStringLiteral("7437")
                           : qEnvironmentVariable("PAGERPROG_PROGRAM_PASSWORD");
    autoID_ = QStringLiteral("0000");

    SetUpLink();
    SetUpRecentFiles();
    ConnectCommands();
}

TMainForm::~TMainForm()
{
    // A transfer still running ends at its next step; its thread is gone
    // before the port it talks through.
    if (transfer_->Running())
        QApplication::restoreOverrideCursor();
    transfer_.reset();
    detector_.reset();
    // Taking the window down moves the focus and changes lists one last
    // time; the controls' copy is gone by then.
    tearingDown_ = true;
    // The controls outlive this part of the window: what they signal while
    // the widget base takes them down must not reach a window that is no
    // longer one.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TMainForm::SetUpIDPages()
{
    // Only the page in view is built now; the others, with their editable
    // type lists, are most of what the window would cost to build, and are
    // built when their tab is first chosen.
    BuildIDPage(ui_->PageControl1->currentIndex());
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, &TMainForm::BuildIDPage);

    QFont tabFont = ui_->PageControl1->tabBar()->font();
    tabFont.setBold(true);
    tabFont.setPixelSize(16);
    ui_->PageControl1->tabBar()->setFont(tabFont);
}

void TMainForm::BuildIDPage(int index)
{
    if (index < 0 || index >= IDPageCount || idPages_[index])
        return;
    QWidget* sheet = ui_->PageControl1->widget(index);
    // The form names and sizes the sheet as its own; the notebook's name
    // and place for it stay.
    const QString sheetName = sheet->objectName();
    const QRect place = sheet->geometry();
    idPages_[index] = std::make_unique<Ui::IDPage>();
    idPages_[index]->setupUi(sheet);
    sheet->setObjectName(sheetName);
    sheet->setGeometry(place);
    if (index > 0)
        RenumberIDPage(sheet, index + 1);

    // The few places where the pages differ from the rule.
    if (index == 1) {
        auto& id2 = *idPages_[1];
        id2.cmbID1AType->setStatusTip(tr("Select ID2  FunA Message Type"));
        id2.cmbID1BType->setStatusTip(tr("Select ID2  FunB Message Type"));
        id2.cmbID1CType->setStatusTip(tr("Select ID2 FunC  Message Type"));
    }

    // The window's own controls are bound once it has made them; a page
    // built later joins them with the values they stand for.
    if (controls_)
        controls_->BindPage(sheet, index);

    // A switched-off ID shows it on its tab, not only in its check box.
    connect(idPages_[index]->ID1Enb, &QAbstractButton::toggled, this,
            [this, index] { UpdateIDTab(index); });

    // Controls made in a sheet already on screen stay hidden until shown.
    if (sheet->isVisible()) {
        for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
    }
}

void TMainForm::BuildAllIDPages()
{
    for (int i = 0; i < IDPageCount; ++i)
        BuildIDPage(i);
}

void TMainForm::SetUpStatusLine()
{
    QStatusBar* line = ui_->StatusLine;
    line->setSizeGripEnabled(false);
    line->setFixedHeight(32);
    for (int i = 0; i < int(panels_.size()); ++i) {
        auto* panel = new QLabel(line);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        const bool last = i + 1 == int(panels_.size());
        if (!last)
            panel->setFixedWidth(PanelWidth);
        else
            panel->setMinimumWidth(PanelWidth);
        line->addWidget(panel, last ? 1 : 0);
        panels_[i] = panel;
    }
    // The port in sight; while a transfer runs, its progress and Cancel in
    // the same place.
    portPanel_ = new QLabel(line);
    portPanel_->setObjectName(QStringLiteral("PortPanel"));
    portPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    portPanel_->setTextFormat(Qt::PlainText);
    portPanel_->setMaximumWidth(PortPanelWidth);
    line->addPermanentWidget(portPanel_);
    transferBar_ = new QProgressBar(line);
    transferBar_->setObjectName(QStringLiteral("TransferProgress"));
    transferBar_->setFixedWidth(PanelWidth);
    transferBar_->setTextVisible(false);
    transferBar_->setVisible(false);
    line->addPermanentWidget(transferBar_);
    cancelButton_ = new QPushButton(tr("Cancel"), line);
    cancelButton_->setObjectName(QStringLiteral("TransferCancel"));
    cancelButton_->setStatusTip(tr("Stop the running Read, Write or Verify"));
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->setVisible(false);
    line->addPermanentWidget(cancelButton_);
    connect(ui_->ProgressBar, &QProgressBar::valueChanged, transferBar_, &QProgressBar::setValue);
}

void TMainForm::ConnectCommands()
{
    // Check marks here are set by the commands, never by the click itself:
    // Qt toggles a checkable item when it is chosen, so undo that first.
    for (QAction* item : findChildren<QAction*>()) {
        if (item->isCheckable())
            connect(item, &QAction::triggered, item,
                    [item](bool checked) { item->setChecked(!checked); });
    }
    connect(ui_->FileNew, &QAction::triggered, this, &TMainForm::FileNewClick);
    connect(ui_->FileOpen, &QAction::triggered, this, &TMainForm::FileOpenClick);
    connect(ui_->FileSave, &QAction::triggered, this, &TMainForm::FileSaveClick);
    connect(ui_->FilePassword, &QAction::triggered, this, &TMainForm::FilePasswordClick);
    connect(ui_->FileAuto, &QAction::triggered, this, &TMainForm::FileAutoClick);
    connect(ui_->FileExit, &QAction::triggered, this, &TMainForm::FileExitClick);
    // One handler for both Edit items; it tells them apart by their Tag.
    for (QAction* item : {ui_->EditPage, ui_->EditRF})
        connect(item, &QAction::triggered, this, [this, item] { EditSelClick(item); });
    connect(ui_->ProgRead, &QAction::triggered, this, &TMainForm::ProgReadClick);
    connect(ui_->ProgWrite, &QAction::triggered, this, &TMainForm::ProgWriteClick);
    connect(verifyItem_, &QAction::triggered, this, &TMainForm::ProgVerifyClick);
    connect(cancelItem_, &QAction::triggered, this, &TMainForm::ProgCancelClick);
    connect(cancelButton_, &QPushButton::clicked, this, &TMainForm::ProgCancelClick);
    // Any other menu command, by menu or key, ends the last result's stay.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::triggered, this, &TMainForm::CommandStarted);
    // Detection runs each time the menu opens, before its entries show;
    // each entry passes itself, since the handler goes by its Tag.
    connect(ui_->PortMenu, &QMenu::aboutToShow, this, &TMainForm::PortMenuClick);
    for (QAction* entry : {ui_->PortCom1, ui_->PortCom2, ui_->PortCom3, ui_->PortCom4,
                           ui_->PortCom5, ui_->PortCom6, ui_->PortCom7, ui_->PortCom8,
                           ui_->PortCom9, ui_->PortCom10})
        connect(entry, &QAction::triggered, this, [this, entry] { PortEntryClick(entry); });
    connect(otherPortItem_, &QAction::triggered, this, &TMainForm::PortOtherClick);
    connect(backupsItem_, &QAction::triggered, this, &TMainForm::HelpBackupsClick);
    connect(ui_->HelpAboutItem, &QAction::triggered, this, &TMainForm::HelpAbout);

    connect(ui_->PageControl, &QTabWidget::currentChanged, this, &TMainForm::PageControlChange);
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this,
            &TMainForm::PageControl1Change);
    connect(ui_->btnLogoL, &QPushButton::clicked, this, &TMainForm::btnLogoLClick);
    connect(ui_->btnLogoC, &QPushButton::clicked, this, &TMainForm::btnLogoCClick);
    connect(ui_->btnLogoR, &QPushButton::clicked, this, &TMainForm::btnLogoRClick);
}

void TMainForm::FormCreate()
{
    // Hints reach the message panel through event(); entering a control
    // without one has to clear the panel, which Qt does not do by itself.
    qApp->installEventFilter(this);
    // The ID page shown and the highlighted tab agree from the start.
    PageControl1Change();
}

void TMainForm::FormActivate()
{
    ui_->PortCom1->setChecked(true);
    ui_->FilePassword->setChecked(false);
    ui_->FileAuto->setChecked(false);
    FileNewClick();
    SetPanelText(PasswordPanel, QStringLiteral(" P:") + programPassword_);
    SetPanelText(AutoIDPanel, QStringLiteral(" A:") + autoID_);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    closing_ = false;
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TMainForm::MarkUnchanged()
{
    MarkUnchanged(controls_->Read());
}

void TMainForm::MarkUnchanged(const pager::Settings& shown)
{
    keptSettings_ = shown;
    keptImage_ = image_;
    UpdateCaption();
}

bool TMainForm::SettingsChanged() const
{
    return !pager::SameWhenCollected(controls_->Read(), keptSettings_, keptImage_);
}

void TMainForm::UpdateModifiedMark()
{
    // A whole image going into the controls is no edit.
    if (!showing_ && !tearingDown_)
        setWindowModified(SettingsChanged());
}

void TMainForm::UpdateCaption()
{
    QString caption = QString::fromLatin1(pager::ui::WindowCaption);
    if (!fileName_.isEmpty())
        caption += QStringLiteral(" - ") + QFileInfo(fileName_).fileName();
    else if (!readFrom_.isEmpty())
        caption += tr(" - read from %1").arg(readFrom_);
    setWindowTitle(caption + QStringLiteral("[*]"));
    setWindowModified(SettingsChanged());
}

void TMainForm::SetPanelText(int index, const QString& text)
{
    if (index >= 0 && index < int(panels_.size()))
        panels_[index]->setText(text);
}

QString TMainForm::PanelText(int index) const
{
    if (index >= 0 && index < int(panels_.size()))
        return panels_[index]->text();
    return {};
}

void TMainForm::ShowHint(const QString& text)
{
    SetPanelText(MessagePanel, text.isEmpty() ? result_ : text);
}

bool TMainForm::IsOurs(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == this;
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool handled = QMainWindow::event(event);
    // A close that went through ends a running exchange at its next step,
    // so the program is gone at once and the port released.
    if (event->type() == QEvent::Close && event->isAccepted()) {
        closing_ = true;
        transfer_->RequestStop();
    }
    return handled;
}

bool TMainForm::ControlUnderOpenMenu(QObject* object) const
{
    // An open menu takes the pointer, and the platform then reports it
    // leaving or entering the controls beneath; while the menu is open its
    // highlighted item owns the message panel. The menu bar passes the
    // items' own hints on.
    return QApplication::activePopupWidget() && object != this
           && !qobject_cast<QMenuBar*>(object) && IsOurs(object);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // The edit boxes take dropped text; a dropped settings file is the
        // window's, wherever it lands.
        if (IsOurs(watched) && HandleDrop(event))
            return true;
        break;
    case QEvent::StatusTip:
        if (ControlUnderOpenMenu(watched))
            return true;
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (IsOurs(watched) && !QApplication::activePopupWidget()) {
            // The hint of the control entered, or of the container the
            // pointer is back in, or of the nearest container above that
            // has one; none at all shows the last result.
            auto* w = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Leave)
                w = w->parentWidget();
            QString hint;
            for (; w && hint.isEmpty(); w = w->parentWidget())
                hint = w->statusTip();
            ShowHint(hint);
        }
        break;
    case QEvent::ShortcutOverride:
        // In a text box its own editing keys win: Ctrl+A selects all and
        // Ctrl+X cuts there, as the box claims them itself. Elsewhere those
        // keys are the Page and Exit commands, which controls such as the
        // combo boxes would otherwise swallow. During a transfer Escape is
        // Cancel, whichever control has the focus.
        if (IsOurs(watched)) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            const bool menuKey =
                pressed == ui_->EditPage->shortcut() || pressed == ui_->FileExit->shortcut();
            if ((menuKey && !qobject_cast<QLineEdit*>(watched))
                || (cancelItem_->isEnabled() && pressed == cancelItem_->shortcut())) {
                event->ignore();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FileNewClick()
{
    if (!MayDropChanges(tr("Save changes to the pager settings before starting new settings?")))
        return;
    image_ = pager::DefaultImage();
    ShowImage();
    readFrom_.clear();
    UpdateCaption();
    PageControlChange();
}

void TMainForm::FileExitClick()
{
    // The question comes with the close, which the window's close button
    // sends too.
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (MayDropChanges(tr("Save changes to the pager settings before exiting?")))
        event->accept();
    else
        event->ignore();
}

void TMainForm::UpdateIDTab(int index)
{
    // A page not built yet shows the value it was given.
    const bool enabled = idPages_[index] ? idPages_[index]->ID1Enb->isChecked()
                                         : controls_->Read().ids[std::size_t(index)].enabled;
    ui_->PageControl1->setTabIcon(index, enabled ? QIcon() : pager::ui::SwitchedOffIDMark(palette()));
}

bool TMainForm::IDTabShowsOff(int index) const
{
    return !ui_->PageControl1->tabIcon(index).isNull();
}

void TMainForm::HelpAbout()
{
    QMessageBox::about(
        this, tr("About pagerprog"),
        tr("<b>pagerprog</b> version %1<br>MIT licence<br><br>"
           "Reads, edits and writes the configuration of a POCSAG radio "
           "pager through its serial programming cable.")
            .arg(QStringLiteral(PAGERPROG_VERSION)));
}

void TMainForm::PageControlChange()
{
    // Both Edit items lead to "Page Options" (the RF settings stand there
    // too), so both carry the mark while it is in view and neither while
    // "Logo/ID" is.
    const bool pageOptions = ui_->PageControl->currentWidget() == ui_->PageTabSheet;
    ui_->EditPage->setChecked(pageOptions);
    ui_->EditRF->setChecked(pageOptions);
}

void TMainForm::PageControl1Change()
{
    QTabBar* tabs = ui_->PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabTextColor(i, QColor());
    const int shown = ui_->PageControl1->currentIndex();
    if (shown >= 0 && shown < IDPageCount)
        tabs->setTabTextColor(shown, pager::ui::SelectedIDTabColour(tabs->palette()));
}

bool TMainForm::IDTabHighlighted(int index) const
{
    return ui_->PageControl1->tabBar()->tabTextColor(index).isValid();
}

bool TMainForm::AskFourDigits(const QString& caption, const QString& prompt, QString& value)
{
    // A dialog of its own for every command, gone when the command ends.
    auto dialog = std::make_unique<TEditDlg>(this);
    dialog->setWindowTitle(caption);
    dialog->Label1()->setText(prompt);
    pager::ui::SetTypingLimit(dialog->NumbEdit(), 4);
    dialog->NumbEdit()->setText(value);
    // Offered selected, so that the digits typed replace it.
    dialog->NumbEdit()->selectAll();
    dialog->exec();
    if (!dialog->ChoseOK())
        return false;
    QString entered = dialog->NumbEdit()->text();
    while (entered.size() < 4)
        entered.prepend(QLatin1Char('0'));
    value = entered;
    return true;
}

void TMainForm::FilePasswordClick()
{
    if (AskFourDigits(tr("Password"), tr("Enter 4 Digit For Password(0000-9999)"), programPassword_))
        SetPanelText(PasswordPanel, QStringLiteral(" P:") + programPassword_);
}

void TMainForm::FileAutoClick()
{
    if (AskFourDigits(tr("Auto ID"), tr("Enter 4 Digit For Auto ID(0000-9999)"), autoID_))
        SetPanelText(AutoIDPanel, QStringLiteral(" A:") + autoID_);
}
