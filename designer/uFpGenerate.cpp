// Report generation of the report-parameters window: validation, the existing-result question,
// the window's state copied into the fill component of the report kind, the queries of the
// grid's rows set up, opened, handed to Execute and closed again, and the completion notice.
#include "uFp.h"

#include "GridColumns.h"

#include "Exception.h"
#include "MessageBoxes.h"
#include "ParamsCheck.h"
#include "QelMessg.h"
#include "StringGrid.h"
#include "WholeNumber.h"
#include "main.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <initializer_list>
#include <vector>

namespace {

QString ErrorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message();
    return QString::fromStdString(error.what());
}

// The record numbers of a first-record and a last-record cell: 1 and 0 (to the last record)
// when the cell holds no whole number.
int FirstRecordNumber(const QString &cell)
{
    return WholeNumberOr(cell, 1);
}

int LastRecordNumber(const QString &cell)
{
    return WholeNumberOr(cell, 0);
}

// Only the exact text inverts a table.
bool InvertedCell(const QString &cell)
{
    return cell == QLatin1String("Yes");
}

// The values every kind takes from the window. The three components name them alike.
template <class TComponent>
void CopyCommonValues(const TFp &Window, TComponent &Component)
{
    Component.IfOutFileExist = static_cast<TIfOutFileExist>(Window.Overwrite());
    Component.FieldsAlign = static_cast<TFieldAlign>(Window.FieldsAlignValue());
    Component.FileOutName = Window.FileOutNameEdit->text();
    Component.FileTemplateName = Window.PattNameEdit->text();
    Component.UseDocumentFonts = Window.FontChoice() == 0;
    Component.ShowWinword = Window.chbShowWord->isChecked();
    Component.ShowReport = Window.chbShowRpt->isChecked();
}

// The queries of a run: whatever way the run ends, each is closed and its SQL emptied, in the
// order given.
class TRunQueries {
public:
    TRunQueries(std::initializer_list<TQuery *> Queries) : FQueries(Queries) {}
    ~TRunQueries()
    {
        for (TQuery *query : FQueries) {
            query->Close();
            query->SQL().clear();
        }
    }
    TRunQueries(const TRunQueries &) = delete;
    TRunQueries &operator=(const TRunQueries &) = delete;

private:
    std::vector<TQuery *> FQueries;
};

} // namespace

void TFp::GenerateReport()
{
    FReportMade = false;
    if (!CheckParams(true))
        return;
    if (!CheckOutputFile())
        return;
    const TBusyScope busy(*this);
    try {
        switch (FKind) {
        case rtForm:
            GenerateFormReport();
            break;
        case rtColumnar:
            GenerateColumnarReport();
            break;
        case rtMasterDetail:
            GenerateMasterDetailReport();
            break;
        default:
            return;
        }
    } catch (const std::exception &error) {
        ShowMessage(ErrorText(error));
        return;
    }
    FReportMade = true;
}

bool TFp::CheckOutputFile()
{
    switch (FOverApp) {
    case oaOverwrite:
        FOverwrite = ofOverwrite;
        return true;
    case oaAppend:
        FOverwrite = ofAppend;
        return true;
    case oaAsk:
        break;
    default:
        return true;
    }
    const QString name = FileOutNameEdit->text();
    if (!QFileInfo(name).isFile())
        return true;
    FMessage = "File \"" + name + "\" already exist.Overwrite ?" + "\n\r"
               + " \"Yes\"-overwrite, \"No\"-append";
    switch (MessageBox(FMessage, "Attention", TMsgButtons::YesNoCancel, TMsgIcon::Question)) {
    case mrYes:
        FOverwrite = ofOverwrite;
        return true;
    case mrNo:
        FOverwrite = ofAppend;
        return true;
    default:
        return false;
    }
}

void TFp::SetUpQuery(TQuery &Query, int Row)
{
    Query.Close();
    Query.SetDatabaseName(sg1->Cells(gcDatabase, Row));
    Query.SQL().clear();
    if (const QStringList *lines = sg1->RowLines(Row))
        Query.SQL() << *lines;
    else
        Query.SQL() << "SELECT * FROM \"" + sg1->Cells(gcTable, Row) + "\"";
}

void TFp::ReportCompleted()
{
    if (BatchRun)
        MessageBeep(0);
    else
        ShowMessage("The creation of the report is completed!");
}

void TFp::GenerateFormReport()
{
    TQelFillForm &fill = QelFillForm1;
    CopyCommonValues(*this, fill);
    if (FFontChoice == 1)
        fill.SetFontForFields(FFieldsFont);
    fill.OutFileNumber = static_cast<TOutFileNum>(FOutFile);
    fill.FirstRecNum = FirstRecordNumber(TrimBlanks(sg1->Cells(gcFirstRecord, 1)));
    fill.LastRecNum = LastRecordNumber(TrimBlanks(sg1->Cells(gcLastRecord, 1)));
    {
        const TRunQueries run{&qW};
        SetUpQuery(qW, 1);
        qW.Open();
        fill.QueryName = &qW;
        fill.Execute();
    }
    ReportCompleted();
}

void TFp::GenerateColumnarReport()
{
    TQelFillTable &fill = QelFillTable1;
    CopyCommonValues(*this, fill);
    if (FFontChoice == 1)
        fill.SetFontForTable(FFieldsFont);
    const int tables = sg1->RowCount() - 1;
    fill.Mode = 1;
    fill.TableCount = tables;
    RunTable(1);
    try {
        for (int b = 1; b <= tables; ++b) {
            fill.Mode = 2;
            fill.TableIndex = b;
            RunTable(b);
        }
        fill.Mode = 3;
        RunTable(1);
    } catch (...) {
        // A query that cannot be opened between the calls ends the run without the engine
        // knowing; its progress window must not stay on the screen.
        CloseProgressWindow();
        throw;
    }
}

void TFp::RunTable(int Row)
{
    TQelFillTable &fill = QelFillTable1;
    if (fill.Mode == 2)
        fill.TableNum = WholeNumberOr(TrimBlanks(sg1->Cells(gcNumber, Row)), 1);
    fill.FirstRecNum = FirstRecordNumber(TrimBlanks(sg1->Cells(gcFirstRecord, Row)));
    fill.LastRecNum = LastRecordNumber(TrimBlanks(sg1->Cells(gcLastRecord, Row)));
    fill.InvertedTable = InvertedCell(sg1->Cells(gcInverted, Row));
    const TRunQueries run{&qW};
    SetUpQuery(qW, Row);
    fill.QueryName = &qW;
    qW.Open();
    fill.Execute();
}

void TFp::GenerateMasterDetailReport()
{
    TQelFillMasterDetailForm &fill = QelFillMasterDetailForm1;
    CopyCommonValues(*this, fill);
    if (FFontChoice == 1) {
        fill.SetFontForMasterFields(FFieldsFont);
        fill.SetFontForDetailTable(FTableFont);
    }
    fill.OutFileNumber = static_cast<TOutFileNum>(FOutFile);
    fill.DetailFirstRecNum = FirstRecordNumber(TrimBlanks(sg1->Cells(gcFirstRecord, 2)));
    fill.DetailLastRecNum = LastRecordNumber(TrimBlanks(sg1->Cells(gcLastRecord, 2)));
    // The master row's record cells are read as they stand.
    fill.MasterFirstRecNum = FirstRecordNumber(sg1->Cells(gcFirstRecord, 1));
    fill.MasterLastRecNum = LastRecordNumber(sg1->Cells(gcLastRecord, 1));
    fill.InvertedTable = InvertedCell(sg1->Cells(gcInverted, 2));
    fill.RDetailField = sg1->Cells(ccDetailField, ConditionRow);
    fill.Relation = static_cast<TRelation>(FRelation);
    fill.RMasterField = sg1->Cells(ccMasterField, ConditionRow);
    {
        const TRunQueries run{&qW, &qW2};
        SetUpQuery(qW, 1);
        SetUpQuery(qW2, 2);
        // The filter the last run left on the detail query may name a field that the new detail
        // source lacks; the run sets its own filter for every master record.
        qW2.SetFiltered(false);
        qW2.SetFilter(QString());
        qW.Open();
        qW2.Open();
        fill.Execute();
    }
    ReportCompleted();
}
