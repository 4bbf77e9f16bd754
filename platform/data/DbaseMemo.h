// Memo text out of dBASE .DBT and FoxPro .FPT files, read by hand (shapelib gives only a
// memo's block number), with every offset checked against the file.
//
// .FPT: block size at byte 6 (big-endian); a memo block starts with its kind and its length
// (both 4 bytes big-endian), then the data. dBASE IV .DBT: block size at byte 20; a memo block
// starts with FF FF 08 00 and its length including those 8 bytes. dBASE III .DBT: 512-byte
// blocks, the text runs up to the first 1A byte.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

class TDbaseMemoFile {
public:
    // `path` may be empty: the table has no memo file, and reading a memo is an error.
    TDbaseMemoFile(const QString &path, const QString &table);
    // The bytes of the memo in `block`; throws EDatabaseError naming the field and record.
    QByteArray Read(qint64 block, const QString &fieldName, int record);

private:
    QString FPath;
    QString FTable;
    // The file is mapped into memory, not copied: memo files hold a whole block per memo and
    // are often many times larger than their tables.
    std::unique_ptr<QFile> FFile;
    QByteArray FData; // the mapped bytes (not owned), or a copy when mapping fails
    bool FLoaded = false;
    bool FFoxPro = false;
    qint64 FBlockSize = 512;
    void Load();
    [[noreturn]] void Fail(const QString &fieldName, int record, const QString &what) const;
};
