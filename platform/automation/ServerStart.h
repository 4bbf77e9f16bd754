// Starting the server of an automation class and waiting until it answers.
//
// The command of the class's registry entry is run with two more arguments:
//
//     <command> [its own arguments] --automation <ProgID>
//
// detached (it outlives the caller, as a word processor started through automation does), in the
// caller's environment (so with the same MERVOLT_HOME and settings) and current folder. The
// server then listens on AutomationSocketPath(<ProgID>) (TAutoServer::Listen does that).
#pragma once

#include "ClassRegistry.h"

class QLocalSocket;

// Starts the server and connects `socket` to `socketPath` once it answers. Throws EOleError
// naming the ProgID when the program cannot be found or run, ends before it answers, or does
// not answer within `timeoutMs`. The caller's events are processed while it waits.
void StartServer(const TClassEntry &entry, const QString &socketPath, QLocalSocket &socket, int timeoutMs);

// Whether the process still runs; a zombie (ended, not yet reaped) counts as ended.
bool ProcessRunning(qint64 pid);
