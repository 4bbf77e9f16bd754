/*
 * Helpers for text and file names: trimming blanks and control characters, upper-casing ASCII
 * letters only, and testing whether any regular file matches a path whose last part may hold the
 * wildcards "*" and "?".
 */
#include "ParamsCheck.h"

#include <QDir>
#include <QFileInfo>

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every code up to 32 counts as blank, so "\t ab\n" gives "ab".
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString UpperAscii(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= QChar('a') && c <= QChar('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

bool AnyFileMatches(const QString &pattern)
{
    const qsizetype slash = pattern.lastIndexOf('/');
    const QString folder = slash < 0 ? QString(".") : slash == 0 ? QString("/") : pattern.left(slash);
    const QString name = pattern.mid(slash + 1);
    if (name.isEmpty())
        return false;
    if (!name.contains('*') && !name.contains('?'))
        return QFileInfo(pattern).isFile();
    // A name ending ".*" also matches a file with no extension: "doc/a.*" finds "doc/a".
    if (name.endsWith(".*") && AnyFileMatches(pattern.chopped(2)))
        return true;
    const QDir dir(folder);
    return !dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)
                .isEmpty();
}
