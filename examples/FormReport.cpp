// A form report over the sample customers straight through the engine, without the designer:
// one copy of the blank per customer, its placeholders replaced by the customer's values, all in
// one result document. A tool to time the engine alone; the main job runs mervolt.
//
//     mervolt_form_report <blank> <result> [<database folder or alias>]
#include "Application.h"
#include "CommandLine.h"
#include "FillNames.h"
#include "QelFill.h"
#include "Query.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv); // takes Qt's own options out of argv
    int exitCode = 0;
    if (AnswerUsage(argc, argv, 2, 3, "<blank> <result> [<database>]", &exitCode))
        return exitCode;
    TApplication application;
    application.SetTitle("Mervolt");
    const QStringList args = qapp.arguments();
    const QString blank = QDir().absoluteFilePath(args[1]);
    const QString result = QDir().absoluteFilePath(args[2]);
    const QString database = args.size() > 3 ? args[3] : QString();
    try {
        TQuery query;
        query.SetDatabaseName(database);
        query.SQL() << "SELECT * FROM \"customer.dbf\" ORDER BY CUSTNO";
        query.Open();

        TQelFillForm fill;
        fill.FileTemplateName = blank;
        fill.FileOutName = result;
        fill.QueryName = &query;
        fill.UseDocumentFonts = true;
        fill.FieldsAlign = flLeft;
        fill.OutFileNumber = OneOutFile;
        fill.IfOutFileExist = ofOverwrite;
        fill.FirstRecNum = 1;
        fill.LastRecNum = 0;
        fill.Execute();
        std::printf("The creation of the report is completed! %d records in %s\n", query.RecordCount(),
                    qPrintable(OneResultName(result)));
        query.Close();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
