// The font dialog of the class library: set Font, call Execute(); on OK Font holds the choice.
//
// It goes through AskUser (Responder.h). The real dialog offers face, size, style, underline and
// strike-out, and the sixteen named colours as the Windows font dialog does; a colour that is
// none of them (a system colour, say) is offered as "Custom" and kept when the user keeps it.
#pragma once

#include "Font.h"

class TFontDialog {
public:
    TFont Font() const { return FFont; }
    void SetFont(const TFont &font) { FFont = font; }

    // True on OK; Cancel leaves Font as it was.
    bool Execute();

private:
    TFont FFont;
};
