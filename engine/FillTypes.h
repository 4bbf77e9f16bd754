// The enumerations shared by the fill components and the report parameters file (which keeps
// their ordinals), and the exception for a blank and result of the same name.
#pragma once

#include "Exception.h"

#include <cstdint>

enum TFieldAlign : std::uint8_t { flLeft, flCenter, flRight };
enum TOutFileNum : std::uint8_t { OneOutFile, ManyOutFiles };
enum TIfOutFileExist : std::uint8_t { ofAppend, ofOverwrite };
enum TRelation : std::uint8_t { EQ, LT, LE, GT, GE, NE };

class EDuplicateName : public Exception {
public:
    using Exception::Exception;
};
