/*
 * Provides the report-generation fixture. SetUp registers a wordhost, writes people.dbf (five
 * records pairing People and Cities by index) and visits.dbf into a db folder of the work
 * directory, writes three RTF blanks into the current folder, and makes the main window. Each
 * window helper opens a new window, picks the report kind, names blank and result through
 * NameFiles, and fills the grid rows. Generate runs the menu handler and flushes. Result reads
 * result.doc from the work directory. TearDown runs the base teardown before ending the wordhosts.
 */
#include "GenerateTest.h"

#include "RtfPieces.h"
#include "StringGrid.h"
#include "TableWriter.h"
#include "WordHostFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

const QStringList People{"Ann", "Bo", "Cy", "Di", "Ed"};
const QStringList Cities{"Oslo", "Rome", "Kyiv", "Lima", "Nome"};

QByteArray ListsBlank()
{
    return Rtf(Paragraph("first") + TableRow({"@1", "@2"}) + Paragraph("second") + TableRow({"@1"})
               + Paragraph("third") + TableRow({"@2", "@1"}) + Paragraph("end"));
}

void GenerateTest::SetUp()
{
    DesignerTest::SetUp();
    WriteWordRegistry();
    Db = TestWorkDir() + "/db";
    QDir().mkpath(Db);
    QList<TWriteRecord> people;
    // People and Cities are indexed together, so the two lists must be of equal length.
    for (int i = 0; i < People.size(); ++i)
        people << TWriteRecord{People[i], Cities[i]};
    WriteDbaseTable(Db + "/people.dbf", {{"NAME", 'C', 10}, {"CITY", 'C', 10}}, people);
    // Ann has two visits, Bo and Di one each, Cy and Ed none: a master range 1 to 3 (Ann, Bo, Cy)
    // gives detail tables {Paris, Bern} and {Riga}.
    WriteDbaseTable(Db + "/visits.dbf", {{"WHO", 'C', 10}, {"PLACE", 'C', 10}},
                    {{"Ann", "Paris"}, {"Bo", "Riga"}, {"Ann", "Bern"}, {"Di", "Pisa"}});
    WriteBytes("blank.rtf", Rtf(Paragraph("Name: #1 from #2")));
    WriteBytes("lists.rtf", ListsBlank());
    WriteBytes("guests.rtf", Rtf(Paragraph("Guest #1") + TableRow({"@2"}) + Paragraph("end")));
    MakeMain();
}

void GenerateTest::TearDown()
{
    // The base teardown drops the main window before the wordhosts are ended.
    DesignerTest::TearDown();
    EndWordHosts();
    ExpectNoUnexpectedErrorsLogged();
}

namespace {

void NameFiles(TFp &window, const QString &blank)
{
    window.PattNameEdit->setText(blank);
    window.FileOutNameEdit->setText("result.doc");
    // The word processor stays open between the runs of a test; the test ends it.
    window.chbShowWord->setChecked(false);
    // The run's result is shown when it ends.
    window.chbShowRpt->setChecked(true);
}

} // namespace

TFp &GenerateTest::FormWindow(const QString &first, const QString &last)
{
    TFp &window = NewWindow();
    NameFiles(window, "blank.rtf");
    SetRow(window, 1, {"", Db, "people.dbf", "", first, last});
    return window;
}

TFp &GenerateTest::ColumnarWindow(int tables)
{
    TFp &window = NewWindow();
    // setChecked emits toggled but not clicked, so only handlers tied to the check state run.
    window.rbT1->setChecked(true);
    window.SetTableCount(tables);
    NameFiles(window, "lists.rtf");
    return window;
}

TFp &GenerateTest::MasterDetailWindow()
{
    TFp &window = NewWindow();
    window.rbT2->setChecked(true);
    NameFiles(window, "guests.rtf");
    // The range 1 to 0 runs, as the generation tests show, from the first record to the last.
    SetRow(window, 1, {"", Db, "people.dbf", "", "1", "0"});
    SetRow(window, 2, {"", Db, "visits.dbf", "", "1", "0", "No"});
    SetRow(window, 4, {"", "NAME", "=", "WHO"});
    return window;
}

void GenerateTest::Generate()
{
    Main->GeneratReport1Click();
    Flush();
}

TResultDocument GenerateTest::Result() const
{
    return ReadResultDocument(TestWorkDir() + "/result.doc");
}

void GenerateTest::ExpectQueriesCleanedUp(TFp &window)
{
    // Both queries must be closed and hold no SQL, whatever way the run ended.
    EXPECT_FALSE(window.qW.Active());
    EXPECT_TRUE(window.qW.SQL().isEmpty());
    EXPECT_FALSE(window.qW2.Active());
    EXPECT_TRUE(window.qW2.SQL().isEmpty());
}
