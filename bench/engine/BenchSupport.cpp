/*
 * Prepares and runs the report benchmarks' measurements. The parent writes a private settings
 * folder with WriteBenchSettings and an SQLite file of records with WriteBenchRecords, then calls
 * RunSizes. RunSizes starts this same program as a child through MeasureInChild for each size. The
 * child calls MeasureWithWordHost, which holds a wordhost, times the run, reads peak memory from
 * /proc and prints one line "seconds run-kB wordhost-kB" through PrintMeasurement. The parent
 * parses that last line, and an optional node peer is timed the same way after each size.
 */
#include "BenchSupport.h"

#include "Application.h"
#include "AutoClient.h"
#include "Exception.h"
#include "Query.h"
#include "ServerStart.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

QString BenchWordHostPath()
{
    // The wordhost is looked for in the folder of the running executable, not on the search path.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("wordhost");
}

void WriteBenchFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Failing to open the file or writing fewer bytes than given ends the program through qFatal.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void WriteBenchSettings(const QString &home)
{
    const QByteArray command = "\"" + QFile::encodeName(BenchWordHostPath()) + "\"";
    // Word.Application and Word.Basic get the same quoted command line.
    WriteBenchFile(QDir(home).filePath("registry.ini"), "[Word.Application]\r\nEnabled=1\r\nCommand=" + command
                                                            + "\r\n[Word.Basic]\r\nEnabled=1\r\nCommand=" + command
                                                            + "\r\n");
    WriteBenchFile(QDir(home).filePath("aliases.ini"),
                   "[Aliases]\r\n" + QByteArray(BenchAlias) + "=" + BenchDatabaseFile + "\r\n");
}

void WriteBenchRecords(const QString &path, int count)
{
    // Removing the old file first keeps CREATE TABLE from failing on a table left by an earlier
    // run.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("cannot create %s", qPrintable(path));
    // The trailing BEGIN opens one transaction around every insert, closed by the COMMIT after the
    // loop.
    sqlite3_exec(db,
                 "CREATE TABLE records (ID INTEGER, NAME VARCHAR(30), CITY VARCHAR(20), AMOUNT REAL, QTY SMALLINT, "
                 "SINCE DATE, ACTIVE BOOLEAN, NOTE VARCHAR(40)); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records VALUES (?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    // For i = 0 the row is ID 1, "City 0", AMOUNT 0, QTY 0, SINCE 1990-01-01, ACTIVE false (0 % 3
    // is 0); AMOUNT repeats every 1,000 rows and SINCE every 9,000.
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QString("Customer number %1").arg(i + 1).toUtf8();
        const QByteArray city = QString("City %1").arg(i % 97).toUtf8();
        const QByteArray since = QDate(1990, 1, 1).addDays(i % 9000).toString(Qt::ISODate).toUtf8();
        const QByteArray note = QString("Note %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i + 1);
        // SQLITE_TRANSIENT makes SQLite copy the text, as these QByteArrays are destroyed at the
        // end of each iteration.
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

// The status line reads like "VmHWM:   12345 kB": mid(6) and trimmed leave "12345 kB", and the
// first word gives 12345. A missing line or an unreadable file gives 0.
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

qint64 BenchWordHostPid()
{
    const QByteArray program = QFile::encodeName(BenchWordHostPath());
    const QByteArray home = "MERVOLT_HOME=" + qgetenv("MERVOLT_HOME");
    // Every numeric /proc entry is tried, and the first match wins. A match needs argv[0] equal to
    // the wordhost path and the same MERVOLT_HOME in the environment, so a wordhost serving
    // another settings folder is passed over.
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || !ProcessRunning(pid))
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline"), environ("/proc/" + entry + "/environ");
        if (!cmdline.open(QIODevice::ReadOnly) || cmdline.readAll().split('\0').value(0) != program)
            continue;
        // A process whose environment cannot be read is passed over.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(home))
            return pid;
    }
    return 0;
}

void QuitBenchWordHost(TAutoObject &word, qint64 pid)
{
    TCallArgs quit;
    quit.Named << TNamedArg{"SaveChanges", 0};
    word.Call("Quit", quit);
    // Polls every 20 ms for up to 10 seconds; with pid 0 it returns at once.
    for (QDeadlineTimer deadline(10000); pid && ProcessRunning(pid) && !deadline.hasExpired();)
        QThread::msleep(20);
}

void OpenBenchQuery(TQuery &query, const QString &sql, int records)
{
    query.SetDatabaseName(BenchAlias);
    query.SQL() << sql;
    query.Open();
    // A wrong record count ends the program, so no size is measured on fewer records than it
    // names.
    if (query.RecordCount() != records)
        qFatal("the query holds %d records of %d: %s", query.RecordCount(), records, qPrintable(sql));
}

// With MERVOLT_BENCH_KEEP naming a folder, the run's result is copied there under the program's
// name and arguments, so that the results of two builds can be compared byte for byte.
static void KeepResult(const QString &resultFile)
{
    const QString folder = qEnvironmentVariable("MERVOLT_BENCH_KEEP");
    if (folder.isEmpty())
        return;
    // For the arguments "bench_form_report --run one 1000" and a result "result.doc", the kept
    // name is "bench_form_report---run-one-1000.doc".
    QStringList name = QCoreApplication::arguments();
    name[0] = QFileInfo(name[0]).fileName();
    const QString kept = QDir(folder).filePath(name.join('-') + "." + QFileInfo(resultFile).suffix());
    // QFile::copy does not overwrite an existing file, hence the remove.
    QFile::remove(kept);
    if (!QFile::copy(resultFile, kept))
        qFatal("cannot keep the result as %s", qPrintable(kept));
}

int MeasureWithWordHost(const std::function<double()> &run, const QString &resultFile)
{
    TApplication application;
    application.SetTitle("Mervolt");
    try {
        // The wordhost is started and held before the run, and its pid is found only once it is
        // running.
        TAutoObjectPtr word = CreateOleObject("Word.Application").ToObject();
        const qint64 wordPid = BenchWordHostPid();
        const double seconds = run();
        if (!QFile::exists(resultFile))
            qFatal("the run left no %s", qPrintable(resultFile));
        KeepResult(resultFile);
        // The peak is read before Quit, while the /proc entry still exists; with no pid found it
        // is 0.
        const qint64 wordKb = wordPid ? PeakResidentKb(QString::number(wordPid)) : 0;
        QuitBenchWordHost(*word, wordPid);
        word.reset();
        PrintMeasurement(seconds, wordKb);
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}

bool MeasureInChild(const QStringList &arguments, const QByteArray &blank, int timeoutSeconds, int records,
                    TMeasure &result)
{
    // The work folder is the child's current folder and is deleted when this function returns.
    QTemporaryDir work;
    WriteBenchFile(QDir(work.path()).filePath("blank.rtf"), blank);
    QProcess child;
    child.setWorkingDirectory(work.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // On timeout the child is killed and then waited for, so it is reaped before the folder goes
    // away.
    if (!child.waitForFinished(timeoutSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        std::printf("  %d records: no result within %d s, stopped\n", records, timeoutSeconds);
        return false;
    }
    // Only the last line of standard output is parsed, so earlier output from the child does not
    // matter.
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != 3) {
        std::printf("  %d records: the run failed\n", records);
        return false;
    }
    // Both kB figures become MB: "2.5 204800 51200" gives 2.5 s, 200 MB and 50 MB.
    result = {figures[0].toDouble(), figures[1].toDouble() / 1024, figures[2].toDouble() / 1024};
    return true;
}

void PrintMeasurement(double seconds, qint64 wordKb)
{
    // This format is the one MeasureInChild parses.
    std::printf("%.3f %lld %lld\n", seconds, PeakResidentKb("self"), wordKb);
}

namespace {

// Runs the peer over `records` records; false when node or the peer failed.
bool MeasurePeer(const TPeer &peer, int records, int timeoutSeconds, TMeasure &result)
{
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", QDir(peer.Folder).filePath("node_modules"));
    node.setProcessEnvironment(environment);
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start("node", {MERVOLT_PEER_SCRIPT, peer.Kind, QString::number(records)});
    if (!node.waitForFinished(timeoutSeconds * 1000)) {
        node.kill();
        node.waitForFinished();
        return false;
    }
    // The peer prints two figures, seconds and peak MB, which are used without conversion; WordMb
    // stays 0.
    const QList<QByteArray> figures = node.readAllStandardOutput().trimmed().split(' ');
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0 || figures.size() != 2)
        return false;
    result = {figures[0].toDouble(), figures[1].toDouble(), 0};
    // Zero seconds counts as a failure, which also keeps the rate and ratio from dividing by zero.
    return result.Seconds > 0;
}

} // namespace

void RunSizes(const char *title, const char *unit, const QList<int> &sizes, int most, int limit,
              const QByteArray &blank, const std::function<QStringList(int)> &run, const TPeer &peer)
{
    std::printf("%s\n", title);
    std::fflush(stdout);
    int doneRecords = 0;
    double doneSeconds = 0;
    for (int records : sizes) {
        // Stops at the first size above `most`.
        if (records > most)
            break;
        if (doneRecords > 0) {
            // The projection is linear in the previous size: 10,000 records in 15 s projects 150 s
            // for 100,000, which exceeds a limit of 120.
            const double projected = doneSeconds * records / doneRecords;
            if (projected > limit) {
                std::printf("  %d %s and beyond skipped: projected %.0f s exceeds the limit of %d s\n", records, unit,
                            projected, limit);
                break;
            }
        }
        TMeasure m;
        // The child's timeout is limit * 4 + 60, 540 s for a limit of 120; a failed child stops
        // every remaining size.
        if (!MeasureInChild(run(records), blank, limit * 4 + 60, records, m))
            break;
        std::printf("  %7d %s %9.1f s %9.1f %s/s %8.1f us each   run peak %7.1f MB   wordhost peak %7.1f MB\n",
                    records, unit, m.Seconds, records / m.Seconds, unit, m.Seconds * 1e6 / records, m.RunMb, m.WordMb);
        std::fflush(stdout);
        if (!peer.Folder.isEmpty()) {
            TMeasure p;
            // A failed peer only prints a line and does not stop the sizes.
            if (MeasurePeer(peer, records, limit * 4 + 60, p))
                std::printf("  %7d %s %9.1f s %9.1f %s/s %8.1f us each   docxtemplater peak %5.1f MB   ours/peer %.2f\n",
                            records, unit, p.Seconds, records / p.Seconds, unit, p.Seconds * 1e6 / records, p.RunMb,
                            p.Seconds / m.Seconds);
            else
                std::printf("  %7d %s: the docxtemplater peer failed\n", records, unit);
            std::fflush(stdout);
        }
        // Only the size just measured feeds the next projection.
        doneRecords = records;
        doneSeconds = m.Seconds;
    }
}

int OptionValue(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    // A missing option or a missing value gives the fallback; a value that is not a number gives
    // 0.
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}
