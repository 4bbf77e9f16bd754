// The macro error log: every error that `On Error Resume Next` swallows becomes one line of the
// file named by settings.ini ([Word] MacroErrorLog), so that a run whose macros use a name the
// word processor does not know can be told from a run that went well.
//
// One line per error, in the settings code page, CR LF:
//     <macro> TAB <line> TAB <kind> TAB <message>
// The kind is MacroErrorKindName()'s text. Tabs and line ends inside the fields are written as
// blanks, so a line always splits into its four fields again. The same class writes (for the
// interpreter) and reads (for tests and tools).
//
// The log never grows past MaxBytes: a line that would take it past the cap first moves the
// log to its old copy (the path with ".1" appended, replacing the copy before), and the log
// starts again. Read gives the old copy's entries, then the log's, so that nothing a run
// swallowed since the copy was made is lost to the reader.
#pragma once

#include "FileWrite.h"
#include "MacroError.h"

#include <QList>
#include <QString>

struct TMacroErrorEntry {
    QString Macro;   // "mervoltscanf" (WordBasic), "MervoltModule.mervolt" (VBA)
    int Line = 0;    // line in the macro text, from 1
    TMacroErrorKind Kind = TMacroErrorKind::Runtime;
    QString Message;
};

class TMacroErrorLog {
public:
    // An empty path means no log: Append does nothing and Read gives nothing.
    explicit TMacroErrorLog(const QString &path = DefaultPath());

    // TSettings::Instance().MacroErrorLog().
    static QString DefaultPath();
    QString Path() const { return FFile.Path(); }
    // Where the log moves when it is full.
    QString OldPath() const { return FFile.FullPath(); }
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // Appends one line. A log that cannot be written is reported with qWarning: losing the log
    // must not turn a swallowed error into one that ends the macro.
    void Append(const TMacroErrorEntry &entry) const;

    // Every entry of the old copy and the log, oldest first; no file gives none. Throws Exception naming the file and the
    // line when a line is not a log line.
    QList<TMacroErrorEntry> Read() const;
    // The entries of a name the word processor does not know, or of a syntax error.
    QList<TMacroErrorEntry> UnknownNamesAndSyntax() const;
    // Removes the log and its old copy.
    void Clear() const;

    // The entry as one line of text, without the line end; and back.
    static QString FormatLine(const TMacroErrorEntry &entry);
    static bool ParseLine(const QString &line, TMacroErrorEntry *entry);

private:
    // Kept open from one line to the next: a report run appends lines batch after batch.
    mutable TCappedAppendFile FFile;
    // The last lines appended, as written: a run's failing macro lines fail alike batch after
    // batch, and are not put together and encoded again.
    struct TWrittenLine {
        TMacroErrorEntry Entry;
        QByteArray Bytes;
    };
    static constexpr int WrittenLinesKept = 4;
    mutable TWrittenLine FWritten[WrittenLinesKept];
    mutable int FNextWritten = 0;

    QByteArray LineBytes(const TMacroErrorEntry &entry) const;

    void ReadFile(const QString &path, QList<TMacroErrorEntry> &entries) const;
};
