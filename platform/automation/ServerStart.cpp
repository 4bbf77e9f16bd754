// Spawning a server and polling its socket. The program's process is detached, so instead of
// a finished signal its pid is watched: a server that ends early fails the start at once
// instead of after the whole time limit.
#include "ServerStart.h"

#include "AutoObject.h"
#include "ServerSocket.h"
#include "UsualCpus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

namespace {

// Often enough that a start is not slowed down noticeably, rarely enough to cost nothing.
constexpr int PollIntervalMs = 50;

[[noreturn]] void CannotStart(const TClassEntry &entry, const QString &why)
{
    throw EOleError(QString("The automation server \"%1\" cannot be started: %2").arg(entry.ProgId, why));
}

// A bare name is looked for beside the calling program, then on PATH.
QString ResolveProgram(const TClassEntry &entry, const QString &program)
{
    if (program.contains('/'))
        return program;
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(program));
    if (beside.isFile() && beside.isExecutable())
        return beside.filePath();
    const QString onPath = QStandardPaths::findExecutable(program);
    if (onPath.isEmpty())
        CannotStart(entry, QString("the program \"%1\" was not found").arg(program));
    return onPath;
}

void ProcessEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool ProcessRunning(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // "pid (name) state ...": the name may hold blanks and parentheses, so look after the last ")".
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line[close + 2] != 'Z';
}

void StartServer(const TClassEntry &entry, const QString &socketPath, QLocalSocket &socket, int timeoutMs)
{
    QStringList arguments = QProcess::splitCommand(entry.Command);
    if (arguments.isEmpty())
        CannotStart(entry, "it has no command");
    const QString command = arguments.takeFirst();
    const QString program = ResolveProgram(entry, command);
    arguments << "--automation" << entry.ProgId;

    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid))
        CannotStart(entry, QString("the program \"%1\" could not be run").arg(program));
    GiveUsualCpus(pid);

    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (QFileInfo::exists(socketPath) && ConnectSocket(socket, socketPath) == TSocketState::Live)
            return;
        if (!ProcessRunning(pid))
            CannotStart(entry, QString("the program \"%1\" ended before it answered").arg(program));
        if (deadline.hasExpired())
            CannotStart(entry, QString("the program \"%1\" did not answer within %2 seconds")
                                   .arg(program).arg(timeoutMs / 1000.0));
        ProcessEventsFor(PollIntervalMs);
    }
}
