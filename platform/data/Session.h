// Databases by name: aliases from aliases.ini in the settings folder, and folders.
//
// aliases.ini has one section, [Aliases], with one line per alias: NAME=path. The path names a
// folder of Paradox and dBASE tables or an SQLite database file; a relative path is taken from
// the settings folder. A database name is an alias (matched without regard to case), else a
// folder path (a relative one from the current folder); an empty name is the current folder.
// The file is read at every call, so an alias added while a program runs is seen at once.
#pragma once

#include <QString>
#include <QStringList>

struct TDatabase {
    enum Kind { Folder, Sqlite } Kind = Folder;
    QString Path; // absolute
    QString Name; // as the caller gave it, for error texts
};

class TSession {
public:
    // The session that every query and table uses.
    static TSession &Default();

    QString AliasesFile() const;
    // The alias names, sorted without regard to case. Throws EDatabaseError when aliases.ini
    // exists but cannot be read.
    QStringList AliasNames() const;
    // Table names of a database: for a folder its .db and .dbf files with their extensions,
    // for an SQLite database its tables (not its own sqlite_ tables); sorted.
    QStringList TableNames(const QString &databaseName) const;
    // Throws EDatabaseError for an unknown alias, a missing folder or file, and a file that is
    // no SQLite database.
    TDatabase FindDatabase(const QString &databaseName) const;
};
