// Plain string work on the Windows filter and the chosen name; the dialogs call it for the real
// widget and for a responder's answer alike.
#include "FileFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QList<TFileFilter> ParseFileFilter(const QString &filter)
{
    QList<TFileFilter> filters;
    const QStringList parts = filter.split('|');
    // Parts are read two at a time, and a last part with no partner is never read: "A|*.a|B" gives
    // one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter entry;
        entry.Description = parts[i];
        for (const QString &pattern : parts[i + 1].split(';')) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                entry.Patterns << trimmed;
        }
        // "Text|*.txt||More|*.m" splits into six parts; the second pair is "" and "", so "More" is
        // never reached.
        if (entry.Description.isEmpty() && entry.Patterns.isEmpty())
            break; // an empty pair ends the list
        filters << entry;
    }
    return filters;
}

QStringList QtNameFilters(const QString &filter)
{
    // An entry whose patterns are all unusable still gives "Description ()", so the Qt list keeps
    // one entry for each parsed filter, index for index, which ChosenFilterIndex relies on.
    static const QRegularExpression unusable("[\\s()]");
    QStringList result;
    for (const TFileFilter &entry : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const QString &pattern : entry.Patterns)
            if (!pattern.contains(unusable))
                patterns << pattern;
        result << entry.Description + " (" + patterns.join(' ') + ")";
    }
    return result;
}

QString WithDefaultExt(const QString &path, const QString &defaultExt)
{
    QString ext = defaultExt.trimmed();
    if (ext.startsWith('.'))
        ext.remove(0, 1);
    if (ext.isEmpty() || path.isEmpty())
        return path;
    // Only the part after the last "/" is looked at, so a dot in a folder does not count:
    // "/a.b/report" with "rep" gives "/a.b/report.rep", while "notes." keeps its bare dot and gets
    // nothing.
    const QString filePart = path.mid(path.lastIndexOf('/') + 1);
    if (filePart.isEmpty() || filePart.contains('.'))
        return path;
    return path + "." + ext;
}

QString DialogStartFolder(const QString &fileName, const QString &initialDir)
{
    const qsizetype slash = fileName.lastIndexOf('/');
    // A bare name with no "/", or one whose folder does not exist, falls through to initialDir.
    if (slash >= 0) {
        const QString folder = fileName.left(slash + 1);
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    if (!initialDir.isEmpty() && QFileInfo(initialDir).isDir())
        return QDir::cleanPath(QFileInfo(initialDir).absoluteFilePath());
    return QDir::currentPath();
}

QString CompleteChosenFile(const QString &chosen, const QString &startFolder,
                           const QString &defaultExt)
{
    // An absolute `chosen` replaces the start folder; cleanPath folds ".." and doubled slashes
    // before the extension is judged.
    const QString whole = QDir::cleanPath(QDir(startFolder).absoluteFilePath(chosen));
    return WithDefaultExt(whole, defaultExt);
}
