/*
 * Gives macros BASIC's numbered files. An input file is read whole and decoded at Open, and each
 * read moves a cursor through that text. An output or append file collects the encoded text of
 * each Print in memory and is written only at Close. The open files are kept by number, so a
 * number names at most one file at a time.
 */
#include "MacroFiles.h"

#include "FileRead.h"
#include "MacroError.h"
#include "MacroValue.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// BASIC's own limit on file numbers.
constexpr qint64 MaxFileNumber = 511;
// Print zones start every 14 columns.
constexpr int PrintZoneWidth = 14;

bool IsBlank(QChar c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(QChar c)
{
    return c == '\r' || c == '\n';
}

} // namespace

struct TMacroFiles::TFile {
    QString Path;
    TMacroFileMode Mode = TMacroFileMode::Input;
    QString Text;      // input: the whole file
    qsizetype Pos = 0; // input: the next character
    QByteArray Out;    // output: what was printed
    // Column carries over from one Print to the next, so print zones continue on a line that a
    // trailing separator left open.
    int Column = 0;    // output: characters since the last line end

    bool AtEnd() const { return Pos >= Text.size(); }
    void SkipLineEnd()
    {
        // CR LF counts as one line end, and so does a lone CR or a lone LF.
        if (Pos < Text.size() && Text[Pos] == '\r')
            ++Pos;
        if (Pos < Text.size() && Text[Pos] == '\n')
            ++Pos;
    }
};

TMacroFiles::TMacroFiles(const TCodePage &page) : FPage(page)
{
}

TMacroFiles::~TMacroFiles()
{
    try {
        CloseAll();
    } catch (const std::exception &) {
        // Nothing can report it here; the engine closes its files itself after every run.
    }
}

void TMacroFiles::Open(const QString &path, TMacroFileMode mode, qint64 number)
{
    if (number < 1 || number > MaxFileNumber)
        ThrowMacroRuntime(QString("Bad file number %1").arg(number));
    if (FFiles.count(number))
        ThrowMacroRuntime(QString("File #%1 is already open").arg(number));
    TFile file;
    file.Path = path;
    file.Mode = mode;
    if (mode == TMacroFileMode::Input) {
        QByteArray bytes;
        if (!ReadWholeFile(path, bytes))
            ThrowMacroRuntime(QString("File not found: \"%1\"").arg(path));
        file.Text = FPage.Decode(bytes);
    } else {
        // Output and Append only check that the file could be written; nothing is written until
        // Close.
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            ThrowMacroRuntime(QString("Path not found: \"%1\"").arg(path));
        if (IsReadOnlyFile(path) || info.isDir())
            ThrowMacroRuntime(QString("Permission denied: \"%1\"").arg(path));
    }
    FFiles.emplace(number, std::move(file));
}

void TMacroFiles::Close(qint64 number)
{
    const auto it = FFiles.find(number);
    if (it == FFiles.end())
        return;
    // The entry is taken out before writing, so the number is free and the file is closed even
    // when the write throws.
    TFile file = std::move(it->second);
    FFiles.erase(it);
    Write(file);
}

void TMacroFiles::CloseAll()
{
    QString firstError;
    // Each Close removes its entry first, so the loop ends even when writes fail. Every file is
    // tried, and the first error is thrown afterwards.
    while (!FFiles.empty()) {
        try {
            Close(FFiles.begin()->first);
        } catch (const EMacroFault &e) {
            if (firstError.isEmpty())
                firstError = e.Message();
        }
    }
    if (!firstError.isEmpty())
        ThrowMacroRuntime(firstError);
}

bool TMacroFiles::IsOpen(qint64 number) const
{
    return FFiles.count(number) != 0;
}

void TMacroFiles::Write(TFile &file)
{
    if (file.Mode == TMacroFileMode::Input)
        return;
    // A file written for output replaces the old one only when complete; it is not synced,
    // as macros write and read such files by the hundred.
    try {
        // Append adds to the existing file. Output replaces it with what was printed, which is
        // empty when nothing was.
        if (file.Mode == TMacroFileMode::Append)
            AppendToFile(file.Path, file.Out);
        else
            WriteKeptFile(file.Path, file.Out, TFileSync::Unsynced);
    } catch (const EFileWriteError &e) {
        ThrowMacroRuntime(e.Message());
    }
}

TMacroFiles::TFile &TMacroFiles::Find(qint64 number, bool forInput)
{
    const auto it = FFiles.find(number);
    if (it == FFiles.end())
        ThrowMacroRuntime(QString("File #%1 is not open").arg(number));
    if (forInput != (it->second.Mode == TMacroFileMode::Input))
        ThrowMacroRuntime(QString("Bad file mode for file #%1").arg(number));
    return it->second;
}

const TMacroFiles::TFile &TMacroFiles::Find(qint64 number) const
{
    const auto it = FFiles.find(number);
    if (it == FFiles.end())
        ThrowMacroRuntime(QString("File #%1 is not open").arg(number));
    return it->second;
}

Variant TMacroFiles::Input(qint64 number, bool stringVariable)
{
    TFile &f = Find(number, true);
    const QString &t = f.Text;
    while (!f.AtEnd() && (IsBlank(t[f.Pos]) || IsLineEnd(t[f.Pos])))
        ++f.Pos;
    if (f.AtEnd())
        ThrowMacroRuntime(QString("Input past end of file \"%1\"").arg(f.Path));
    // The value's text, in the file's text: a number is read from it without a copy.
    QStringView raw;
    bool quoted = false;
    // A quoted field runs to the next quote, or to the end of the file when there is none. The
    // quotes are dropped and blanks inside are kept.
    if (t[f.Pos] == '"') {
        quoted = true;
        const qsizetype close = t.indexOf('"', f.Pos + 1);
        const qsizetype end = close < 0 ? t.size() : close;
        raw = QStringView(t).sliced(f.Pos + 1, end - f.Pos - 1);
        f.Pos = close < 0 ? t.size() : close + 1;
    } else {
        const qsizetype start = f.Pos;
        // An unquoted field ends at a comma or a line end, and for a numeric variable at a blank
        // too. On the line `12 34,x`, a numeric read gives 12 and the next gives 34, while a
        // string read gives "12 34".
        while (!f.AtEnd() && t[f.Pos] != ',' && !IsLineEnd(t[f.Pos])
               && !(!stringVariable && IsBlank(t[f.Pos])))
            ++f.Pos;
        raw = QStringView(t).sliced(start, f.Pos - start);
        while (!raw.isEmpty() && IsBlank(raw.back()))
            raw.chop(1);
    }
    while (!f.AtEnd() && IsBlank(t[f.Pos]))
        ++f.Pos;
    // One comma is consumed after the field, otherwise one line end, so the next read starts at
    // the next field.
    if (!f.AtEnd() && t[f.Pos] == ',')
        ++f.Pos;
    else
        f.SkipLineEnd();
    if (stringVariable || quoted)
        return Variant(raw.toString());
    Variant value;
    // An empty unquoted field reads as 0 into a numeric variable. Text that is not a number comes
    // back as text.
    if (raw.isEmpty())
        return Variant(qint64(0));
    return MacroValue::ParseNumber(raw, &value) ? value : Variant(raw.toString());
}

QString TMacroFiles::LineInput(qint64 number)
{
    TFile &f = Find(number, true);
    if (f.AtEnd())
        ThrowMacroRuntime(QString("Input past end of file \"%1\"").arg(f.Path));
    // The line is everything up to the line end, which is consumed but not returned. An empty line
    // gives an empty string.
    const qsizetype start = f.Pos;
    while (!f.AtEnd() && !IsLineEnd(f.Text[f.Pos]))
        ++f.Pos;
    const QString line = f.Text.mid(start, f.Pos - start);
    f.SkipLineEnd();
    return line;
}

bool TMacroFiles::Eof(qint64 number) const
{
    const TFile &f = Find(number);
    return f.Mode != TMacroFileMode::Input || f.AtEnd();
}

void TMacroFiles::Print(qint64 number, const QList<Variant> &items,
                        const std::vector<char> &separators, TMacroDialect dialect)
{
    TFile &f = Find(number, false);
    QString text;
    int column = f.Column;
    for (int i = 0; i < items.size(); ++i) {
        const Variant &v = items[i];
        QString item;
        if (v.type() == Variant::Type::Integer || v.type() == Variant::Type::Double
            || (v.type() == Variant::Type::Boolean && dialect == TMacroDialect::WordBasic)) {
            item = MacroValue::NumberText(v);
            // A number that is not negative gets a leading blank where a sign would go: 5 prints "
            // 5" and -5 prints "-5".
            if (!item.startsWith('-'))
                item.prepend(' ');
        } else {
            item = MacroValue::ToText(v, dialect);
        }
        text += item;
        column += int(item.size());
        const char sep = i < int(separators.size()) ? separators[i] : 0;
        if (sep == ',') {
            // A comma pads to the next multiple of 14. From column 5 it adds 9 blanks, and from
            // column 14 it adds 14, never none.
            const int next = (column / PrintZoneWidth + 1) * PrintZoneWidth;
            text += QString(next - column, ' ');
            column = next;
        }
    }
    // The line ends unless a separator follows the last item, which leaves the line open for the
    // next Print. Printing no items writes only CR LF.
    const bool endsLine = items.isEmpty() || separators.empty() || separators.back() == 0;
    if (endsLine) {
        text += "\r\n";
        column = 0;
    }
    try {
        // Encoding happens before Column changes, so a failed Print leaves the file's output and
        // column as they were.
        f.Out += FPage.Encode(text, f.Path);
    } catch (const ECodePageError &e) {
        ThrowMacroRuntime(e.Message());
    }
    f.Column = column;
}
