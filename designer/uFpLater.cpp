// The window's command whose work is built with report generation. Until then it refuses with
// an error that says so, rather than pretend to work; the main window's command shows it in the
// default error box.
#include "uFp.h"

#include "Exception.h"

void TFp::GenerateReport()
{
    throw Exception("Report generation is not built into this version of the program");
}
