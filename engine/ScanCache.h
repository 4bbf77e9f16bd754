// The scan cache: the results of earlier placeholder scans of a blank, kept in a text file beside
// it ("<blank without extension>.rps"), so that a run on an unchanged blank needs no scan macro.
//
// The file holds at most one form section (first, when present: a count line, then one
// "Pos FieldIndex Len" line per placeholder) and any number of table sections, each opened by a
// line "@n". It is valid while its date is later than the blank's date taken at the start of the
// run. Storing the form section writes the file anew and so drops the table sections; a table
// section is appended. Every number is a signed decimal, one blank between numbers of a line.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The blank's file date, taken at the start of every run before the word processor is touched.
extern qint64 BlankDate;

// The date of the file's last change at the file system's resolution (nanoseconds since the
// epoch), read through a handle opened for reading; -1 when the file cannot be opened.
qint64 GetFileDate(const QString &FileName);

// The cache file of a blank: its extension (from the last "." of its file name) replaced by
// ".rps", or ".rps" added.
QString ScanCacheName(const QString &Blank);

// True when section n (0: the form section into FormPosList; from 1: table n into the table scan
// results and TableHeaderList) was read from a valid cache. A cache not later than BlankDate is
// deleted first.
bool ReadScanCache(const QString &Blank, int n);
// Stores the current scan results as section n.
void WriteScanCache(const QString &Blank, int n);

bool LoadFormPosCache(const QString &CacheFile);
bool LoadTableCache(const QString &CacheFile, int n);
void SaveFormPosCache(const QString &CacheFile);
void SaveTableCache(const QString &CacheFile, int n);

// Scan results kept until the run has written its result documents, and only then stored in the
// blank's cache: a run that fails or is refused stores nothing, so a cache never holds what a
// scan found in a document that was not a fresh copy of the blank.
class TPendingScanCache {
public:
    // The current FormPosList as the form section (which drops the table sections when stored).
    void KeepFormSection(const QString &Blank);
    // The current table scan results as section n.
    void KeepTableSection(const QString &Blank, int n);
    // Writes what is kept into the cache of the blank, then forgets it.
    void Store();
    void Clear();

private:
    QString FBlank;
    bool FHasForm = false;
    QStringList FFormLines;
    QStringList FTableLines;
};
