// Reader of dBASE and FoxPro tables (.dbf with an optional .dbt or .fpt memo file); see
// DbaseFile.cpp.
#pragma once

#include "TableFile.h"

std::unique_ptr<TTableFileReader> OpenDbaseTable(const QString &path);
