// The errors of the word processor's documents: a call the document cannot carry out, and a file
// that cannot be read or written. Both derive from Exception, so their text is what the user sees.
#pragma once

#include "Exception.h"

// A call with arguments the document cannot act on (no such table, row or column).
class EWordDocumentError : public Exception {
public:
    using Exception::Exception;
};

// A file that is not RTF, is damaged, or cannot be read or written. The text names the file.
class ERtfError : public Exception {
public:
    using Exception::Exception;
};
