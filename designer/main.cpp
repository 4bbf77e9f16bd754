// The main window: construction, the command handlers, window arrangement, help and the web
// address, start-up and shut-down. The reopen list is in ReopenList.cpp, the batch run in
// BatchRun.cpp.
#include "main.h"

#include "About.h"
#include "Application.h"
#include "WindowFonts.h"
#include "DesignerResources.h"
#include "ErrorBox.h"
#include "Glyphs.h"
#include "IniFile.h"
#include "MessageBoxes.h"
#include "Settings.h"
#include "uFp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// Set by the main window's constructor and cleared by its destructor.
TMainForm *MainForm = nullptr;
// True when the program was started with parameters; set in FormCreate.
bool BatchRun = false;
// The reopen list's capacity: 10 unless the reopen file's COUNT says otherwise.
int MaxReopen = 10;
// Empty until ConnectWordObj succeeds.
Variant WordObj;
bool IsWordBasic = false;

namespace {

// Appends the item; the object name lets other code find it.
QAction *MenuItem(QMenu *menu, const QString &name, const QString &caption, bool enabled)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

QAction *Separator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

} // namespace

TMainForm::TMainForm(const QStringList &Params, QWidget *Parent)
    : QMainWindow(Parent),
      FParams(Params)
{
    // Set first so that code reached from FormCreate, at the end of the constructor, can use it.
    MainForm = this;
    setObjectName("MainForm");
    setWindowTitle("Mervolt");
    // The windows inside it show it too.
    setWindowIcon(ProgramIcon());
    setFont(SansSerifFont(8));
    resize(607, 409);

    auto *central = new QWidget(this);
    central->setObjectName("Central");
    central->setAutoFillBackground(true);
    QPalette grey = central->palette();
    grey.setColor(QPalette::Window, ColorToQColor(clGray));
    central->setPalette(grey);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MenuBevel = new QFrame(central);
    MenuBevel->setObjectName("MenuBevel");
    MenuBevel->setFrameShape(QFrame::HLine);
    MenuBevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(MenuBevel);
    // Creates Panel1, so it must come before the layout adds Panel1.
    BuildToolbar();
    layout->addWidget(Panel1);
    ClientArea = new QMdiArea(central);
    ClientArea->setObjectName("MDIClient");
    // The frame's grey, until the tiled background replaces it.
    ClientArea->setBackground(ColorToQColor(clGray));
    layout->addWidget(ClientArea, 1);
    // Hidden; InstallBackground gives it the background tile.
    img = new QLabel(central);
    img->setObjectName("img");
    img->hide();
    // Hidden; its text is the address OrvanOnline1Click opens.
    Edit1 = new QLineEdit(central);
    Edit1->setObjectName("Edit1");
    Edit1->setText(TSettings::Instance().WebAddress());
    Edit1->hide();
    setCentralWidget(central);
    BuildMenus();

    opd1.SetDefaultExt("rep");
    opd1.SetFilter("Rep files|*.rep|All files|*.*");
    opd1.SetFilterIndex(0);
    opd1.SetTitle("Open file");

    // Watches every key in the application for F1 (see eventFilter); removed in the destructor.
    qApp->installEventFilter(this);
    // Last, once every widget exists.
    FormCreate();
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
    // Cleared only if it still points here.
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildToolbar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(29);
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName("Panel3");
    Panel3->setFixedSize(142, 29);
    // Each entry writes the button it makes into a member through the reference Button. The
    // disabled buttons are enabled later by UpdateMenuState.
    struct TButton {
        QToolButton *&Button;
        const char *Name;
        const char *Hint;
        QStyle::StandardPixmap Glyph;
        int X;
        bool Enabled;
        void (TMainForm::*Click)();
    };
    // The X values place the buttons in Panel3 with a wider gap before the report buttons.
    const TButton buttons[] = {
        {sbNew, "sbNew", "New", QStyle::SP_FileIcon, 3, true, &TMainForm::New1Click},
        {sbOpen, "sbOpen", "Open", QStyle::SP_DialogOpenButton, 23, true, &TMainForm::Open1Click},
        {sbSave, "sbSave", "Save", QStyle::SP_DialogSaveButton, 43, false, &TMainForm::Save1Click},
        {sbAdjust, "sbAdjust", "Blank builder", QStyle::SP_FileDialogDetailedView, 79, false,
         &TMainForm::AdjustofReport1Click},
        {sbGenerate, "sbGenerate", "Generate", QStyle::SP_MediaPlay, 99, false,
         &TMainForm::GeneratReport1Click},
        {sbClear, "sbClear", "Clear", QStyle::SP_DialogResetButton, 119, false,
         &TMainForm::Clearparameters1Click},
    };
    for (const TButton &entry : buttons) {
        auto *button = new QToolButton(Panel3);
        button->setObjectName(entry.Name);
        button->setToolTip(entry.Hint);
        button->setIcon(TwoStateGlyph(style()->standardIcon(entry.Glyph), QSize(16, 16)));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(entry.X, 2, 20, 20);
        button->setEnabled(entry.Enabled);
        connect(button, &QToolButton::clicked, this, entry.Click);
        entry.Button = button;
    }
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedSize(60, 29);
    ExplorerButton1 = new QToolButton(Panel2);
    ExplorerButton1->setObjectName("ExplorerButton1");
    ExplorerButton1->setText("  Exit");
    ExplorerButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ExplorerButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ExplorerButton1->setAutoRaise(true);
    ExplorerButton1->setFocusPolicy(Qt::NoFocus);
    ExplorerButton1->setGeometry(0, 2, 58, 24);
    connect(ExplorerButton1, &QToolButton::clicked, this, &TMainForm::ExplorerButton1Click);
    // New, Open and the report buttons stay left; Exit is pushed to the right by the stretch.
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Panel3);
    row->addStretch();
    row->addWidget(Panel2);
}

void TMainForm::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName("MainMenu1");
    File1 = bar->addMenu("&File");
    File1->setObjectName("File1");
    New1 = MenuItem(File1, "New1", "&New", true);
    Open1 = MenuItem(File1, "Open1", "&Open", true);
    Save1 = MenuItem(File1, "Save1", "&Save", false);
    Saveas1 = MenuItem(File1, "Saveas1", "Save &As ...", false);
    Close1 = MenuItem(File1, "Close1", "&Close", true);
    N3 = Separator(File1, "N3");
    Reopen1 = File1->addMenu("&ReOpen...");
    Reopen1->setObjectName("Reopen1");
    Reopen1->menuAction()->setObjectName("Reopen1Item");
    N1 = Separator(File1, "N1");
    Exit1 = MenuItem(File1, "Exit1", "E&xit", true);

    Report1 = bar->addMenu("Report");
    Report1->setObjectName("Report1");
    AdjustofReport1 = MenuItem(Report1, "AdjustofReport1", "Blank builder", false);
    GeneratReport1 = MenuItem(Report1, "GeneratReport1", "Generate report", false);
    Clearparameters1 = MenuItem(Report1, "Clearparameters1", "Clear parameters", false);

    Windows1 = bar->addMenu("&Window");
    Windows1->setObjectName("Windows1");
    Cascade1 = MenuItem(Windows1, "Cascade1", "&Cascade", false);
    TileHorisontal1 = MenuItem(Windows1, "TileHorisontal1", "Tile &Horisontal", false);
    TileVertical1 = MenuItem(Windows1, "TileVertical1", "Tile &Vertical", false);
    Arrange1 = MenuItem(Windows1, "Arrange1", "&Arrange Icons", false);
    N2 = Separator(Windows1, "N2");
    // The separator above Close All starts disabled as well.
    N2->setEnabled(false);
    CloseAll1 = MenuItem(Windows1, "CloseAll1", "C&lose All", false);
    // The window list: one item per report-parameters window, made when the menu opens.
    connect(Windows1, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : Windows1->actions())
            if (item->objectName() == QLatin1String("WindowListItem")
                || item->objectName() == QLatin1String("WindowListSeparator"))
                Windows1->removeAction(item), item->deleteLater();
        const QList<TFp *> children = MDIChildren();
        if (children.isEmpty())
            return;
        Separator(Windows1, "WindowListSeparator");
        TFp *active = ActiveMDIChild();
        for (qsizetype i = 0; i < children.size(); ++i) {
            TFp *child = children[i];
            // Numbered from 1 in MDIChildren order, topmost first; the active window's item is
            // checked.
            QAction *item = MenuItem(Windows1, "WindowListItem",
                                     QString("&%1 %2").arg(i + 1).arg(child->windowTitle()), true);
            item->setCheckable(true);
            item->setChecked(child == active);
            // QPointer: the window may close between building the menu and the click.
            connect(item, &QAction::triggered, this, [this, child = QPointer<TFp>(child)] {
                if (child)
                    ShowChild(child);
            });
        }
    });

    Help1 = bar->addMenu("?");
    Help1->setObjectName("Help1");
    HelpHelp = MenuItem(Help1, "HelpHelp", "&Help", true);
    HelpAbout = MenuItem(Help1, "HelpAbout", "A&bout", true);
    N5 = Separator(Help1, "N5");
    OrvanOnline1 = MenuItem(Help1, "OrvanOnline1", "Orvan Online", true);

    // Exit1 shares its handler with the toolbar's Exit button; both close the window.
    const std::pair<QAction *, void (TMainForm::*)()> handlers[] = {
        {New1, &TMainForm::New1Click},
        {Open1, &TMainForm::Open1Click},
        {Save1, &TMainForm::Save1Click},
        {Saveas1, &TMainForm::Saveas1Click},
        {Close1, &TMainForm::Close1Click},
        {Exit1, &TMainForm::ExplorerButton1Click},
        {AdjustofReport1, &TMainForm::AdjustofReport1Click},
        {GeneratReport1, &TMainForm::GeneratReport1Click},
        {Clearparameters1, &TMainForm::Clearparameters1Click},
        {Cascade1, &TMainForm::Cascade1Click},
        {TileHorisontal1, &TMainForm::TileHorisontal1Click},
        {TileVertical1, &TMainForm::TileVertical1Click},
        {Arrange1, &TMainForm::Arrange1Click},
        {CloseAll1, &TMainForm::CloseAll1Click},
        {HelpHelp, &TMainForm::HelpHelpClick},
        {HelpAbout, &TMainForm::HelpAboutClick},
        {OrvanOnline1, &TMainForm::OrvanOnline1Click},
    };
    for (const auto &[item, handler] : handlers)
        connect(item, &QAction::triggered, this, handler);
}

// --- start-up and shut-down ---

void TMainForm::FormCreate()
{
    // Any parameter means a batch run, which uses neither the background nor the reopen file.
    BatchRun = !FParams.isEmpty();
    if (BatchRun)
        return;
    InstallBackground();
    // Reset before reading, so a file without COUNT gives 10.
    MaxReopen = 10;
    FReopenIni = std::make_unique<TIniFile>(ReopenFileName());
    // A reading error is shown and start-up goes on with whatever was read.
    Guarded([this] {
        MaxReopen = FReopenIni->ReadInteger("REOPEN", "COUNT", MaxReopen);
        LoadReopenList();
    });
}

void TMainForm::InstallBackground()
{
    // Resources first, so BackgroundBitmap can be loaded.
    InitDesignerResources();
    const QPixmap tile(BackgroundBitmap);
    img->setPixmap(tile);
    img->resize(tile.size());
    // A textured brush tiles the bitmap from the client area's top-left corner, as far as the
    // area reaches.
    ClientArea->setBackground(QBrush(tile));
}

bool TMainForm::event(QEvent *Event)
{
    // FormActivate runs before the normal activation handling.
    if (Event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(Event);
}

void TMainForm::FormActivate()
{
    // The batch runs once, at the first activation, so the window is on screen before it starts.
    if (!BatchRun || FBatchDone)
        return;
    // Set before RunBatch, so an activation during the run does not start it again.
    FBatchDone = true;
    RunBatch();
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
    const QList<TFp *> children = MDIChildren();
    // All windows are checked for work in progress before any is asked to close, so none is asked
    // while another is busy.
    for (TFp *child : children)
        if (child->Busy()) {
            MessageBeep(0);
            Event->ignore();
            return;
        }
    for (TFp *child : children) {
        bool mayClose = false;
        // A window that refuses, or raises an error (Guarded then returns false), cancels the
        // whole shutdown.
        if (!Guarded([&] { mayClose = child->FormCloseQuery(); }) || !mayClose) {
            Event->ignore();
            return;
        }
    }
    FormClose();
    Event->accept();
    if (Application)
        Application->Terminate();
}

void TMainForm::FormClose()
{
    if (BatchRun)
        return;
    // The program must end even when the list cannot be written; the error is shown.
    Guarded([this] { WriteReopenList(); });
    // Released after the write. WriteReopenList returns at once without it, so a later call writes
    // nothing.
    FReopenIni.reset();
}

// --- the windows ---

QList<TFp *> TMainForm::MDIChildren() const
{
    QList<TFp *> children;
    // The stacking order lists windows bottom to top; reading it backwards gives topmost first.
    // Closed windows are skipped.
    const QList<QMdiSubWindow *> stacked = ClientArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
        if (auto *child = qobject_cast<TFp *>(*it); child && !child->Closed())
            children << child;
    return children;
}

TFp *TMainForm::ActiveMDIChild() const
{
    // Falls back to the topmost open window when there is no current one.
    auto *current = qobject_cast<TFp *>(ClientArea->currentSubWindow());
    if (current && !current->Closed())
        return current;
    const QList<TFp *> children = MDIChildren();
    return children.isEmpty() ? nullptr : children.front();
}

void TMainForm::ShowChild(TFp *Child)
{
    if (Child->isHidden())
        Child->show();
    ClientArea->setActiveSubWindow(Child);
    Child->raise();
}

void TMainForm::UpdateMenuState(int Skip)
{
    // Skip windows are not counted: with Skip 1 and one window open, everything is disabled.
    const bool enabled = MDIChildCount() > Skip;
    for (QAction *item : {Save1, Saveas1, Cascade1, TileHorisontal1, TileVertical1, Arrange1,
                          CloseAll1, Close1, AdjustofReport1, GeneratReport1, Clearparameters1})
        item->setEnabled(enabled);
    for (QToolButton *button : {sbSave, sbAdjust, sbGenerate, sbClear})
        button->setEnabled(enabled);
}

void TMainForm::OnActiveWindow(void (TFp::*Command)(), bool RunsInWord)
{
    TFp *window = ActiveMDIChild();
    if (!window)
        return;
    bool busy = window->Busy();
    // Commands that use the word processor wait while any window is busy, since all windows share
    // the one connection in WordObj.
    if (RunsInWord)
        for (TFp *child : MDIChildren())
            busy = busy || child->Busy();
    if (busy) {
        MessageBeep(0);
        return;
    }
    // Errors from the command are shown by Guarded, not passed on.
    Guarded([&] { (window->*Command)(); });
}

// --- commands ---

void TMainForm::New1Click()
{
    NewParamsWindow();
    UpdateMenuState(0);
}

void TMainForm::Open1Click()
{
    if (!opd1.Execute())
        return;
    Guarded([this] { OpenParamsWindow(opd1.FileName(), true); });
    UpdateMenuState(0);
}

void TMainForm::Save1Click()
{
    TFp *window = ActiveMDIChild();
    // A window never saved goes to Save As instead.
    OnActiveWindow(window && window->IsNew() ? &TFp::SaveParamsAs : &TFp::SaveParams);
}

void TMainForm::Saveas1Click()
{
    OnActiveWindow(&TFp::SaveParamsAs);
}

void TMainForm::Close1Click()
{
    // Goes through the window's own close handling.
    if (TFp *window = ActiveMDIChild())
        window->close();
}

void TMainForm::AdjustofReport1Click()
{
    OnActiveWindow(&TFp::BuildBlank, true);
}

void TMainForm::GeneratReport1Click()
{
    OnActiveWindow(&TFp::GenerateReport, true);
}

void TMainForm::Clearparameters1Click()
{
    OnActiveWindow(&TFp::ClearParams);
}

void TMainForm::Cascade1Click()
{
    ClientArea->cascadeSubWindows();
}

void TMainForm::TileHorisontal1Click()
{
    // The mode is remembered for Tile.
    FTileMode = TTileMode::Horizontal;
    Tile();
}

void TMainForm::TileVertical1Click()
{
    FTileMode = TTileMode::Vertical;
    Tile();
}

void TMainForm::Tile()
{
    // Horizontal tiling stacks wide windows from top to bottom, vertical tiling sets tall ones
    // side by side; more than three windows share a grid. Minimized windows stay as they are.
    QList<TFp *> windows;
    // MDIChildren gives topmost first; prepending reverses it, so the bottom-most window takes the
    // first place.
    for (TFp *child : MDIChildren())
        if (!child->isMinimized() && !child->isHidden())
            windows.prepend(child);
    const int count = static_cast<int>(windows.size());
    if (count == 0)
        return;
    // Up to three windows get one line each; more get ceil(sqrt(count)) lines. For 5 windows,
    // lines is 3 and across is 2. Horizontal tiling then fills 3 rows by 2 columns column by
    // column (row i % 3, column i / 3), and vertical tiling fills 2 rows by 3 columns row by row.
    const int lines = count <= 3 ? count : static_cast<int>(std::ceil(std::sqrt(double(count))));
    const int across = (count + lines - 1) / lines;
    const bool horizontal = FTileMode == TTileMode::Horizontal;
    const int rows = horizontal ? lines : across;
    const int cols = horizontal ? across : lines;
    const QRect area = ClientArea->viewport()->rect();
    for (int i = 0; i < count; ++i) {
        const int row = horizontal ? i % rows : i / cols;
        const int col = horizontal ? i / rows : i % cols;
        // The last column or row takes what is left over.
        const int x = area.width() * col / cols;
        const int y = area.height() * row / rows;
        const int w = area.width() * (col + 1) / cols - x;
        const int h = area.height() * (row + 1) / rows - y;
        // showNormal takes a maximized window out of that state before its geometry is set.
        windows[i]->showNormal();
        windows[i]->setGeometry(x, y, w, h);
    }
}

void TMainForm::Arrange1Click()
{
    // Minimized windows are lined up left to right along the bottom edge, bottom-most first.
    int x = 0;
    const QRect area = ClientArea->viewport()->rect();
    const QList<TFp *> children = MDIChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isMinimized()) {
            TFp *child = *it;
            child->move(x, area.height() - child->height());
            x += child->width();
        }
}

void TMainForm::CloseAll1Click()
{
    const QList<TFp *> children = MDIChildren();
    // Closed from the bottom-most up; each window may still refuse.
    for (qsizetype i = children.size() - 1; i >= 0; --i)
        children[i]->close();
}

void TMainForm::HelpHelpClick()
{
    if (Application)
        Application->HelpContext(10);
}

void TMainForm::HelpAboutClick()
{
    ShowAboutBox();
}

void TMainForm::OrvanOnline1Click()
{
    // The address comes from the hidden Edit1, filled from the settings.
    GoToWeb1.SetUrl(Edit1->text());
    if (!GoToWeb1.Execute())
        MessageBox("No internet connection..", "Error", TMsgButtons::Ok, TMsgIcon::Stop);
}

void TMainForm::ExplorerButton1Click()
{
    close();
}

void TMainForm::FormKeyDown(int Key)
{
    // F1 opens the help contents.
    if (Key == Qt::Key_F1 && Application)
        Application->HelpJump("content");
}

bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The window sees its keys first (key preview), whichever of its controls has the focus.
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType()
        && static_cast<QWidget *>(Watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_F1) {
            FormKeyDown(key->key());
            // F1 is consumed here, so the focused control never sees it.
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}
