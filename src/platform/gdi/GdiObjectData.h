// What stands behind the GDI object handles. Only the drawing layer looks inside.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/RegionOutline.h"

#include <memory>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QRegion>

class CGdiObject;

struct GdiObjectData {
    explicit GdiObjectData(int objectType) : type(objectType) {}
    virtual ~GdiObjectData();
    GdiObjectData(const GdiObjectData&) = delete;
    GdiObjectData& operator=(const GdiObjectData&) = delete;

    const int type;
    // Stock objects are shared and never deleted.
    bool stock = false;
    // The class-library object that owns the handle, if any, and the wrapper FromHandle made
    // for a handle without one.
    CGdiObject* owner = nullptr;
    CGdiObject* wrapper = nullptr;
};

struct GdiPen : GdiObjectData {
    GdiPen() : GdiObjectData(OBJ_PEN) {}
    // Style, end cap, join and type bits as CreatePen or ExtCreatePen got them.
    int style = PS_SOLID;
    // Logical width; 0 draws one device pixel whatever the mapping.
    int width = 0;
    COLORREF color = 0;
    bool extended = false;
    std::vector<DWORD> userStyle;

    int Kind() const { return style & PS_STYLE_MASK; }
    bool IsGeometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

struct GdiBrush : GdiObjectData {
    GdiBrush() : GdiObjectData(OBJ_BRUSH) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = HS_HORIZONTAL;
    // BS_PATTERN: the pattern's pixels. A monochrome pattern draws its black pixels in the
    // text colour and its white pixels in the background colour of the context.
    QImage pattern;
    bool monoPattern = false;
};

// The face a font resolves to; the font layer defines it and fills the slot on first use.
struct GdiFontFace;

struct GdiFont : GdiObjectData {
    GdiFont() : GdiObjectData(OBJ_FONT) {}
    LOGFONT logFont{};
    std::shared_ptr<GdiFontFace> face;
};

struct GdiBitmap : GdiObjectData {
    GdiBitmap() : GdiObjectData(OBJ_BITMAP) {}
    // Always 32 bits a pixel in memory (0xFFRRGGBB); bitsPixel is what the bitmap reports and
    // how blits convert into it (1: monochrome, only black and white).
    QImage image;
    int bitsPixel = 24;
    // The pixels at one bit a pixel as the black-and-white check packed them, current while
    // image's cacheKey is packedKey (drawing on the image changes that key); a page takes them
    // as they are. The buffer is packed again in place.
    QImage packed;
    qint64 packedKey = -1;
    // The memory context the bitmap is selected into; a bitmap lives in one context at a time.
    DeviceContext* selectedInto = nullptr;
};

// A polygon region keeps its points until its pixels are needed: point and rectangle tests
// (hit tests, visibility) answer from the points, so a large shape costs no more than a small
// one there.
struct GdiRegion : GdiObjectData {
    GdiRegion() : GdiObjectData(OBJ_REGION) {}
    const QRegion& Region() const;
    // The pixels with the shapes they were made from, where those are known.
    OutlinedRegion Outlined() const;
    // Pixels alone: one rectangle is its own outline.
    void SetRegion(const QRegion& r);
    void SetOutlined(const OutlinedRegion& r);
    void SetPolygon(const POINT* points, int count, int fillMode);
    bool ContainsPixel(int x, int y) const;
    // Whether a pixel of the region lies inside r (device pixels, right and bottom left out).
    bool Meets(const QRect& r) const;
    void Translate(int dx, int dy);
    // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
    int Complexity() const;

private:
    mutable QRegion m_region;
    // Pending while not empty; cleared once rasterized into m_region.
    mutable std::vector<POINT> m_polygon;
    int m_fillMode = ALTERNATE;
    // Null when m_region is known only by its pixels, and while m_polygon is pending.
    mutable RegionOutline::Ptr m_outline;
};

struct GdiPalette : GdiObjectData {
    GdiPalette() : GdiObjectData(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

GdiObjectData* GdiObjectFromHandle(HGDIOBJ h);
// A stock bitmap: the 1 x 1 monochrome bitmap every new memory context starts with.
HBITMAP StockBitmap();
