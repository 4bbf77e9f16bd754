// What the report-generation tests share: a designer with a private word processor, small
// dBASE tables and blanks written by the test, and windows set up for each report kind.
#pragma once

#include "DesignerTest.h"
#include "ResultDocument.h"

#include <QString>
#include <QStringList>

class GenerateTest : public DesignerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form report over people.dbf into result.doc from blank.rtf ("Name: #1 from #2").
    TFp &FormWindow(const QString &first = "1", const QString &last = "0");
    // A columnar report from lists.rtf into result.doc with `tables` rows.
    TFp &ColumnarWindow(int tables);
    // A master-detail report: people.dbf the master, visits.dbf the detail (NAME = WHO), from
    // guests.rtf into result.doc.
    TFp &MasterDetailWindow();
    // "Generate report" on the main window.
    void Generate();
    TResultDocument Result() const;
    // The queries are closed and hold no SQL.
    static void ExpectQueriesCleanedUp(TFp &window);

    QString Db;
};

// Names and cities of people.dbf, in its record order.
extern const QStringList People;
extern const QStringList Cities;

// The blank of the columnar window: table 1 [@1|@2], table 2 [@1], table 3 [@2|@1].
QByteArray ListsBlank();
