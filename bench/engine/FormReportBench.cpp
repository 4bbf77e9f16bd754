// Speed and peak memory of the form report run (TQelFillForm::Execute) as the number of records
// grows: 1,000, 10,000 and 100,000 records into one result document, and 1,000 and 10,000 into
// one document per record. The records come from a table of an SQLite file that an alias of the
// program's own settings folder names; the blank, written as RTF, holds seven placeholders.
//
//     bench_form_report [--quick | --most N] [--limit SECONDS] [--peer FOLDER] [one] [many]
//
// --quick runs 1,000 records only, --most N the sizes up to N; "one" or "many" runs only that
// kind of result. A size whose time, projected from the size before it, exceeds the limit
// (default 120 s) is skipped together with every size beyond it. --peer FOLDER runs docxtemplater
// (FOLDER/node_modules) after each size: the form template with a page break per record into
// one document, or one document per record.
//
// Each measurement runs in a child process of this program (the same program with --run), so
// that the peak resident memory it prints (VmHWM) is that measurement's own. The child starts a
// private wordhost through the settings folder's registry.ini before the run and holds it, so
// the run attaches to it and leaves it running: its VmHWM is read after the run, then it quits.
// The time covers Execute alone: the scan of the blank, every record and the saving.
#include "Application.h"
#include "BenchSupport.h"
#include "AutoClient.h"
#include "Exception.h"
#include "FillNames.h"
#include "QelFill.h"
#include "Query.h"
#include "ServerStart.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

namespace {

QByteArray Blank()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
           "\\pard\\plain Dear ###################1 of ##########2,\\par\r\n"
           "\\pard\\plain your balance is #######3 for ###4 items since #########5 (active #6).\\par\r\n"
           "\\pard\\plain Note: ##########7\\par\r\n}";
}

// One measurement in this process: `records` records into one document or one per record, in
// the current folder. Prints "seconds run-kB wordhost-kB".
int RunOnce(bool many, int records)
{
    const QString out = QDir::current().filePath(many ? "report.doc" : "result.doc");
    const QString last = many ? RecordResultName(out, records) : OneResultName(out);
    return MeasureWithWordHost(
        [&] {
            TQuery query;
            OpenBenchQuery(query,
                           QString("SELECT NAME, CITY, AMOUNT, QTY, SINCE, ACTIVE, NOTE FROM records WHERE ID <= %1 "
                                   "ORDER BY ID")
                               .arg(records),
                           records);
            TQelFillForm fill;
            fill.FileTemplateName = QDir::current().filePath("blank.rtf");
            fill.FileOutName = out;
            fill.QueryName = &query;
            fill.FieldsAlign = flLeft;
            fill.OutFileNumber = many ? ManyOutFiles : OneOutFile;
            fill.IfOutFileExist = ofOverwrite;
            QElapsedTimer timer;
            timer.start();
            fill.Execute();
            return double(timer.nsecsElapsed()) / 1e9;
        },
        last);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--run") {
        QApplication qapp(argc, argv);
        return RunOnce(QByteArray(argv[2]) == "many", QByteArray(argv[3]).toInt());
    }

    QTemporaryDir home;
    qputenv("MERVOLT_HOME", QFile::encodeName(home.path()));
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int most = args.contains("--quick") ? 1000 : OptionValue(args, "--most", 100000);
    const int limit = OptionValue(args, "--limit", 120);
    const bool onlyOne = args.contains("one"), onlyMany = args.contains("many");
    const qsizetype peerAt = args.indexOf("--peer");
    const QString peerFolder = peerAt >= 0 ? args.value(peerAt + 1) : QString();

    WriteBenchSettings(home.path());
    WriteBenchRecords(QDir(home.path()).filePath(BenchDatabaseFile), std::min(most, 100000));
    if (!onlyMany || onlyOne)
        RunSizes("One result document:", "records", {1000, 10000, 100000}, most, limit, Blank(),
                 [](int n) { return QStringList{"--run", "one", QString::number(n)}; }, {peerFolder, "form"});
    if (!onlyOne || onlyMany)
        RunSizes("One document per record:", "records", {1000, 10000}, most, limit, Blank(),
                 [](int n) { return QStringList{"--run", "many", QString::number(n)}; }, {peerFolder, "many"});
    return 0;
}
