#include "ResultDocument.h"

#include "WordDocument.h"

TResultDocument ReadResultDocument(const QString &path)
{
    TWordDocument document;
    document.LoadFile(path);
    return {document.Text(), path};
}

QString TResultDocument::FontAt(int position) const
{
    TWordDocument document;
    document.LoadFile(Path);
    return document.CharFormatAt(position).FontName;
}
