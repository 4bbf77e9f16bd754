// What the report runs share around the word processor's work: the checks that refuse a run
// before anything is done in the word processor (a missing or unreadable blank, an existing
// result to append to that cannot be read, no open query), the absolute names that macro text
// is given, and the check after the last batch that every result document was written.
#pragma once

#include "FillTypes.h"

#include <QList>
#include <QString>

class TQuery;

// Throws Exception "The blank file "<path>" does not exist" when Blank is not an existing file.
void CheckBlankExists(const QString &Blank);
// Throws Exception "The <what> is not open" when the run has no open query.
void CheckQueryOpen(const TQuery *Query, const QString &What);

// The name as an absolute path, so that a word processor running in another folder finds the
// same file. Names are checked in the engine's current folder.
QString AbsoluteName(const QString &Name);

// Asks the connected word processor whether it can read the blank as a document; throws
// Exception naming the file and the word processor's reason when it cannot. Nothing is opened.
void CheckWordCanReadBlank(const QString &Blank);
// The same for the existing result that a run appends to (IfOutFileExist ofAppend and the file
// exists); nothing is asked otherwise.
void CheckWordCanReadAppendedResult(TIfOutFileExist IfOutFileExist, const QString &OutName);

// The result documents a run is to write, each with the state its file had before the word
// processor was asked to save it. After the last batch CheckAllWritten raises an Exception
// naming the first result whose file this run did not write (a missing folder, no write
// permission, a full disk: the save line's failure is swallowed inside the word processor).
class TResultFiles {
public:
    // Records the file's state now; call it before the batch that saves the file.
    void Expect(const QString &Path);
    void CheckAllWritten() const;

    struct TFileState {
        bool Exists = false;
        quint64 Inode = 0;
        qint64 Size = 0;
        qint64 ModifiedNs = 0;
        qint64 ChangedNs = 0;
        bool operator==(const TFileState &) const = default;
    };

private:
    struct TEntry {
        QString Path;
        TFileState Before;
    };
    QList<TEntry> FEntries;
};
