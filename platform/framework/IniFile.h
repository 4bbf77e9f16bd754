// INI files with the Windows private-profile rules.
//
// Section and key names match without regard to case. A write replaces the key's line in place,
// or appends the key after the last line of its section, or appends a new section at the end of
// the file; nothing is ever removed. Every write goes to the file at once (CR LF, 8-bit). Values
// read back trimmed, with one pair of enclosing quotes removed, and at most 2047 characters long:
// the size of the buffer that the classic profile reader filled.
#pragma once

#include "CodePage.h"
#include "Exception.h"

#include <QDateTime>
#include <QStringList>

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
    // ECodePageError); the file is then as it was before the call.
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

private:
    QString FFileName;
    const TCodePage *FPage;
    // The file's lines as last read or written, reread when the file changes under us.
    mutable QStringList FLines;
    mutable QDateTime FStamp;
    mutable qint64 FSize = -1;

    const QStringList &Lines() const;
    qsizetype FindSection(const QString &section) const;          // index of its header or -1
    qsizetype SectionEnd(qsizetype header) const;                 // index past its last line
    qsizetype FindKey(qsizetype header, const QString &ident) const;
};
