// Reader of Paradox tables (.db with an optional .mb blob file); see ParadoxFile.cpp.
#pragma once

#include "TableFile.h"

std::unique_ptr<TTableFileReader> OpenParadoxTable(const QString &path);
