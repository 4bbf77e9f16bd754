// The report parameters file of the window: saving and reading.
#include "uFp.h"

#include "Exception.h"
#include "MessageBoxes.h"

#include <QFileInfo>

bool TFp::ReadParamsFile(const QString &FileName)
{
    if (!QFileInfo::exists(FileName)) {
        MessageBox("The file \"" + FileName + "\" was not found", "Attention", TMsgButtons::Ok,
                   TMsgIcon::Stop);
        return false;
    }
    throw Exception("Reading report parameters files is not built into this version of the program");
}

void TFp::SaveParams()
{
    throw Exception("Saving report parameters files is not built into this version of the program");
}

void TFp::SaveParamsAs()
{
    throw Exception("Saving report parameters files is not built into this version of the program");
}
