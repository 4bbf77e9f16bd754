// What the blank builder's tests share: the designer's main window (DesignerTest) with a real
// wordhost of the test's own answering in one dialect (the test's parameter: true WordBasic),
// tables written into the current folder, and ways to see what landed in the word processor.
//
// At the end every insert window is released, the designer's connection dropped, every
// wordhost ended and the macro error log checked for names the word processor does not know.
#pragma once

#include "DesignerTest.h"

#include "AutoObject.h"
#include "BlankDocument.h"

#include <QStringList>

class BlankInWord : public DesignerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool WordBasic() const { return GetParam(); }
    static QString Here(const QString &name);

    // A new form report window on the table `table` of the current folder, with `blank` as its
    // blank and "result.doc" as its result.
    TFp &FormWindow(const QString &blank, const QString &table = "cust.dbf");
    // A columnar window whose data rows hold the tables, numbered from 1, Invert "No".
    TFp &ColumnarWindow(const QString &blank, const QStringList &tables);
    // A master-detail window: master row 1 and detail row 2, related by their first fields.
    TFp &MasterDetailWindow(const QString &blank, const QString &master, const QString &detail);

    // "Blank builder" on the main window, for its active report-parameters window.
    void BuildBlank();

    // A call on the designer's connection: a WordBasic command or an Application member.
    Variant WordCall(const QString &wordBasic, const QString &application, const TCallArgs &args = {});
    // Puts the cursor at character `position` of the active document (-1: its end).
    void MoveCursorTo(int position);
    // Types text at the word processor's cursor, as the user would.
    void TypeInWord(const QString &text);
    // Saves the active document under its name and reads the file back.
    TBlankDocument SavedBlank(const QString &path);
};

// `count` field names F1, F2, ...
QStringList FieldNames(int count);
// Writes a dBASE table of character fields with the records (one value per field).
void WriteRecords(const QString &path, const QStringList &fields, const QList<QStringList> &records);
