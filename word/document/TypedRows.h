// Text typed into new rows of a table, cell by cell: each cell's pieces in the order typed, each
// typed behind the one before (InsertText's text and format). A long fill keeps many rows, so
// they are kept close together: the texts in one string, the formats once each.
#pragma once

#include "DocumentFormats.h"

#include <QString>
#include <QStringView>
#include <vector>

class TTypedRows {
public:
    TTypedRows() = default;
    explicit TTypedRows(int columns) : FColumns(columns) {}

    int Columns() const { return FColumns; }
    int Rows() const { return int(FRowStarts.size()); }
    bool IsEmpty() const { return FRowStarts.empty(); }
    // Everything typed, one piece behind the other.
    const QString &Text() const { return FText; }

    // A new last row, its cells empty.
    void AddRow() { FRowStarts.push_back(int(FPieces.size())); }
    // Types into `column` of the last row, behind what its cells hold (a column left of the last
    // one typed into no more: the cells are typed into from left to right).
    void Type(int column, const QString &text, const TCharFormat &format);
    bool CellIsEmpty(int row, int column) const;

    // Calls f(column, text, format) for every piece of `row`, in the order typed.
    template <typename F>
    void ForEachPiece(int row, F &&f) const
    {
        const int end = row + 1 < Rows() ? FRowStarts[row + 1] : int(FPieces.size());
        for (int i = FRowStarts[row]; i < end; ++i) {
            const TPiece &p = FPieces[i];
            f(p.Column, QStringView(FText).mid(p.Start, p.Length), FFormats[p.Format]);
        }
    }

private:
    struct TPiece {
        int Column;
        int Format; // in FFormats
        qsizetype Start;
        qsizetype Length;
    };
    int FColumns = 0;
    QString FText;
    std::vector<TCharFormat> FFormats;
    std::vector<TPiece> FPieces;
    std::vector<int> FRowStarts; // each row's first piece
    int FLastFormat = -1;
};
