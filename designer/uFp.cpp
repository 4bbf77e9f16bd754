// Creation, option handlers, reset, validation and closing of the report-parameters window, and
// the two ways the main window makes one (NewParamsWindow, OpenParamsWindow).
#include "uFp.h"

#include "GridColumns.h"

#include "ErrorBox.h"
#include "MessageBoxes.h"
#include "ParamsCheck.h"
#include "Session.h"
#include "StringGrid.h"
#include "main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QToolButton>

// CheckParams turns the condition cell's text into its index in this table and stores that index
// as FRelation. For example "<=" gives 2, so the order of the entries is part of the saved
// meaning.
const std::array<const char *, 6> RelationSymbols = {"=", "<", "<=", ">", ">=", "<>"};

// Points at the report-parameters window constructed last. The constructor sets it before
// FormCreate runs.
TFp *Fp = nullptr;

namespace {


// Only the button that becomes checked calls the handler; the one being unchecked in the same
// group is ignored. The number is bound when connecting, so several buttons can share one handler
// and still be told apart.
void OnSelected(QRadioButton *button, TFp *window, void (TFp::*handler)(int), int number)
{
    QObject::connect(button, &QRadioButton::toggled, window, [=](bool checked) {
        if (checked)
            (window->*handler)(number);
    });
}

} // namespace

// The window is made without a parent. It then becomes a subwindow when Owner is an MDI area, or
// an ordinary child of Owner otherwise.
TFp::TFp(QWidget *Owner)
    : QMdiSubWindow(nullptr)
{
    setObjectName("Fp");
    BuildControls();
    ConnectHandlers();
    // The master-detail filler holds the addresses of qW and qW2 rather than their values, so it
    // sees whatever they contain when it runs.
    QelFillMasterDetailForm1.MasterQueryName = &qW;
    QelFillMasterDetailForm1.DetailQueryName = &qW2;
    if (auto *area = qobject_cast<QMdiArea *>(Owner))
        area->addSubWindow(this);
    else
        setParent(Owner);
    // The size is taken from the size hint only after the controls exist and the window has been
    // placed.
    resize(sizeHint());
    Fp = this;
    FormCreate();
}

TFp::~TFp() = default;

void TFp::ConnectHandlers()
{
    OnSelected(rbT0, this, &TFp::rbT0Click, rtForm);
    OnSelected(rbT1, this, &TFp::rbT0Click, rtColumnar);
    OnSelected(rbT2, this, &TFp::rbT0Click, rtMasterDetail);
    OnSelected(rb1, this, &TFp::rb1Click, 0);
    OnSelected(rb2, this, &TFp::rb1Click, 1);
    OnSelected(rb3, this, &TFp::rb1Click, 2);
    OnSelected(rb4, this, &TFp::rb4Click, 0);
    OnSelected(rb5, this, &TFp::rb4Click, 1);
    OnSelected(rb6, this, &TFp::rb6Click, 0);
    OnSelected(rb7, this, &TFp::rb6Click, 1);
    // Choosing overwrite, append or ask only stores the choice; unlike the other option groups, it
    // does not mark the parameters modified.
    OnSelected(rbR0, this, &TFp::rbR0Click, oaOverwrite);
    OnSelected(rbR1, this, &TFp::rbR0Click, oaAppend);
    OnSelected(rbR2, this, &TFp::rbR0Click, oaAsk);
    OnSelected(rb8, this, &TFp::rb8Click, obDatabaseName);
    OnSelected(rb9, this, &TFp::rb8Click, obPath);
    // Both check boxes share one handler, and any toggle of either marks the parameters modified.
    connect(chbShowWord, &QCheckBox::toggled, this, &TFp::chbShowWordClick);
    connect(chbShowRpt, &QCheckBox::toggled, this, &TFp::chbShowWordClick);
    connect(PattNameEdit, &QLineEdit::textChanged, this, &TFp::PattNameEditChange);
    connect(FileOutNameEdit, &QLineEdit::textChanged, this, &TFp::PattNameEditChange);
    connect(BrowsBitBtn, &QToolButton::clicked, this, &TFp::BrowsBitBtnClick);
    connect(FileOutNameBitBtn, &QToolButton::clicked, this, &TFp::FileOutNameBitBtnClick);
    // The clicked button is passed along, and it decides which font is edited: the table font or
    // the fields font.
    connect(sbFFont, &QToolButton::clicked, this, [this] { sbFFontClick(sbFFont); });
    connect(sbTFont, &QToolButton::clicked, this, [this] { sbFFontClick(sbTFont); });
    connect(ExplorerButton1, &QToolButton::clicked, this, &TFp::ExplorerButton1Click);

    connect(sg1, &TStringGrid::DblClick, this, &TFp::sg1DblClick);
    sg1->OnKeyPress = [this](QChar &key) { sg1KeyPress(key); };
    sg1->OnKeyDown = [this](int key) { sg1KeyDown(key); };
    sg1->OnDrawCell = [this](QPainter &canvas, int c, int r, const QRect &rect, int state) {
        sg1DrawCell(canvas, c, r, rect, state);
    };
    connect(cbox, &QComboBox::activated, this, &TFp::cboxChange);
    // Both controls are watched by eventFilter, which filters eNT's typed characters and notices
    // when cbox loses focus.
    cbox->installEventFilter(this);
    eNT->installEventFilter(this);
    connect(eNT, &QLineEdit::textChanged, this, &TFp::eNTChange);
    connect(sbM, &QToolButton::clicked, this, &TFp::sbMClick);
    connect(sbP, &QToolButton::clicked, this, &TFp::sbPClick);
}

bool TFp::eventFilter(QObject *Watched, QEvent *Event)
{
    // A key with a single character is swallowed when eNTKeyPress rejects it, so eNT never
    // receives it. Keys without text, such as arrows, always pass through.
    if (Watched == eNT && Event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(Event)->text();
        if (text.size() == 1 && !eNTKeyPress(text.front()))
            return true;
    }
    // Focus leaving cbox while FCboxOpen is set ends the edit through cboxExit. Focus moving to
    // cbox's own drop-down list does not count, and the event is still passed on.
    if (Watched == cbox && Event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(Event)->reason() != Qt::PopupFocusReason && FCboxOpen)
        cboxExit();
    return QMdiSubWindow::eventFilter(Watched, Event);
}

void TFp::FormCreate()
{
    FAliasNames.clear();
    FTableNames.clear();
    FRowStash.reset();
    FRow4Stash.reset();
    FCol0Stash.clear();
    try {
        // When the session fails, the error is shown and the alias list stays empty; creation
        // still continues.
        FAliasNames = TSession::Default().AliasNames();
    } catch (const std::exception &error) {
        ShowErrorBox(error);
    }
    rbR0->setChecked(true);
    SetFontOfButton(sbFFont, FFieldsFont);
    SetFontOfButton(sbTFont, FTableFont);
    ResetParams();
    // This runs after ResetParams, so the header of the database column is written twice; both
    // calls write "DataBase Name".
    SetGridHeader();
    rbT0Click(rtForm);
    FAlign = 0;
    sbFFont->hide();
    sbTFont->hide();
    // The handlers called above mark the parameters modified, so the flag is cleared last.
    SetModified(false);
}

void TFp::SetGridHeader()
{
    const char *header[TStringGrid::MaxCols] = {"Table", "DataBase Name", "Table Name", "SQL",
                                                "Record from", "To", "Invert"};
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        sg1->SetCells(c, 0, header[c]);
}

void TFp::SetModified(bool Value)
{
    FModifiedTag = Value ? 1 : 0;
}

QString TFp::FilePath() const
{
    // The path is read back from the title label, so SetTitle is the one place where both the
    // caption and the path change.
    return lblTitle->text();
}

void TFp::SetTitle(const QString &Path)
{
    setWindowTitle(Path);
    lblTitle->setText(Path);
}

void TFp::SetFontOfButton(QToolButton *Button, const TFont &Font)
{
    Button->setFont(Font.ToQFont());
    QPalette palette = Button->palette();
    palette.setColor(QPalette::ButtonText, Font.ToQColor());
    Button->setPalette(palette);
}

void TFp::SetEditText(QLineEdit *Edit, const QString &Text)
{
    // Setting an equal text is skipped so that textChanged does not fire. For the two file-name
    // edits, firing it would mark the parameters modified.
    if (Edit->text() != Text)
        Edit->setText(Text);
}

// --- option handlers ---

void TFp::rb1Click(int Sender)
{
    FAlign = Sender;
    SetModified(true);
}

void TFp::rb4Click(int Sender)
{
    FFontChoice = Sender;
    sbFFont->setVisible(FFontChoice == 1);
    // The fields-font button needs choice 1. The table-font button also needs the master-detail
    // kind.
    sbTFont->setVisible(FFontChoice == 1 && FKind == rtMasterDetail);
    SetModified(true);
}

void TFp::rb6Click(int Sender)
{
    FOutFile = Sender;
    SetModified(true);
}

void TFp::rbR0Click(int Sender)
{
    FOverApp = Sender;
}

void TFp::rb8Click(int Sender)
{
    FOpenBy = Sender;
    // The database column's header follows the open-by choice, for example "Path" when opening by
    // path.
    sg1->SetCells(gcDatabase, 0, Sender == obDatabaseName ? "DataBase Name" : "Path");
}

void TFp::chbShowWordClick()
{
    SetModified(true);
}

void TFp::PattNameEditChange()
{
    SetModified(true);
}

namespace {

// The blank's and the result's "..." dialogs: Word files; the choice goes into the name's edit.
void ChooseWordFile(TFileDialog &dialog, QLineEdit *edit)
{
    dialog.SetTitle("Open File");
    dialog.SetDefaultExt("doc");
    dialog.SetFilter("Word File (*.doc)|*.doc");
    if (dialog.Execute())
        edit->setText(dialog.FileName());
}

} // namespace

void TFp::BrowsBitBtnClick()
{
    ChooseWordFile(odPath, PattNameEdit);
}

void TFp::FileOutNameBitBtnClick()
{
    ChooseWordFile(FileOutNameSaveDialog, FileOutNameEdit);
}

void TFp::sbFFontClick(QToolButton *Sender)
{
    // When the font dialog is cancelled, neither the font, the button nor the modified flag
    // changes.
    TFont &font = Sender == sbTFont ? FTableFont : FFieldsFont;
    dlgFont.SetFont(font);
    if (!dlgFont.Execute())
        return;
    font = dlgFont.Font();
    SetFontOfButton(Sender, font);
    SetModified(true);
}

void TFp::ExplorerButton1Click()
{
    // Closing goes through closeEvent, so a busy window or a declined save query keeps the window
    // open.
    close();
}

// --- reset and clear ---

void TFp::ResetParams()
{
    // Rows 1 to MaxGridRows are emptied, but only in the columns currently shown. Row 0, the
    // header, is kept.
    const int shownCols = sg1->ColCount();
    for (int r = 1; r <= MaxGridRows; ++r) {
        for (int c = 0; c < shownCols; ++c)
            sg1->SetCells(c, r, QString());
        sg1->SetRowLines(r, nullptr);
    }
    FRowStash.reset();
    FRow4Stash.reset();
    FCol0Stash.clear();

    PattNameEdit->clear();
    FileOutNameEdit->clear();
    chbShowWord->setChecked(true);
    chbShowRpt->setChecked(true);
    rb1->setChecked(true);
    FAlign = 0;
    rb6->setChecked(true);
    FOutFile = 0;
    rb8->setChecked(true);
    rb8Click(obDatabaseName);
    FColumnarCount = 1;
    SetTableCount(1);
    // A complete switch to the form layout always takes place, whatever the kind was.
    rbT0->setChecked(true);
    FKind = rtColumnar;
    // rbT0->setChecked only emits toggled when rbT0 was unchecked. The explicit call makes the
    // switch happen even when rbT0 was already checked.
    rbT0Click(rtForm);
    rb4->setChecked(true);
    rb4Click(0);
    SetModified(false);
}

void TFp::ClearParams()
{
    // Only Yes resets; No leaves every parameter as it was.
    if (MessageBox("Are you realy want to clear parameters?", "Attention", TMsgButtons::YesNo,
                   TMsgIcon::Question) == mrYes)
        ResetParams();
}

// --- validation ---

bool TFp::CheckParams(bool Full)
{
    QString failure;
    // Example: a columnar report with three tables checks rows 1 to 3, master-detail checks rows 1
    // and 2, and form checks only row 1. The loop stops at the first failure.
    const int rows = FKind == rtColumnar ? TableCount() : FKind == rtMasterDetail ? 2 : 1;
    for (int r = 1; r <= rows && failure.isEmpty(); ++r)
        if (sg1->Cells(gcDatabase, r).isEmpty() || sg1->Cells(gcTable, r).isEmpty())
            failure = "Table name or path does not defined";
    if (failure.isEmpty() && FKind == rtMasterDetail) {
        if (sg1->Cells(ccMasterField, ConditionRow).isEmpty() || sg1->Cells(ccDetailField, ConditionRow).isEmpty())
            failure = "Relation Field does not defined";
        else if (sg1->Cells(ccRelation, ConditionRow).isEmpty())
            failure = "Condition does not defined";
    }
    // Trimming happens on every call, even a partial check or a failing one. The trimmed text is
    // written back into the edits.
    SetEditText(PattNameEdit, TrimBlanks(PattNameEdit->text()));
    SetEditText(FileOutNameEdit, TrimBlanks(FileOutNameEdit->text()));
    const QString blank = PattNameEdit->text();
    const QString result = FileOutNameEdit->text();
    if (Full && failure.isEmpty()) {
        QString pattern = blank;
        // A blank name without an extension matches any extension; for example "report" is
        // searched as "report.*".
        if (!pattern.isEmpty() && !pattern.contains('.'))
            pattern += ".*";
        if (blank.isEmpty())
            failure = "The blank file name does not defined";
        else if (!AnyFileMatches(pattern))
            failure = "The blank file \"" + pattern + "\" does not exist";
        else if (result.isEmpty())
            failure = "The name of resultant document does not defined";
    }
    // This name clash is checked even when Full is false, comparing file names in upper case.
    if (failure.isEmpty() && !blank.isEmpty() && !result.isEmpty()
        && UpperAscii(FileNamePart(blank)) == UpperAscii(FileNamePart(result)))
        failure = "Resultant file name and blank file name should be different";
    // When the condition text matches none of the symbols, FRelation keeps its previous value.
    if (failure.isEmpty() && FKind == rtMasterDetail) {
        const QString symbol = sg1->Cells(ccRelation, ConditionRow);
        for (size_t i = 0; i < RelationSymbols.size(); ++i)
            if (symbol == QLatin1String(RelationSymbols[i])) {
                FRelation = static_cast<int>(i);
                break;
            }
    }
    if (!failure.isEmpty()) {
        FMessage = failure;
        MessageBox(FMessage, "Error", TMsgButtons::Ok, TMsgIcon::Information);
        return false;
    }
    return true;
}

// --- closing ---

bool TFp::FormCloseQuery()
{
    // In a batch run the window always closes, with only a beep and no save query.
    if (BatchRun) {
        MessageBeep(0);
        return true;
    }
    if (!Modified())
        return true;
    // Cancel keeps the window open. No, the default case, closes it and discards the changes.
    switch (MessageBox("Parameters are modified! Save ?", "Attention", TMsgButtons::YesNoCancel,
                       TMsgIcon::Question)) {
    case mrCancel:
        return false;
    case mrYes:
        // A window still named "NonameNN" has no file yet, so it is saved through the save-as
        // path.
        if (FIsNew)
            SaveParamsAs();
        else
            SaveParams();
        // A save that did not happen (validation failed, dialog cancelled) keeps the window
        // open, so that the changes are not lost.
        return !Modified();
    default:
        return true;
    }
}

void TFp::FormClose()
{
    ResetParams();
    for (int r = 0; r < TStringGrid::MaxRows; ++r)
        sg1->SetRowLines(r, nullptr);
    FRowStash.reset();
    FRow4Stash.reset();
    FCol0Stash.clear();
    FAliasNames.clear();
    FTableNames.clear();
    // Deletion is deferred, so the object is still alive for the base closeEvent that follows.
    deleteLater();
    if (MainForm)
        MainForm->UpdateMenuState(1);
    // Marks the window as closed, so that closeEvent hands any later close straight to the base
    // class.
    FClosed = true;
}

void TFp::closeEvent(QCloseEvent *Event)
{
    if (FClosed) {
        QMdiSubWindow::closeEvent(Event);
        return;
    }
    if (FBusy) {
        MessageBeep(0);
        Event->ignore();
        return;
    }
    bool mayClose = false;
    // The close is refused when Guarded returns false or when the query refuses.
    if (!Guarded([&] { mayClose = FormCloseQuery(); }) || !mayClose) {
        Event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(Event);
}

// --- the main window's two ways of making a window ---

namespace {

void ShowNewWindow(TFp *window)
{
    window->showMaximized();
    if (MainForm)
        MainForm->ShowChild(window);
}

} // namespace

void NewParamsWindow()
{
    const QList<TFp *> children = MainForm ? MainForm->MDIChildren() : QList<TFp *>();
    QString free;
    // Finds the lowest two-digit number from 00 to 99 that no child's caption uses after "Noname".
    // For example, with Noname00.rep and Noname02.rep open the new window gets 01.
    for (int i = 0; i <= 99 && free.isEmpty(); ++i) {
        const QString number = QString("%1").arg(i, 2, 10, QChar('0'));
        bool taken = false;
        for (const TFp *child : children) {
            const QString caption = child->windowTitle();
            if (caption.mid(0, 6) == QLatin1String("Noname") && caption.mid(6, 2) == number)
                taken = true;
        }
        if (!taken)
            free = number;
    }
    // All hundred numbers are taken, so no window is made.
    if (free.isEmpty()) {
        ShowMessage("Can not create a new form");
        return;
    }
    auto *window = new TFp(MainForm ? MainForm->ClientArea : nullptr);
    window->SetTitle("Noname" + free + ".rep");
    window->SetIsNew(true);
    ShowNewWindow(window);
}

void OpenParamsWindow(const QString &FileName, bool Show)
{
    auto *window = new TFp(MainForm ? MainForm->ClientArea : nullptr);
    window->showMaximized();
    if (MainForm)
        MainForm->AddToReopenList(FileName);
    window->SetTitle(FileName);
    window->ReadParamsFile(FileName);
    window->SetIsNew(false);
    // Without Show, the window is still shown maximized, but it is not brought to the front or
    // activated.
    if (Show)
        ShowNewWindow(window);
}
