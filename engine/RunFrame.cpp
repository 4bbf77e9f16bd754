/*
 * Carries out the run's pre-checks and its check of the written results. Names pass through
 * QFileInfo and QDir::cleanPath to an absolute form. The readability checks hand that form to
 * WordDocumentReadError and turn any non-empty reason into an Exception. TResultFiles keeps a stat
 * snapshot of each expected result, taken before the saving batch, and compares it with a fresh
 * one afterwards. A result counts as written only when it now exists as a regular file and at
 * least one of its inode, size, modification time or status-change time differs.
 */
#include "RunFrame.h"

#include "Exception.h"
#include "MacroMachinery.h"

#include "Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// A path that cannot be stat'ed, or that is not a regular file (a folder, say), gives the default
// state with Exists false, which CheckAllWritten treats as not written.
TResultFiles::TFileState FileStateOf(const QString &Path)
{
    TResultFiles::TFileState state;
    struct stat st {};
    if (::stat(QFile::encodeName(Path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return state;
    state.Exists = true;
    state.Inode = quint64(st.st_ino);
    state.Size = qint64(st.st_size);
    state.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    state.ChangedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return state;
}

void CheckWordCanRead(const QString &Path, const QString &What)
{
    const QString reason = WordDocumentReadError(AbsoluteName(Path));
    if (!reason.isEmpty())
        throw Exception("The word processor cannot read the " + What + " \"" + Path + "\": " + reason);
}

} // namespace

void CheckBlankExists(const QString &Blank)
{
    if (!QFileInfo(Blank).isFile())
        throw Exception("The blank file \"" + Blank + "\" does not exist");
}

void CheckQueryOpen(const TQuery *Query, const QString &What)
{
    if (!Query || !Query->Active())
        throw Exception("The " + What + " is not open");
}

QString AbsoluteName(const QString &Name)
{
    return QDir::cleanPath(QFileInfo(Name).absoluteFilePath());
}

void CheckWordCanReadBlank(const QString &Blank)
{
    CheckWordCanRead(Blank, "blank file");
}

void CheckWordCanReadAppendedResult(TIfOutFileExist IfOutFileExist, const QString &OutName)
{
    if (IfOutFileExist == ofAppend && QFileInfo::exists(OutName))
        CheckWordCanRead(OutName, "result file to append to");
}

void TResultFiles::Expect(const QString &Path)
{
    FEntries.push_back({Path, FileStateOf(Path)});
}

void TResultFiles::CheckAllWritten() const
{
    for (const TEntry &entry : FEntries) {
        const TFileState now = FileStateOf(entry.Path);
        if (!now.Exists || now == entry.Before)
            throw Exception("The result document \"" + entry.Path
                            + "\" was not written: the word processor could not save it");
    }
}
