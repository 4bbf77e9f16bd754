// The columnar report run: the tables of one copy of the blank, each filled from a query of its
// own, the copy written as one result document. TQelFillTable::Execute is defined here; it runs
// in call modes (start, one call per table, finish, or all three in one call) and keeps the
// run's state between the calls.
#pragma once

#include "FillTypes.h"

#include <functional>

class TQuery;

// Where a columnar or master-detail run looks at "Stop", each time after processing pending
// events.
enum class TStopPoint {
    BeforeTable = 1,   // before the table is examined
    AfterScan = 2,     // after the table's scan or its scan cache read
    BeforeNoData = 3,  // before the no-data line of an empty query is written
    BeforeRecords = 4, // before the records are written
    InRecordLoop = 5,  // before and after each record of a table (the detail records of a master)
    BeforeMaster = 6,  // before a master record is begun
    MasterBegun = 7,   // a master's copy is begun, its detail records not yet written: "Stop"
                       // is only looked at here, the master is finished all the same
    AfterMaster = 8,   // after a master record has been finished and output
};

// Called at every stop point before the flag is read, so that a test can press "Stop" at a
// chosen point; empty in normal use.
extern std::function<void(TStopPoint)> StopPointProbe;

// Processes pending events, lets the probe look, and tells whether "Stop" was pressed.
bool StopRequestedAt(TStopPoint Point);

// Writes the table data file of a fill of table TableNum: the header, then the block of each
// record from record First on, at most Count of them, ending early when "Stop" is pressed
// (looked at before and after each record); the header counts the blocks written.
void WriteTableRecords(TQuery &Query, int First, int Count, TFieldAlign Align, int TableNum, bool Inverted);
