// Starting another program, as the shell's ShellExecute starts one by bare name.
//
// A bare name is looked up beside the calling program first (the programs are installed
// together), then on PATH; a name with a "/" is used as it is. The program gets each argument
// as one argument, whatever blanks or quotes it holds, inherits the environment and the current
// folder, and runs on its own: it is never waited for.
#pragma once

#include <QString>
#include <QStringList>

// The executable file a name stands for, or an empty string when there is none.
QString FindProgram(const QString &name);

// False when the program cannot be found or started.
bool ShellExecute(const QString &program, const QStringList &arguments);
