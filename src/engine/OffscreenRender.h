// The one offscreen render of parts and page backgrounds: what a part draws is drawn in bands
// into device bitmaps, once on white and once on black, so that the two tell which pixels are
// the part's (and, for pictures with a mask, a second pair tells what the mask leaves out); the
// image is kept within a pixel and a byte budget by halving, and put on the target again
// enlarged by pixel replication, composed over what the target shows.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <memory>

class CDC;
class CScreen;

class COffscreenRender {
public:
    // What a band is drawn for: the content on white and on black, then, for a picture fill
    // with a mask, the mask picture with the outline on white and on black.
    enum Pass { kOnWhite, kOnBlack, kMaskOnWhite, kMaskOnBlack };
    using DrawPass = std::function<void(CDC* band, Pass pass)>;
    // Makes the band's mask in onBlack from the two renders, with the reference the mask passes
    // gave (null without them); top is the band's first row in the image. False when it cannot.
    using BandMask =
        std::function<bool(CScreen& onWhite, CScreen& onBlack, const CScreen* reference, int top)>;

    // Measures the logical paint rectangle on the target: its device origin, its device size
    // and the size of the image after reduction.
    COffscreenRender(CDC* target, const RECT& paintRect);

    bool IsEmpty() const { return m_size[0] <= 0 || m_size[1] <= 0; }
    // The image size in pixels after reduction, and the enlargement factor back to the device.
    const int* GetSize() const { return m_size; }
    int GetFactor() const { return m_factor; }

    // Draws the content band by band; the band contexts are in the target's logical units over
    // the paint rectangle. Null when the image cannot be made; raises CResourceException when a
    // band bitmap cannot be made. Without bandMask the mask is the difference of the renders,
    // weighted by the part's transparency and the reference.
    std::unique_ptr<CScreen> Render(const DrawPass& draw, int transparency, bool maskPasses,
                                    const BandMask& bandMask = {}) const;

    // Puts the image on the target inside its clip. overWhite blends it over white instead of
    // over what the target shows. A printer gets the image with its mask as opacity, as it
    // cannot be read back.
    void Compose(CScreen& image, bool overWhite) const;

private:
    void ComposeOnPrinter(CScreen& image, bool overWhite) const;

    CDC* m_target;
    RECT m_rect;
    POINT m_origin{};
    SIZE m_full{};
    int m_size[2] = {0, 0};
    int m_factor = 1;
};
