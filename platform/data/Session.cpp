/*
 * Resolves database names to a folder or an SQLite file, and lists aliases and tables.
 * FindDatabase checks the alias file first and then the name as a folder path, reading the ini
 * file anew at each call. TableNames resolves the name through FindDatabase and then lists the
 * folder's files or the SQLite tables.
 */
#include "Session.h"

#include "DataError.h"
#include "IniFile.h"
#include "Settings.h"
#include "SqliteDatabase.h"
#include "TableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const AliasSection = "Aliases";

bool IsSqliteFile(const QString &path)
{
    QFile file(path);
    // A file counts as SQLite when its first 16 bytes are the header text SQLite writes at the
    // start of every database file, including its closing NUL.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

TSession &TSession::Default()
{
    static TSession session;
    return session;
}

QString TSession::AliasesFile() const
{
    return SettingsPath("aliases.ini");
}

QStringList TSession::AliasNames() const
{
    const QString path = AliasesFile();
    QStringList names;
    if (!QFileInfo::exists(path))
        return names;
    if (!QFileInfo(path).isReadable())
        throw EDatabaseError(QString("Cannot read the aliases file %1").arg(path));
    const TIniFile ini(path);
    names = ini.ReadSection(AliasSection);
    // An alias written twice in the section is listed once.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

TDatabase TSession::FindDatabase(const QString &databaseName) const
{
    TDatabase db;
    db.Name = databaseName;
    const QString name = databaseName.trimmed();
    if (name.isEmpty()) {
        db.Path = QDir::currentPath();
        return db;
    }
    const QString aliases = AliasesFile();
    const TIniFile ini(aliases);
    // Aliases are checked before folders, so an alias hides a folder of the same name in the
    // current folder.
    if (QFileInfo::exists(aliases) && ini.ValueExists(AliasSection, name)) {
        const QString target = ini.ReadString(AliasSection, name, QString());
        if (target.isEmpty())
            throw EDatabaseError(QString("Alias \"%1\" in %2 names no folder or database file").arg(name, aliases));
        // A relative alias target is resolved from the settings folder, not the current folder; an
        // absolute one is used as it is.
        const QFileInfo info(QDir(SettingsFolder()), target);
        db.Path = QDir::cleanPath(info.absoluteFilePath());
        if (info.isDir())
            return db;
        if (!info.exists())
            throw EDatabaseError(QString("Alias \"%1\" in %2 names %3, which does not exist").arg(name, aliases, db.Path));
        if (!IsSqliteFile(db.Path))
            throw EDatabaseError(QString("Alias \"%1\" in %2 names %3, which is neither a folder nor an SQLite database")
                                     .arg(name, aliases, db.Path));
        db.Kind = TDatabase::Sqlite;
        return db;
    }
    const QFileInfo info(name);
    if (info.isDir()) {
        db.Path = QDir::cleanPath(info.absoluteFilePath());
        return db;
    }
    // A name with a slash is taken as a path, so the error names the missing folder rather than an
    // unknown alias.
    if (name.contains('/'))
        throw EDatabaseError(QString("The folder %1 does not exist").arg(name));
    throw EDatabaseError(QString("Unknown database \"%1\": it is no alias in %2 and no folder").arg(name, aliases));
}

QStringList TSession::TableNames(const QString &databaseName) const
{
    const TDatabase db = FindDatabase(databaseName);
    if (db.Kind == TDatabase::Folder)
        return TableFilesIn(db.Path);
    TSqliteDatabase sqlite = TSqliteDatabase::OpenFile(db.Path);
    QStringList names = sqlite.TableNames();
    names.sort(Qt::CaseInsensitive);
    return names;
}
