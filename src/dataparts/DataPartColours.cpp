/*
 * Runs the modal colour picker for a swatch button and writes the choice back to it only on OK.
 */
#include "dataparts/DataPartColours.h"

#include "controls/ColorButton.h"
#include "controls/PaletteDialog.h"

bool PickButtonColour(CWnd& owner, CColorButton& button) {
    CPaletteDialog picker(&button, &owner);
    // The cast makes the test a comparison with the unsigned value 0xFFFFFFFF.
    picker.m_color = button.m_color == static_cast<COLORREF>(-1) ? 0 : button.m_color;
    if (picker.DoModal() != IDOK) {
        return false;
    }
    button.m_color = picker.m_color;
    button.Invalidate();
    return true;
}
