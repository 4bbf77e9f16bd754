// Reads whole numbers from the lines of a small text file the way the platform's text files
// read them: blanks, tabs and line ends before a number are skipped, and the number ends at the
// next blank, tab or line end. The form scan file and the scan cache are read with it.
#pragma once

#include <QString>
#include <QStringList>

class TIntegerReader {
public:
    // `path` only names the file in error messages.
    TIntegerReader(QStringList lines, QString path);

    // Throws ETextFileError naming the file and the line when no whole number stands next.
    int ReadInt();
    // Three numbers, then the rest of the line is skipped.
    void ReadThree(int &a, int &b, int &c);
    // Skips the rest of the current line.
    void SkipLine();
    // The rest of the current line, and on to the next.
    QString ReadLine();
    // No line left to read.
    bool AtEnd() const { return FLine >= FLines.size(); }
    // Nothing but blanks, tabs and line ends left.
    bool OnlyBlanksLeft();

private:
    QStringList FLines;
    QString FPath;
    qsizetype FLine = 0;
    qsizetype FColumn = 0;
    void SkipBlanks();
};
