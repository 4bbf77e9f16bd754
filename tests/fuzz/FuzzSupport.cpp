/*
 * Helpers for the fuzz harnesses. FuzzInit runs once per process: it sets the offscreen platform
 * and the home variable to a folder under FuzzFolder, creates the Qt application, and removes the
 * folder at exit. FuzzFolder is computed once, with the process id in its name. FuzzParts splits
 * the input at cut lines.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// These have static storage because the Qt application keeps the argc and argv it is given for its
// whole life.
int Argc = 1;
char Arg0[] = "fuzz";
char *Argv[] = {Arg0, nullptr};

} // namespace

QString FuzzFolder()
{
    static const QString folder = [] {
        const QString base = QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath();
        // The process id keeps parallel fuzz processes from sharing files.
        const QString path = QString("%1/mervolt-fuzz-%2").arg(base).arg(::getpid());
        QDir().mkpath(path + "/home");
        return path;
    }();
    return folder;
}

void FuzzInit(bool gui)
{
    // Later calls return at once, so only the first call's gui argument counts.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Both are set before the application exists, so the platform and the settings readers see
    // them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MERVOLT_HOME", QFile::encodeName(FuzzFolder() + "/home"));
    if (gui)
        new QGuiApplication(Argc, Argv);
    else
        new QCoreApplication(Argc, Argv);
    // Clears the whole folder, including the home folder, when the process exits.
    std::atexit([] { QDir(FuzzFolder()).removeRecursively(); });
}

void FuzzWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFail("cannot write the input file");
}

QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

std::vector<QByteArray> FuzzParts(const QByteArray &input, int parts)
{
    static const QByteArray cut = "\n--8<--\n";
    std::vector<QByteArray> out;
    qsizetype at = 0;
    // Makes at most parts−1 cuts; for example, with 2 parts, "a\n--8<--\nb\n--8<--\nc" gives "a"
    // and "b\n--8<--\nc".
    while (int(out.size()) < parts - 1) {
        const qsizetype next = input.indexOf(cut, at);
        if (next < 0)
            break;
        out.push_back(input.mid(at, next - at));
        at = next + cut.size();
    }
    out.push_back(input.mid(at));
    // Padded with empty arrays so a caller can always index up to parts−1.
    while (int(out.size()) < parts)
        out.emplace_back();
    return out;
}

void FuzzFail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
