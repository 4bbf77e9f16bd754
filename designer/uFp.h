// The report-parameters window: one MDI child per report parameters file (or untitled report).
//
// It holds the report kind, the data sources in the parameter grid sg1, the names of the blank
// and of the result document, the output options and the two fonts. Every value lives with the
// control that shows it, as the window was designed: the option groups keep their values with
// their panels, the fonts with their buttons, the file path in the caption. The modified flag
// is the window's only change tracking.
//
// The window's code is split by concern: uFp.cpp (creation, options, reset, validation, close),
// uFpLayout.cpp (the controls), uFpGrid.cpp (the grid's layouts and editing), uFpFile.cpp (the
// report parameters file), uFpBlank.cpp (the blank builder), uFpLater.cpp (commands whose work
// is built elsewhere).
#pragma once

#include "FileDialogs.h"
#include "Font.h"
#include "FontDialog.h"
#include "QelFill.h"
#include "Query.h"

#include <QMdiSubWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TIniFile;
class TStringGrid;

enum TReportType { rtForm = 0, rtColumnar = 1, rtMasterDetail = 2 };
enum TOverApp { oaOverwrite = 0, oaAppend = 1, oaAsk = 2 };
enum TOpenBy { obDatabaseName = 0, obPath = 1 };

// The symbols of the master-detail relation, indexed by TRelation.
extern const std::array<const char *, 6> RelationSymbols;

// A row of the grid set aside while another layout is shown: its cells and its SQL lines.
struct TStashedRow {
    std::array<QString, 7> Cells;
    std::unique_ptr<QStringList> Sql;
};

class TFp : public QMdiSubWindow {
    Q_OBJECT
public:
    // Creates the window inside the main window's MDI client area and runs FormCreate.
    explicit TFp(QWidget *Owner = nullptr);
    ~TFp() override;

    // --- controls, by row ---
    QWidget *Content;
    QLabel *Label9;
    QLabel *lblTitle;
    QToolButton *ExplorerButton1;
    QFrame *pnlType;
    QLabel *Label6;
    QRadioButton *rbT0, *rbT1, *rbT2;
    QLabel *Step3Label;
    QLabel *Label1;
    QLineEdit *PattNameEdit;
    QToolButton *BrowsBitBtn;
    QLabel *FileOutNameLabel;
    QLineEdit *FileOutNameEdit;
    QToolButton *FileOutNameBitBtn;
    QLabel *Label2;
    QCheckBox *chbShowRpt, *chbShowWord;
    QFrame *pnlRst;
    QLabel *Label10;
    QRadioButton *rbR0, *rbR1, *rbR2;
    QFrame *pnlAlign;
    QLabel *Label3;
    QRadioButton *rb1, *rb2, *rb3;
    QFrame *pnlFFont;
    QLabel *Label4;
    QRadioButton *rb4, *rb5;
    QToolButton *sbFFont, *sbTFont;
    QFrame *pnlDP;
    QLabel *Label8;
    QRadioButton *rb8, *rb9;
    QFrame *pnlOFNum;
    QLabel *Label5;
    QRadioButton *rb6, *rb7;
    QFrame *pnlNum;
    QLabel *Label7;
    QToolButton *sbM;
    QLineEdit *eNT;
    QToolButton *sbP;
    TStringGrid *sg1;
    QComboBox *cbox;

    // --- non-visual components ---
    TFontDialog dlgFont;
    TOpenDialog odPath;
    TSaveDialog FileOutNameSaveDialog;
    TSaveDialog SaveRepSaveDialog;
    TQuery qW;
    TQuery qW2;
    TQelFillForm QelFillForm1;
    TQelFillTable QelFillTable1;
    TQelFillMasterDetailForm QelFillMasterDetailForm1;

    // --- window state ---
    bool Modified() const { return FModifiedTag != 0; }
    void SetModified(bool Value);
    int ReportKind() const { return FKind; }
    int FieldsAlignValue() const { return FAlign; }
    int FontChoice() const { return FFontChoice; }
    int OutFileValue() const { return FOutFile; }
    int OverAppValue() const { return FOverApp; }
    int OpenByValue() const { return FOpenBy; }
    int ColumnarCount() const { return FColumnarCount; }
    int Relation() const { return FRelation; }
    int Overwrite() const { return FOverwrite; }
    bool IsNew() const { return FIsNew; }
    void SetIsNew(bool Value) { FIsNew = Value; }
    const TFont &FieldsFont() const { return FFieldsFont; }
    const TFont &TableFont() const { return FTableFont; }
    const QStringList &AliasNames() const { return FAliasNames; }
    // The file path: the caption of lblTitle, equal to the window's caption.
    QString FilePath() const;
    void SetTitle(const QString &Path);

    // --- operations ---
    void ResetParams();
    void ClearParams();
    bool CheckParams(bool Full);
    bool FormCloseQuery();

    // The report parameters file.
    void SaveParams();
    void SaveParamsAs();
    bool ReadParamsFile(const QString &FileName);

    // Built with report generation and the blank builder.
    void GenerateReport();
    void BuildBlank();

    // A command that works in Word or runs the report holds a TBusyScope while it runs; the
    // window then refuses to close and the main window's commands on it only beep.
    bool Busy() const { return FBusy; }
    class TBusyScope {
    public:
        explicit TBusyScope(TFp &Window) : FWindow(Window) { FWindow.FBusy = true; }
        ~TBusyScope() { FWindow.FBusy = false; }
        TBusyScope(const TBusyScope &) = delete;
        TBusyScope &operator=(const TBusyScope &) = delete;

    private:
        TFp &FWindow;
    };
    // True once the window has closed and waits for its release.
    bool Closed() const { return FClosed; }

    // --- event handlers ---
    void rbT0Click(int Sender);
    void rb1Click(int Sender);
    void rb4Click(int Sender);
    void rb6Click(int Sender);
    void rbR0Click(int Sender);
    void rb8Click(int Sender);
    void chbShowWordClick();
    void PattNameEditChange();
    void BrowsBitBtnClick();
    void FileOutNameBitBtnClick();
    void sbFFontClick(QToolButton *Sender);
    void ExplorerButton1Click();
    void sg1DblClick();
    void cboxChange();
    void cboxExit();
    void sg1KeyPress(QChar &Key);
    void sg1KeyDown(int Key);
    void sg1DrawCell(QPainter &Canvas, int ACol, int ARow, const QRect &Rect, int State);
    bool eNTKeyPress(QChar Key);
    void eNTChange();
    void sbMClick();
    void sbPClick();

    // The count field's number, and writing one (which reshapes the grid as typing does).
    int TableCount() const;
    void SetTableCount(int Count);

protected:
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QStringList FAliasNames;
    QStringList FTableNames;
    std::optional<TStashedRow> FRowStash;
    std::optional<TStashedRow> FRow4Stash;
    QStringList FCol0Stash;
    QString FMessage;
    int FRelation = 0;
    int FOverwrite = 0;
    bool FIsNew = false;

    int FModifiedTag = 0;     // the window's tag
    int FKind = rtForm;       // pnlType's value
    int FAlign = 0;           // pnlAlign's value
    int FFontChoice = 0;      // pnlFFont's value
    int FOutFile = 0;         // pnlOFNum's value
    int FOverApp = oaOverwrite; // pnlRst's value
    int FOpenBy = obDatabaseName; // pnlDP's value
    int FColumnarCount = 1;   // eNT's tag
    TFont FFieldsFont;        // sbFFont's font
    TFont FTableFont;         // sbTFont's font
    bool FBusy = false;
    bool FClosed = false;
    // The kind of list that cbox shows, for its width and its filling.
    bool FCboxOpen = false;

    void BuildControls();
    void ConnectHandlers();
    void FormCreate();
    void FormClose();
    void SetFontOfButton(QToolButton *Button, const TFont &Font);
    void SetEditText(QLineEdit *Edit, const QString &Text);

    // The grid's pieces.
    void SetGridHeader();
    void TakeRowAside(int Row, std::optional<TStashedRow> &Stash);
    void PutRowBack(int Row, std::optional<TStashedRow> &Stash);
    void ShowList(const QStringList &Items, int Selected, int ACol, int ARow, int ExtraWidth);
    void PickFieldName(int ACol, int ARow);
    void PickPath(int ARow);
    void EditRowSql(int ARow);

    // The file's pieces.
    void WriteTablesParams(TIniFile &Ini);
    void WriteMasterDetailParams(TIniFile &Ini);
    void WriteFontParams(TIniFile &Ini, const QString &Section, const TFont &Font);
    void WriteSqlParams(TIniFile &Ini, const QString &Section, const QStringList *Sql);
    void WriteCommonParams(TIniFile &Ini, bool WithOutputFileNumbers);
    void ReadTablesParams(const TIniFile &Ini);
    void ReadMasterDetailParams(const TIniFile &Ini);
    void ReadFontParams(const TIniFile &Ini, const QString &Section, TFont &Font);
    void ReadSqlParams(const TIniFile &Ini, const QString &Section, int Row);
    void WriteParamsTo(const QString &Path);
    bool SqlFitsTheFile();
    void SelectKindAsRead(int Kind);
};

// The last report-parameters window created.
extern TFp *Fp;

// Creates and shows an untitled window "NonameNN.rep".
void NewParamsWindow();
// Creates a window for a report parameters file and reads the file.
void OpenParamsWindow(const QString &FileName, bool Show);
