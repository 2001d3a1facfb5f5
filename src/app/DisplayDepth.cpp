/*
 * Reads the colour depth through an information context, which cannot draw.
 */
#include "app/DisplayDepth.h"

#include "platform/gdi/CDC.h"

BOOL ScreenHasEnoughColours() {
    CDC screen;
    // A failed query counts as too few colours.
    if (!screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr)) {
        return FALSE;
    }
    return screen.GetDeviceCaps(BITSPIXEL) >= 16;
}
