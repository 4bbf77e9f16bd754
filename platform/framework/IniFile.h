// INI files with the Windows private-profile rules.
//
// Section and key names match without regard to case. A write replaces the value of the key's
// line in place, keeping the key as the file spells it, or appends the key after the last line
// of its section, or appends a new section at the end of the file; nothing is ever removed.
// Values read back trimmed, with one pair of enclosing quotes removed, and at most 2047
// characters long: the size of the buffer that the classic profile reader filled. The file is
// 8-bit text with CR LF line ends.
//
// Every write goes to the file at once, where another reader sees it, but is not synced to the
// disk: a value that keeps its length is written over the old one, a key that lands at the end
// of the file is appended to it, and any other change replaces the file by a complete new one.
// A failed write leaves the file as it was. A batch (TIniFile::TBatch) gathers the writes of a
// whole save and puts them into the file at once, synced, when it is committed.
#pragma once

#include "CodePage.h"
#include "Exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <vector>

class EIniFileError : public Exception {
public:
    using Exception::Exception;
};

class TIniFile {
public:
    // `page` defaults to the code page of settings.ini; it must outlive the object.
    explicit TIniFile(const QString &fileName, const TCodePage *page = nullptr);

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    int ReadInteger(const QString &section, const QString &ident, int def) const;
    bool ReadBool(const QString &section, const QString &ident, bool def) const;

    // Throws EIniFileError "Unable to write to <path>", with the cause when there is one (or
    // ECodePageError); the file is then as it was before the call. Inside a batch the errors
    // come from Commit().
    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // key names in file order

    static constexpr int MaxValueLength = 2047;

    // The integer rule on its own: decimal, or hex after "0x"/"0X" when longer than two
    // characters; anything else gives `def`.
    static int ParseInteger(const QString &text, int def);

    // The writes made while a batch is open change the object's copy of the file only; reads
    // see them. Commit() writes the whole file once, through a temporary file that is flushed,
    // checked, synced and renamed over the old one, and throws as a write does; a batch that
    // ends without Commit() (an error on the way) leaves the file as it was. Batches do not
    // nest.
    class TBatch {
    public:
        explicit TBatch(TIniFile &ini);
        ~TBatch();
        TBatch(const TBatch &) = delete;
        TBatch &operator=(const TBatch &) = delete;
        void Commit();

    private:
        TIniFile &FIni;
        bool FOpen = true;
    };

private:
    struct TSection {
        QString Name;                 // as its header spells it, trimmed
        QString Header;               // the header line
        QStringList Lines;            // the lines after the header, up to the next header
        QHash<QString, qsizetype> Keys; // folded key name -> its first line in Lines
    };

    QString FFileName;
    const TCodePage *FPage;
    // The file as last read or written: its lines before the first section, its sections
    // (QHash: folded name -> the first section of that name), its bytes and its stamp. It is
    // read again when the file changes under us, except inside a batch.
    mutable QStringList FLead;
    mutable std::vector<TSection> FSections;
    mutable QHash<QString, size_t> FSectionIndex;
    mutable QByteArray FBytes;
    mutable QDateTime FStamp;
    mutable qint64 FSize = -1;
    bool FInBatch = false;

    void Refresh() const;
    void Parse(const QStringList &lines) const;
    void Remember() const;
    QStringList AllLines() const;
    const TSection *FindSection(const QString &section) const;
    const QString *FindLine(const QString &section, const QString &ident) const;
    void Change(const QString &section, const QString &ident, const QString &value);
    void WriteThrough(const QByteArray &bytes);
    void CommitBatch();
    void CancelBatch();
};
