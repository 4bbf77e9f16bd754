// A QTableView over the grid's own block of cells. The view gives current cell, keyboard moves
// and the cell editor; painting is the grid's: first the lines, then every cell through
// OnDrawCell, so that a cell may draw over the lines around it. A column's section is its width
// plus the line to its right, a row's its height plus the line below it.
//
// The fixed row 0 is the view's horizontal header, so that it stays in place while the data
// rows scroll under it and moves sideways with the columns; its row in the model is hidden.
#include "StringGrid.h"

#include "Font.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

// Table model that keeps only the shown column and row counts; every cell value is read from and
// written to the grid's fixed block, so lowering the counts loses no text and raising them shows
// it again.
class TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(TStringGrid &grid) : QAbstractTableModel(&grid), FGrid(grid) {}

    // A flat table: any valid parent has no children, here and in columnCount.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FRows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FCols;
    }
    // Display and edit roles return the same text, so the cell editor opens holding the cell's
    // current text.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return FGrid.Cells(index.column(), index.row());
    }
    // Only edits are stored, and they go through SetCells, which also signals the change and
    // repaints the grid.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        FGrid.SetCells(index.column(), index.row(), value.toString());
        return true;
    }
    // Fixed cells get no flags, so they cannot be edited or selected like data cells.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() < FGrid.FixedRows())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    // SetCells may write cells beyond the shown counts, for which the model has no index. Such a
    // change sends no signal: with 3 columns shown, a write to column 5 stores its text and
    // nothing else.
    void Changed(int c, int r)
    {
        if (c < FCols && r < FRows)
            emit dataChanged(index(r, c), index(r, c));
    }

    // The begin/end pair must surround the change of FCols so that the view adds or drops its
    // sections. For example, 3 to 5 inserts columns 3 and 4, and 5 to 2 removes columns 2 to 4. An
    // equal count does nothing.
    void SetCols(int count)
    {
        if (count > FCols) {
            beginInsertColumns(QModelIndex(), FCols, count - 1);
            FCols = count;
            endInsertColumns();
        } else if (count < FCols) {
            beginRemoveColumns(QModelIndex(), count, FCols - 1);
            FCols = count;
            endRemoveColumns();
        }
    }

    // The same as SetCols, for rows.
    void SetRows(int count)
    {
        if (count > FRows) {
            beginInsertRows(QModelIndex(), FRows, count - 1);
            FRows = count;
            endInsertRows();
        } else if (count < FRows) {
            beginRemoveRows(QModelIndex(), count, FRows - 1);
            FRows = count;
            endRemoveRows();
        }
    }

    int Cols() const { return FCols; }
    int Rows() const { return FRows; }

private:
    TStringGrid &FGrid;
    int FCols = 0;
    int FRows = 0;
};

// The fixed row: painted by the grid as its other rows are, one section per column.
class TFixedRow : public QHeaderView {
public:
    // Clicks on the fixed row neither select nor highlight a column; the grid paints it like any
    // other row.
    explicit TFixedRow(TStringGrid &grid) : QHeaderView(Qt::Horizontal, &grid), FGrid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    // The header's own painting is replaced. CellRect puts fixed cells at y 0, and the header's
    // viewport starts at the top of the client area, so both use the same coordinates. Column x
    // comes from columnViewportPosition, so the row scrolls sideways with the data.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter canvas(viewport());
        FGrid.PaintRows(canvas, 0, 0, event->rect());
    }

private:
    TStringGrid &FGrid;
};

namespace {

// The cell editor lies exactly over the cell and shows the grid's key handlers every key.
class TGridDelegate : public QStyledItemDelegate {
public:
    // `watch` is called with every new editor; the grid uses it to install its key filter there.
    TGridDelegate(TStringGrid &grid, std::function<void(QWidget *)> watch)
        : QStyledItemDelegate(&grid), FGrid(grid), FWatch(std::move(watch)) {}

    // The default editor is named and watched, so OnKeyDown and OnKeyPress also see keys typed
    // into an open cell.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            editor->setObjectName("sg1Editor");
            FWatch(editor);
        }
        return editor;
    }

    // CellRect is in client-area coordinates, but the editor lives in the viewport, which starts
    // below the fixed row. With row height 18 the fixed row takes 19 pixels, so data row 1,
    // unscrolled, has CellRect y 19 and the editor goes to y 0.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &,
                              const QModelIndex &index) const override
    {
        editor->setGeometry(FGrid.CellRect(index.column(), index.row()).translated(0, -FGrid.FixedRowHeight()));
    }

private:
    TStringGrid &FGrid;
    std::function<void(QWidget *)> FWatch;
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent),
      FModel(new TGridModel(*this))
{
    // Every column starts 64 pixels wide; its section is one more, for the line to its right.
    FColWidths.fill(64);
    // The fixed row replaces the horizontal header before the model is set.
    setHorizontalHeader(new TFixedRow(*this));
    setModel(FModel);
    // The delegate calls back into WatchEditor for each editor it makes.
    setItemDelegate(new TGridDelegate(*this, [this](QWidget *editor) { WatchEditor(editor); }));
    verticalHeader()->hide();
    // A minimum of 1 lets SetColWidth and SetDefaultRowHeight give sections smaller than the
    // style's default.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Fixed sections cannot be dragged, so widths and heights come only from SetColWidth and
    // SetDefaultRowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The view draws no lines of its own; PaintRows draws them.
    setShowGrid(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing or the edit key opens the editor. A double click does not; it emits DblClick instead.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    // PaintRows fills the exposed area with the Base colour before drawing, so that colour is the
    // background around the cells.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    // Applies the default height to the row sections and to the fixed row's height.
    SetDefaultRowHeight(FRowHeight);
}

TStringGrid::~TStringGrid() = default;

// Bounds are the block's (MaxCols x MaxRows), not the shown counts. Hidden cells read as stored,
// and anything outside the block reads as an empty string.
QString TStringGrid::Cells(int c, int r) const
{
    if (c < 0 || c >= MaxCols || r < 0 || r >= MaxRows)
        return QString();
    return FCells[size_t(c)][size_t(r)];
}

// Writes outside the block are ignored.
void TStringGrid::SetCells(int c, int r, const QString &text)
{
    if (c < 0 || c >= MaxCols || r < 0 || r >= MaxRows)
        return;
    FCells[size_t(c)][size_t(r)] = text;
    FModel->Changed(c, r);
    viewport()->update();
    // The fixed row lives in the header's own viewport, which the grid viewport's update does not
    // repaint.
    if (r < FixedRows())
        horizontalHeader()->viewport()->update();
}

// The grid keeps ownership; callers get a borrowed pointer, or nullptr for a row outside the block
// or one with no list.
QStringList *TStringGrid::RowLines(int r) const
{
    if (r < 0 || r >= MaxRows)
        return nullptr;
    return FRowLines[size_t(r)].get();
}

// For a row outside the block, `lines` is released when the function returns.
void TStringGrid::SetRowLines(int r, std::unique_ptr<QStringList> lines)
{
    if (r >= 0 && r < MaxRows)
        FRowLines[size_t(r)] = std::move(lines);
}

// Moving out leaves the slot empty, so RowLines then returns nullptr for that row.
std::unique_ptr<QStringList> TStringGrid::TakeRowLines(int r)
{
    if (r < 0 || r >= MaxRows)
        return nullptr;
    return std::move(FRowLines[size_t(r)]);
}

int TStringGrid::ColCount() const
{
    return FModel->Cols();
}

// The count is clamped to 0..MaxCols, so 9 becomes 7. Only newly shown columns get their stored
// width plus one for the line. For example, going from 2 to 4 sizes columns 2 and 3, whose new
// sections would otherwise have the header's default size.
void TStringGrid::SetColCount(int count)
{
    const int old = FModel->Cols();
    FModel->SetCols(qBound(0, count, MaxCols));
    for (int c = old; c < FModel->Cols(); ++c)
        setColumnWidth(c, FColWidths[size_t(c)] + 1);
    viewport()->update();
}

int TStringGrid::RowCount() const
{
    return FModel->Rows();
}

// At least one row always remains: the fixed row.
void TStringGrid::SetRowCount(int count)
{
    FModel->SetRows(qBound(1, count, MaxRows));
    // Hidden again after every change, since the model starts with no rows and row 0 may only now
    // exist.
    setRowHidden(0, true); // shown by the fixed row
    viewport()->update();
}

// Returns -1 when there is no current cell, here and in Row.
int TStringGrid::Col() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : -1;
}

int TStringGrid::Row() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Coordinates outside the shown counts give an invalid index.
void TStringGrid::SetCurrentCell(int c, int r)
{
    setCurrentIndex(FModel->index(r, c));
}

// The width is kept even for a column not yet shown, so that SetColCount can apply it later; a
// shown column's section gets one more pixel for the line.
void TStringGrid::SetColWidth(int c, int width)
{
    if (c < 0 || c >= MaxCols)
        return;
    FColWidths[size_t(c)] = width;
    if (c < FModel->Cols())
        setColumnWidth(c, width + 1);
}

int TStringGrid::ColWidth(int c) const
{
    return c >= 0 && c < MaxCols ? FColWidths[size_t(c)] : 0;
}

// All rows share one height through the default section size. The fixed row becomes height + 1
// tall, and updateGeometries moves the viewport below it. For example, 18 gives 19-pixel sections
// and a 19-pixel header.
void TStringGrid::SetDefaultRowHeight(int height)
{
    FRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height + 1);
    horizontalHeader()->setFixedHeight(FixedRowHeight());
    updateGeometries();
}

// Cells outside the shown counts give an empty rectangle. Data rows are offset by the fixed row
// and by the scroll position, which rowViewportPosition turns negative when scrolled. With height
// 18, row 1 unscrolled has viewport position 0 (row 0 is hidden), so y is 19 and the cell spans 19
// to 36, with its line at 37.
QRect TStringGrid::CellRect(int c, int r) const
{
    if (c < 0 || c >= FModel->Cols() || r < 0 || r >= FModel->Rows())
        return QRect();
    const int y = r < FixedRows() ? 0 : FixedRowHeight() + rowViewportPosition(r);
    return QRect(columnViewportPosition(c), y, FColWidths[size_t(c)], FRowHeight);
}

QColor TStringGrid::FixedColor() const
{
    return ColorToQColor(clBtnFace);
}

QColor TStringGrid::GridLineColor() const
{
    return ColorToQColor(clSilver);
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    // The viewport begins below the fixed row.
    QPainter canvas(viewport());
    canvas.translate(0, -FixedRowHeight());
    // The exposed rectangle is moved into client coordinates as well. Only the data rows are
    // painted here; the fixed row is painted by TFixedRow.
    PaintRows(canvas, FixedRows(), FModel->Rows() - 1, event->rect().translated(0, FixedRowHeight()));
}

// Shared by the viewport (rows 1 to last) and the fixed row (row 0 only). It fills the background,
// then draws all lines, then draws the cells, so OnDrawCell can cover the lines around a cell.
void TStringGrid::PaintRows(QPainter &canvas, int first, int last, const QRect &exposed)
{
    canvas.fillRect(exposed, palette().color(QPalette::Base));
    const int cols = FModel->Cols();
    // With only the fixed row, the viewport call has last 0 and first 1, so it paints just the
    // background.
    if (cols == 0 || last < first)
        return;
    const int top = CellRect(0, first).top();
    // `right` is the x of the last column's line; the horizontal lines end there.
    const int right = CellRect(cols - 1, first).right() + 1;
    const int bottom = CellRect(0, last).bottom() + 1;
    canvas.setPen(GridLineColor());
    for (int c = 0; c < cols; ++c) {
        const QRect cell = CellRect(c, first);
        canvas.drawLine(cell.right() + 1, top, cell.right() + 1, bottom);
    }
    for (int r = first; r <= last; ++r) {
        const QRect cell = CellRect(0, r);
        canvas.drawLine(0, cell.bottom() + 1, right, cell.bottom() + 1);
    }
    const QModelIndex current = currentIndex();
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRect cell = CellRect(c, r);
            // Widened by one pixel on each side, so a cell whose only exposed part is a
            // neighbouring line is still redrawn.
            if (!cell.adjusted(-1, -1, 1, 1).intersects(exposed))
                continue;
            int state = gdNormal;
            if (r < FixedRows())
                state |= gdFixed;
            // The current cell is marked selected, and focused only while the grid itself has the
            // focus.
            if (current.isValid() && current.row() == r && current.column() == c)
                state |= gdSelected | (hasFocus() ? gdFocused : 0);
            // save/restore keeps pen, brush or clip changes made by OnDrawCell from reaching the
            // next cell.
            canvas.save();
            if (OnDrawCell) {
                OnDrawCell(canvas, c, r, cell, state);
            } else {
                canvas.fillRect(cell, (state & gdFixed) ? FixedColor() : Qt::white);
                canvas.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Cells(c, r));
            }
            canvas.restore();
        }
    }
}

// Keys without text (arrows, function keys), and all keys when no handler is set, always go on.
// The handler gets a copy of the first character. Only whether it was left null counts; the event
// keeps its own text.
bool TStringGrid::FilterKey(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || !OnKeyPress)
        return true;
    QChar key = text.front();
    OnKeyPress(key);
    return !key.isNull();
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    // OnKeyDown sees every key, including those that OnKeyPress then drops.
    if (OnKeyDown)
        OnKeyDown(event->key());
    // A dropped character is accepted here, so it neither opens the editor nor reaches the parent.
    if (!FilterKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal fires only on a data cell; the empty area below the last row gives an invalid
    // index.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.row() >= FixedRows())
        emit DblClick();
}

void TStringGrid::WatchEditor(QWidget *editor)
{
    editor->installEventFilter(this);
}

// Keys in the cell editor get the same OnKeyDown and OnKeyPress treatment as in the grid, and
// returning true keeps a dropped character from the editor. The viewport is left out because the
// grid's own keys go through keyPressEvent.
bool TStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != viewport()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (OnKeyDown)
            OnKeyDown(key->key());
        if (!FilterKey(key))
            return true;
    }
    return QTableView::eventFilter(watched, event);
}
