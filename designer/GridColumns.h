// The parameter grid's columns as its header row names them, the columns of the master-detail
// condition row, and the most data rows the grid holds.
#pragma once

enum TGridColumn : int {
    gcNumber = 0,      // the table's number in the blank (columnar kind)
    gcDatabase = 1,    // database name or path
    gcTable = 2,       // table name
    gcSql = 3,         // the SQL lines
    gcFirstRecord = 4, // first record number
    gcLastRecord = 5,  // last record number
    gcInverted = 6,    // inverted table, "Yes" or "No"
};

// The master-detail condition row, the header row above it, and their cells.
inline constexpr int ConditionHeaderRow = 3;
inline constexpr int ConditionRow = 4;
enum TConditionColumn : int { ccMasterField = 1, ccRelation = 2, ccDetailField = 3 };

// The most tables a columnar window holds: the grid's data rows and the count's highest number.
inline constexpr int MaxGridRows = 10;
