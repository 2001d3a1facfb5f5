// Creation, printing, saved states, mapping and selected objects of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RasterBlit.h"
#include "platform/gdi/WindowOverlay.h"

#include <cmath>
#include <cstring>
#include <utility>

#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>

// A wrapper made by FromHandle belongs to its context and must not delete it. A CDC that holds a
// handle in any other way deletes the context here, so call Detach first if the context is to live
// on.
CDC::~CDC() {
    if (m_hDC) {
        if (m_hDC->wrapper.get() == this) {
            return;
        }
        ::DeleteDC(Detach());
    }
}

// Output and attribute context start out the same. The first CDC attached becomes the owner, the
// one FromHandle returns; a later one does not displace it. A handle held before is overwritten,
// not deleted.
BOOL CDC::Attach(HDC dc) {
    if (!dc) {
        return FALSE;
    }
    m_hDC = m_hAttribDC = dc;
    if (!dc->owner) {
        dc->owner = this;
    }
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    // Only the owner clears the link; another CDC on the same context leaves it alone.
    if (dc && dc->owner == this) {
        dc->owner = nullptr;
    }
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) {
        return FALSE;
    }
    // Detach runs first, so neither this object nor the context still points to the other when the
    // context is deleted.
    return ::DeleteDC(Detach());
}

// The owning CDC comes first, so callers get back the object they attached. Without one, the
// context makes a wrapper on the first call and keeps it, so later calls return the same pointer.
CDC* CDC::FromHandle(HDC dc) {
    if (!dc) {
        return nullptr;
    }
    if (dc->owner) {
        return dc->owner;
    }
    if (!dc->wrapper) {
        dc->wrapper = std::make_unique<CDC>();
        // The handles are set directly, not through Attach, so the wrapper never becomes the owner
        // and a later Attach still can.
        dc->wrapper->m_hDC = dc->wrapper->m_hAttribDC = dc;
    }
    return dc->wrapper.get();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    return Attach(::CreateDC(driver, device, output, initData));
}

BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    return Attach(::CreateIC(driver, device, output, initData));
}

// The context keeps the pointer and does not copy the image, so the image must outlive the
// drawing.
BOOL CDC::CreateImageDC(QImage* image) {
    if (!image || image->isNull()) {
        return FALSE;
    }
    DeviceCaps caps = DisplayCaps();
    auto* dc = new DeviceContext(DeviceContext::Target::Image, caps);
    dc->externalImage = image;
    return Attach(dc);
}

// As with an image, the overlay is only pointed to and must outlive its use by the context.
BOOL CDC::CreateOverlayDC(WindowOverlay* overlay) {
    if (!overlay) {
        return FALSE;
    }
    auto* dc = new DeviceContext(DeviceContext::Target::Overlay, DisplayCaps());
    dc->overlay = overlay;
    return Attach(dc);
}

// Describes the printer page to drawing code: width and height are the printable area, the
// physical sizes are the whole sheet. Printing is switched on from the start, and the device is
// not owned here.
BOOL CDC::CreatePrinterDC(QPagedPaintDevice* device) {
    if (!device) {
        return FALSE;
    }
    const int dpi = device->logicalDpiX() > 0 ? device->logicalDpiX() : 300;
    // Sizes from millimetres, rounded, so that A4 at 300 dpi is 2480 x 3508 pixels.
    const QPageLayout layout = device->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Rounding matters: 297 mm at 300 dpi is 3507.87 pixels, which a plain cast would cut to 3507.
    const auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    DeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.width = px(paint.width());
    caps.height = px(paint.height());
    caps.physicalWidth = px(full.width());
    caps.physicalHeight = px(full.height());
    // The offset is where the device puts the page's origin, a whole number of its pixels from
    // the sheet's corner: the page is placed on the sheet by it.
    const QPoint origin = layout.paintRectPixels(dpi).topLeft();
    caps.offsetX = origin.x();
    caps.offsetY = origin.y();
    caps.technology = DT_RASPRINTER;
    auto* dc = new DeviceContext(DeviceContext::Target::Paged, caps);
    dc->paged = device;
    dc->printing = true;
    return Attach(dc);
}

BOOL CDC::IsPrinting() const {
    return m_hDC && m_hDC->printing;
}

void CDC::SetPrinting(BOOL printing) {
    if (m_hDC) {
        m_hDC->printing = printing != FALSE;
    }
}

void CDC::SetHardEdges(BOOL hard) {
    if (m_hDC) {
        m_hDC->hardEdges = hard != FALSE;
    }
}

// Tests the pixels of the context's raster; a context without one answers FALSE. For a selected
// memory bitmap the packed form is kept as well, otherwise it is thrown away with the local image.
BOOL CDC::HoldsBlackAndWhiteOnly() {
    const QImage* image = m_hDC ? m_hDC->Raster() : nullptr;
    if (!image) {
        return FALSE;
    }
    // The pixels are read directly, so the painter must have written them all.
    m_hDC->EndPainter();
    // A bitmap keeps what the check packed, which a page then takes without a second pass.
    if (GdiBitmap* bitmap = m_hDC->IsMemory() ? m_hDC->bitmap : nullptr) {
        const bool packed = PackBlackAndWhite(*image, bitmap->packed);
        // An image's cache key changes when its pixels do, so the packed copy counts only while
        // the keys match. -1 marks that there is none.
        bitmap->packedKey = packed ? image->cacheKey() : -1;
        return packed;
    }
    QImage mono;
    return PackBlackAndWhite(*image, mono);
}

// Only checks that the context is a paged one; the painter is not opened until the first
// StartPage.
int CDC::StartDoc(LPCSTR) {
    if (!m_hDC || m_hDC->target != DeviceContext::Target::Paged) {
        return -1;
    }
    return 1;
}

// Moves to a fresh page. The device starts with its first page, so newPage is called only when a
// painter is already at work; calling it for the first page too would leave a blank one in front.
int CDC::StartPage() {
    if (!m_hDC || m_hDC->target != DeviceContext::Target::Paged) {
        return -1;
    }
    // The first page opens with the painter; every further one is a new page of the device.
    if (m_hDC->painter && m_hDC->painter->isActive()) {
        // Text still waiting must be drawn before the page changes, or it would land on the next
        // one.
        m_hDC->FlushGlyphs();
        if (!m_hDC->paged->newPage()) {
            return -1;
        }
    } else {
        // Set before the painter is asked for and taken back if there is none, so that EndPage
        // then fails as well.
        m_hDC->pageOpen = true;
        if (!m_hDC->Painter()) {
            m_hDC->pageOpen = false;
            return -1;
        }
    }
    m_hDC->pageOpen = true;
    return 1;
}

// Writes out the waiting text but leaves the painter active and pageOpen set. The page is really
// left by the next StartPage or by EndDoc, so no empty page follows the last one.
int CDC::EndPage() {
    if (!m_hDC || m_hDC->target != DeviceContext::Target::Paged || !m_hDC->pageOpen) {
        return -1;
    }
    m_hDC->FlushGlyphs();
    return 1;
}

int CDC::EndDoc() {
    if (!m_hDC || m_hDC->target != DeviceContext::Target::Paged) {
        return -1;
    }
    // Ending the painter completes the output on the device; after that EndPage fails until a new
    // page is started.
    m_hDC->EndPainter();
    m_hDC->pageOpen = false;
    return 1;
}

int CDC::AbortDoc() {
    return EndDoc();
}

// Returns the number of states now saved, which is also the level RestoreDC takes to come back to
// this one. 0 means failure, so levels count from 1.
int CDC::SaveDC() {
    if (!m_hDC) {
        return 0;
    }
    m_hDC->saved.push_back(m_hDC->state);
    return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    if (!m_hDC) {
        return FALSE;
    }
    auto& stack = m_hDC->saved;
    const int depth = static_cast<int>(stack.size());
    // A negative number counts back from the newest state, a positive one is a level from SaveDC.
    // With three states saved, -1 picks index 2 and 1 picks index 0; 0 gives index -1 and is
    // refused.
    const int index = saved < 0 ? depth + saved : saved - 1;
    if (index < 0 || index >= depth) {
        return FALSE;
    }
    m_hDC->state = stack[static_cast<size_t>(index)];
    // The restored state and those saved after it are dropped. The copy above has to come first,
    // as this destroys its source.
    stack.resize(static_cast<size_t>(index));
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    // Questions go to the attribute context; the output context answers only when there is none.
    HDC dc = m_hAttribDC ? m_hAttribDC : m_hDC;
    return ::GetDeviceCaps(dc, index);
}

// --- Mapping ---

int CDC::GetMapMode() const {
    return m_hAttribDC ? m_hAttribDC->state.mapping.MapMode() : 0;
}

// The setters from here on change the contexts through ForBoth, while most getters read the
// attribute context. The result is the former value of the last context visited, or the initial 0
// if there was none.
int CDC::SetMapMode(int mode) {
    int old = 0;
    ForBoth([&](HDC dc) { old = dc->state.mapping.SetMapMode(mode); });
    return old;
}

CPoint CDC::GetViewportOrg() const {
    return m_hAttribDC ? CPoint(m_hAttribDC->state.mapping.ViewportOrg()) : CPoint();
}

CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old;
    ForBoth([&](HDC dc) {
        old = dc->state.mapping.ViewportOrg();
        dc->state.mapping.SetViewportOrg(POINT{x, y});
    });
    return old;
}

// Reads the origin from the attribute context but sets it through ForBoth, so contexts whose
// origins differed have the same one afterwards. Returns the origin before the move.
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint o = GetViewportOrg();
    return SetViewportOrg(o.x + dx, o.y + dy);
}

CSize CDC::GetViewportExt() const {
    return m_hAttribDC ? CSize(m_hAttribDC->state.mapping.ViewportExt()) : CSize();
}

CSize CDC::SetViewportExt(int cx, int cy) {
    CSize old;
    ForBoth([&](HDC dc) {
        old = dc->state.mapping.ViewportExt();
        dc->state.mapping.SetViewportExt(SIZE{cx, cy});
    });
    return old;
}

// A zero denominator changes nothing and returns the present extent; otherwise the result is the
// former extent.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    const CSize e = GetViewportExt();
    if (xDenom == 0 || yDenom == 0) {
        return e;
    }
    // Multiplying before dividing keeps the fraction: 100 scaled by 1/3 is 33, while 1/3 worked
    // out first would be 0.
    return SetViewportExt(e.cx * xNum / xDenom, e.cy * yNum / yDenom);
}

CPoint CDC::GetWindowOrg() const {
    return m_hAttribDC ? CPoint(m_hAttribDC->state.mapping.WindowOrg()) : CPoint();
}

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old;
    ForBoth([&](HDC dc) {
        old = dc->state.mapping.WindowOrg();
        dc->state.mapping.SetWindowOrg(POINT{x, y});
    });
    return old;
}

// Works like OffsetViewportOrg, on the window's side of the mapping.
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const CPoint o = GetWindowOrg();
    return SetWindowOrg(o.x + dx, o.y + dy);
}

CSize CDC::GetWindowExt() const {
    return m_hAttribDC ? CSize(m_hAttribDC->state.mapping.WindowExt()) : CSize();
}

CSize CDC::SetWindowExt(int cx, int cy) {
    CSize old;
    ForBoth([&](HDC dc) {
        old = dc->state.mapping.WindowExt();
        dc->state.mapping.SetWindowExt(SIZE{cx, cy});
    });
    return old;
}

// Follows the same rules as ScaleViewportExt: zero denominators are refused and the division drops
// the remainder.
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    const CSize e = GetWindowExt();
    if (xDenom == 0 || yDenom == 0) {
        return e;
    }
    return SetWindowExt(e.cx * xNum / xDenom, e.cy * yNum / yDenom);
}

int CDC::GetGraphicsMode() const {
    return m_hAttribDC ? m_hAttribDC->state.mapping.GraphicsMode() : 0;
}

int CDC::SetGraphicsMode(int mode) {
    int old = 0;
    ForBoth([&](HDC dc) { old = dc->state.mapping.SetGraphicsMode(mode); });
    return old;
}

// FALSE for a null matrix; otherwise the mapping's own answer is passed on.
BOOL CDC::SetWorldTransform(const XFORM* x) {
    BOOL ok = FALSE;
    if (x) {
        ForBoth([&](HDC dc) { ok = dc->state.mapping.SetWorldTransform(*x); });
    }
    return ok;
}

// Unlike in SetWorldTransform, a null matrix is not refused here: the mapping receives the pointer
// together with the mode and decides.
BOOL CDC::ModifyWorldTransform(const XFORM* x, DWORD mode) {
    BOOL ok = FALSE;
    ForBoth([&](HDC dc) { ok = dc->state.mapping.ModifyWorldTransform(x, mode); });
    return ok;
}

BOOL CDC::GetWorldTransform(XFORM* x) const {
    if (!m_hAttribDC || !x) {
        return FALSE;
    }
    *x = m_hAttribDC->state.mapping.WorldTransform();
    return TRUE;
}

// Converts the points in place; without an attribute context they stay as they are.
void CDC::LPtoDP(LPPOINT points, int count) const {
    if (!m_hAttribDC) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        points[i] = m_hAttribDC->state.mapping.LPtoDP(points[i]);
    }
}

// Treats the rectangle as its two corners. Nothing puts them in order afterwards, so a mapping
// that turns an axis over leaves left greater than right or top greater than bottom.
void CDC::LPtoDP(LPRECT rect) const {
    LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

// A size has its own conversion because it is a distance, not a position that an origin could
// shift.
void CDC::LPtoDP(SIZE* size) const {
    if (m_hAttribDC) {
        *size = m_hAttribDC->state.mapping.LPtoDPSize(*size);
    }
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    if (!m_hAttribDC) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        points[i] = m_hAttribDC->state.mapping.DPtoLP(points[i]);
    }
}

// Like its counterpart, it converts the two corners and does not sort them.
void CDC::DPtoLP(LPRECT rect) const {
    DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(SIZE* size) const {
    if (m_hAttribDC) {
        *size = m_hAttribDC->state.mapping.DPtoLPSize(*size);
    }
}

// --- Objects ---

CPen* CDC::SelectObject(CPen* pen) {
    // The typed overloads all go through the handle version below. The cast relies on the object
    // given back being of the same kind as the one selected; a null pen is passed on as a null
    // handle.
    return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return static_cast<CBrush*>(
        CGdiObject::FromHandle(SelectObject(brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font) {
    return static_cast<CFont*>(
        CGdiObject::FromHandle(SelectObject(font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return static_cast<CBitmap*>(
        CGdiObject::FromHandle(SelectObject(bitmap ? bitmap->m_hObject : nullptr)));
}

// A region becomes the clip region, so the result is the int from SelectClipRgn and not the object
// selected before.
int CDC::SelectObject(CRgn* rgn) {
    return SelectClipRgn(rgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(SelectObject(object ? object->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
    HGDIOBJ old = nullptr;
    // Fonts, pens and brushes go to both contexts; bitmaps and regions to the output one.
    if (h && GdiObjectFromHandle(h)->type == OBJ_BITMAP) {
        return ::SelectObject(m_hDC, h);
    }
    // When both handles are the same context the object is selected only once, below. A second
    // selection would return the new object as the old one, and the caller could not put the
    // former one back.
    if (m_hDC && m_hDC != m_hAttribDC) {
        old = ::SelectObject(m_hDC, h);
    }
    if (m_hAttribDC) {
        // With two different contexts the attribute context's former object is the one returned.
        old = ::SelectObject(m_hAttribDC, h);
    }
    return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(index)));
}

// Only records the palette in the output context's state. A null or empty palette changes nothing,
// and the call then simply returns the current one.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    if (!m_hDC) {
        return nullptr;
    }
    HPALETTE old = m_hDC->state.palette;
    if (palette && palette->m_hObject) {
        m_hDC->state.palette = static_cast<HPALETTE>(palette->m_hObject);
    }
    return CPalette::FromHandle(old);
}

UINT CDC::RealizePalette() {
    // No palette entries are ever remapped.
    return 0;
}

CPen* CDC::GetCurrentPen() const {
    // The selected objects are read from the output context, unlike most attributes.
    return m_hDC ? CPen::FromHandle(m_hDC->state.pen) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const {
    return m_hDC ? CBrush::FromHandle(m_hDC->state.brush) : nullptr;
}

CFont* CDC::GetCurrentFont() const {
    return m_hDC ? CFont::FromHandle(m_hDC->state.font) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const {
    // The bitmap belongs to the context itself and not to its state, so SaveDC and RestoreDC do
    // not touch it.
    return m_hDC ? CBitmap::FromHandle(m_hDC->bitmap) : nullptr;
}

// --- Attributes ---

#define VX_DC_ATTRIBUTE(Type, Getter, Setter, field)                                               \
    Type CDC::Getter() const {                                                                     \
        return m_hAttribDC ? m_hAttribDC->state.field : Type{};                                    \
    }                                                                                              \
    Type CDC::Setter(Type value) {                                                                 \
        Type old{};                                                                                \
        ForBoth([&](HDC dc) {                                                                      \
            old = dc->state.field;                                                                 \
            dc->state.field = value;                                                               \
        });                                                                                        \
        return old;                                                                                \
    }

// Each of these lines produces a getter and a setter. The setters take any value unchecked and
// return the former one; without an attribute context the getters give zero.
VX_DC_ATTRIBUTE(COLORREF, GetTextColor, SetTextColor, textColor)
VX_DC_ATTRIBUTE(COLORREF, GetBkColor, SetBkColor, bkColor)
VX_DC_ATTRIBUTE(UINT, GetTextAlign, SetTextAlign, textAlign)
VX_DC_ATTRIBUTE(int, GetTextCharacterExtra, SetTextCharacterExtra, charExtra)
#undef VX_DC_ATTRIBUTE

int CDC::GetBkMode() const {
    return m_hAttribDC ? m_hAttribDC->state.bkMode : 0;
}

// 0 is not a valid mode, so as a result it tells the caller that the value was refused and nothing
// changed. The other setters that check a range answer in the same way.
int CDC::SetBkMode(int mode) {
    if (mode < TRANSPARENT || mode > OPAQUE) {
        return 0;
    }
    int old = 0;
    ForBoth([&](HDC dc) { old = std::exchange(dc->state.bkMode, mode); });
    return old;
}

int CDC::GetPolyFillMode() const {
    return m_hAttribDC ? m_hAttribDC->state.polyFillMode : 0;
}

int CDC::SetPolyFillMode(int mode) {
    if (mode < ALTERNATE || mode > WINDING) {
        return 0;
    }
    int old = 0;
    ForBoth([&](HDC dc) { old = std::exchange(dc->state.polyFillMode, mode); });
    return old;
}

// Any non-zero value switches it on; the result is the former setting, not a sign of success.
BOOL CDC::SetPathDropoutControl(BOOL on) {
    bool old = false;
    ForBoth([&](HDC dc) { old = std::exchange(dc->state.pathDropoutControl, on != FALSE); });
    return old ? TRUE : FALSE;
}

int CDC::GetROP2() const {
    return m_hAttribDC ? m_hAttribDC->state.rop2 : 0;
}

int CDC::SetROP2(int mode) {
    // The modes are consecutive numbers from R2_BLACK to R2_WHITE, so two comparisons cover them
    // all.
    if (mode < R2_BLACK || mode > R2_WHITE) {
        return 0;
    }
    int old = 0;
    ForBoth([&](HDC dc) { old = std::exchange(dc->state.rop2, mode); });
    return old;
}

int CDC::GetStretchBltMode() const {
    return m_hAttribDC ? m_hAttribDC->state.stretchMode : 0;
}

int CDC::SetStretchBltMode(int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    int old = 0;
    ForBoth([&](HDC dc) { old = std::exchange(dc->state.stretchMode, mode); });
    return old;
}

// Read from the output context, although the setter works through ForBoth.
CPoint CDC::GetBrushOrg() const {
    return m_hDC ? CPoint(m_hDC->state.brushOrg) : CPoint();
}

CPoint CDC::SetBrushOrg(int x, int y) {
    CPoint old;
    ForBoth([&](HDC dc) {
        old = dc->state.brushOrg;
        dc->state.brushOrg = POINT{x, y};
    });
    return old;
}

BOOL CDC::SetMiterLimit(float limit) {
    // The limit is a ratio of miter length to line width, which cannot be less than 1.
    if (limit < 1.0f) {
        return FALSE;
    }
    ForBoth([&](HDC dc) { dc->state.miterLimit = limit; });
    return TRUE;
}

float CDC::GetMiterLimit() const {
    return m_hAttribDC ? m_hAttribDC->state.miterLimit : 0.0f;
}

// --- For the font and window layers ---

QPainter* CDC::Painter() const {
    // The painter belongs to the context; callers borrow it and must not delete it.
    return m_hDC ? m_hDC->Painter() : nullptr;
}

QTransform CDC::DeviceTransform() const {
    // Without a context this is the identity transform.
    return m_hDC ? m_hDC->state.mapping.ToDevice() : QTransform();
}

QImage* CDC::TargetImage() const {
    // Unlike HoldsBlackAndWhiteOnly, this does not end the painter first, so drawing still under
    // way may not be in the pixels yet.
    return m_hDC ? m_hDC->Raster() : nullptr;
}
