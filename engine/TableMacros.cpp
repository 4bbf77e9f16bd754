// The line texts below are the word processor's commands as the table macros send them, each
// dialect kept whole so that it reads as the macro the word processor runs.
#include "TableMacros.h"

#include "DocumentLines.h"
#include "MacroMachinery.h"
#include "MacroText.h"
#include "TableScan.h"
#include "TableScanResults.h"

// When true, AddTableStepLines queues the delete-table macro for the current table instead of the
// fill, then sets the flag back to false.
bool TableNoData = false;

namespace {

// Only this first parse line differs between the dialects: it puts the selected cell's text into
// s$.
const char *const WordBasicParseCell[] = {
    R"x(s$=Selection$())x",
};
const char *const VbaParseCell[] = {
    R"x(s$=Selection.Text)x",
};
// The parse lines after the first, the same in both dialects. "%s" is filled with the marker
// once and with the variable three times.
const char *const ParseCellRest[] = {
    R"x(cnt=Len(s$))x",
    R"x(c$=Mid$(s$,cnt,1))x",
    R"x(While ((Asc(c$) < Asc("0")) Or (Asc(c$) > Asc("9"))) And (cnt>1))x",
    R"x( cnt=cnt-1)x",
    R"x(c$=Mid$(s$,cnt,1))x",
    R"x(Wend)x",
    R"x( s$=Mid$(s$,1,cnt))x",
    R"x(cnt=Len(s$))x",
    R"x(c$=Mid$(s$,cnt,1))x",
    R"x(While (Asc(c$) >= Asc("0")) And (Asc(c$) <= Asc("9")) And (cnt>1))x",
    R"x( cnt=cnt-1)x",
    R"x( c$=Mid$(s$,cnt,1))x",
    R"x(Wend)x",
    R"x(c$=Mid$(s$,cnt,1))x",
    R"x(If c$ <> "%s" Then)x",
    R"x( %s=-1)x",
    R"x(Else)x",
    R"x(cnt=cnt+1)x",
    R"x(if (cnt>0) And  (cnt <=Len(s$)) And (Len(s$)-cnt+1<5) then )x",
    R"x(%s=Val(Mid$(s$,cnt,Len(s$)-cnt+1)))x",
    R"x(Else)x",
    R"x(%s=-1)x",
    R"x(End If)x",
    R"x(End If)x",
};

// The scan-table macro in three pieces: up to the parse of each visited cell, up to the parse
// of each template cell, and the rest. "%s" in the first piece: the table data file, the scan
// file.
const char *const WordBasicScanTableHead[] = {
    R"x(Open "%s" For Input As #1)x",
    R"x(Input #1, TableNum,Inverted,FieldCount)x",
    R"x(Close #1)x",
    R"x(Open "%s" for Output As #1)x",
    R"x(StartOfDocument)x",
    R"x(TF=1)x",
    R"x(If SelInfo(12)=-1 Then)x",
    R"x(TableSelectTable)x",
    R"x(EndOfRow)x",
    R"x(TableSelectRow)x",
    R"x(CharRight)x",
    R"x(End If)x",
    R"x(EditBookmark .Name="temp", .Add=1)x",
    R"x(EditGoTo .Destination="t"+LTrim$(Str$(TableNum)))x",
    R"x(If CmpBookmarks("\Sel","temp")=0 Then TF=0)x",
    R"x(EditBookmark .Name="temp", .Delete=1)x",
    R"x(Print #1,TableNum,TF)x",
    R"x(If TF=1 Then)x",
    R"x(If Inverted = 0 Then)x",
    R"x(TableSelectTable)x",
    R"x(TCN=SelInfo(18))x",
    R"x(CTC=TCN)x",
    R"x(CTR=SelInfo(15))x",
    R"x(Else)x",
    R"x(TableSelectTable)x",
    R"x(TCN=SelInfo(15))x",
    R"x(CTR=TCN)x",
    R"x(CTC=SelInfo(18))x",
    R"x(End If)x",
    R"x(Print #1,TCN,CTC,CTR)x",
    R"x(StartOfRow)x",
    R"x(NextCell)x",
    R"x(PrevCell)x",
    R"x(CHN=-1)x",
    R"x(For i1=0 to CTR-1)x",
    R"x( For j1=0 to CTC-1)x",
};
const char *const WordBasicScanTableMiddle[] = {
    R"x(If (k1>0) And (k1<=FieldCount) Then)x",
    R"x(If Inverted = 0 Then)x",
    R"x(CHN=SelInfo(13))x",
    R"x(Else)x",
    R"x(CHN=SelInfo(16))x",
    R"x(End If)x",
    R"x(i1=CTR-1)x",
    R"x(j1=CTC-1)x",
    R"x(Goto j1end)x",
    R"x(End If)x",
    R"x(If (i1=CTR-1) And (j1=CTC-1) Then Goto j1end)x",
    R"x(NextCell)x",
    R"x(j1end:)x",
    R"x(Next j1)x",
    R"x(If CHN>0 Then Goto i1end)x",
    R"x(If (i1=CTR-1) And (j1=CTC-1) Then Goto i1end)x",
    R"x(i1end:)x",
    R"x(Next i1)x",
    R"x(Print #1,CHN)x",
    R"x(If CHN > 0 Then)x",
    R"x( TableSelectTable)x",
    R"x( StartOfRow)x",
    R"x(If Inverted = 0 Then)x",
    R"x(If CHN > 1 Then)x",
    R"x(For i1=1 To CHN-1)x",
    R"x( EndOfRow)x",
    R"x( NextCell)x",
    R"x(Next i1)x",
    R"x(Else)x",
    R"x(StartOfRow)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(If CHN > 1 Then)x",
    R"x(For i1=1 To CHN-1)x",
    R"x( NextCell)x",
    R"x(Next i1)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(NextCell)x",
    R"x(PrevCell)x",
    R"x(For j1= 0 To TCN-1)x",
};
// Follows the parse of each template cell into i1. A number in 1..FieldCount is printed as a
// zero-based field index with the length of the cell's text, so field 3 in a cell whose text has
// length 7 gives "TableNum 2 7". Any other cell prints "TableNum -1 0". This is the same triple
// layout the cache stores for TableHeaderList, and the length is the width that values are later
// padded to.
const char *const WordBasicScanTableTail[] = {
    R"x( If (i1>0) And (i1<=FieldCount) Then)x",
    R"x(Print #1,TableNum,i1-1,Len(Selection$()))x",
    R"x(Else)x",
    R"x(Print #1,TableNum,-1,0)x",
    R"x(End If)x",
    R"x( if j1=TCN -1 Then Goto tcnEnd)x",
    R"x(If Inverted = 0 Then)x",
    R"x(NextCell)x",
    R"x(Else)x",
    R"x(TableSelectRow)x",
    R"x(EndOfRow)x",
    R"x(NextCell)x",
    R"x(For i1=1 To CHN-1)x",
    R"x( NextCell)x",
    R"x(Next i1)x",
    R"x(End If)x",
    R"x(tcnEnd:)x",
    R"x(Next j1)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(Close #1)x",
};

// Like the WordBasic head above it, reads TableNum, Inverted and FieldCount from the file named
// first. It then steps out of a table at the document's start, sets the "temp" bookmark and goes
// to table TableNum. TF becomes 0 when the selection still matches the bookmark, and the printed
// "TableNum TF" pair is what the cache keeps as the exists flag. TCN, CTC and CTR follow. TCN is
// the template's cell count (columns, or rows when Inverted); CTC and CTR are the columns and rows
// the search loops walk.
const char *const VbaScanTableHead[] = {
    R"x(Open "%s" For Input As #1)x",
    R"x(Input #1, TableNum,Inverted,FieldCount)x",
    R"x(Close #1)x",
    R"x(With Selection)x",
    R"x(Open "%s" for Output As #1)x",
    R"x(.HomeKey Unit:=wdStory,Extend:=wdMove)x",
    R"x(TF=1)x",
    R"x(If .Information(wdWithinTable) Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.EndKey Unit:=wdRow,Extend:=wdMove)x",
    R"x(.SelectRow)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1)x",
    R"x(End If)x",
    R"x(ActiveDocument.Bookmarks.Add Name:="temp")x",
    R"x(.Goto What:=wdGotoTable,Which:=wdGoToAbsolute,Count:=TableNum)x",
    R"x(With ActiveDocument.Bookmarks)x",
    R"x(If (.Item("\Sel").Range.Start = _)x",
    R"x(.Item("temp").Range.Start) and _)x",
    R"x((.Item("\Sel").Range.End = _)x",
    R"x(.Item("temp").Range.End) Then TF=0)x",
    R"x(.Item("temp").Delete)x",
    R"x(End With)x",
    R"x(Print #1,TableNum,TF)x",
    R"x(If TF=1 Then)x",
    R"x(If Inverted = 0 Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(TCN=.Information(wdMaximumNumberOfColumns))x",
    R"x(CTC=TCN)x",
    R"x(CTR=.Information(wdMaximumNumberOfRows))x",
    R"x(Else)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(TCN=.Information(wdMaximumNumberOfRows))x",
    R"x(CTR=TCN)x",
    R"x(CTC=.Information(wdMaximumNumberOfColumns))x",
    R"x(End If)x",
    R"x(Print #1,TCN,CTC,CTR)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(CHN=-1)x",
    R"x(For i1=0 to CTR-1)x",
    R"x( For j1=0 to CTC-1)x",
};
// Same search as the WordBasic middle, with the row and column numbers taken from .Information and
// the cell moves made with .MoveRight and .Move.
const char *const VbaScanTableMiddle[] = {
    R"x(If (k1>0) And (k1<=FieldCount) Then)x",
    R"x(If Inverted = 0 Then)x",
    R"x(CHN=.Information(wdStartOfRangeRowNumber))x",
    R"x(Else)x",
    R"x(CHN=.Information(wdStartOfRangeColumnNumber))x",
    R"x(End If)x",
    R"x(i1=CTR-1)x",
    R"x(j1=CTC-1)x",
    R"x(Goto j1end)x",
    R"x(End If)x",
    R"x(If (i1=CTR-1) And (j1=CTC-1) Then Goto j1end)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(j1end:)x",
    R"x(Next j1)x",
    R"x(If CHN>0 Then Goto i1end)x",
    R"x(If (i1=CTR-1) And (j1=CTC-1) Then Goto i1end)x",
    R"x(i1end:)x",
    R"x(Next i1)x",
    R"x(Print #1,CHN)x",
    R"x(If CHN > 0 Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(If Inverted = 0 Then)x",
    R"x(If CHN > 1 Then)x",
    R"x(For i1=1 To CHN-1)x",
    R"x(.Move Unit:=wdRow,Count:=1)x",
    R"x(Next i1)x",
    R"x(Else)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(If CHN > 1 Then)x",
    R"x(For i1=1 To CHN-1)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Next i1)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(For j1= 0 To TCN-1)x",
};
// When Inverted, the template cells run down column CHN, so in both dialects each step moves to
// the start of the next row and then CHN-1 cells along it.
const char *const VbaScanTableTail[] = {
    R"x( If (i1>0) And (i1<=FieldCount) Then)x",
    R"x(Print #1,TableNum,i1-1,Len(.Text))x",
    R"x(Else)x",
    R"x(Print #1,TableNum,-1,0)x",
    R"x(End If)x",
    R"x(if j1=TCN -1 Then Goto tcnEnd)x",
    R"x(If Inverted = 0 Then)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Else)x",
    R"x(.SelectRow)x",
    R"x(.EndKey Unit:=wdRow,Extend:=wdMove)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(For i1=1 To CHN-1)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Next i1)x",
    R"x(End If)x",
    R"x(tcnEnd:)x",
    R"x(Next j1)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(End With)x",
    R"x(Close #1)x",
};

// Used by the fill macro right after it has read its header, so TableNum already holds the table
// number from the data file. As in the scan and delete heads, the step out of a current table
// comes before the jump.
const char *const WordBasicGotoTable[] = {
    R"x(If SelInfo(12)=-1 Then)x",
    R"x( TableSelectTable)x",
    R"x( EndOfRow)x",
    R"x( TableSelectRow)x",
    R"x( CharRight)x",
    R"x(End If)x",
    R"x(EditGoTo .Destination="t"+LTrim$(Str$(TableNum)))x",
    R"x(TableSelectTable)x",
    R"x(StartOfRow)x",
};
const char *const VbaGotoTable[] = {
    R"x(With Selection)x",
    R"x(If .Information(wdWithinTable) Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.EndKey Unit:=wdRow, Extend:=wdMove)x",
    R"x(.SelectRow)x",
    R"x(.MoveRight Unit:=wdCharacter, Count:=1)x",
    R"x(End If)x",
    R"x(.Goto What:=wdGotoTable, Which:=wdGoToAbsolute, Count:=TableNum)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(End With)x",
};

// Closes a fill: the filled table's rows may no longer split across pages, and the selection then
// steps out of the table in the same way the heads do.
const char *const WordBasicTableDone[] = {
    R"x(TableSelectTable)x",
    R"x(TableRowHeight .AllowRowSplit=0)x",
    R"x(EndOfRow)x",
    R"x(TableSelectRow)x",
    R"x(CharRight)x",
};
const char *const VbaTableDone[] = {
    R"x(With Selection)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.Rows.AllowBreakAcrossPages=False)x",
    R"x(.EndKey Unit:=wdRow,Extend:=wdMove)x",
    R"x(.SelectRow)x",
    R"x(.MoveRight Unit:=wdCharacter,Count:=1)x",
    R"x(End With)x",
};

// The fill-table macro around its font lines: up to the font lines, from the boolean test to
// the end of the record loop (the table-done lines follow).
const char *const WordBasicFillTableRecords[] = {
    R"x(drecno=CurHeaderNum-1)x",
    R"x(For trecno=0 To NumOfRec-1)x",
    R"x(If Inverted = 1 Then)x",
    R"x(If NextCell() = 0 Then)x",
    R"x( TableSelectTable)x",
    R"x( StartOfColumn)x",
    R"x( TableInsertColumn)x",
    R"x( StartOfRow)x",
    R"x(For i1=1 To drecno)x",
    R"x(NextCell)x",
    R"x(Next i1)x",
    R"x(If (SelInfo(13)=1) And (SelInfo(16)=1) Then )x",
    R"x( NextCell)x",
    R"x( PrevCell)x",
    R"x(Else)x",
    R"x( PrevCell)x",
    R"x( NextCell)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(TableSelectTable)x",
    R"x(StartOfRow)x",
    R"x(For i1=1 To drecno)x",
    R"x(NextCell)x",
    R"x(Next i1)x",
    R"x(If (SelInfo(13)=1) And (SelInfo(16)=1) Then )x",
    R"x( NextCell)x",
    R"x( PrevCell)x",
    R"x(Else)x",
    R"x( PrevCell)x",
    R"x( NextCell)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(If drecno=CurHeaderNum-1 Then)x",
    R"x(TableSelectTable)x",
    R"x(StartOfRow)x",
    R"x(For i1=1 To drecno)x",
    R"x(EndOfRow)x",
    R"x(NextCell)x",
    R"x(Next i1)x",
    R"x(If (SelInfo(13)=1) And (SelInfo(16)=1) Then )x",
    R"x( NextCell)x",
    R"x( PrevCell)x",
    R"x(Else)x",
    R"x( PrevCell)x",
    R"x( NextCell)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(NextCell)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(For j=0 to TableColsNum-1)x",
    R"x(Input #1, fnum)x",
    R"x(If fnum >= 0 Then)x",
    R"x(Input #1,DataIsBoolean)x",
    R"x(Line Input #1,curline$)x",
};
// Follows the font lines, so the font is set just before each value is inserted; a boolean value
// also gets WingDings after them. No move follows the last template cell of a record. Otherwise
// the next cell is the one to the right or, when Inverted, the cell drecno cells along the next
// row, that is column drecno + 1, so record k fills column CurHeaderNum + k.
const char *const WordBasicFillTableCells[] = {
    R"x(If DataIsBoolean=1 Then)x",
    R"x(FormatFont .Font="WingDings")x",
    R"x(End If)x",
    R"x(Insert curline$)x",
    R"x(End If)x",
    R"x(If j=TableColsNum-1 Then)x",
    R"x(Goto jEnd)x",
    R"x(End If)x",
    R"x(If Inverted = 0 Then)x",
    R"x(NextCell)x",
    R"x(Else)x",
    R"x(TableSelectRow)x",
    R"x(EndOfRow)x",
    R"x(NextCell)x",
    R"x(StartOfRow)x",
    R"x(For i1=1 To drecno)x",
    R"x(NextCell)x",
    R"x(Next i1)x",
    R"x(PrevCell)x",
    R"x(NextCell)x",
    R"x(End If)x",
    R"x(jEnd:)x",
    R"x(Next j)x",
    R"x(drecno=drecno+1)x",
    R"x(jnow=Now())x",
    R"x(Next trecno)x",
    R"x(Close #1)x",
};

const char *const VbaFillTableRecords[] = {
    R"x(drecno=CurHeaderNum-1)x",
    R"x(For trecno=0 To NumOfRec-1)x",
    R"x(With Selection)x",
    R"x(If Inverted = 1 Then)x",
    R"x(If .Move(Unit:=wdCell,Count:=1)=0 Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.StartOf Unit:=wdColumn, Extend:=wdMove)x",
    R"x(.Tables.Item(1).Columns.Add)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(.SelectRow)x",
    R"x(.EndKey Unit:=wdRow,Extend:=wdMove)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Else)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(For i1=1 To drecno)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Next i1)x",
    R"x(If (.Information(wdStartOfRangeColumnNumber)=1) _)x",
    R"x( And (.Information(wdStartOfRangeRowNumber)=1) Then )x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(Else)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(If drecno=CurHeaderNum-1 Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(For i1=1 To drecno)x",
    R"x(.Move Unit:=wdRow,Count:=1)x",
    R"x(Next i1)x",
    R"x(If (.Information(wdStartOfRangeRowNumber) =1) _)x",
    R"x(And (.Information(wdStartOfRangeColumnNumber) =1) Then )x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(Else)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(End If)x",
    R"x(Else)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(End If)x",
    R"x(End If)x",
    R"x(End With)x",
    R"x(For j=0 to TableColsNum-1)x",
    R"x(Input #1, fnum)x",
    R"x(If fnum >= 0 Then)x",
    R"x(Input #1,DataIsBoolean)x",
    R"x(Line Input #1,curline$)x",
};
// The VBA form of the cell piece; DoEvents lets the word processor handle pending events once per
// record.
const char *const VbaFillTableCells[] = {
    R"x(If DataIsBoolean=1 Then)x",
    R"x(With Selection.Font)x",
    R"x(.Name="WingDings")x",
    R"x(End With)x",
    R"x(End If)x",
    R"x(Selection.TypeText Text:=curline$)x",
    R"x(End If)x",
    R"x(If j=TableColsNum-1 Then)x",
    R"x(Goto jEnd)x",
    R"x(End If)x",
    R"x(With Selection)x",
    R"x(If Inverted = 0 Then)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Else)x",
    R"x(.SelectRow)x",
    R"x(.EndKey Unit:=wdRow,Extend:=wdMove)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(.StartOf Unit:=wdRow,Extend:=wdMove)x",
    R"x(For i1=1 To drecno)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(Next i1)x",
    R"x(.MoveLeft Unit:=wdCell)x",
    R"x(.MoveRight Unit:=wdCell)x",
    R"x(End If)x",
    R"x(End With)x",
    R"x(jEnd:)x",
    R"x(Next j)x",
    R"x(drecno=drecno+1)x",
    R"x(DoEvents)x",
    R"x(Next trecno)x",
    R"x(Close #1)x",
};

// The delete-table macro around its font lines. "%s": the table data file.
const char *const WordBasicDeleteTableHead[] = {
    R"x(Open "%s" For Input As #1)x",
    R"x(Input #1, TableNum,Inverted)x",
    R"x(Close #1)x",
    R"x(If SelInfo(12)=-1 Then)x",
    R"x( TableSelectTable)x",
    R"x( EndOfRow)x",
    R"x( TableSelectRow)x",
    R"x( CharRight)x",
    R"x(End If)x",
    R"x(EditBookmark .Name="temp", .Add=1)x",
    R"x(EditGoTo .Destination="t"+LTrim$(Str$(TableNum)))x",
    R"x(If CmpBookmarks("\Sel","temp") <> 0 Then )x",
    R"x(TableSelectTable)x",
    R"x(If Inverted = 0 Then)x",
    R"x(TableDeleteRow)x",
    R"x(Else)x",
    R"x(TableDeleteColumn)x",
    R"x(End If)x",
    R"x(CenterPara)x",
};
// Together with the delete head above it, removes content only when the jump left the "temp"
// bookmark. The whole table is selected and its rows, or its columns when Inverted, are deleted;
// the paragraph is centred, the font lines follow, and then a paragraph is inserted and the next
// one left-aligned. The "temp" bookmark is removed in either case.
const char *const WordBasicDeleteTableTail[] = {
    R"x(InsertPara)x",
    R"x(CharRight)x",
    R"x(LeftPara)x",
    R"x(End If)x",
    R"x(EditBookmark .Name="temp", .Delete=1)x",
};
// The If has an empty Then branch and the deletion sits in Else, so it runs only when the
// selection moved off the "temp" bookmark.
const char *const VbaDeleteTableHead[] = {
    R"x(Open "%s" For Input As #1)x",
    R"x(Input #1, TableNum,Inverted)x",
    R"x(Close #1)x",
    R"x(With Selection)x",
    R"x(If .Information(wdWithinTable) Then)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(.EndKey Unit:=wdRow, Extend:=wdMove)x",
    R"x(.SelectRow)x",
    R"x(.MoveRight Unit:=wdCharacter, Count:=1)x",
    R"x(End If)x",
    R"x(ActiveDocument.Bookmarks.Add Name:="temp")x",
    R"x(.Goto What:=wdGotoTable,Which:=wdGoToAbsolute, Count:=TableNum)x",
    R"x(With ActiveDocument.Bookmarks)x",
    R"x(If (.Item("\Sel").Range.Start = _)x",
    R"x(.Item("temp").Range.Start) and _)x",
    R"x((.Item("\Sel").Range.End = _)x",
    R"x(.Item("temp").Range.End) Then)x",
    R"x(Else)x",
    R"x(With Selection)x",
    R"x(.Tables.Item(1).Select)x",
    R"x(If Inverted = 0 Then)x",
    R"x(.Rows.Delete)x",
    R"x(Else)x",
    R"x(.Columns.Delete)x",
    R"x(End If)x",
    R"x(.Paragraphs.Alignment=wdAlignParagraphCenter)x",
};
const char *const VbaDeleteTableTail[] = {
    R"x(.InsertParagraphAfter)x",
    R"x(.MoveRight)x",
    R"x(.Paragraphs.Alignment=wdAlignParagraphLeft)x",
    R"x(End With)x",
    R"x(End If)x",
    R"x(.Item("temp").Delete)x",
    R"x(End With)x",
    R"x(End With)x",
};

// With UseDocumentFonts no font lines are emitted, so the macros set no font before inserting
// text.
void AddFontLinesUnlessDocumentFonts(const TFont &Font, bool UseDocumentFonts, QStringList &Lines)
{
    if (!UseDocumentFonts)
        AddFormatFontLines(Font, Lines);
}

// A macro counts as loaded when its name is in LoadedMacroNames, compared without regard to case.
bool Loaded(const TMacroIdentity &macro)
{
    return LoadedMacroNames.contains(macro.MacroName, Qt::CaseInsensitive);
}

} // namespace

// Emits the parse that turns a cell's text into a number in Variable. Trailing non-digits are
// dropped and the run of digits before them is found. The number counts only when the character
// just before those digits is Marker and there are 1 to 4 digits; otherwise Variable is -1. With
// Marker "#": "Qty #12 " loses the space, stops on "#" at position 5 and yields 12. "#12345" has
// five digits and "12" has no marker, so both give -1.
void AddParseCellNumberLines(const QString &Variable, QChar Marker, QStringList &Lines)
{
    Lines << (UseWordBasic ? FilledLines(WordBasicParseCell, {}) : FilledLines(VbaParseCell, {}))
          << FilledLines(ParseCellRest, {QString(Marker), Variable, Variable, Variable});
}

void AddGotoTableLines(QStringList &Lines)
{
    Lines << (UseWordBasic ? FilledLines(WordBasicGotoTable, {}) : FilledLines(VbaGotoTable, {}));
}

void AddTableDoneLines(QStringList &Lines)
{
    Lines << (UseWordBasic ? FilledLines(WordBasicTableDone, {}) : FilledLines(VbaTableDone, {}));
}

// The head's two "%s" are filled in order, data file then scan file, each through MacroString; the
// data file is only read with Input and the scan file only written with Print. The parse lines are
// emitted twice because they sit inside two different loops: once into k1 for every cell searched,
// and once into i1 for every template cell.
QStringList ScanTableMacroBody(QChar Marker, const QString &DataPath, const QString &ScanFilePath)
{
    const QStringList paths{MacroString(DataPath), MacroString(ScanFilePath)};
    QStringList lines = UseWordBasic ? FilledLines(WordBasicScanTableHead, paths) : FilledLines(VbaScanTableHead, paths);
    AddParseCellNumberLines("k1", Marker, lines);
    lines << (UseWordBasic ? FilledLines(WordBasicScanTableMiddle, {}) : FilledLines(VbaScanTableMiddle, {}));
    AddParseCellNumberLines("i1", Marker, lines);
    lines << (UseWordBasic ? FilledLines(WordBasicScanTableTail, {}) : FilledLines(VbaScanTableTail, {}));
    return lines;
}

// The header line read here is the one TTableFillFile::Commit writes, field for field, so
// CurHeaderNum is the template line and TableColsNum the template cell count.
QStringList FillTableMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath)
{
    QStringList lines{FillLine("Open \"%s\" For Input As #1", MacroString(DataPath)),
                      "Input #1, CurHeaderNum,NumOfRec,TableColsNum,Inverted,TableNum"};
    AddGotoTableLines(lines);
    lines << (UseWordBasic ? FilledLines(WordBasicFillTableRecords, {}) : FilledLines(VbaFillTableRecords, {}));
    // Placed between reading a cell's value and inserting it, so the font lines run once for each
    // cell that has a field.
    AddFontLinesUnlessDocumentFonts(Font, UseDocumentFonts, lines);
    lines << (UseWordBasic ? FilledLines(WordBasicFillTableCells, {}) : FilledLines(VbaFillTableCells, {}));
    AddTableDoneLines(lines);
    return lines;
}

QStringList DeleteTableMacroBody(const TFont &Font, bool UseDocumentFonts, const QString &DataPath)
{
    const QStringList path{MacroString(DataPath)};
    // The delete head reads only "TableNum,Inverted", the two fields WriteTableNoDataLine writes.
    QStringList lines = UseWordBasic ? FilledLines(WordBasicDeleteTableHead, path) : FilledLines(VbaDeleteTableHead, path);
    AddFontLinesUnlessDocumentFonts(Font, UseDocumentFonts, lines);
    lines << (UseWordBasic ? FilledLines(WordBasicDeleteTableTail, {}) : FilledLines(VbaDeleteTableTail, {}));
    return lines;
}

void LoadScanTableMacro(QChar Marker)
{
    // A scan macro that is already listed is not rebuilt, so its text stays as it was first
    // loaded, marker and paths included.
    if (Loaded(EngineMacros::ScanTable))
        return;
    QStringList lines = ScanTableMacroBody(Marker, TableDataPath, TableScanFilePath());
    LoadMacroModule(lines, EngineMacros::ScanTable.MacroName, EngineMacros::ScanTable.ModuleName);
}

// The fill macro is rebuilt and sent on every call, so each table gets the current font and
// UseDocumentFonts.
void LoadFillTableMacro(const TFont &Font, bool UseDocumentFonts)
{
    QStringList lines = FillTableMacroBody(Font, UseDocumentFonts, TableDataPath);
    LoadMacroModule(lines, EngineMacros::FillTable.MacroName, EngineMacros::FillTable.ModuleName);
}

void LoadDeleteTableMacro(const TFont &Font, bool UseDocumentFonts)
{
    // Like the scan macro, the delete macro is sent only when it is not yet listed.
    if (Loaded(EngineMacros::DeleteTable))
        return;
    QStringList lines = DeleteTableMacroBody(Font, UseDocumentFonts, TableDataPath);
    LoadMacroModule(lines, EngineMacros::DeleteTable.MacroName, EngineMacros::DeleteTable.ModuleName);
}

void AddRunScanTableLine(QStringList &Batch)
{
    AddRunMacroLine(Batch, EngineMacros::ScanTable);
}

void AddRunFillTableLine(QStringList &Batch)
{
    AddRunMacroLine(Batch, EngineMacros::FillTable);
}

void AddRunDeleteTableLine(QStringList &Batch)
{
    AddRunMacroLine(Batch, EngineMacros::DeleteTable);
}

void AddTableStepLines(QStringList &Batch)
{
    // A table the scan did not find gets no line. A found table gets the delete macro when
    // TableNoData is set, or else the fill macro only when it has placeholders, and otherwise
    // nothing.
    if (!TableExists)
        return;
    if (TableNoData) {
        AddRunDeleteTableLine(Batch);
        // Reset as soon as the line is queued, so the flag covers this table only.
        TableNoData = false;
    } else if (HasPlaceholders) {
        AddRunFillTableLine(Batch);
    }
}

void RunTableStep(QStringList &Batch)
{
    // The table's macro line goes after whatever the caller has already queued, and the whole
    // batch then runs together.
    AddTableStepLines(Batch);
    RunMacroBatch(Batch);
}
