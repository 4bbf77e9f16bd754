// "MS Sans Serif" is a narrow face; where it is missing, the faces of its metrics come before
// the desktop's wider default, so that the captions fit the widths the windows were drawn for.
#include "WindowFonts.h"

#include "Font.h"

namespace {

void SubstituteNarrowFaces()
{
    static const bool done = [] {
        QFont::insertSubstitutions(TFont::DefaultName, {"Microsoft Sans Serif", "Arial",
                                                         "Liberation Sans", "Helvetica"});
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QFont SansSerifFont(int points)
{
    SubstituteNarrowFaces();
    TFont font;
    font.SetSize(points);
    return font.ToQFont();
}

QFont SansSerifPixelFont(int pixels, bool bold)
{
    SubstituteNarrowFaces();
    QFont font = TFont().ToQFont();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
