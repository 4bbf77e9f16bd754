// A saved blank read back for a test: its text and its tables. Kept in a file of its own because
// the word processor's document and the data layer both name a class TField.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TBlankTable {
    int Rows = 0;
    int Columns = 0;
    QStringList Cells;        // row by row, each without its end-of-cell mark
    bool Bordered = false;    // every side of every cell has a line
    int Width = 0;            // the first cell's width in twips
};

struct TBlankDocument {
    QString Text;
    QList<TBlankTable> Tables;
};

TBlankDocument ReadBlankDocument(const QString &path);
