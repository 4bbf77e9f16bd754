// The window's commands whose work is built with report generation and the blank builder. Until
// then they refuse with an error that says so, rather than pretend to work; the main window's
// commands show it in the default error box.
#include "uFp.h"

#include "Exception.h"

void TFp::BuildBlank()
{
    throw Exception("The blank builder is not built into this version of the program");
}
