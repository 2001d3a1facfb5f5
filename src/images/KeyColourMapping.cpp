/*
 * Rewrites the settings' key colours in place, so a second call on the same settings would adjust
 * them once more.
 */
#include "images/KeyColourMapping.h"

#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"

void AdjustKeyColours(const CDIB& picture, ImageAdjustSettings& s) {
    if (!s.keyColoursOn) {
        return;
    }
    for (COLORREF& key : s.keyColours) {
        // This value marks an unused slot; running it through the adjustment could turn it into a
        // real key.
        if (key == 0xFFFFFFFF) {
            continue;
        }
        key = picture.AdjustColorValue(s.contrast, s.brightness, s.gamma, s.fadeOn, key,
                                       s.fadeStrength, s.toneCurveOn, s.toneCurve);
        if (s.toningKind != 0) {
            key = CDIB::ColorizeColor(GetRValue(s.toningColour), GetGValue(s.toningColour),
                                      GetBValue(s.toningColour), key);
        }
    }
}
