// Speed and peak memory of the columnar report run (TQelFillTable::Execute, one call doing the
// start, one table and the finish) as the number of rows grows: one table of four fields filled
// with 1,000, 10,000 and 100,000 records. The records come from a table of an SQLite file that
// an alias of the program's own settings folder names; the blank, written as RTF, holds a
// heading row and the template row.
//
//     bench_table_fill [--quick | --most N] [--limit SECONDS] [--peer FOLDER]
//
// Each measurement runs in a child process, as bench_form_report's do; the time covers Execute
// alone: the scan of the table, writing the table data file, the fill and the saving. --peer
// FOLDER runs docxtemplater (FOLDER/node_modules) on a four-column table after each size.
#include "BenchSupport.h"
#include "QelFill.h"
#include "Query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray Blank()
{
    QByteArray row = "\\trowd\\trgaph108\\trleft-108\\cellx2500\\cellx5000\\cellx7000\\cellx9000\\pard\\plain\\intbl ";
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
           "\\pard\\plain Customers\\par\r\n"
           + row + "Name\\cell City\\cell Amount\\cell Qty\\cell \\row\r\n"
           + row + "@1\\cell @2\\cell @3\\cell @4\\cell \\row\r\n"
           "\\pard\\plain End of the list\\par\r\n}";
}

// One measurement in this process: `records` records into the table, in the current folder.
int RunOnce(int records)
{
    const QString result = QDir::current().filePath("result.doc");
    return MeasureWithWordHost(
        [&] {
            TQuery query;
            OpenBenchQuery(query,
                           QString("SELECT NAME, CITY, AMOUNT, QTY FROM records WHERE ID <= %1 ORDER BY ID").arg(records),
                           records);
            TQelFillTable fill;
            fill.FileTemplateName = QDir::current().filePath("blank.rtf");
            fill.FileOutName = result;
            fill.QueryName = &query;
            fill.IfOutFileExist = ofOverwrite;
            fill.FirstRecNum = 1;
            fill.LastRecNum = 0;
            fill.Mode = 0;
            fill.TableNum = 1;
            QElapsedTimer timer;
            timer.start();
            fill.Execute();
            return double(timer.nsecsElapsed()) / 1e9;
        },
        result);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--run") {
        QApplication qapp(argc, argv);
        return RunOnce(QByteArray(argv[2]).toInt());
    }

    QTemporaryDir home;
    qputenv("MERVOLT_HOME", QFile::encodeName(home.path()));
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int most = args.contains("--quick") ? 1000 : OptionValue(args, "--most", 100000);
    const int limit = OptionValue(args, "--limit", 300);
    const qsizetype peerAt = args.indexOf("--peer");
    const QString peerFolder = peerAt >= 0 ? args.value(peerAt + 1) : QString();

    WriteBenchSettings(home.path());
    WriteBenchRecords(QDir(home.path()).filePath(BenchDatabaseFile), std::min(most, 100000));
    RunSizes("One table of four fields:", "rows", {1000, 10000, 100000}, most, limit, Blank(),
             [](int n) { return QStringList{"--run", QString::number(n)}; }, {peerFolder, "table"});
    return 0;
}
