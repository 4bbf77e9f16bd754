// The class registry: registry.ini in the settings folder says, per ProgID, whether the class
// is there at all and how its server is started.
//
//   [Word.Application]
//   Enabled=1
//   Command=wordhost
//
// Enabled=0 switches a class off: it can then be neither attached to nor started, as on a
// machine without it. Command is a program with optional arguments (split as a shell would,
// quotes kept together); a bare program name is looked for beside the calling program first,
// then on PATH. "Word.Application" and "Word.Basic" are always known, with the defaults above
// for any key the file lacks; other ProgIDs are known when the file has their section. The file
// is written with the defaults when it is missing.
#pragma once

#include <QString>

struct TClassEntry {
    QString ProgId;
    bool Enabled = true;
    QString Command;
};

class TClassRegistry {
public:
    // Reads registry.ini of the settings folder, writing the defaults first when it is missing.
    TClassRegistry();

    QString FileName() const { return FFileName; }

    // The entry of a ProgID that is known and switched on; throws EOleError naming the ProgID
    // otherwise.
    TClassEntry Find(const QString &progId) const;

    static constexpr const char *DefaultCommand = "wordhost";

private:
    QString FFileName;
};
