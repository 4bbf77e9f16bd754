// Reads a result document back for a test: its text (Chr(13) paragraph marks, Chr(12) page
// breaks, Chr(11) line breaks), its tables and the font of a character. Kept in a file of its
// own because the word processor's document and the data layer both name a class TField.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct TResultTable {
    // Row by row, the cells' texts joined by "|".
    QStringList Rows;
    // Every row is kept from breaking across pages.
    bool RowsKeepTogether = false;
};

struct TResultDocument {
    QString Text;
    std::vector<TResultTable> Tables;
    QString FontAt(int position) const;
    // The alignment of the paragraph at the position: "left", "center", "right" or "justify".
    QString AlignmentAt(int position) const;
    // The font of the first character of a table cell (all counted from 0).
    QString CellFont(int table, int row, int column) const;
    QString Path;
};

TResultDocument ReadResultDocument(const QString &path);
