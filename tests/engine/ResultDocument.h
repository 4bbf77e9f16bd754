// Reads a result document back for a test: its text (Chr(13) paragraph marks, Chr(12) page
// breaks, Chr(11) line breaks) and the font of a character. Kept in a file of its own because
// the word processor's document and the data layer both name a class TField.
#pragma once

#include <QString>

struct TResultDocument {
    QString Text;
    QString FontAt(int position) const;
    QString Path;
};

TResultDocument ReadResultDocument(const QString &path);
