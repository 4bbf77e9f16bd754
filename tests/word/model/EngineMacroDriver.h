// Running the engine's generated macros (tests/word/macro/GeneratedMacroTexts.h) in a real
// wordhost, the way the engine stores and runs them: a WordBasic macro typed into the
// macro-editing window and run with ToolsMacro, a VBA module added to the Normal template from
// a text file and run with Application.Run. Paths in the texts point into the test's folder.
#pragma once

#include "AutoObject.h"
#include "MacroProgram.h"
#include "WordDocument.h"

#include <QMap>
#include <QString>
#include <memory>

// A file of the test's folder.
QString WorkPath(const QString &name);

class TEngineMacroDriver {
public:
    explicit TEngineMacroDriver(TMacroDialect dialect);
    TMacroDialect Dialect() const { return FDialect; }
    bool IsWordBasic() const { return FDialect == TMacroDialect::WordBasic; }
    const TAutoObjectPtr &Root() const { return FRoot; }

    // Extra tokens of a text, beyond the file paths ({Placeholders}, {Conversion} ...).
    void SetToken(const QString &token, const QString &value) { FTokens[token] = value; }

    // Stores the engine macro named `key` ("scan form", "fill table" ...) and runs it.
    void Run(const QString &key);

    // Documents, by the dialect's own calls.
    void Open(const QString &path);
    void NewDocument();
    void SaveAs(const QString &path);
    void CloseWithoutSaving();
    // The active document saved to `name` in the test's folder and read back.
    std::unique_ptr<TWordDocument> Result(const QString &name = "result.rtf");

private:
    TMacroDialect FDialect;
    TAutoObjectPtr FRoot;
    QMap<QString, QString> FTokens;
    int FModules = 0;

    QString Text(const QString &key) const;
};

// Every macro error logged since the last call, as lines; the log is emptied.
QStringList TakeLoggedErrors();
