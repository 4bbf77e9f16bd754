// Blanks for the tests, written as RTF by the test itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// RTF pieces for blanks: a document (its last paragraph is the document's last), a paragraph of
// RTF (plain text without "\\", "{" and "}", or the pieces below), a table row of cells (widths of 2000 twips
// each), a bookmark around text, a REF field with its shown text.
QByteArray Rtf(QString body);
QString Paragraph(const QString &text);
QString TableRow(const QStringList &cells);
QString Bookmarked(const QString &name, const QString &text);
QString RefField(const QString &bookmark, const QString &shown);


// The first bytes of a binary Word document (a compound file) as Word 97 and later write it.
QByteArray BinaryWordDocument();
