/*
 * Locates table files and their companion files in a folder by names that match without regard to
 * case, and opens a table with the Paradox or dBASE reader chosen by its extension. FindTableFile
 * and FindCompanionFile both go through FindEntry, which tries the exact name before scanning the
 * folder listing. ReadWholeFile loads a file in one piece and turns any open or read failure into
 * an EDatabaseError.
 */
#include "TableFile.h"

#include "DataError.h"
#include "DbaseFile.h"
#include "ParadoxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The entry of `folder` whose name equals `name` without regard to case; an exact match wins.
QString FindEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // An exact spelling is checked directly, so the folder is listed only when the case differs.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // Hidden files are kept among the candidates, and the first case-insensitive match in listing
    // order is returned.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

bool IsTableExtension(const QString &suffix)
{
    return suffix.compare("db", Qt::CaseInsensitive) == 0 || suffix.compare("dbf", Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray ReadWholeFile(const QString &path, const QString &what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QString("Cannot open %1 %2: %3").arg(what, path, file.errorString()));
    QByteArray data = file.readAll();
    // readAll returns whatever it got even when reading fails, so the device's error state has to
    // be checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw EDatabaseError(QString("Cannot read %1 %2: %3").arg(what, path, file.errorString()));
    return data;
}

std::unique_ptr<TTableFileReader> OpenTableFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare("db", Qt::CaseInsensitive) == 0)
        return OpenParadoxTable(path);
    if (suffix.compare("dbf", Qt::CaseInsensitive) == 0)
        return OpenDbaseTable(path);
    throw EDatabaseError(QString("%1 is no Paradox (.db) or dBASE (.dbf) table").arg(path));
}

QString FindTableFile(const QString &folder, const QString &name)
{
    // Names with a slash are refused, so only entries directly inside `folder` can be found.
    if (name.isEmpty() || name.contains('/'))
        return QString();
    // A name with a table extension is looked up only as given; "orders.txt" is tried as
    // "orders.txt.db", then as "orders.txt.dbf".
    if (IsTableExtension(QFileInfo(name).suffix()))
        return FindEntry(folder, name);
    // When both files exist, .db wins over .dbf.
    for (const char *ext : {".db", ".dbf"}) {
        const QString found = FindEntry(folder, name + QLatin1String(ext));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QStringList TableFilesIn(const QString &folder)
{
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    for (const QString &entry : entries)
        if (IsTableExtension(QFileInfo(entry).suffix()))
            names << entry;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString FindCompanionFile(const QString &tablePath, const QString &extension)
{
    const QFileInfo info(tablePath);
    // completeBaseName drops only the last suffix, so "a.b.db" with "MB" looks for "a.b.MB" in any
    // case.
    return FindEntry(info.absolutePath(), info.completeBaseName() + '.' + extension);
}
