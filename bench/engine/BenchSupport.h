// What the report benchmarks share: a private settings folder whose registry names the
// wordhost beside the benchmark and whose alias names an SQLite file of records, the peak
// memory of a process, and one measurement run in a child process of the benchmark (the same
// program with --run ...), so that the peak memory it reports is that measurement's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

inline constexpr const char *BenchAlias = "BENCHDATA";
inline constexpr const char *BenchDatabaseFile = "records.sqlite";

QString BenchWordHostPath();
void WriteBenchFile(const QString &path, const QByteArray &bytes);
// registry.ini for the wordhost beside this program, aliases.ini naming the records' file.
void WriteBenchSettings(const QString &home);
// The records: ID, NAME, CITY, AMOUNT, QTY, SINCE, ACTIVE, NOTE.
void WriteBenchRecords(const QString &path, int count);

// VmHWM of the process ("self" or a pid) in kB, or 0 when it cannot be read.
qint64 PeakResidentKb(const QString &pid);
// The wordhost that runs on this program's settings folder, or 0.
qint64 BenchWordHostPid();
// Asks the word processor to quit and waits until it has gone.
void QuitBenchWordHost(class TAutoObject &word, qint64 pid);

// Opens the query of `sql` on the benchmark's alias; fails the measurement unless it holds
// `records` records.
void OpenBenchQuery(class TQuery &query, const QString &sql, int records);

// One measurement in this process: a wordhost started and held before `run`, which performs the
// run and returns the seconds it measured; the run must leave `resultFile`. The wordhost's peak
// memory is read after the run, then it quits, and "seconds run-kB wordhost-kB" is printed.
// Returns the process's exit code: 1 after an error, whose message goes to stderr.
int MeasureWithWordHost(const std::function<double()> &run, const QString &resultFile);

struct TMeasure {
    double Seconds = 0;
    double RunMb = 0;
    double WordMb = 0;
};

// Runs this program with `arguments` in a fresh folder holding `blank` as blank.rtf and reads the
// line "seconds run-kB wordhost-kB" it prints last; false when it failed or timed out.
bool MeasureInChild(const QStringList &arguments, const QByteArray &blank, int timeoutSeconds, int records,
                    TMeasure &result);
// Prints "seconds run-kB wordhost-kB" for the measurement of this process.
void PrintMeasurement(double seconds, qint64 wordKb);

// The template engine the benchmarks compare with (bench/peers/docxtemplater-peer.js): the
// folder whose node_modules hold docxtemplater and pizzip (--peer FOLDER; empty: no peer) and
// the kind of fill it does ("form", "many", "table").
struct TPeer {
    QString Folder;
    QString Kind;
};

// Measures each size up to `most` in a child run with the arguments `run` gives for it, and
// prints a line per size ("records" or "rows" a second and per item); a size whose time,
// projected from the size before it, exceeds `limit` seconds is skipped with every size beyond.
// With a peer, the peer fills the same number of records right after each size (interleaved),
// and a line gives its rate, its peak memory and the ratio of the two rates.
void RunSizes(const char *title, const char *unit, const QList<int> &sizes, int most, int limit,
              const QByteArray &blank, const std::function<QStringList(int)> &run, const TPeer &peer = {});

int OptionValue(const QStringList &args, const QString &name, int fallback);
