// The parameter grid of the report-parameters window: its layouts by report kind, the kind
// switch that sets rows and a column aside while another layout is shown, the table count, the
// double-click pickers, the locked cells and the drawing.
//
// Layouts: the form kind shows six columns and one data row; the columnar kind seven columns and
// 0 to 10 rows; the master-detail kind seven columns and four rows: master, detail, a header row
// for the condition and the condition itself. Entering master-detail sets column 0 and rows 3
// and 4 of the other layout aside; leaving it brings them back and sets the condition aside, so
// a later switch shows it again.
#include "uFp.h"

#include "GridColumns.h"

#include "MessageBoxes.h"
#include "Session.h"
#include "StringGrid.h"
#include "sqled.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

// The smallest table count: TableCount falls back to it when eNT holds no number, eNTChange uses
// it for an empty field, and sbM beeps rather than go below it.
constexpr int LowestCount = 1;   // sbM's number
// Fills the three editable condition cells (columns 1 to 3) of the master-detail condition row.
const QColor LightYellow(255, 255, 128);
// Draws the selection frame inside cells that carry no black outline.
const QColor FrameGrey(0x80, 0x80, 0x80);

// Sorted without regard to case; a name equal to one listed already (case ignored) is dropped.
QStringList SortedWithoutCase(const QStringList &names)
{
    // Built by binary insertion, so the first spelling seen wins: for {"b", "A", "a"}, "A" goes
    // before "b" and "a" is dropped as equal to "A", giving {"A", "b"}.
    QStringList sorted;
    for (const QString &name : names) {
        auto at = std::lower_bound(sorted.begin(), sorted.end(), name,
                                   [](const QString &a, const QString &b) {
                                       return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                   });
        if (at == sorted.end() || QString::compare(*at, name, Qt::CaseInsensitive) != 0)
            sorted.insert(at, name);
    }
    return sorted;
}

// Gives the first case-insensitive match, or -1; ShowList passes -1 on, so the list opens with
// nothing selected.
int IndexWithoutCase(const QStringList &items, const QString &text)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (QString::compare(items[i], text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// --- kind switch ---

void TFp::rbT0Click(int Sender)
{
    // Marks the window modified even when the kind clicked is the one already shown.
    SetModified(true);
    const int current = FKind;
    if (Sender == current)
        return;
    // Keeps the columnar count before the field is overwritten, so a later return to columnar
    // shows it again.
    if (current == rtColumnar)
        FColumnarCount = TableCount();
    // Read before FKind changes, while eNT still shows the master-detail count; with 2 tables or
    // fewer the stashed rows are not brought back.
    const bool leavesMasterDetail = current == rtMasterDetail && TableCount() > 2;
    FKind = Sender;
    if (Sender == rtMasterDetail) {
        // Holds rows 1 to MaxGridRows of column 0, so index r - 1 belongs to row r.
        FCol0Stash.clear();
        for (int r = 1; r <= MaxGridRows; ++r)
            FCol0Stash << sg1->Cells(gcNumber, r);
        // Order matters: row 4 is saved to FRow4Stash, the condition set aside earlier is written
        // into row 4, and only then does row 3 replace that condition in FRowStash.
        TakeRowAside(4, FRow4Stash);
        for (int c = 0; c < TStringGrid::MaxCols; ++c)
            sg1->SetCells(c, 4, FRowStash ? FRowStash->Cells[size_t(c)] : QString());
        TakeRowAside(3, FRowStash);
        sg1->SetCells(ccMasterField, ConditionHeaderRow, "1st table field");
        sg1->SetCells(ccRelation, ConditionHeaderRow, "Relation");
        sg1->SetCells(ccDetailField, ConditionHeaderRow, "2nd table field");
        sg1->SetCells(gcNumber, 1, "Master");
        sg1->SetCells(gcNumber, 2, "Detail");
        sg1->SetCells(gcNumber, ConditionRow, "Condition");
        sg1->SetCells(gcNumber, ConditionHeaderRow, QString());
    } else if (leavesMasterDetail) {
        // value() gives an empty string for rows the stash never held.
        for (int r = 1; r <= MaxGridRows; ++r)
            sg1->SetCells(gcNumber, r, FCol0Stash.value(r - 1));
        // Row 3 gets its cells back, the condition in row 4 goes into the emptied FRowStash, and
        // row 4's own content returns from FRow4Stash.
        PutRowBack(3, FRowStash);
        TakeRowAside(4, FRowStash);
        PutRowBack(4, FRow4Stash);
    }

    // Only the columnar kind enables the count field again, and the +/- buttons follow the field's
    // state.
    eNT->setEnabled(false);
    if (Sender == rtForm) {
        // setText runs eNTChange, which sets the rows to count + 1, e.g. 4 for master-detail gives
        // 5 rows with the header.
        SetTableCount(1);
    } else if (Sender == rtColumnar) {
        SetTableCount(FColumnarCount);
        eNT->setEnabled(true);
    } else if (Sender == rtMasterDetail) {
        SetTableCount(4);
    }
    sbM->setEnabled(eNT->isEnabled());
    sbP->setEnabled(eNT->isEnabled());
    // The table count takes the place of the output-file panel in the same row.
    pnlOFNum->setVisible(Sender != rtColumnar);
    pnlNum->setVisible(Sender == rtColumnar);
    // The form kind's 6 columns leave out column 6, the Yes/No column.
    sg1->SetColCount(Sender == rtForm ? 6 : 7);
}

// Replaces any earlier stash; the row's SQL lines move out of the grid into the stash.
void TFp::TakeRowAside(int Row, std::optional<TStashedRow> &Stash)
{
    TStashedRow row;
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        row.Cells[size_t(c)] = sg1->Cells(c, Row);
    row.Sql = sg1->TakeRowLines(Row);
    Stash = std::move(row);
}

// An empty stash blanks the row's cells and drops its lines; the stash is emptied afterwards so it
// cannot be put back twice.
void TFp::PutRowBack(int Row, std::optional<TStashedRow> &Stash)
{
    for (int c = 0; c < TStringGrid::MaxCols; ++c)
        sg1->SetCells(c, Row, Stash ? Stash->Cells[size_t(c)] : QString());
    sg1->SetRowLines(Row, Stash ? std::move(Stash->Sql) : nullptr);
    Stash.reset();
}

// --- table count ---

int TFp::TableCount() const
{
    // Empty or non-numeric text gives LowestCount, not 0.
    bool ok = false;
    const int count = eNT->text().toInt(&ok);
    return ok ? count : LowestCount;
}

void TFp::SetTableCount(int Count)
{
    eNT->setText(QString::number(Count));
}

// Returns whether the key may be typed into the count field.
bool TFp::eNTKeyPress(QChar Key)
{
    // Digits and backspace; editing keys without a printable character pass as well.
    return Key.isDigit() || Key == QChar('\b') || Key.unicode() < ' ' || Key.unicode() == 0x7F;
}

// Normalises the field and redraws through its own rerun: "" becomes "1", "007" becomes "7",
// digits above MaxGridRows become MaxGridRows; each rewrite runs the handler again, and the grid
// changes only on the pass whose text already matches.
void TFp::eNTChange()
{
    const QString text = eNT->text();
    int count = LowestCount;
    if (!text.isEmpty()) {
        bool digits = true;
        for (QChar c : text)
            digits = digits && c >= QChar('0') && c <= QChar('9');
        if (digits) {
            // However many digits were typed, more than the highest count is the highest.
            bool ok = false;
            // A digit string too long for a 64-bit number fails to convert and is capped like any
            // large count.
            const qlonglong typed = text.toLongLong(&ok);
            count = !ok || typed > MaxGridRows ? MaxGridRows : static_cast<int>(typed);
        } else {
            // Text that is no number (pasted, say) keeps the count shown before.
            count = sg1->RowCount() - 1;
        }
    }
    const QString shown = QString::number(count);
    if (text != shown) {
        eNT->setText(shown); // runs this handler again with the text it shows
        return;
    }
    // One more row than the count, for the header row 0.
    sg1->SetRowCount(count + 1);
    sg1->viewport()->update();
    SetModified(true);
}

void TFp::sbMClick()
{
    // Stays within LowestCount to MaxGridRows; SetTableCount goes through eNTChange, which resizes
    // the grid.
    if (TableCount() > LowestCount)
        SetTableCount(TableCount() - 1);
    else
        MessageBeep(0);
}

void TFp::sbPClick()
{
    if (TableCount() < MaxGridRows)
        SetTableCount(TableCount() + 1);
    else
        MessageBeep(0);
}

// --- double click and the pickers ---

void TFp::sg1DblClick()
{
    const int c = sg1->Col();
    const int r = sg1->Row();
    const int kind = FKind;
    const bool masterDetail = kind == rtMasterDetail;
    const bool formOrColumnar = kind == rtForm || kind == rtColumnar;
    // Ignores the header row, no current column, and the master-detail condition header in row 3.
    if (r <= 0 || c < 0 || (masterDetail && r == 3))
        return;
    // Column 0 gets its labels back: master-detail relabels Master, Detail and Condition; the
    // other kinds renumber rows 1 to RowCount() - 1.
    if (c == 0) {
        if (masterDetail) {
            sg1->SetCells(gcNumber, ConditionHeaderRow, QString());
            sg1->SetCells(gcNumber, ConditionRow, QString());
            sg1->SetCells(gcNumber, 1, "Master");
            sg1->SetCells(gcNumber, 2, "Detail");
            sg1->SetCells(gcNumber, ConditionRow, "Condition");
        } else if (formOrColumnar) {
            for (int i = 1; i < sg1->RowCount(); ++i)
                sg1->SetCells(gcNumber, i, QString::number(i));
        }
        return;
    }
    // Columns 1 and 2 pick database and table for every row except the master-detail condition
    // row; opening by path picks both with one file dialog.
    if ((c == 1 || c == 2) && !(masterDetail && r == 4)) {
        if (FOpenBy == obPath) {
            PickPath(r);
            return;
        }
        if (c == 1) {
            ShowList(FAliasNames, IndexWithoutCase(FAliasNames, sg1->Cells(gcDatabase, r)), c, r, 1);
        } else {
            // Cleared first so that a failing lookup offers an empty list, not the previous
            // database's tables.
            FTableNames.clear();
            try {
                FTableNames = SortedWithoutCase(TSession::Default().TableNames(sg1->Cells(gcDatabase, r)));
            } catch (const std::exception &) {
                // An unknown database offers an empty list.
            }
            ShowList(FTableNames, IndexWithoutCase(FTableNames, sg1->Cells(gcTable, r)), c, r, 1);
        }
        return;
    }
    // On the condition row, column 2 offers the relation symbols and columns 1 and 3 the field
    // names of master and detail.
    if (masterDetail && r == 4 && c >= 1 && c <= 3) {
        if (c == 2) {
            QStringList symbols;
            for (const char *symbol : RelationSymbols)
                symbols << symbol;
            // Unlike the other lists, the relation is matched exactly, case included.
            ShowList(symbols, static_cast<int>(symbols.indexOf(sg1->Cells(ccRelation, ConditionRow))), c, r, 2);
        } else {
            PickFieldName(c, r);
        }
        return;
    }
    // The SQL editor opens for any data row in form and columnar layouts, but only for master and
    // detail rows in master-detail.
    if (c == 3 && (formOrColumnar || (masterDetail && (r == 1 || r == 2)))) {
        EditRowSql(r);
        return;
    }
    if (c == 6 && (kind == rtColumnar || (masterDetail && r == 2))) {
        // Any text other than "No", an empty cell included, becomes "No".
        sg1->SetCells(gcInverted, r, sg1->Cells(gcInverted, r) == QLatin1String("No") ? "Yes" : "No");
        return;
    }
}

void TFp::PickPath(int ARow)
{
    odPath.SetTitle("Open File");
    odPath.SetDefaultExt("db");
    odPath.SetFilter("Paradox file (*.db)|*.db ; DBase file (*.dbf)|*.dbf");
    // Starts the dialog at "database/table", e.g. "/data" and "a.db" give "/data/a.db"; a chosen
    // name without a slash is written into both cells.
    QString name = sg1->Cells(gcDatabase, ARow);
    if (!sg1->Cells(gcTable, ARow).isEmpty()) {
        if (!name.isEmpty())
            name += '/';
        name += sg1->Cells(gcTable, ARow);
    }
    odPath.SetFileName(name);
    if (!odPath.Execute())
        return;
    const QString path = odPath.FileName();
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        sg1->SetCells(gcDatabase, ARow, path);
        sg1->SetCells(gcTable, ARow, path);
        return;
    }
    // A table in the root folder keeps "/" as its folder: an empty folder would mean the
    // current one.
    sg1->SetCells(gcDatabase, ARow, slash == 0 ? QString("/") : path.left(slash));
    sg1->SetCells(gcTable, ARow, path.mid(slash + 1));
}

void TFp::PickFieldName(int ACol, int ARow)
{
    // Column 1 reads the master row's fields, column 3 the detail row's; the row's own SQL is used
    // when it has lines, otherwise every column of its table.
    const int source = ACol == 1 ? 1 : 2;
    QStringList names;
    qW.Close();
    qW.SetDatabaseName(sg1->Cells(gcDatabase, source));
    qW.SQL().clear();
    if (const QStringList *sql = sg1->RowLines(source))
        qW.SQL() = *sql;
    else
        qW.SQL() << "select * from \"" + sg1->Cells(gcTable, source) + "\"";
    try {
        qW.Open();
        for (int i = 0; i < qW.FieldCount(); ++i)
            names << qW.Fields(i).FieldName();
    } catch (const std::exception &) {
        // The list offers the names taken before the failure.
    }
    qW.Close();
    names = SortedWithoutCase(names);
    const QString text = sg1->Cells(ACol, ARow);
    int selected = -1;
    // Selects the first name not sorting before the cell's text: with {"ID", "Name", "Price"}, "n"
    // selects "Name", while "q" selects nothing.
    for (qsizetype i = 0; i < names.size() && selected < 0; ++i)
        if (QString::compare(names[i], text, Qt::CaseInsensitive) >= 0)
            selected = static_cast<int>(i);
    ShowList(names, selected, ACol, ARow, 2);
}

void TFp::ShowList(const QStringList &Items, int Selected, int ACol, int ARow, int ExtraWidth)
{
    // cbox belongs to Content, so the cell's rectangle is shifted by sg1's position, set one pixel
    // in, widened by ExtraWidth and made two pixels shorter.
    const QRect cell = sg1->CellRect(ACol, ARow);
    cbox->clear();
    cbox->addItems(Items);
    cbox->setCurrentIndex(Selected);
    cbox->setGeometry(sg1->x() + cell.left() + 1, sg1->y() + cell.top() + 1,
                      cell.width() + ExtraWidth, cell.height() - 2);
    // Lets cboxExit write the choice back once, however often focus is lost afterwards.
    FCboxOpen = true;
    cbox->show();
    cbox->raise();
    cbox->setFocus();
}

void TFp::cboxChange()
{
    SetModified(true);
}

void TFp::cboxExit()
{
    if (!FCboxOpen)
        return;
    FCboxOpen = false;
    cbox->hide();
    // Writes into the grid's current cell; with nothing selected the cell is emptied.
    sg1->SetCells(sg1->Col(), sg1->Row(), cbox->currentIndex() >= 0 ? cbox->currentText() : QString());
    sg1->viewport()->update();
}

void TFp::EditRowSql(int ARow)
{
    // Edits a copy, so a cancelled editor leaves the row's lines as they were.
    QStringList lines;
    if (const QStringList *sql = sg1->RowLines(ARow))
        lines = *sql;
    if (!EditSql(lines))
        return;
    // The row's cell shows the first SQL line; an emptied text removes the lines and blanks the
    // cell, and a row without lines is left unchanged.
    if (!lines.isEmpty()) {
        if (QStringList *sql = sg1->RowLines(ARow))
            *sql = lines;
        else
            sg1->SetRowLines(ARow, std::make_unique<QStringList>(lines));
        sg1->SetCells(gcSql, ARow, lines.front());
    } else if (sg1->RowLines(ARow)) {
        sg1->SetRowLines(ARow, nullptr);
        sg1->SetCells(gcSql, ARow, QString());
    }
    SetModified(true);
}

// --- typing ---

void TFp::sg1KeyPress(QChar &Key)
{
    const int c = sg1->Col();
    const int r = sg1->Row();
    // A null key drops the keystroke: column 6 changes only by double click, and in master-detail
    // the labels in column 0, the header row 3 and cells 4 and 5 of the condition row cannot be
    // typed into.
    if (c == 6 || (FKind == rtMasterDetail && (c == 0 || r == 3 || (r == 4 && (c == 4 || c == 5)))))
        Key = QChar();
}

void TFp::sg1KeyDown(int)
{
    SetModified(true);
}

// --- drawing ---

void TFp::sg1DrawCell(QPainter &Canvas, int ACol, int ARow, const QRect &Rect, int State)
{
    const bool masterDetail = FKind == rtMasterDetail;
    bool fixedBrush = false;
    QColor brush = Qt::white;
    // Fixed colour for the header row and, in master-detail, for row 3, column 0 and the master's
    // column-6 cell.
    if (ARow == 0 || (masterDetail && (ARow == 3 || ACol == 0 || (ACol == 6 && ARow == 1)))) {
        fixedBrush = true;
    } else if (masterDetail && ARow == 4) {
        if (ACol >= 1 && ACol <= 3)
            brush = LightYellow;
        else
            fixedBrush = true;
    }
    if (fixedBrush)
        brush = sg1->FixedColor();
    // Fixed cells below the header get a black frame one pixel outside the cell and no selection
    // frame.
    const bool outlined = fixedBrush && ARow > 0;
    if (outlined) {
        Canvas.setPen(Qt::black);
        Canvas.setBrush(brush);
        Canvas.drawRect(QRect(Rect.left() - 1, Rect.top() - 1, Rect.width() + 1, Rect.height() + 1));
    }
    Canvas.fillRect(Rect, brush);
    Canvas.save();
    Canvas.setClipRect(Rect);
    Canvas.setFont(sg1->font());
    Canvas.setPen(sg1->palette().color(QPalette::Text));
    Canvas.drawText(Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, sg1->Cells(ACol, ARow));
    Canvas.restore();
    if ((State & (gdSelected | gdFocused)) && !outlined) {
        Canvas.setPen(FrameGrey);
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(QRect(Rect.left() + 1, Rect.top() + 1, Rect.width() - 3, Rect.height() - 3));
    }
}
