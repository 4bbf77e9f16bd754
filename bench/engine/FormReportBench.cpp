// Speed and peak memory of the form report run (TQelFillForm::Execute) as the number of records
// grows: 1,000, 10,000 and 100,000 records into one result document, and 1,000 and 10,000 into
// one document per record. The records come from a table of an SQLite file that an alias of the
// program's own settings folder names; the blank, written as RTF, holds seven placeholders.
//
//     bench_form_report [--quick | --most N] [--limit SECONDS] [one] [many]
//
// --quick runs 1,000 records only, --most N the sizes up to N; "one" or "many" runs only that
// kind of result. A size whose time, projected from the size before it, exceeds the limit
// (default 120 s) is skipped together with every size beyond it.
//
// Each measurement runs in a child process of this program (the same program with --run), so
// that the peak resident memory it prints (VmHWM) is that measurement's own. The child starts a
// private wordhost through the settings folder's registry.ini before the run and holds it, so
// the run attaches to it and leaves it running: its VmHWM is read after the run, then it quits.
// The time covers Execute alone: the scan of the blank, every record and the saving.
#include "Application.h"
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

const char *const Alias = "BENCHDATA";
const char *const DatabaseFile = "records.sqlite";

QString WordHostPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("wordhost");
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The records: a name, a city, an amount, a quantity, a date, a flag and a note.
void WriteRecords(const QString &path, int count)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("cannot create %s", qPrintable(path));
    sqlite3_exec(db,
                 "CREATE TABLE records (ID INTEGER, NAME VARCHAR(30), CITY VARCHAR(20), AMOUNT REAL, QTY SMALLINT, "
                 "SINCE DATE, ACTIVE BOOLEAN, NOTE VARCHAR(40)); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records VALUES (?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QString("Customer number %1").arg(i + 1).toUtf8();
        const QByteArray city = QString("City %1").arg(i % 97).toUtf8();
        const QByteArray since = QDate(1990, 1, 1).addDays(i % 9000).toString(Qt::ISODate).toUtf8();
        const QByteArray note = QString("Note %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, city.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, (i % 1000) * 1.25);
        sqlite3_bind_int(insert, 5, i % 300);
        sqlite3_bind_text(insert, 6, since.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 7, i % 3 != 0);
        sqlite3_bind_text(insert, 8, note.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("cannot write the records: %s", sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

QByteArray Blank()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
           "\\pard\\plain Dear ###################1 of ##########2,\\par\r\n"
           "\\pard\\plain your balance is #######3 for ###4 items since #########5 (active #6).\\par\r\n"
           "\\pard\\plain Note: ##########7\\par\r\n}";
}

// The private settings folder: the wordhost beside this program for both ProgIDs, and the alias
// of the records' file.
void WriteSettings(const QString &home)
{
    const QByteArray command = "\"" + QFile::encodeName(WordHostPath()) + "\"";
    WriteFile(QDir(home).filePath("registry.ini"), "[Word.Application]\r\nEnabled=1\r\nCommand=" + command
                                                       + "\r\n[Word.Basic]\r\nEnabled=1\r\nCommand=" + command + "\r\n");
    WriteFile(QDir(home).filePath("aliases.ini"), "[Aliases]\r\n" + QByteArray(Alias) + "=" + DatabaseFile + "\r\n");
}

// VmHWM of the process in kB, or 0 when it cannot be read.
qint64 PeakResidentKb(const QString &pid)
{
    QFile status("/proc/" + pid + "/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The wordhost that runs on this program's settings folder.
qint64 WordHostPid()
{
    const QByteArray program = QFile::encodeName(WordHostPath());
    const QByteArray home = "MERVOLT_HOME=" + qgetenv("MERVOLT_HOME");
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || !ProcessRunning(pid))
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline"), environ("/proc/" + entry + "/environ");
        if (!cmdline.open(QIODevice::ReadOnly) || cmdline.readAll().split('\0').value(0) != program)
            continue;
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(home))
            return pid;
    }
    return 0;
}

// One measurement in this process: `records` records into one document or one per record, in
// the current folder. Prints "seconds run-kB wordhost-kB".
int RunOnce(bool many, int records)
{
    TApplication application;
    application.SetTitle("Mervolt");
    try {
        TAutoObjectPtr word = CreateOleObject("Word.Application").ToObject();
        const qint64 wordPid = WordHostPid();

        TQuery query;
        query.SetDatabaseName(Alias);
        query.SQL() << QString("SELECT NAME, CITY, AMOUNT, QTY, SINCE, ACTIVE, NOTE FROM records WHERE ID <= %1 "
                               "ORDER BY ID")
                           .arg(records);
        query.Open();
        if (query.RecordCount() != records)
            qFatal("the query holds %d records of %d", query.RecordCount(), records);

        TQelFillForm fill;
        fill.FileTemplateName = QDir::current().filePath("blank.rtf");
        fill.FileOutName = QDir::current().filePath(many ? "report.doc" : "result.doc");
        fill.QueryName = &query;
        fill.FieldsAlign = flLeft;
        fill.OutFileNumber = many ? ManyOutFiles : OneOutFile;
        fill.IfOutFileExist = ofOverwrite;
        QElapsedTimer timer;
        timer.start();
        fill.Execute();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        query.Close();

        const QString last = many ? RecordResultName(QDir::current().filePath("report.doc"), records)
                                  : OneResultName(QDir::current().filePath("result.doc"));
        if (!QFile::exists(last))
            qFatal("the run left no %s", qPrintable(last));
        const qint64 wordKb = wordPid ? PeakResidentKb(QString::number(wordPid)) : 0;
        TCallArgs quit;
        quit.Named << TNamedArg{"SaveChanges", 0};
        word->Call("Quit", quit);
        word.reset();
        for (QDeadlineTimer deadline(10000); wordPid && ProcessRunning(wordPid) && !deadline.hasExpired();)
            QThread::msleep(20);
        std::printf("%.3f %lld %lld\n", seconds, PeakResidentKb("self"), wordKb);
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}

struct TMeasure {
    double Seconds = 0;
    double RunMb = 0;
    double WordMb = 0;
};

// Runs one measurement in a child process in a fresh folder; false when it failed.
bool Measure(bool many, int records, int timeoutSeconds, TMeasure &result)
{
    QTemporaryDir work;
    WriteFile(QDir(work.path()).filePath("blank.rtf"), Blank());
    QProcess child;
    child.setWorkingDirectory(work.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--run", many ? "many" : "one", QString::number(records)});
    if (!child.waitForFinished(timeoutSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        std::printf("  %d records: no result within %d s, stopped\n", records, timeoutSeconds);
        return false;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != 3) {
        std::printf("  %d records: the run failed\n", records);
        return false;
    }
    result = {figures[0].toDouble(), figures[1].toDouble() / 1024, figures[2].toDouble() / 1024};
    return true;
}

// The sizes of one kind of result up to `most`, each skipped with those beyond it once its
// projected time exceeds `limit` seconds.
void RunSizes(bool many, const QList<int> &sizes, int most, int limit)
{
    std::printf("%s\n", many ? "One document per record:" : "One result document:");
    std::fflush(stdout);
    int doneRecords = 0;
    double doneSeconds = 0;
    for (int records : sizes) {
        if (records > most)
            break;
        if (doneRecords > 0) {
            const double projected = doneSeconds * records / doneRecords;
            if (projected > limit) {
                std::printf("  %d records and beyond skipped: projected %.0f s exceeds the limit of %d s\n", records,
                            projected, limit);
                break;
            }
        }
        TMeasure m;
        if (!Measure(many, records, limit * 4 + 60, m))
            break;
        std::printf("  %7d records %9.1f s %9.1f records/s %8.2f ms per record   run peak %7.1f MB   wordhost peak "
                    "%7.1f MB\n",
                    records, m.Seconds, records / m.Seconds, m.Seconds * 1000 / records, m.RunMb, m.WordMb);
        std::fflush(stdout);
        doneRecords = records;
        doneSeconds = m.Seconds;
    }
}

int OptionValue(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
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

    WriteSettings(home.path());
    WriteRecords(QDir(home.path()).filePath(DatabaseFile), std::min(most, 100000));
    if (!onlyMany || onlyOne)
        RunSizes(false, {1000, 10000, 100000}, most, limit);
    if (!onlyOne || onlyMany)
        RunSizes(true, {1000, 10000}, most, limit);
    return 0;
}
