// What the quick-style picker asks of the text settings sheet that opens it: to put a saved
// style on the sheet's working text, for a look while the user picks and for good on OK.
// The text settings sheet implements it; the picker finds it as its parent window.
#pragma once

#include "platform/base/WinTypes.h"

class TextStyleSheet {
public:
    virtual ~TextStyleSheet() = default;

    // Exactly one of quickIndex (a preset) and userIndex (a user style) is not -1; with neither
    // valid nothing changes. useStyleFont takes the style's face too. final 0 shows the style
    // as a preview, 1 keeps it.
    virtual void ApplyTextStyle(int quickIndex, int userIndex, BOOL useStyleFont, BOOL final) = 0;
};
