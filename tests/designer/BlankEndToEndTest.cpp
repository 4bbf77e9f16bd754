// The user's whole road, in a real wordhost and both dialects: a blank built with the insert
// windows (text typed by hand, field placeholders from the field-insert window, a table of
// column placeholders from the table-insert window), saved in the word processor, then filled
// by the window's own form-fill component; the result holds each record's values where their
// placeholders stood.
#include "BlankTest.h"

#include "Insert.h"
#include "InsertT.h"
#include "QelFill.h"
#include "WordHostFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

const QChar PageBreak(12);

} // namespace

TEST_P(BlankInWord, ABlankBuiltWithTheInsertWindowsFillsWithTheRecords)
{
    const QStringList fields{"NAME", "CITY", "SUM"};
    WriteRecords(Here("cust.dbf"), fields, {{"Ann", "Paris", "10"}, {"Bo", "Rome", "20"}});
    WriteRecords(Here("items.dbf"), {"ITEM", "QTY"}, {});
    WriteBytes(Here("letter.doc"), "{\\rtf1\\ansi \\par}");

    TFp &form = FormWindow(Here("letter.doc"));
    BuildBlank();
    ASSERT_NE(InsertForm, nullptr);
    TypeInWord("Dear ");
    InsertForm->InsertBitBtn->click(); // #1
    TypeInWord(" of ");
    Pick(InsertForm->FormFieldCB, 1);
    InsertForm->InsertBitBtn->click(); // #2
    TypeInWord(", the sum ");
    Pick(InsertForm->FormFieldCB, 2);
    InsertForm->InsertBitBtn->click(); // #3
    TypeInWord("\r");

    // A table of column placeholders below, from a columnar window on the same blank.
    ColumnarWindow(Here("letter.doc"), {"items.dbf"});
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    MoveCursorTo(-1);
    InsertTForm->InsTableBitBtn->click();
    const TBlankDocument blank = SavedBlank(Here("letter.doc"));
    ASSERT_TRUE(blank.Text.startsWith("Dear #1 of #2, the sum #3\r")) << blank.Text.toStdString();
    ASSERT_EQ(blank.Tables.size(), 1);
    EXPECT_EQ(blank.Tables[0].Cells, (QStringList{"@1", "@2"}));

    // The form report of the first window, run by its own component on its own query.
    TQelFillForm &fill = form.QelFillForm1;
    fill.FileTemplateName = form.PattNameEdit->text();
    fill.FileOutName = Here("result.doc");
    fill.QueryName = &form.qW;
    fill.FirstRecNum = 1;
    fill.LastRecNum = 0;
    form.qW.SetDatabaseName(QDir::currentPath());
    form.qW.SQL() = QStringList{"select * from \"cust.dbf\""};
    form.qW.Open();
    fill.Execute();
    form.qW.Close();

    const TBlankDocument result = ReadBlankDocument(Here("result.doc"));
    const QStringList copies = result.Text.split(PageBreak);
    ASSERT_EQ(copies.size(), 2) << result.Text.toStdString();
    EXPECT_TRUE(copies[0].startsWith("Dear Ann of Paris, the sum 10\r")) << copies[0].toStdString();
    EXPECT_TRUE(copies[1].startsWith("Dear Bo of Rome, the sum 20\r")) << copies[1].toStdString();
    ASSERT_EQ(result.Tables.size(), 2); // the blank's table in each copy, placeholders left to a table run
    EXPECT_EQ(result.Tables[1].Cells, (QStringList{"@1", "@2"}));
}
