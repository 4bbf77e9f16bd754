// The main window's Edit, Format and Table menus. Every command goes through the WordBasic
// object, as a macro's line would: the user's own selection in the view is handed to the
// document first, and the view shows the document's selection afterwards.
#include "MainWindow.h"

#include "DocumentView.h"
#include "FontDialog.h"
#include "MessageBoxes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSpinBox>

namespace {

constexpr const char *Caption = "wordhost";

// Arguments with named values only, such as Named({{"Find", text}}).
TCallArgs Named(std::initializer_list<TNamedArg> named)
{
    TCallArgs args;
    args.Named = named;
    return args;
}

} // namespace

// Shared by the Edit, Format and Table menus; an empty QKeySequence leaves the action without a
// shortcut.
QAction *TMainWindow::AddCommand(QMenu *menu, const char *name, const QString &text, const QKeySequence &keys,
                                 const std::function<void()> &command)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void TMainWindow::CreateEditingMenus()
{
    // Maps a WordBasic command name to a slot that calls it with no arguments. The pointer is
    // captured, so the name must outlive the menus; all the names here are string literals.
    const auto basic = [this](const char *command) {
        return [this, command] { RunCommands([command](TAutoObject &b) { b.Call(command); }); };
    };

    QMenu *edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    AddCommand(edit, "actUndo", "&Undo", QKeySequence::Undo, basic("EditUndo"));
    AddCommand(edit, "actRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), basic("EditRedo"));
    edit->addSeparator();
    AddCommand(edit, "actCut", "Cu&t", QKeySequence::Cut, basic("EditCut"));
    AddCommand(edit, "actCopy", "&Copy", QKeySequence::Copy, basic("EditCopy"));
    AddCommand(edit, "actPaste", "&Paste", QKeySequence::Paste, basic("EditPaste"));
    edit->addSeparator();
    AddCommand(edit, "actSelectAll", "Select A&ll", QKeySequence::SelectAll, basic("EditSelectAll"));
    AddCommand(edit, "actFind", "&Find...", QKeySequence::Find, [this] { AskFind(); });

    QMenu *format = menuBar()->addMenu("F&ormat");
    format->setObjectName("mnuFormat");
    AddCommand(format, "actFont", "&Font...", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { FormatFont(); });
    format->addSeparator();
    AddCommand(format, "actAlignLeft", "Align &Left", QKeySequence(Qt::CTRL | Qt::Key_L), basic("LeftPara"));
    AddCommand(format, "actCenter", "&Center", QKeySequence(Qt::CTRL | Qt::Key_E), basic("CenterPara"));
    AddCommand(format, "actAlignRight", "Align &Right", QKeySequence(Qt::CTRL | Qt::Key_R), basic("RightPara"));
    AddCommand(format, "actJustify", "&Justify", QKeySequence(Qt::CTRL | Qt::Key_J), basic("JustifyPara"));
    format->addSeparator();
    // Each step moves the indent by 36 points, and Indent clamps it at 0.
    AddCommand(format, "actIndent", "&Increase Indent", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { Indent(36); });
    AddCommand(format, "actOutdent", "&Decrease Indent", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
               [this] { Indent(-36); });

    QMenu *table = menuBar()->addMenu("T&able");
    table->setObjectName("mnuTable");
    AddCommand(table, "actInsertTable", "&Insert Table...", QKeySequence(), [this] { AskInsertTable(); });
    table->addSeparator();
    AddCommand(table, "actInsertRow", "Insert &Row", QKeySequence(), basic("TableInsertRow"));
    AddCommand(table, "actInsertColumn", "Insert &Column", QKeySequence(), basic("TableInsertColumn"));
    AddCommand(table, "actDeleteRow", "&Delete Row", QKeySequence(), basic("TableDeleteRow"));
    AddCommand(table, "actDeleteColumn", "Delete Colu&mn", QKeySequence(), basic("TableDeleteColumn"));
}

void TMainWindow::RunCommands(const std::function<void(TAutoObject &basic)> &commands)
{
    Try([&] {
        // The user's selection is handed to the document before the command, so the command acts
        // on it. The macro window's widget is not a TDocumentView, so nothing is taken from it.
        if (QMdiSubWindow *window = FArea->activeSubWindow())
            if (auto *view = qobject_cast<TDocumentView *>(window->widget()))
                view->TakeUserSelection();
        commands(*FApp.WordBasicObject());
    });
}

// From the selection to the end, then from the start; the selection stays where it was when
// the text is nowhere.
void TMainWindow::FindText(const QString &text)
{
    RunCommands([&](TAutoObject &basic) {
        THostDocument &document = *FApp.RequireActiveDocument();
        // Kept so that a search that finds nothing can put the selection back.
        const TRange before = document.Selection();
        const auto found = [&] {
            basic.Call("EditFind", Named({{"Find", text}}));
            // EditFind searches; EditFindFound reports 0 when it found nothing.
            return basic.Call("EditFindFound").ToInteger() != 0;
        };
        if (found())
            return;
        // The second pass starts at the top of the document, so it also reaches matches that lie
        // before the original selection.
        basic.Call("StartOfDocument");
        if (found())
            return;
        document.SetSelection(before);
        MessageBox("The search item was not found.", Caption, TMsgButtons::Ok, TMsgIcon::Information);
    });
}

void TMainWindow::AskFind()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, "Find", "Find what:", QLineEdit::Normal, QString(), &ok);
    // ok is false when the dialog is cancelled; empty text is never searched.
    if (ok && !text.isEmpty())
        FindText(text);
}

void TMainWindow::FormatFont()
{
    RunCommands([&](TAutoObject &basic) {
        const THostDocumentPtr document = FApp.RequireActiveDocument();
        // The dialog starts from the format of the character at the selection's start.
        const TCharFormat current = document->Model().CharFormatAt(document->Selection().Start);
        TFont font;
        font.SetName(current.FontName);
        // The size is truncated: 10.5 becomes 10.
        font.SetSize(int(current.Size));
        TFontStyles style;
        if (current.Bold)
            style |= fsBold;
        if (current.Italic)
            style |= fsItalic;
        if (current.Underline)
            style |= fsUnderline;
        font.SetStyle(style);
        TFontDialog dialog;
        dialog.SetFont(font);
        if (!dialog.Execute())
            return;
        const TFont chosen = dialog.Font();
        // Style flags are passed as 1 or 0.
        basic.Call("FormatFont", Named({{"Font", chosen.Name()},
                                         {"Points", chosen.Size()},
                                         {"Bold", chosen.Style().testFlag(fsBold) ? 1 : 0},
                                         {"Italic", chosen.Style().testFlag(fsItalic) ? 1 : 0},
                                         {"Underline", chosen.Style().testFlag(fsUnderline) ? 1 : 0}}));
    });
}

void TMainWindow::Indent(int points)
{
    RunCommands([&](TAutoObject &basic) {
        const THostDocumentPtr document = FApp.RequireActiveDocument();
        // Converts twips to points at 20 twips per point: 720 twips gives 36, plus 36 is 72.
        // Decreasing from 360 twips gives 18 - 36 = -18, which is clamped to 0.
        const int twips = document->Model().ParagraphFormatAt(document->Selection().Start).LeftIndent;
        basic.Call("FormatParagraph", Named({{"LeftIndent", std::max(0, twips / 20 + points)}}));
    });
}

// A table of empty cells, made as the insert windows' macros make theirs: tab-separated text
// on a paragraph of its own, turned into a bordered table, the cursor in its first cell.
void TMainWindow::InsertTable(int columns, int rows)
{
    RunCommands([&](TAutoObject &basic) {
        const THostDocumentPtr document = FApp.RequireActiveDocument();
        // Checked before anything is inserted, so a refusal leaves the document unchanged.
        if (basic.Call("SelInfo", TCallArgs({12})).ToInteger() == -1) {
            MessageBox("A table cannot be inserted into a table.", Caption, TMsgButtons::Ok, TMsgIcon::Information);
            return;
        }
        const TWordDocument &model = document->Model();
        const TRange paragraph = model.ParagraphRange(document->Selection().Start);
        // If the cursor is inside a paragraph rather than at its start, a break first gives it a
        // paragraph of its own.
        if (document->Selection().Start > paragraph.Start)
            basic.Call("InsertPara");
        // Reads the paragraph again after the possible break. End - 1 excludes the paragraph mark,
        // so if text follows the cursor, a break and CharLeft leave the cursor on an empty
        // paragraph.
        if (document->Selection().Start < document->Model().ParagraphRange(document->Selection().Start).End - 1) {
            basic.Call("InsertPara");
            basic.Call("CharLeft");
        }
        // columns * rows - 1 tabs separate columns * rows cells: 3 columns by 2 rows gives 5 tabs.
        basic.Call("Insert", TCallArgs({QString(columns * rows - 1, QChar(9))}));
        basic.Call("ParaUp", TCallArgs({1, 1}));
        basic.Call("TableInsertTable", Named({{"ConvertFrom", 1}, {"NumColumns", columns}, {"NumRows", rows}}));
        basic.Call("TableSelectTable");
        basic.Call("BorderInside", TCallArgs({1}));
        basic.Call("BorderOutside", TCallArgs({1}));
        basic.Call("StartOfRow");
    });
}

void TMainWindow::AskInsertTable()
{
    QDialog dialog(this);
    dialog.setWindowTitle("Insert Table");
    auto *form = new QFormLayout(&dialog);
    auto *columns = new QSpinBox(&dialog);
    // The spin boxes limit the input to 1 to 63 columns and 1 to 32767 rows, starting at 2 by 2;
    // the dialog owns every widget made here.
    columns->setRange(1, 63);
    columns->setValue(2);
    auto *rows = new QSpinBox(&dialog);
    rows->setRange(1, 32767);
    rows->setValue(2);
    form->addRow("Number of &columns:", columns);
    form->addRow("Number of &rows:", rows);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A cancelled dialog inserts nothing.
    if (dialog.exec() == QDialog::Accepted)
        InsertTable(columns->value(), rows->value());
}
