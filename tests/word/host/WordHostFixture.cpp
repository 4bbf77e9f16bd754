/*
 * Sets up and tears down private wordhost processes for tests. It writes a registry.ini in the
 * test home that names the wordhost binary for both ProgIDs. It finds running wordhosts by
 * scanning /proc for processes whose first command-line word is that binary and whose environment
 * holds MERVOLT_HOME set to the test home, and kills them. It can also start wordhost detached and
 * poll until "Word.Basic" answers, build call argument lists, and check the macro error log. The
 * log check ignores only what the go and loader macros swallow.
 */
#include "WordHostFixture.h"

#include "MacroErrorLog.h"
#include "ServerStart.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

namespace {

QByteArray ReadProcFile(qint64 pid, const char *name)
{
    // The whole file is read at once. If it cannot be opened, for example because the process has
    // already exited or the file is not readable, the result is an empty array, which matches
    // nothing in the callers.
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString WordHostProgram()
{
    return QDir(TestBinDir()).absoluteFilePath("wordhost");
}

void WriteWordRegistry(bool application, bool basic)
{
    // The command is put in double quotes so that a program path containing spaces stays one word.
    const QByteArray command = "\"" + QFile::encodeName(WordHostProgram()) + "\"";
    WriteBytes(TestHome() + "/registry.ini",
               "[Word.Application]\r\nEnabled=" + QByteArray(application ? "1" : "0") + "\r\nCommand=" + command +
                   "\r\n[Word.Basic]\r\nEnabled=" + QByteArray(basic ? "1" : "0") + "\r\nCommand=" + command + "\r\n");
}

QList<qint64> RunningPrograms(const QString &path)
{
    const QByteArray program = QFile::encodeName(path);
    const QByteArray home = "MERVOLT_HOME=" + QFile::encodeName(TestHome());
    QList<qint64> pids;
    // Entries that are not numbers, such as "self", fail toLongLong and are skipped below.
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || !ProcessRunning(pid))
            continue;
        // cmdline is NUL-separated, so element 0 is argv[0]. It must equal the encoded path byte
        // for byte, so a process started through another spelling of the path is not found.
        if (ReadProcFile(pid, "cmdline").split('\0').value(0) != program)
            continue;
        // The whole environment entry must match exactly, so wordhosts running on another test
        // home's settings folder are left alone.
        if (ReadProcFile(pid, "environ").split('\0').contains(home))
            pids << pid;
    }
    return pids;
}

QList<qint64> RunningWordHosts()
{
    return RunningPrograms(WordHostProgram());
}

void EndWordHosts()
{
    const QList<qint64> pids = RunningWordHosts();
    // All processes are signalled first and then waited for, so their exits overlap instead of
    // being awaited one by one.
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    for (qint64 pid : pids)
        EXPECT_TRUE(WaitFor([pid] { return !ProcessRunning(pid); })) << "wordhost " << pid << " still runs";
}

qint64 StartWordHostByHand(const QStringList &arguments)
{
    qint64 pid = 0;
    // The process is detached, so it outlives this call and only EndWordHosts ends it. A start
    // failure returns pid 0.
    if (!QProcess::startDetached(WordHostProgram(), arguments, QString(), &pid)) {
        ADD_FAILURE() << "wordhost could not be started";
        return 0;
    }
    // The poll ends as soon as "Word.Basic" can be fetched from the running objects. Each
    // EOleError means it has not registered yet.
    const bool answers = WaitFor([] {
        try {
            GetActiveOleObject("Word.Basic");
            return true;
        } catch (const EOleError &) {
            return false;
        }
    });
    EXPECT_TRUE(answers) << "wordhost started by hand does not answer";
    // The pid is returned even when the host never answered. The failure is only recorded.
    return pid;
}



TCallArgs Args(std::initializer_list<Variant> positional, std::initializer_list<TNamedArg> named)
{
    // Positional arguments keep their order, and named ones are appended in the order given.
    TCallArgs args(positional);
    for (const TNamedArg &a : named)
        args.Named << a;
    return args;
}

TCallArgs Named(std::initializer_list<TNamedArg> named)
{
    return Args({}, named);
}

TAutoObjectPtr Word(const QString &progId)
{
    return CreateOleObject(progId).ToObject();
}

bool IsSwallowedOnPurpose(const TMacroErrorEntry &entry)
{
    // The go and loader macros remove a module before they add it again; the module usually does
    // not exist, so its lookup and its removal fail, and that is swallowed on purpose.
    static const QStringList purposeful{"mervoltgo", "mervoltload"};
    // Only the text after the last dot counts, in lower case. For example, "Module.MervoltGo"
    // becomes "mervoltgo", and a name without a dot is used whole.
    const QString macro = entry.Macro.section('.', -1).toLower();
    // Only the Failed and BadArgument kinds are excused. Any other kind logged by these macros
    // still fails the test.
    return purposeful.contains(macro)
           && (entry.Kind == TMacroErrorKind::Failed || entry.Kind == TMacroErrorKind::BadArgument);
}

void ExpectNoUnexpectedErrorsLogged()
{
    const TMacroErrorLog log;
    // Each remaining entry adds a non-fatal failure, so every unexpected line is reported, not
    // just the first.
    for (const TMacroErrorEntry &e : log.Read())
        if (!IsSwallowedOnPurpose(e))
            ADD_FAILURE() << "logged: " << TMacroErrorLog::FormatLine(e).toStdString();
}
