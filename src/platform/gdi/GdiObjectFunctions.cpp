// Creation, inspection and deletion of pens, brushes, fonts and bitmaps, and the stock objects.
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"

#include <algorithm>
#include <cstring>

namespace {

// At four bytes a pixel the largest image takes 1 GiB, which also keeps the row offsets in
// CreateBitmap within int.
constexpr qint64 kMaxBitmapPixels = qint64(1) << 28;

// The stock flag makes DeleteObject report success without freeing, so callers may delete shared
// objects like their own.
template <class T>
T* MakeStock(T* object) {
    object->stock = true;
    return object;
}

GdiBrush* StockBrush(COLORREF color, UINT style = BS_SOLID) {
    auto* b = new GdiBrush;
    b->style = style;
    b->color = color;
    return MakeStock(b);
}

// The width stays 0, so a stock pen draws one device pixel under any mapping.
GdiPen* StockPen(COLORREF color, int style = PS_SOLID) {
    auto* p = new GdiPen;
    p->style = style;
    p->color = color;
    return MakeStock(p);
}

GdiFont* StockFont(int height, const char* face) {
    auto* f = new GdiFont;
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = FW_NORMAL;
    f->logFont.lfCharSet = SHIFTJIS_CHARSET;
    // The record starts zeroed and at most 31 bytes are copied, so the name always ends in a NUL.
    std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
    return MakeStock(f);
}

} // namespace

// Accepts styles up to PS_INSIDEFRAME and drops all bits above the style field. PS_DASH with width
// 3 is stored as 0x00010001, while widths 0 and 1 stay cosmetic and a negative width becomes 0.
HPEN CreatePen(int style, int width, COLORREF color) {
    if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) {
        return nullptr;
    }
    auto* p = new GdiPen;
    p->style = style & PS_STYLE_MASK;
    p->width = std::max(width, 0);
    p->color = color;
    // A wide pen is geometric with round ends and joins.
    if (p->width > 1) {
        p->style |= PS_GEOMETRIC;
    }
    return p;
}

// Only the x of the width record counts; y is ignored.
HPEN CreatePenIndirect(const LOGPEN* logPen) {
    return logPen ? CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x,
                              logPen->lopnColor)
                  : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleLengths) {
    if (!brush) {
        return nullptr;
    }
    const int kind = static_cast<int>(style) & PS_STYLE_MASK;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A user style needs 1 to 16 lengths, and any other style must come with a count of 0.
    if (kind == PS_USERSTYLE) {
        if (styleCount == 0 || styleCount > 16 || !styleLengths) {
            return nullptr;
        }
    } else if (styleCount != 0) {
        return nullptr;
    }
    // A cosmetic pen must ask for width 1. It is stored as 0 below, the value that means one
    // device pixel whatever the mapping.
    if (!geometric && width != 1) {
        return nullptr;
    }
    auto* p = new GdiPen;
    p->style = static_cast<int>(style);
    // The cap of 2^20 also keeps a huge DWORD from turning negative in the int field.
    p->width = geometric ? static_cast<int>(std::min<DWORD>(width, 1 << 20)) : 0;
    p->color = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
    // A null brush makes the pen invisible: the style field becomes PS_NULL while the cap, join
    // and type bits survive.
    if (brush->lbStyle == BS_NULL) {
        p->style = (p->style & ~PS_STYLE_MASK) | PS_NULL;
    }
    // The object's type remains OBJ_PEN, so code that switches on it treats both kinds alike;
    // GetObjectType reads this flag to tell them apart.
    p->extended = true;
    if (kind == PS_USERSTYLE) {
        p->userStyle.assign(styleLengths, styleLengths + styleCount);
    }
    return p;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* b = new GdiBrush;
    b->style = BS_SOLID;
    // Drops the top byte, so 0x020000FF is stored as plain red, 0x000000FF.
    b->color = color & 0x00FFFFFF;
    return b;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        return nullptr;
    }
    auto* b = new GdiBrush;
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color & 0x00FFFFFF;
    return b;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    if (!bitmap || bitmap->image.isNull()) {
        return nullptr;
    }
    auto* b = new GdiBrush;
    b->style = BS_PATTERN;
    // A deep copy, so the brush keeps its pattern when the bitmap is later drawn on or deleted.
    b->pattern = bitmap->image.copy();
    b->monoPattern = bitmap->bitsPixel == 1;
    return b;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    if (!logBrush) {
        return nullptr;
    }
    switch (logBrush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_NULL:
        // This is the shared stock brush, not a new object; a later DeleteObject on it does
        // nothing and still returns TRUE.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_PATTERN:
        // For a pattern, lbHatch carries the bitmap handle instead of a hatch number.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    default:
        return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) {
        return nullptr;
    }
    auto* f = new GdiFont;
    f->logFont = *logFont;
    // The caller's name may fill all 32 bytes without a terminator, so the last byte is forced to
    // NUL.
    f->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return f;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    // Zeroed first, so a null face name leaves an empty one and a long name is cut at 31 bytes
    // with its NUL intact.
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) {
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    }
    return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0 || planes != 1) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        // The shared stock bitmap is returned whatever depth was asked for, and bits is not read.
        return StockBitmap();
    }
    // Widened before multiplying: 65536 x 65536 is 2^32, which would not fit an int and could slip
    // past the limit.
    if (qint64(width) * height > kMaxBitmapPixels) {
        return nullptr;
    }
    auto* b = new GdiBitmap;
    // Every depth except 1 is reported as 24, so a request for 32 bits also reads back as 24.
    b->bitsPixel = bitsPerPixel == 1 ? 1 : 24;
    b->image = QImage(width, height, QImage::Format_RGB32);
    if (b->image.isNull()) {
        delete b;
        return nullptr;
    }
    // QImage leaves new pixels uninitialized; this makes them opaque black.
    b->image.fill(0xFF000000);
    if (bits && bitsPerPixel == 1) {
        // Device-dependent monochrome rows are padded to 16 bits; a set bit is white.
        const auto* p = static_cast<const BYTE*>(bits);
        // Width 17 needs two 16-bit words, so (32 / 16) * 2 gives 4 bytes a row.
        const int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted
                // right by 5.
                const bool white = (p[y * stride + x / 8] >> (7 - x % 8)) & 1;
                row[x] = white ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    } else if (bits && (bitsPerPixel == 24 || bitsPerPixel == 32)) {
        const auto* p = static_cast<const BYTE*>(bits);
        const int bpp = static_cast<int>(bitsPerPixel) / 8;
        // Rows are padded to an even byte count: width 3 at 24 bits holds 9 bytes and takes 10.
        const int stride = ((width * bpp + 1) / 2) * 2;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const BYTE* px = p + y * stride + x * bpp;
                // The source stores blue, green, red. A fourth byte is ignored, and qRgb sets the
                // alpha to 0xFF.
                row[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return b;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (!dc) {
        return nullptr;
    }
    // A memory context still holding its initial bitmap is monochrome, and so are the
    // bitmaps made compatible with it.
    const bool mono =
        dc->IsMemory() && dc->SelectedBitmap() && dc->SelectedBitmap()->bitsPixel == 1;
    // Without bits the new bitmap starts black. A width or height of 0 gives the stock bitmap even
    // for a colour context.
    HBITMAP b = CreateBitmap(width, height, 1, mono ? 1 : 24, nullptr);
    return b;
}

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
    if (!logPalette || logPalette->palVersion != 0x300 || logPalette->palNumEntries == 0) {
        return nullptr;
    }
    auto* palette = new GdiPalette;
    // The record declares one entry, but the caller must have palNumEntries of them in memory
    // behind the header, since all are read here.
    palette->entries.assign(logPalette->palPalEntry,
                            logPalette->palPalEntry + logPalette->palNumEntries);
    return palette;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    if (!palette) {
        return 0;
    }
    const auto& entries = palette->entries;
    // A null out asks for the total, so start and count are not looked at.
    if (!out) {
        return static_cast<UINT>(entries.size());
    }
    if (start >= entries.size()) {
        return 0;
    }
    // start is below the size here, so the subtraction cannot wrap. With 16 entries, start 10 and
    // count 20, 6 are copied.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(entries.size()) - start);
    std::copy_n(entries.begin() + start, n, out);
    return n;
}

// The table is built once, on the first call, and kept until the program ends, so repeated calls
// return the same handle and handles may be compared.
HGDIOBJ GetStockObject(int index) {
    static GdiObjectData* const stock[] = {
        StockBrush(RGB(255, 255, 255)),
        StockBrush(RGB(192, 192, 192)),
        StockBrush(RGB(128, 128, 128)),
        StockBrush(RGB(64, 64, 64)),
        StockBrush(RGB(0, 0, 0)),
        StockBrush(0, BS_NULL),
        StockPen(RGB(255, 255, 255)),
        StockPen(RGB(0, 0, 0)),
        StockPen(0, PS_NULL),
        nullptr,
        StockFont(12, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"),
        StockFont(12, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"),
        StockFont(12, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"),
        StockFont(16, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"),
        StockFont(16, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"),
        MakeStock(new GdiPalette),
        StockFont(16, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"),
        StockFont(-12, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"),
    };
    if (index < 0 || index >= static_cast<int>(std::size(stock))) {
        return nullptr;
    }
    return stock[index];
}

BOOL DeleteObject(HGDIOBJ h) {
    if (!h) {
        return FALSE;
    }
    // The handle must point to a live object, because its fields are read at once; a handle
    // already deleted cannot be recognized.
    GdiObjectData* data = GdiObjectFromHandle(h);
    if (data->stock) {
        return TRUE;
    }
    // An object selected into a context stays until it is deselected, as the original refuses
    // to delete it; only bitmaps know their context, which is the case that matters.
    if (data->type == OBJ_BITMAP && static_cast<GdiBitmap*>(data)->selectedInto) {
        return FALSE;
    }
    // The owning class-library object outlives the handle, so it is told that the handle is gone.
    // A wrapper is instead deleted by the object's destructor.
    if (data->owner) {
        data->owner->m_hObject = nullptr;
    }
    delete data;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
    if (!h) {
        return 0;
    }
    GdiObjectData* data = GdiObjectFromHandle(h);
    if (data->type == OBJ_PEN && static_cast<GdiPen*>(data)->extended) {
        return OBJ_EXTPEN;
    }
    return static_cast<DWORD>(data->type);
}

int GetObject(HGDIOBJ h, int size, void* out) {
    if (!h) {
        return 0;
    }
    GdiObjectData* data = GdiObjectFromHandle(h);
    // Copies as much of the record as the caller's size allows: 30 bytes of a 60-byte LOGFONT if
    // size is 30, and nothing for a size of 0 or less. A null out returns the full size before
    // size is considered.
    const auto copy = [&](const auto& value) -> int {
        const int need = static_cast<int>(sizeof(value));
        if (!out) {
            return need;
        }
        const int n = std::min(need, size);
        if (n <= 0) {
            return 0;
        }
        std::memcpy(out, &value, static_cast<size_t>(n));
        return n;
    };
    switch (data->type) {
    case OBJ_PEN: {
        const auto* p = static_cast<GdiPen*>(data);
        // Extended pens also come back as a plain LOGPEN, without their user style lengths.
        return copy(LOGPEN{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color});
    }
    case OBJ_BRUSH: {
        const auto* b = static_cast<GdiBrush*>(data);
        return copy(LOGBRUSH{b->style, b->color, static_cast<UINT_PTR>(b->hatch)});
    }
    case OBJ_FONT:
        return copy(static_cast<GdiFont*>(data)->logFont);
    case OBJ_PAL:
        // A palette yields only its entry count, as a two-byte WORD; the entries come from
        // GetPaletteEntries.
        return copy(static_cast<WORD>(static_cast<GdiPalette*>(data)->entries.size()));
    case OBJ_BITMAP: {
        const auto* b = static_cast<GdiBitmap*>(data);
        const int w = b->image.width();
        // The same row padding CreateBitmap reads: width 17 gives 4 bytes at one bit and 52 at 24
        // bits. It describes the reported depth, not the 32-bit image in memory.
        const int stride = b->bitsPixel == 1 ? ((w + 15) / 16) * 2 : ((w * 3 + 1) / 2) * 2;
        return copy(
            BITMAP{0, w, b->image.height(), stride, 1, static_cast<WORD>(b->bitsPixel), nullptr});
    }
    // Regions end up here and have no record to return.
    default:
        return 0;
    }
}
