// Where a server of a ProgID listens: the socket <settings folder>/run/<ProgID>, in a folder only
// the user can enter (mode 0700), and the test whether a socket there has a server behind it.
#pragma once

#include <QString>

class QLocalSocket;

// Throws EOleError unless the ProgID is a plain name (letters, digits, ".", "_", "-"), so that
// it can never name a path outside the run folder.
void CheckProgId(const QString &progId);

// The run folder, created with mode 0700 when missing and narrowed to it when it is wider.
// Throws EOleError when it cannot be made.
QString AutomationRunFolder();

// The socket path of a ProgID (checked with CheckProgId); makes the run folder.
QString AutomationSocketPath(const QString &progId);

enum class TSocketState { Missing, Live, Stale, Unusable };

// Connects `socket` to the path and tells what it found: Live leaves the socket connected;
// Stale means a socket file that no server answers.
TSocketState ConnectSocket(QLocalSocket &socket, const QString &path);

// The state of the socket at the path (connecting once to find out); a stale socket is removed
// and reported as Stale.
TSocketState ProbeAndClean(const QString &path);

// Sends one message frame on a connected socket: straight to the socket while Qt's write buffer
// is empty (Qt's buffer arms and disarms the event loop's write watch for every message, which
// wakes the loop twice), the rest that the socket does not take at once through the buffer.
void SendFrame(QLocalSocket &socket, const QByteArray &frame);
