// The main window of the designer: an MDI frame holding the report-parameters windows, with the
// menus and toolbar whose report commands go to the active window, the reopen list kept in
// "Reopen.txt", help, the About box and "Orvan Online".
//
// The program runs in one of two modes, fixed when the window is made: interactive (no
// command-line argument; the MDI client area is tiled with a small bitmap and the reopen list
// is loaded and written back), or a batch run of the report parameters file named by the first
// argument, performed at the window's first activation, after which the program terminates.
#pragma once

#include "Variant.h"
#include "Web.h"
#include "FileDialogs.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QToolButton;
class QWidget;
class TFp;
class TIniFile;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `Params`: the command-line arguments after the program's name. Sets MainForm and
    // BatchRun and runs FormCreate.
    explicit TMainForm(const QStringList &Params = QStringList(), QWidget *Parent = nullptr);
    ~TMainForm() override;

    // --- controls ---
    QWidget *Panel1;
    QWidget *Panel3;
    QToolButton *sbNew, *sbOpen, *sbSave, *sbAdjust, *sbGenerate, *sbClear;
    QWidget *Panel2;
    QToolButton *ExplorerButton1;
    QFrame *MenuBevel;
    QLabel *img;
    QLineEdit *Edit1;
    QMdiArea *ClientArea;
    TOpenDialog opd1;
    TGoToWeb GoToWeb1;

    QMenu *File1, *Report1, *Windows1, *Help1;
    QAction *New1, *Open1, *Save1, *Saveas1, *Close1, *N3, *N1, *Exit1;
    QMenu *Reopen1;
    QAction *AdjustofReport1, *GeneratReport1, *Clearparameters1;
    QAction *Cascade1, *TileHorisontal1, *TileVertical1, *Arrange1, *N2, *CloseAll1;
    QAction *HelpHelp, *HelpAbout, *N5, *OrvanOnline1;

    // --- operations of other windows ---
    void AddToReopenList(const QString &Path);
    void UpdateMenuState(int Skip);
    // The report-parameters windows, topmost first (the MDI children's order).
    QList<TFp *> MDIChildren() const;
    int MDIChildCount() const { return static_cast<int>(MDIChildren().size()); }
    // The active report-parameters window, or nullptr when there is none.
    TFp *ActiveMDIChild() const;
    // Brings a window to the front of the MDI client area and activates it.
    void ShowChild(TFp *Child);
    // The reopen items, newest first.
    QList<QAction *> ReopenItems() const;
    // The path of a reopen item: its caption without the numbered prefix.
    static QString ReopenItemPath(const QAction *Item);
    QString ReopenFileName() const;

    // The program's exit status: 0, or after a batch run one of these when no report was made.
    static constexpr int BatchNotMade = 1;
    static constexpr int BatchEscaped = 2;
    int ExitCode() const { return FExitCode; }

    // --- event handlers ---
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void Close1Click();
    void AdjustofReport1Click();
    void GeneratReport1Click();
    void Clearparameters1Click();
    void Cascade1Click();
    void TileHorisontal1Click();
    void TileVertical1Click();
    void Arrange1Click();
    void CloseAll1Click();
    void ReopenItemClick(QAction *Sender);
    void HelpHelpClick();
    void HelpAboutClick();
    void OrvanOnline1Click();
    void ExplorerButton1Click();
    void FormKeyDown(int Key);

protected:
    bool event(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QStringList FParams;
    std::unique_ptr<TIniFile> FReopenIni;
    bool FBatchDone = false;
    int FExitCode = 0;
    enum class TTileMode { Horizontal, Vertical } FTileMode = TTileMode::Horizontal;

    void BuildMenus();
    void BuildToolbar();
    void FormCreate();
    void FormActivate();
    void FormClose();
    void InstallBackground();
    void LoadReopenList();
    void WriteReopenList();
    QAction *NewReopenItem(const QString &Caption);
    void RunBatch();
    void Tile();
    // Runs a command on the active window: nothing without one, a beep while it is busy (or,
    // for a run in Word, while any window is busy), errors to the default error box.
    void OnActiveWindow(void (TFp::*Command)(), bool RunsInWord = false);
};

// The main window, set while it exists.
extern TMainForm *MainForm;
// True when the program was started with a command-line argument (a batch run).
extern bool BatchRun;
// Capacity of the reopen list; replaced at start-up by "COUNT" of "Reopen.txt".
extern int MaxReopen;
// The designer's connection to Word, empty until the first blank build, and its dialect.
extern Variant WordObj;
extern bool IsWordBasic;
