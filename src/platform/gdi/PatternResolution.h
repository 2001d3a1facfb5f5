// How a page draws its hatches: at a resolution of its own, so that printed straight on the
// paper they have the spacing they have in a picture of the page made at that resolution.
#pragma once

class CDC;

// dpi 0 (the start) is the device's own; only a printer's page draws its hatches at another.
void SetPatternResolution(CDC* dc, int dpi);
