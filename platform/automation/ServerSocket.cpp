// Run folder, socket paths and the live-or-stale test of a server's socket.
#include "ServerSocket.h"

#include "AutoObject.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions GroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A connect to a local socket completes at once or is refused; only a server whose backlog is
// full makes us wait, and two seconds is plenty for it to accept.
constexpr int ConnectTimeoutMs = 2000;

} // namespace

void CheckProgId(const QString &progId)
{
    static const QRegularExpression plain("^[A-Za-z0-9_][A-Za-z0-9_.-]*$");
    if (!plain.match(progId).hasMatch())
        throw EOleError(QString("\"%1\" is not a valid automation class name").arg(progId));
}

QString AutomationRunFolder()
{
    const QString path = SettingsPath("run");
    const QFileInfo info(path);
    if (!info.exists()) {
        // Another process may make it at the same moment; what counts is that it is there.
        QDir().mkdir(path, OwnerOnly);
    } else if (info.isSymLink() || !info.isDir()) {
        throw EOleError(QString("%1 is not a folder").arg(path));
    }
    struct stat folder {};
    if (::lstat(QFile::encodeName(path).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        throw EOleError(QString("Cannot create the folder %1").arg(path));
    // Whoever owns the folder can replace our sockets with theirs: like ssh with a key folder,
    // we do not use one that belongs to someone else (not even as root, who could take it).
    if (folder.st_uid != ::geteuid())
        throw EOleError(QString("The folder %1 belongs to another user (uid %2); it cannot hold the "
                                "automation sockets of user %3")
                            .arg(path)
                            .arg(folder.st_uid)
                            .arg(::geteuid()));
    // mkdir honours the umask and an older folder may be wider: make it the owner's only.
    if ((QFile::permissions(path) & (GroupOrOther | OwnerOnly)) != OwnerOnly
        && !QFile::setPermissions(path, OwnerOnly))
        throw EOleError(QString("Cannot make the folder %1 private").arg(path));
    return path;
}

QString AutomationSocketPath(const QString &progId)
{
    CheckProgId(progId);
    return AutomationRunFolder() + "/" + progId;
}

TSocketState ConnectSocket(QLocalSocket &socket, const QString &path)
{
    socket.connectToServer(path, QIODevice::ReadWrite);
    if (socket.waitForConnected(ConnectTimeoutMs))
        return TSocketState::Live;
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError: return TSocketState::Missing;
    case QLocalSocket::ConnectionRefusedError: return TSocketState::Stale;
    default: return TSocketState::Unusable;
    }
}

TSocketState ProbeAndClean(const QString &path)
{
    if (!QFileInfo::exists(path))
        return TSocketState::Missing;
    QLocalSocket socket;
    const TSocketState state = ConnectSocket(socket, path);
    if (state == TSocketState::Live)
        socket.abort();
    else if (state == TSocketState::Stale)
        QLocalServer::removeServer(path);
    return state;
}

void SendFrame(QLocalSocket &socket, const QByteArray &frame)
{
    qint64 sent = 0;
    if (socket.state() == QLocalSocket::ConnectedState && socket.bytesToWrite() == 0) {
        const int fd = int(socket.socketDescriptor());
        while (fd >= 0 && sent < frame.size()) {
            const ssize_t n = ::send(fd, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break; // full (the buffer takes the rest) or failed (Qt's write reports it)
        }
    }
    if (sent < frame.size()) {
        socket.write(frame.constData() + sent, frame.size() - sent);
        socket.flush();
    }
}
