// The three fill components. A program sets their properties, opens the queries they refer to
// and calls Execute; the run then produces the report inside the word processor.
//
// The components own their fonts and nothing else: the queries belong to the caller, who opens
// them before a run and closes them after it. Properties are plain members, as the run reads
// and completes them in place; only the fonts are written through setters, which copy.
#pragma once

#include "FillTypes.h"
#include "Font.h"
#include "ScanCache.h"

#include <QObject>
#include <QString>

class TQuery;

class TQelFillForm : public QObject {
    Q_OBJECT
public:
    explicit TQelFillForm(QObject *Owner = nullptr);

    QString FileTemplateName;
    QString FileOutName;
    TQuery *QueryName = nullptr;
    const TFont &FontForFields() const { return FFontForFields; }
    void SetFontForFields(const TFont &Value) { FFontForFields.Assign(Value); }
    bool UseDocumentFonts = false;
    TFieldAlign FieldsAlign = flLeft;
    TOutFileNum OutFileNumber = OneOutFile;
    bool ShowWinword = false;
    bool ShowReport = false;
    TIfOutFileExist IfOutFileExist = ofAppend;
    int FirstRecNum = 0;
    int LastRecNum = 0;

    void Execute();

private:
    TFont FFontForFields;
    int FRecCount = 0;
};

class TQelFillMasterDetailForm : public QObject {
    Q_OBJECT
public:
    explicit TQelFillMasterDetailForm(QObject *Owner = nullptr);

    QString FileTemplateName;
    QString FileOutName;
    TFieldAlign FieldsAlign = flLeft;
    TRelation Relation = EQ;
    QString RMasterField;
    QString RDetailField;
    const TFont &FontForMasterFields() const { return FFontForMasterFields; }
    void SetFontForMasterFields(const TFont &Value) { FFontForMasterFields.Assign(Value); }
    const TFont &FontForDetailTable() const { return FFontForDetailTable; }
    void SetFontForDetailTable(const TFont &Value) { FFontForDetailTable.Assign(Value); }
    TQuery *DetailQueryName = nullptr;
    TQuery *MasterQueryName = nullptr;
    TOutFileNum OutFileNumber = OneOutFile;
    bool UseDocumentFonts = false;
    bool InvertedTable = false;
    bool ShowWinword = false;
    bool ShowReport = false;
    TIfOutFileExist IfOutFileExist = ofAppend;
    int MasterFirstRecNum = 0;
    int MasterLastRecNum = 0;
    int DetailFirstRecNum = 0;
    int DetailLastRecNum = 0;

    void Execute();
    // The detail query's filter for one master record: DetailField, the relation's operator
    // mirrored (the relation reads master, relation, detail; the filter names the detail field
    // first) and the master's Value. A name or value that is not plain is quoted, so that no
    // master value or field name can change what the filter means.
    static QString BuildDetailFilter(const QString &DetailField, TRelation Relation, const QString &Value);

private:
    TFont FFontForMasterFields;
    TFont FFontForDetailTable;
    int FMasterRecCount = 0;
    int FDetailRecCount = 0;
};

class TQelFillTable : public QObject {
    Q_OBJECT
public:
    explicit TQelFillTable(QObject *Owner = nullptr);

    QString FileTemplateName;
    QString FileOutName;
    TQuery *QueryName = nullptr;
    TFieldAlign FieldsAlign = flLeft;
    const TFont &FontForTable() const { return FFontForTable; }
    void SetFontForTable(const TFont &Value) { FFontForTable.Assign(Value); }
    bool UseDocumentFonts = false;
    bool InvertedTable = false;
    bool ShowWinword = false;
    bool ShowReport = false;
    TIfOutFileExist IfOutFileExist = ofAppend;
    int FirstRecNum = 0;
    int LastRecNum = 0;

    // Call mode: 0 all in one call, 1 start, 2 one table, 3 finish.
    int Mode = 0;
    int TableNum = 0;
    int TableIndex = 0;
    int TableCount = 0;

    void Execute();

private:
    TFont FFontForTable;
    int FRecCount = 0;
    bool FTableFound = false;
    QString FOutBase;
    // The table scans of the run, stored in the scan cache once the finish has saved the result.
    TPendingScanCache FPendingCache;
    // A start call has begun a run that no finish or error has ended yet.
    bool FRunUnderWay = false;

    void StartTableRun();
    void FillOneTable();
    void FinishTableRun();
};
