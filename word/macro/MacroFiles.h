// The sequential files of the macro languages: Open, Close, Input #, Line Input #, Print #, Eof.
//
// Files are 8-bit text in the settings code page with CR LF line ends; reading accepts CR LF,
// LF or CR. A file opened for input is read whole when it is opened. Output is collected and
// written when the file is closed: "Output" replaces the file through a temporary file (a
// failed write leaves the old one), "Append" adds to its end. File numbers belong to the
// engine, not to one macro, as in Word: a macro may read a file that its caller opened.
//
// Input # reads one value per variable. Blanks and line ends before a value are skipped; a
// value in double quotes is read up to the closing quote; other values end at a comma or a
// line end, and a value for a number variable also at a blank. The delimiter after the value,
// a line end included, is consumed, so a Line Input # that follows reads the next line.
//
// Print # writes its items one after the other; a comma moves on to the next print zone (zones
// start every 14 columns, as in BASIC), a semicolon writes nothing, and a line end follows the
// last item unless a separator ends the list. Numbers are written with a leading blank for
// their sign when they are not negative.
#pragma once

#include "CodePage.h"
#include "MacroProgram.h"

#include <QByteArray>
#include <QList>
#include <map>

class TMacroFiles {
public:
    explicit TMacroFiles(const TCodePage &page = TCodePage::Current());
    ~TMacroFiles();
    TMacroFiles(const TMacroFiles &) = delete;
    TMacroFiles &operator=(const TMacroFiles &) = delete;

    // Errors throw EMacroFault of kind Runtime naming the file or the number.
    void Open(const QString &path, TMacroFileMode mode, qint64 number);
    // A number that is not open: nothing happens, as in BASIC.
    void Close(qint64 number);
    // Closes every file; writes all of them even when one fails, then throws the first error.
    void CloseAll();
    bool IsOpen(qint64 number) const;

    // One value: a string for a string variable, else a number when the text is one.
    Variant Input(qint64 number, bool stringVariable);
    QString LineInput(qint64 number);
    bool Eof(qint64 number) const;
    // Values and their separators (',' ';' or 0 after each), in the dialect's text.
    void Print(qint64 number, const QList<Variant> &items, const std::vector<char> &separators,
               TMacroDialect dialect);

private:
    struct TFile;
    const TCodePage &FPage;
    std::map<qint64, TFile> FFiles;

    TFile &Find(qint64 number, bool forInput);
    const TFile &Find(qint64 number) const;
    void Write(TFile &file);
};
