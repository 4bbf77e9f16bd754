/*
 * Reads whole numbers and line rests from lines held in memory, keeping a line and column
 * position. Every read starts where the last one stopped, and a number never spans lines.
 */
#include "IntegerReader.h"

#include "TextFile.h"

namespace {

bool IsBlank(QChar c)
{
    return c == ' ' || c == '\t';
}

} // namespace

TIntegerReader::TIntegerReader(QStringList lines, QString path) : FLines(std::move(lines)), FPath(std::move(path)) {}

void TIntegerReader::SkipBlanks()
{
    // Moves past blanks and past whole lines of only blanks; at the end FLine equals the line
    // count, which AtEnd reports.
    while (FLine < FLines.size()) {
        const QString &line = FLines[FLine];
        while (FColumn < line.size() && IsBlank(line[FColumn]))
            ++FColumn;
        if (FColumn < line.size())
            return;
        ++FLine;
        FColumn = 0;
    }
}

int TIntegerReader::ReadInt()
{
    SkipBlanks();
    if (AtEnd())
        throw ETextFileError(QString("A number is missing at the end of \"%1\"").arg(FPath));
    const QString &line = FLines[FLine];
    qsizetype end = FColumn;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    bool ok = false;
    // Any other character in the token fails: "12," in "12, 3" is not a whole number and is
    // reported with its 1-based line.
    const int value = line.mid(FColumn, end - FColumn).toInt(&ok);
    if (!ok)
        throw ETextFileError(QString("\"%1\" in line %2 of \"%3\" is not a whole number")
                                 .arg(line.mid(FColumn, end - FColumn))
                                 .arg(FLine + 1)
                                 .arg(FPath));
    FColumn = end;
    return value;
}

void TIntegerReader::ReadThree(int &a, int &b, int &c)
{
    a = ReadInt();
    b = ReadInt();
    c = ReadInt();
    // The column still stands in the third number's line, so SkipLine drops the rest of that line.
    SkipLine();
}

void TIntegerReader::SkipLine()
{
    if (!AtEnd()) {
        ++FLine;
        FColumn = 0;
    }
}

QString TIntegerReader::ReadLine()
{
    if (AtEnd())
        return QString();
    // The rest keeps any blanks in front of it, as ReadLine skips none.
    const QString rest = FLines[FLine].mid(FColumn);
    SkipLine();
    return rest;
}

bool TIntegerReader::OnlyBlanksLeft()
{
    SkipBlanks();
    return AtEnd();
}
