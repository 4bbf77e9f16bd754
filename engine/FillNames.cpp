/*
 * Derives the names a run works with and refuses runs that would write over their blank. Result
 * names come from the output name's base. CheckDifferentNames compares both the bare file names
 * and the resolved paths the run would write. NormalizeRecordRange clamps the asked record range
 * into the query's records.
 */
#include "FillNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CompleteWithCurrentFolder(const QString &name)
{
    if (name.contains('/'))
        return name;
    return QDir::currentPath() + "/" + name;
}

QString FileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QString ResultBase(const QString &fileOutName)
{
    const qsizetype slash = fileOutName.lastIndexOf('/');
    const qsizetype dot = fileOutName.lastIndexOf('.');
    // Only a dot inside the file-name part counts: "/r/a.b/out" keeps its whole text, while
    // "/r/out.doc" gives "/r/out".
    return dot > slash ? fileOutName.left(dot) : fileOutName;
}

QString OneResultName(const QString &fileOutName)
{
    return ResultBase(fileOutName) + ".doc";
}

QString RecordResultName(const QString &fileOutName, int ordinal)
{
    return ResultBase(fileOutName) + QString::number(ordinal) + ".doc";
}

namespace {

// An absolute, clean path with the links of its existing part resolved.
QString ResolvedPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, such as a result not yet written.
    // The existing folder is then resolved and the name joined to it, and only when that fails too
    // is the path just cleaned.
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + "/" + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

void CheckDifferentNames(const QString &blank, const QString &fileOutName, TOutFileNum outFileNumber,
                         const QString &message)
{
    if (FileNamePart(blank).toUpper() == FileNamePart(fileOutName).toUpper())
        throw EDuplicateName(message);
    const QString resolvedBlank = ResolvedPath(blank);
    if (outFileNumber == OneOutFile) {
        if (ResolvedPath(OneResultName(fileOutName)) == resolvedBlank)
            throw EDuplicateName(message);
        return;
    }
    // One document per record: base + ordinal + ".doc". The blank is one of them when it stands
    // in the base's folder and its name is the base's name, a number from 1 and ".doc".
    const QString base = ResolvedPath(ResultBase(fileOutName) + "1.doc");
    const QString folder = QFileInfo(base).path();
    const QString stem = FileNamePart(base).chopped(5); // less "1.doc"
    const QRegularExpression ordinal("^" + QRegularExpression::escape(stem) + "[1-9][0-9]*\\.doc$");
    if (QFileInfo(resolvedBlank).path() == folder && ordinal.match(FileNamePart(resolvedBlank)).hasMatch())
        throw EDuplicateName(message);
}

void NormalizeRecordRange(int RecordCount, int &First, int Last, int &Count)
{
    int last = Last;
    if (last <= 0 || last > RecordCount)
        last = RecordCount;
    if (First <= 1)
        First = 1;
    if (First > RecordCount)
        First = RecordCount;
    // A reversed range is turned round: RecordCount 10, First 8, Last 3 gives First 3 and Count 6.
    if (last < First)
        std::swap(First, last);
    Count = last - First + 1;
}
