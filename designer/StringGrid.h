// A grid of text cells in the manner of the class library's string grid: a fixed header row
// that stays in view while the data rows scroll, cells addressed [column, row], lines between
// all cells, and every cell drawn by its owner.
//
// The grid keeps a fixed block of cells (MaxCols x MaxRows) whatever the number of columns and
// rows shown, so hidden cells keep their text and show it again when the grid grows. Each row can
// also hold one list of lines (the row's SQL text), owned by the grid and released when replaced
// or taken away; whoever takes it owns it.
//
// The owner handles the grid's events through the On... members, as the class library's event
// properties: OnDrawCell paints one cell, OnKeyDown sees every key pressed in the grid or in its
// cell editor, OnKeyPress sees every typed character and can drop it (by clearing it). A cell's
// width and height exclude the grid line to its right and below it.
#pragma once

#include <QTableView>
#include <array>
#include <functional>
#include <memory>

class TGridModel;

enum TGridDrawState { gdNormal = 0, gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int MaxCols = 7;
    static constexpr int MaxRows = 11;

    explicit TStringGrid(QWidget *parent = nullptr);
    ~TStringGrid() override;

    QString Cells(int c, int r) const;
    void SetCells(int c, int r, const QString &text);

    // The row's list of lines, or nullptr when it has none.
    QStringList *RowLines(int r) const;
    // Replaces the row's list (nullptr: none), releasing the one it held.
    void SetRowLines(int r, std::unique_ptr<QStringList> lines);
    std::unique_ptr<QStringList> TakeRowLines(int r);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedRows() const { return 1; }

    // The current cell; row 0 is fixed and never current.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int c, int r);

    void SetColWidth(int c, int width);
    int ColWidth(int c) const;
    void SetDefaultRowHeight(int height);
    int DefaultRowHeight() const { return FRowHeight; }
    // The cell's rectangle in the grid's client area (inside its frame: the fixed row on top,
    // the data rows below it as far as they are scrolled), without the grid lines around it.
    QRect CellRect(int c, int r) const;
    // The height of the fixed row with the line below it.
    int FixedRowHeight() const { return FRowHeight + 1; }

    // The colour of the fixed cells: the desktop's button face.
    QColor FixedColor() const;
    QColor GridLineColor() const;

    std::function<void(QPainter &canvas, int c, int r, const QRect &rect, int state)> OnDrawCell;
    std::function<void(int key)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TGridModel;
    friend class TFixedRow;
    std::array<std::array<QString, MaxRows>, MaxCols> FCells;
    std::array<std::unique_ptr<QStringList>, MaxRows> FRowLines;
    std::array<int, MaxCols> FColWidths{};
    int FRowHeight = 18;
    TGridModel *FModel;

    // Lines and cells of rows `first` to `last`, in client-area coordinates.
    void PaintRows(QPainter &canvas, int first, int last, const QRect &exposed);
    // True when the key event may go on; false when OnKeyPress dropped its character.
    bool FilterKey(QKeyEvent *event);
    void WatchEditor(QWidget *editor);
};
