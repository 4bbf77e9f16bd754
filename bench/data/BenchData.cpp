// Reading speed and peak memory of the data-access layer: for 1,000, 10,000 and 100,000 rows,
// the same records as a Paradox table, a dBASE table and a table of an SQLite file are opened
// with "SELECT * FROM ..." (and the two file formats also as a TTable), and every field of every
// row is read with AsString. Each measurement runs in a process of its own, so that its peak
// resident memory is its own. Usage: bench_data [FOLDER] (the tables are written there unless
// they already are; default a temporary folder). The time covers opening (for a file table,
// reading it into SQLite first) and reading every value.
#include "CommandLine.h"
#include "Query.h"
#include "Table.h"
#include "TableWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int Sizes[] = {1000, 10000, 100000};

// ID, NAME, CITY, AMOUNT, QTY, SINCE, ACTIVE, NOTE: the common kinds of values.
QList<TWriteRecord> Records(int count)
{
    QList<TWriteRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append({i + 1, QString("Customer number %1").arg(i + 1), QString("City %1").arg(i % 97),
                        (i % 1000) * 1.25, i % 300, QDate(1990, 1, 1).addDays(i % 9000), i % 3 != 0,
                        QString("Note %1").arg(i)});
    return records;
}

void WriteSqlite(const QString &path, const QList<TWriteRecord> &records)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t (ID INTEGER, NAME VARCHAR(30), CITY VARCHAR(20), AMOUNT REAL, QTY SMALLINT, "
                     "SINCE DATE, ACTIVE BOOLEAN, NOTE TEXT); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?,?,?,?,?,?,?,?)", -1, &s, nullptr);
    for (const TWriteRecord &r : records) {
        sqlite3_bind_int(s, 1, r[0].toInt());
        const QByteArray name = r[1].toString().toUtf8(), city = r[2].toString().toUtf8();
        const QByteArray since = r[5].toDate().toString(Qt::ISODate).toUtf8(), note = r[7].toString().toUtf8();
        sqlite3_bind_text(s, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, city.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 4, r[3].toDouble());
        sqlite3_bind_int(s, 5, r[4].toInt());
        sqlite3_bind_text(s, 6, since.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 7, r[6].toBool());
        sqlite3_bind_text(s, 8, note.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void WriteTables(const QString &folder, int count)
{
    const QList<TWriteRecord> records = Records(count);
    WriteParadoxTable(QString("%1/t%2.db").arg(folder).arg(count),
                      {{"ID", 'I'}, {"NAME", 'A', 30}, {"CITY", 'A', 20}, {"AMOUNT", '$'}, {"QTY", 'S'},
                       {"SINCE", 'D'}, {"ACTIVE", 'L'}, {"NOTE", 'M', 20}},
                      records);
    WriteDbaseTable(QString("%1/t%2.dbf").arg(folder).arg(count),
                    {{"ID", 'N', 8}, {"NAME", 'C', 30}, {"CITY", 'C', 20}, {"AMOUNT", 'N', 10, 2}, {"QTY", 'N', 4},
                     {"SINCE", 'D'}, {"ACTIVE", 'L'}, {"NOTE", 'M'}},
                    records);
    WriteSqlite(QString("%1/t%2.sqlite").arg(folder).arg(count), records);
}

// Opens and reads everything; returns the rows read.
int ReadAll(TDataSet &data)
{
    data.Open();
    int rows = 0;
    qsizetype chars = 0;
    for (data.First(); !data.Eof(); data.Next(), ++rows)
        for (int i = 0; i < data.FieldCount(); ++i)
            chars += data.Fields(i).AsString().size();
    data.Close();
    return chars > 0 ? rows : 0;
}

// One measurement: `source` is "query-db", "table-db", "query-dbf", "table-dbf" or
// "query-sqlite". Returns the rows read.
int Run(const QString &source, int count, const QString &folder)
{
    const QString ext = source.section('-', 1);
    if (source == "query-sqlite") {
        TQuery q;
        q.SetDatabaseName(QString("BENCH%1").arg(count));
        q.SQL() << "SELECT * FROM t";
        return ReadAll(q);
    }
    const QString table = QString("t%1.%2").arg(count).arg(ext);
    if (source.startsWith("query")) {
        TQuery q;
        q.SetDatabaseName(folder);
        q.SQL() << "SELECT * FROM \"" + table + "\"";
        return ReadAll(q);
    }
    TTable t;
    t.SetDatabaseName(folder);
    t.SetTableName(table);
    return ReadAll(t);
}

struct TResult {
    int Rows = 0;
    double Seconds = 0;
    long PeakKb = 0;
};

// Runs one measurement in a new process of this program, so that its peak memory is its own.
bool MeasureOnce(const char *source, int count, const QString &folder, TResult &result)
{
    fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        const QByteArray n = QByteArray::number(count), f = QFile::encodeName(folder);
        execl("/proc/self/exe", "bench_data", "--measure", source, n.constData(), f.constData(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    char line[128] = {};
    const ssize_t got = read(fds[0], line, sizeof line - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got > 0 && sscanf(line, "%d %lf %ld", &result.Rows, &result.Seconds, &result.PeakKb) == 3
           && result.Rows == count;
}

// The best of a few runs, as other programs share the machine.
void Measure(const char *label, const char *source, int count, const QString &folder)
{
    constexpr int Runs = 3;
    TResult best;
    for (int run = 0; run < Runs; ++run) {
        TResult r;
        if (!MeasureOnce(source, count, folder, r)) {
            printf("%-16s %8d  failed\n", label, count);
            return;
        }
        if (run == 0 || r.Seconds < best.Seconds)
            best = r;
    }
    printf("%-16s %8d %12.0f %10.3f %10.1f %12.2f\n", label, count, best.Rows / best.Seconds, best.Seconds,
           best.PeakKb / 1024.0, best.Seconds * 1e6 / best.Rows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--measure") {
        const QString folder = QFile::decodeName(argv[4]);
        qputenv("MERVOLT_HOME", QFile::encodeName(folder + "/home"));
        // What a process does once (loading libraries' symbols, settings, code pages) is not
        // counted: the smallest table of the same source is read first.
        Run(QString::fromLatin1(argv[2]), Sizes[0], folder);
        QElapsedTimer timer;
        timer.start();
        const int rows = Run(QString::fromLatin1(argv[2]), atoi(argv[3]), folder);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        printf("%d %.6f %ld\n", rows, seconds, usage.ru_maxrss);
        return 0;
    }
    int exitCode = 0;
    if (AnswerUsage(argc, argv, 0, 1, "[FOLDER]", &exitCode))
        return exitCode;
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder + "/home");
    // An alias for each SQLite file lets the queries name it as a database.
    QFile aliases(folder + "/home/aliases.ini");
    if (!aliases.open(QIODevice::WriteOnly))
        return 1;
    aliases.write("[Aliases]\r\n");
    for (int count : Sizes) {
        aliases.write(QString("BENCH%1=%2/t%1.sqlite\r\n").arg(count).arg(folder).toUtf8());
        if (!QFile::exists(QString("%1/t%2.sqlite").arg(folder).arg(count))) {
            fprintf(stderr, "writing the tables of %d rows...\n", count);
            WriteTables(folder, count);
        }
    }
    aliases.close();

    printf("%-16s %8s %12s %10s %10s %12s\n", "source", "rows", "rows/s", "seconds", "peak MB", "us per row");
    const struct {
        const char *Label, *Source;
    } sources[] = {
        {"query Paradox", "query-db"}, {"table Paradox", "table-db"}, {"query dBASE", "query-dbf"},
        {"table dBASE", "table-dbf"}, {"query SQLite", "query-sqlite"},
    };
    for (int count : Sizes)
        for (const auto &s : sources)
            Measure(s.Label, s.Source, count, folder);
    return 0;
}
