// Speed and peak memory of the master-detail report run (TQelFillMasterDetailForm::Execute) as
// the number of masters grows: 1,000 and 10,000 masters with three detail records each, into one
// result document. Masters and detail records come from the same table of an SQLite file that an
// alias of the program's own settings folder names: the masters are its first records, and
// record r is a detail record of master (r + 2) / 3. The blank, written as RTF, holds three
// field placeholders and table 1 with a heading row and the template row of three columns.
//
//     bench_master_detail [--quick | --most N] [--limit SECONDS]
//
// Each measurement runs in a child process, as bench_form_report's do; the time covers Execute
// alone: both scans, every master's data files, filter and batch, and the saving.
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

constexpr int DetailsPerMaster = 3;

QByteArray Blank()
{
    QByteArray row = "\\trowd\\trgaph108\\trleft-108\\cellx3000\\cellx6000\\cellx9000\\pard\\plain\\intbl ";
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
           "\\pard\\plain Customer ####1: ###################2 of ##########3\\par\r\n"
           + row + "Item\\cell Amount\\cell Qty\\cell \\row\r\n"
           + row + "@2\\cell @3\\cell @4\\cell \\row\r\n"
           "\\pard\\plain End of the orders\\par\r\n}";
}

// One measurement in this process: `masters` masters into one document, in the current folder.
int RunOnce(int masters)
{
    const QString result = QDir::current().filePath("result.doc");
    return MeasureWithWordHost(
        [&] {
            TQuery master, detail;
            OpenBenchQuery(master, QString("SELECT ID, NAME, CITY FROM records WHERE ID <= %1 ORDER BY ID").arg(masters),
                           masters);
            OpenBenchQuery(detail,
                           QString("SELECT (ID + 2) / 3 AS MASTER, NOTE, AMOUNT, QTY FROM records WHERE ID <= %1 "
                                   "ORDER BY ID")
                               .arg(masters * DetailsPerMaster),
                           masters * DetailsPerMaster);
            TQelFillMasterDetailForm fill;
            fill.FileTemplateName = QDir::current().filePath("blank.rtf");
            fill.FileOutName = result;
            fill.MasterQueryName = &master;
            fill.DetailQueryName = &detail;
            fill.RMasterField = "ID";
            fill.RDetailField = "MASTER";
            fill.Relation = EQ;
            fill.FieldsAlign = flLeft;
            fill.OutFileNumber = OneOutFile;
            fill.IfOutFileExist = ofOverwrite;
            fill.MasterFirstRecNum = 1;
            fill.MasterLastRecNum = 0;
            fill.DetailFirstRecNum = 1;
            fill.DetailLastRecNum = 0;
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
    const int most = args.contains("--quick") ? 1000 : OptionValue(args, "--most", 10000);
    const int limit = OptionValue(args, "--limit", 300);

    WriteBenchSettings(home.path());
    WriteBenchRecords(QDir(home.path()).filePath(BenchDatabaseFile), std::min(most, 10000) * DetailsPerMaster);
    RunSizes("Masters with three detail records each, one result document:", "masters", {1000, 10000}, most, limit,
             Blank(), [](int n) { return QStringList{"--run", QString::number(n)}; });
    return 0;
}
