// Throughput of the word processor on the engine's macros, in the program's own process: the
// scan-form macro over blanks of 20, 200 and 2,000 placeholders, and the fill-table macro over a
// normal table of 100 to 100,000 records and an inverted table of 100 and 1,000 records, in both
// dialects. It prints the time per placeholder and per record, which should stay flat as the
// size grows for the scan and the normal fill (the inverted fill's lines walk across the row for
// every record, so it grows with the records).
//
//     bench_word_macros [--quick | --most N] [scan] [fill] [inverted] [WordBasic|VBA]
//
// --quick runs the sizes up to 1,000 only, --most N those up to N; naming parts or a dialect
// runs only those.
#include "EngineMacroTexts.h"
#include "MacroEngine.h"
#include "MacroStore.h"
#include "WordApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextTable>
#include <cstdio>

namespace {

QString Folder;

QString Path(const QString &name)
{
    return QDir(Folder).absoluteFilePath(name);
}

void Write(const QString &name, const QByteArray &bytes)
{
    QFile file(Path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(Path(name)));
}

QString MacroText(const char *key, TMacroDialect dialect)
{
    for (const TEngineMacroText &t : EngineMacroTexts()) {
        if (QString(t.Name) != key || t.Dialect != dialect)
            continue;
        QString text = QString::fromUtf8(t.Text);
        text.replace("{FormScan}", Path("tmp.tmp"));
        text.replace("{TableData}", Path("mervoltt.mdt"));
        return text;
    }
    qFatal("no macro %s", key);
}

QByteArray Row(const QStringList &cells)
{
    QByteArray row = "\\trowd\\trgaph108\\trleft-108";
    for (int i = 0; i < cells.size(); ++i)
        row += "\\cellx" + QByteArray::number(2000 * (i + 1));
    row += "\\pard\\plain\\intbl ";
    for (const QString &cell : cells)
        row += cell.toLatin1() + "\\cell ";
    return row + "\\row\r\n";
}

QByteArray Rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n" + body + "\\pard\\plain end}";
}

// Runs the macro on a document opened from `blank`; returns the milliseconds it took.
double RunOn(TMacroDialect dialect, const char *key, const QByteArray &blank, const std::function<void(TWordDocument &)> &check)
{
    Write("blank.rtf", blank);
    TWordApp app;
    app.MacroEngine().SetErrorLogPath(Path("errors.log"));
    app.OpenDocument(Path("blank.rtf"));
    const QString text = MacroText(key, dialect);
    QElapsedTimer timer;
    if (dialect == TMacroDialect::WordBasic) {
        app.NormalTemplate().SetMacro("bench", text);
        timer.start();
        app.RunWordBasicMacro("bench");
    } else {
        const TVbaComponentPtr module = app.NormalTemplate().AddComponent();
        app.NormalTemplate().RenameComponent(module, "BenchModule");
        app.NormalTemplate().AppendCode(module, text);
        timer.start();
        app.RunMacro("BenchModule." + text.section("\r\n", 0, 0).section(' ', 1, 1));
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    check(app.ActiveDocument()->Model());
    if (QFile::exists(Path("errors.log")))
        qFatal("the macro logged errors: see %s", qPrintable(Path("errors.log")));
    return ms;
}

void Report(const char *what, TMacroDialect dialect, int count, const char *unit, double ms)
{
    std::printf("%-22s %-9s %7d %-12s %10.1f ms %9.1f us per %s\n", what,
                dialect == TMacroDialect::WordBasic ? "WordBasic" : "VBA", count, unit, ms, ms * 1000 / count,
                unit);
    std::fflush(stdout);
}

void ScanForm(TMacroDialect dialect, int placeholders)
{
    QByteArray body;
    for (int i = 0; i < placeholders; i += 4)
        body += "\\pard\\plain Dear #1, your ##3 of #007 and #10 are due.\\par\r\n";
    const double ms = RunOn(dialect, "scan form", Rtf(body), [&](TWordDocument &) {
        const int lines = int(QFile(Path("tmp.tmp")).size() > 0 ? QString::fromLatin1([] {
            QFile f(Path("tmp.tmp"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()).count('\n') : 0);
        if (lines != placeholders)
            qFatal("the scan found %d placeholders of %d", lines, placeholders);
    });
    Report("scan form", dialect, placeholders, "placeholder", ms);
}

// A heading row and the template row of four fields; `records` records of four values.
void FillTable(TMacroDialect dialect, int records)
{
    const QByteArray blank = Rtf("\\pard\\plain Orders\\par\r\n" + Row({"Name", "City", "Qty", "Paid"}) + Row({"@1", "@2", "@3", "@4"}));
    QByteArray data = "2," + QByteArray::number(records) + ",4,0,1\r\n";
    data.reserve(records * 64);
    for (int i = 0; i < records; ++i)
        data += "0\r\n0\r\ncustomer " + QByteArray::number(i) + "\r\n1\r\n0\r\nTown\r\n2\r\n0\r\n" + QByteArray::number(i % 97)
            + "\r\n3\r\n1\r\n\xFE\r\n";
    Write("mervoltt.mdt", data);
    const double ms = RunOn(dialect, "fill table", blank, [&](TWordDocument &document) {
        const int rows = document.RowCount(document.Tables().value(0));
        if (rows != records + 1)
            qFatal("the table has %d rows for %d records", rows, records);
    });
    Report("fill table", dialect, records, "record", ms);
}

// Four fields down the second column, one record per column.
void FillInvertedTable(TMacroDialect dialect, int records)
{
    const QByteArray blank = Rtf("\\pard\\plain Orders\\par\r\n" + Row({"Name", "@1"}) + Row({"City", "@2"}) + Row({"Qty", "@3"})
                                 + Row({"Paid", "@4"}));
    QByteArray data = "2," + QByteArray::number(records) + ",4,1,1\r\n";
    for (int i = 0; i < records; ++i)
        data += "0\r\n0\r\nc" + QByteArray::number(i) + "\r\n1\r\n0\r\nTown\r\n2\r\n0\r\n" + QByteArray::number(i % 97)
            + "\r\n3\r\n1\r\n\xFE\r\n";
    Write("mervoltt.mdt", data);
    const double ms = RunOn(dialect, "fill table", blank, [&](TWordDocument &document) {
        const int columns = document.ColumnCount(document.Tables().value(0));
        if (columns != records + 1)
            qFatal("the table has %d columns for %d records", columns, records);
    });
    Report("fill inverted table", dialect, records, "record", ms);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MERVOLT_HOME", home.path().toLocal8Bit());
    Folder = home.path();
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int most = args.contains("--quick") ? 1000 : 100000;
    if (const qsizetype i = args.indexOf("--most"); i >= 0 && i + 1 < args.size())
        most = args[i + 1].toInt();
    const auto wanted = [&](const QStringList &names) {
        for (const QString &a : args)
            if (names.contains(a, Qt::CaseInsensitive))
                return true;
        for (const QString &a : args)
            if (QStringList{"scan", "fill", "inverted"}.contains(a, Qt::CaseInsensitive)
                && QStringList{"scan", "fill", "inverted"}.contains(names.value(0)))
                return false;
        return true;
    };

    for (TMacroDialect dialect : {TMacroDialect::WordBasic, TMacroDialect::Vba}) {
        const QString name = dialect == TMacroDialect::WordBasic ? "WordBasic" : "VBA";
        if ((args.contains("WordBasic", Qt::CaseInsensitive) || args.contains("VBA", Qt::CaseInsensitive))
            && !args.contains(name, Qt::CaseInsensitive))
            continue;
        if (wanted({"scan"}))
            for (int n : {20, 200, 2000})
                ScanForm(dialect, n);
        if (wanted({"fill"}))
            for (int n : {100, 1000, 10000, 100000}) {
                if (n > most)
                    break;
                FillTable(dialect, n);
            }
        if (wanted({"inverted"}))
            for (int n : {100, 1000})
                if (n <= most)
                    FillInvertedTable(dialect, n);
    }
    return 0;
}
