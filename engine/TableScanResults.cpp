/*
 * Starts with no table found and no template row (-1).
 */
#include "TableScanResults.h"

bool TableExists = false;
int TemplateCellCount = 0;
int TableColCount = 0;
int TableRowCount = 0;
int TemplateLine = -1;
bool HasPlaceholders = false;
TTableHeaderList TableHeaderList;
