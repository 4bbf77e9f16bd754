// The insert windows through a real wordhost in both dialects: the fields they list, the
// placeholders they type at the cursor, the tables of column placeholders they insert (and
// refuse to insert), and what they do once their report-parameters window is gone.
#include "BlankTest.h"

#include "Insert.h"
#include "InsertMD.h"
#include "InsertT.h"
#include "StringGrid.h"
#include "WordHostFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// setCurrentIndex alone does not emit activated, so the signal is sent by hand to run the window's
// handler as a user's pick would.
void Pick(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

TEST_P(BlankInWord, TheFieldWindowListsTheFieldsAndTypesThePickedPlaceholder)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME", "CITY", "SUM"});
    // A one-paragraph blank holding "Dear "; the placeholder is typed behind it.
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi Dear \\par}");
    FormWindow(Here("blank.doc"));
    BuildBlank();
    ASSERT_NE(InsertForm, nullptr);
    EXPECT_EQ(InsertForm->windowTitle(), "Insert");
    EXPECT_EQ(InsertForm->size(), QSize(394, 77));
    // Stays on top of other windows, with neither system menu nor close button.
    EXPECT_TRUE(InsertForm->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(InsertForm->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(InsertForm->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList listed;
    for (int i = 0; i < InsertForm->FormFieldCB->count(); ++i)
        listed << InsertForm->FormFieldCB->itemText(i);
    EXPECT_EQ(listed, (QStringList{"NAME", "CITY", "SUM"}));
    // Before any pick the label shows the placeholder of the first field: '#' and the index plus
    // one.
    EXPECT_EQ(InsertForm->FieldToInsertValueLabel->text(), "#1");

    MoveCursorTo(5); // behind "Dear "
    // Index 1 (CITY) gives "#2".
    Pick(InsertForm->FormFieldCB, 1);
    EXPECT_EQ(InsertForm->FieldToInsertValueLabel->text(), "#2");
    InsertForm->InsertBitBtn->click();
    EXPECT_TRUE(SavedBlank(Here("blank.doc")).Text.startsWith("Dear #2")) << SavedBlank(Here("blank.doc")).Text.toStdString();

    // Twelve fields: the last is "#12".
    WriteTable(QDir::currentPath(), "wide.dbf", FieldNames(12));
    // The same insert window is refilled for the new window: twelve entries, and index 11 gives
    // "#12", with two digits.
    FormWindow(Here("blank.doc"), "wide.dbf");
    BuildBlank();
    ASSERT_EQ(InsertForm->FormFieldCB->count(), 12);
    Pick(InsertForm->FormFieldCB, 11);
    EXPECT_EQ(InsertForm->FieldToInsertValueLabel->text(), "#12");

    // Row 1's SQL lines: the fields of the SQL result, not of the table.
    TFp &sql = FormWindow(Here("blank.doc"));
    // The SQL names SUM before NAME, and the list follows the SQL's column order, not the table's.
    SetSql(sql, 1, {"select SUM, NAME", "from \"cust.dbf\""});
    BuildBlank();
    listed.clear();
    for (int i = 0; i < InsertForm->FormFieldCB->count(); ++i)
        listed << InsertForm->FormFieldCB->itemText(i);
    EXPECT_EQ(listed, (QStringList{"SUM", "NAME"}));
    // None of the three builds showed a box.
    EXPECT_TRUE(Responder->Prompts().empty());
}

TEST_P(BlankInWord, AFieldWindowOnAMissingTableSaysSoAndStillTypesTheFirstPlaceholder)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &window = FormWindow(Here("blank.doc"));
    // The SQL reads a table that does not exist, so the build shows the SQL error box, answered by
    // the queued OK.
    SetSql(window, 1, {"select * from \"nothere.dbf\""});
    Responder->ThenButton(mrOk);
    BuildBlank();
    EXPECT_EQ(Responder->LastPrompt().Text, "Error in SQL Statements");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Error");
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    ASSERT_NE(InsertForm, nullptr);
    EXPECT_TRUE(InsertForm->isVisible());
    EXPECT_EQ(InsertForm->FormFieldCB->count(), 0);
    // Even with an empty list the label keeps "#1", and Insert types it.
    EXPECT_EQ(InsertForm->FieldToInsertValueLabel->text(), "#1");
    InsertForm->InsertBitBtn->click();
    EXPECT_TRUE(SavedBlank(Here("blank.doc")).Text.startsWith("#1"));
}

TEST_P(BlankInWord, AWordProcessorThatHasGoneGivesTheWordObjectError)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    FormWindow(Here("blank.doc"));
    BuildBlank();
    ASSERT_NE(InsertForm, nullptr);
    // The wordhost ends after the build, so the connection still points at it when Insert is
    // clicked.
    EndWordHosts();
    Responder->ThenButton(mrOk);
    InsertForm->InsertBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Error in Word Object!");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    // The error leaves the insert window open.
    EXPECT_TRUE(InsertForm->isVisible());
}

// Once the report-parameters window has closed, the insert window offers nothing and its
// buttons send nothing, until a blank build points it at another grid.
TEST_P(BlankInWord, AnInsertWindowLetsGoOfTheGridOfAClosedWindow)
{
    WriteTable(QDir::currentPath(), "cust.dbf", {"NAME", "CITY"});
    // Forty fields, more than the 31 at which a table is inverted, though nothing is inserted
    // here.
    WriteTable(QDir::currentPath(), "a.dbf", FieldNames(40));
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &form = FormWindow(Here("blank.doc"));
    BuildBlank();
    TFp &columnar = ColumnarWindow(Here("blank.doc"), {"a.dbf"});
    BuildBlank();
    ASSERT_NE(InsertForm, nullptr);
    ASSERT_NE(InsertTForm, nullptr);
    // Cleared so close() asks no save question and needs no queued answer.
    form.SetModified(false);
    columnar.SetModified(false);
    form.close();
    columnar.close();
    // Flushed so the closed windows' deferred deletions run before the insert windows are looked
    // at.
    Flush();
    EXPECT_EQ(InsertForm->FormFieldCB->count(), 0);
    EXPECT_EQ(InsertTForm->TableNamesCB->count(), 0);
    InsertForm->InsertBitBtn->click();
    InsertTForm->InsTableBitBtn->click();
    // Neither click showed a box, and the saved blank below shows that neither typed anything.
    EXPECT_TRUE(Responder->Prompts().empty());
    const TBlankDocument untouched = SavedBlank(Here("blank.doc"));
    EXPECT_FALSE(untouched.Text.contains('#'));
    EXPECT_TRUE(untouched.Tables.isEmpty());

    FormWindow(Here("blank.doc"));
    BuildBlank();
    // A new build points the window at the new grid: cust.dbf's two fields, and Insert types
    // again.
    EXPECT_EQ(InsertForm->FormFieldCB->count(), 2);
    InsertForm->InsertBitBtn->click();
    EXPECT_TRUE(SavedBlank(Here("blank.doc")).Text.startsWith("#1"));
}

TEST_P(BlankInWord, TheTableWindowListsTheTablesWithTheirNumbers)
{
    for (const char *name : {"A.dbf", "B.dbf", "C.dbf"})
        WriteTable(QDir::currentPath(), name, {"X", "Y"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &window = ColumnarWindow(Here("blank.doc"), {"A.dbf", "B.dbf", "C.dbf"});
    // Row 3's number cell becomes "7" in place of the "3" ColumnarWindow wrote.
    window.sg1->SetCells(0, 3, "7");
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    EXPECT_EQ(InsertTForm->size(), QSize(386, 86));
    // Compared as UTF-8 text with CR LF line breaks.
    EXPECT_EQ(InsertTForm->TableNamesCB->toolTip(),
              QString::fromUtf8("Список имен таблиц\r\nдля вставки в бланк\r\n     документа"));
    QStringList listed;
    for (int i = 0; i < InsertTForm->TableNamesCB->count(); ++i)
        listed << InsertTForm->TableNamesCB->itemText(i);
    EXPECT_EQ(listed, (QStringList{"A.dbf", "B.dbf", "C.dbf"}));
    EXPECT_EQ(InsertTForm->TableNumValueLabel->text(), "1");
    Pick(InsertTForm->TableNamesCB, 2);
    // The label shows the picked row's number cell, so the third table shows "7", not its
    // position.
    EXPECT_EQ(InsertTForm->TableNumValueLabel->text(), "7");

    BuildBlank(); // again: each table once
    // A second build lists each table once, not twice, and goes back to the first table.
    EXPECT_EQ(InsertTForm->TableNamesCB->count(), 3);
    EXPECT_EQ(InsertTForm->TableNumValueLabel->text(), "1");
}

// Each source's table lands at the cursor, one after the other: one row of n cells, with the
// column width up to 5 cells and without it up to 31; inverted (one column) when its Invert
// cell says so or, with the message, for 32 fields and more.
TEST_P(BlankInWord, InsertTableLaysOutThePlaceholdersByTheNumberOfFields)
{
    struct Case {
        int Fields;
        const char *Invert;
        int Rows, Columns;
        bool Width; // the cells are 100 points wide
    };
    // Trace: 4 fields with "No" give one row of 4 cells at the set width; 6 give one row of 6
    // without it; 32 give 32 rows of one cell with the width and the message; 3 with "Yes" give 3
    // rows of one cell.
    const Case cases[] = {{1, "No", 1, 1, true},  {4, "No", 1, 4, true},   {6, "No", 1, 6, false},
                          {31, "No", 1, 31, false}, {32, "No", 32, 1, true}, {3, "Yes", 3, 1, true}};
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    QStringList tables;
    for (const Case &c : cases) {
        // Names such as "t4No.dbf" and "t3Yes.dbf" keep the six tables apart.
        tables << QString("t%1%2.dbf").arg(c.Fields).arg(c.Invert);
        WriteTable(QDir::currentPath(), tables.back(), FieldNames(c.Fields));
    }
    TFp &window = ColumnarWindow(Here("blank.doc"), tables);
    // Row 6, the last case, gets "Yes" in its Invert cell (column 6); ColumnarWindow wrote "No" in
    // every row.
    window.sg1->SetCells(6, 6, "Yes");
    // Cleared so the check below shows that the insert's write into the grid did not mark the
    // window modified.
    window.SetModified(false);
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        Pick(InsertTForm->TableNamesCB, i);
        // Only the 32-field table shows a box, so only then is an OK answer queued; any other box
        // would fail the test.
        if (cases[i].Fields == 32)
            Responder->ThenButton(mrOk);
        InsertTForm->InsTableBitBtn->click();
    }
    ASSERT_EQ(Responder->Prompts().size(), 1u);
    EXPECT_EQ(Responder->LastPrompt().Text, "The number of columns should be more than > 31.\r\nTable will be invert");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
    // The 32-field table's row gets "Yes" written into its Invert cell, while the 31-field row
    // keeps "No".
    EXPECT_EQ(window.sg1->Cells(6, 5), "Yes");
    EXPECT_EQ(window.sg1->Cells(6, 4), "No");
    EXPECT_FALSE(window.Modified());

    const TBlankDocument blank = SavedBlank(Here("blank.doc"));
    // One table per case, in the order of the clicks, each at the cursor behind the one before.
    ASSERT_EQ(blank.Tables.size(), int(std::size(cases))) << blank.Text.toStdString();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TBlankTable &t = blank.Tables[i];
        SCOPED_TRACE(cases[i].Fields);
        EXPECT_EQ(t.Rows, cases[i].Rows);
        EXPECT_EQ(t.Columns, cases[i].Columns);
        QStringList expected;
        // The cells hold @1 to @n in field order, whether the table lies in a row or a column.
        for (int k = 1; k <= cases[i].Fields; ++k)
            expected << "@" + QString::number(k);
        EXPECT_EQ(t.Cells, expected);
        EXPECT_TRUE(t.Bordered);
        if (cases[i].Width)
            EXPECT_EQ(t.Width, 2000);
        else
            EXPECT_NE(t.Width, 2000);
    }
}

TEST_P(BlankInWord, NoTableGoesIntoATable)
{
    WriteTable(QDir::currentPath(), "two.dbf", FieldNames(2));
    WriteTable(QDir::currentPath(), "wide.dbf", FieldNames(40));
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &window = ColumnarWindow(Here("blank.doc"), {"two.dbf", "wide.dbf"});
    BuildBlank();
    // The first table, two.dbf, is inserted into the empty blank.
    InsertTForm->InsTableBitBtn->click();
    // Position 0 lies in the table's first cell, since the table begins the blank.
    MoveCursorTo(0); // into the first cell
    // wide.dbf has 40 fields, which would otherwise bring the inversion message.
    Pick(InsertTForm->TableNamesCB, 1);
    Responder->ThenButton(mrOk);
    InsertTForm->InsTableBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Table in table is not allowed!");
    // One box only: the table-in-table check comes before the inversion, so the 40-field message
    // never shows and the row's Invert cell stays "No".
    EXPECT_EQ(Responder->Prompts().size(), 1u);
    EXPECT_EQ(window.sg1->Cells(6, 2), "No");
    const TBlankDocument blank = SavedBlank(Here("blank.doc"));
    ASSERT_EQ(blank.Tables.size(), 1);
    EXPECT_EQ(blank.Tables[0].Cells, (QStringList{"@1", "@2"}));
}

// The master-detail window types master placeholders, asks before the detail table and counts
// the detail's SQL result where the columnar window counts the table itself.
TEST_P(BlankInWord, TheMasterDetailWindowTypesMasterFieldsAndTheDetailTable)
{
    WriteTable(QDir::currentPath(), "master.dbf", {"ID", "NAME"});
    WriteTable(QDir::currentPath(), "detail.dbf", FieldNames(7));
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &window = MasterDetailWindow(Here("blank.doc"), "master.dbf", "detail.dbf");
    SetSql(window, 2, {"select F2, F5 from \"detail.dbf\""});
    BuildBlank();
    ASSERT_NE(InsertMDForm, nullptr);
    EXPECT_EQ(InsertMDForm->size(), QSize(431, 134));
    // The field list holds the master's two fields.
    EXPECT_EQ(InsertMDForm->FormFieldCB->count(), 2);
    Pick(InsertMDForm->FormFieldCB, 1);
    EXPECT_EQ(InsertMDForm->FieldToInsertValueLabel->text(), "#2");
    InsertMDForm->InsertBitBtn->click();
    // A paragraph mark behind "#2", so the table goes below it.
    TypeInWord("\r");

    // No to the "Insert Table" question inserts nothing.
    Responder->ThenButton(mrNo);
    InsertMDForm->InsTableBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Insert Table");
    EXPECT_EQ(Responder->LastPrompt().Caption, "Attention");
    EXPECT_EQ(Responder->LastPrompt().Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Question);
    EXPECT_EQ(SavedBlank(Here("blank.doc")).Tables.size(), 0);

    Responder->ThenButton(mrYes);
    InsertMDForm->InsTableBitBtn->click();
    TBlankDocument blank = SavedBlank(Here("blank.doc"));
    EXPECT_TRUE(blank.Text.startsWith("#2\r")) << blank.Text.toStdString();
    ASSERT_EQ(blank.Tables.size(), 1);
    // Two cells: the detail's SQL selects two columns, though the detail table has seven fields.
    EXPECT_EQ(blank.Tables[0].Cells, (QStringList{"@1", "@2"}));

    // The cursor in that table: the window's own message, nothing more.
    MoveCursorTo(3); // behind "#2" and its paragraph mark: the first cell
    // Two answers: Yes for the question, which comes first, and OK for the table-in-table message.
    Responder->ThenButton(mrYes).ThenButton(mrOk);
    InsertMDForm->InsTableBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Text, "A table cann\"t insert into a table!");
    EXPECT_EQ(SavedBlank(Here("blank.doc")).Tables.size(), 1);

    // The columnar window on the same SQL counts the table's seven fields.
    TFp &columnar = ColumnarWindow(Here("blank.doc"), {"detail.dbf"});
    SetSql(columnar, 1, {"select F2, F5 from \"detail.dbf\""});
    BuildBlank();
    // To the end of the blank, out of the table, so the columnar insert is allowed.
    MoveCursorTo(-1);
    InsertTForm->InsTableBitBtn->click();
    blank = SavedBlank(Here("blank.doc"));
    ASSERT_EQ(blank.Tables.size(), 2);
    EXPECT_EQ(blank.Tables[1].Cells.size(), 7);
}

TEST_P(BlankInWord, MoreThan31DetailFieldsAreInvertedWithTheMasterDetailMessage)
{
    WriteTable(QDir::currentPath(), "master.dbf", {"F1"});
    // Thirty-three fields, beyond the 31 a row may hold.
    WriteTable(QDir::currentPath(), "detail.dbf", FieldNames(33));
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    TFp &window = MasterDetailWindow(Here("blank.doc"), "master.dbf", "detail.dbf");
    BuildBlank();
    // Yes for the insert question, OK for the inversion message.
    Responder->ThenButton(mrYes).ThenButton(mrOk);
    InsertMDForm->InsTableBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Text, "Count of Columns cann\"t to be greater than 31.\r\nTable will be invert");
    // The detail row's Invert cell is set to "Yes".
    EXPECT_EQ(window.sg1->Cells(6, 2), "Yes");
    const TBlankDocument blank = SavedBlank(Here("blank.doc"));
    ASSERT_EQ(blank.Tables.size(), 1);
    EXPECT_EQ(blank.Tables[0].Rows, 33);
    EXPECT_EQ(blank.Tables[0].Columns, 1);
}

namespace {

// No main window and no wordhost: only the application object and responder of DesignerTest's
// SetUp.
class InsertWindowLayout : public DesignerTest {};

// Every caption of the window fits its control: no label, button or list shows its text cut.
void ExpectNothingCutOff(QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        // Wrapped labels are measured as a block within their contents rectangle, and single-line
        // labels by text advance and line height.
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.height(), room.height()) << label->objectName().toStdString();
            EXPECT_LE(needed.width(), room.width()) << label->objectName().toStdString();
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width()) << label->objectName().toStdString();
            EXPECT_LE(metrics.height(), room.height()) << label->objectName().toStdString();
        }
        EXPECT_TRUE(window->rect().contains(label->geometry())) << label->objectName().toStdString();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // A button narrower than its size hint would cut its caption.
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        EXPECT_TRUE(window->rect().contains(button->geometry())) << button->objectName().toStdString();
    }
}

// Screenshots for the eye, when the environment names a folder for them.
void SaveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("MERVOLT_SCREENSHOTS");
    // Unset or empty, nothing is saved.
    if (!folder.isEmpty())
        window->grab().save(folder + "/" + name + ".png");
}

} // namespace

TEST_F(InsertWindowLayout, TheThreeWindowsShowEveryCaptionWhole)
{
    // Made directly rather than through a blank build, with sample entries so the lists have text
    // to measure.
    auto *fields = new TInsertForm;
    fields->FormFieldCB->addItems({"NAME", "CITY", "SUM"});
    fields->show();
    ExpectNothingCutOff(fields);
    SaveScreenshot(fields, "InsertForm");

    auto *tables = new TInsertTForm;
    tables->TableNamesCB->addItems({"customer.db", "orders.db"});
    tables->TableNumValueLabel->setText("1");
    tables->show();
    ExpectNothingCutOff(tables);
    SaveScreenshot(tables, "InsertTForm");

    auto *masterDetail = new TInsertMDForm;
    masterDetail->FormFieldCB->addItems({"CUSTNO", "NAME"});
    masterDetail->show();
    ExpectNothingCutOff(masterDetail);
    SaveScreenshot(masterDetail, "InsertMDForm");

    for (QWidget *window : {static_cast<QWidget *>(fields), static_cast<QWidget *>(tables),
                            static_cast<QWidget *>(masterDetail)})
        EXPECT_EQ(window->windowTitle(), "Insert");
    delete fields;
    delete tables;
    delete masterDetail;
    EXPECT_EQ(InsertForm, nullptr);
}

// A source that cannot be opened: the default error box, nothing sent to the word processor; a
// master-detail window that could not be filled stays hidden until a later build fills it.
TEST_P(BlankInWord, ASourceThatCannotBeOpenedGoesToTheErrorBox)
{
    WriteTable(QDir::currentPath(), "master.dbf", {"F1"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    // The table exists for the build, so the window lists it, and is removed before the insert, so
    // opening it fails only at the click.
    WriteTable(QDir::currentPath(), "gone.dbf", {"F1"});
    ColumnarWindow(Here("blank.doc"), {"gone.dbf"});
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    QFile::remove(Here("gone.dbf"));
    Responder->ThenButton(mrOk);
    InsertTForm->InsTableBitBtn->click();
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    EXPECT_TRUE(Responder->LastPrompt().Text.contains("gone")) << Responder->LastPrompt().Text.toStdString();
    // The failed open sends nothing to the word processor.
    EXPECT_TRUE(SavedBlank(Here("blank.doc")).Tables.isEmpty());

    // The master table does not exist; master.dbf serves as the detail.
    TFp &window = MasterDetailWindow(Here("blank.doc"), "nothere.dbf", "master.dbf");
    Responder->ThenButton(mrOk);
    BuildBlank();
    EXPECT_EQ(Responder->LastPrompt().Icon, TMsgIcon::Stop);
    ASSERT_NE(InsertMDForm, nullptr);
    // The window is made, but it stays hidden after the failed fill.
    EXPECT_FALSE(InsertMDForm->isVisible());
    // Row 1 pointed at an existing master, so the next build fills the window with its one field
    // and shows it.
    SetRow(window, 1, {"", QDir::currentPath(), "master.dbf"});
    BuildBlank();
    EXPECT_TRUE(InsertMDForm->isVisible());
    EXPECT_EQ(InsertMDForm->FormFieldCB->count(), 1);
}

TEST_P(BlankInWord, TheTableWindowsSayWordObjectErrorWhenTheWordProcessorHasGone)
{
    WriteTable(QDir::currentPath(), "master.dbf", {"F1"});
    WriteTable(QDir::currentPath(), "detail.dbf", {"F1", "F2"});
    WriteBytes(Here("blank.doc"), "{\\rtf1\\ansi \\par}");
    ColumnarWindow(Here("blank.doc"), {"detail.dbf"});
    BuildBlank();
    MasterDetailWindow(Here("blank.doc"), "master.dbf", "detail.dbf");
    BuildBlank();
    ASSERT_NE(InsertTForm, nullptr);
    ASSERT_NE(InsertMDForm, nullptr);
    EndWordHosts();
    // Four answers in order: OK for the columnar insert's error, OK for the field insert's error,
    // Yes for the "Insert Table" question and OK for the error that follows.
    Responder->ThenButton(mrOk).ThenButton(mrOk).ThenButton(mrYes).ThenButton(mrOk);
    InsertTForm->InsTableBitBtn->click();
    InsertMDForm->InsertBitBtn->click();
    InsertMDForm->InsTableBitBtn->click();
    QStringList texts = PromptTexts();
    // The master-detail table insert asks its question before it reaches the word processor, so
    // the question comes before the error.
    EXPECT_EQ(texts, (QStringList{"Word Object Error!", "Word Object Error!", "Insert Table", "Word Object Error!"}));
    EXPECT_EQ(Responder->LastPrompt().Caption, "Mervolt");
}
