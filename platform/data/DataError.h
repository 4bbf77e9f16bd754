// The one error type of the data-access layer. Its text names what failed (an alias, a folder,
// a table file, a field, the SQL) and where, so that callers can show it as it stands.
#pragma once

#include "Exception.h"

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};
