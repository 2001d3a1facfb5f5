// The class library's device context over our DeviceContext. Coordinates are logical and go
// through the context's mapping; drawing is not antialiased. A CDC owns the handle it holds:
// destroying it deletes the context unless it was detached first.
#pragma once

#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GlyphRecords.h"

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CRgn;
class QImage;
class QPagedPaintDevice;
class QPainter;
class QPainterPath;
class QTransform;
class WindowOverlay;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
struct OUTLINETEXTMETRIC;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // --- Handles and creation ---
    HDC m_hDC = nullptr;
    // The context coordinates and attributes are asked of; the same as m_hDC unless a caller
    // sets them apart.
    HDC m_hAttribDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    void SetAttribDC(HDC dc) { m_hAttribDC = dc; }
    void SetOutputDC(HDC dc) { m_hDC = dc; }
    void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL DeleteDC();
    static CDC* FromHandle(HDC dc);

    // A memory context compatible with dc (or the display for null), holding the 1 x 1
    // monochrome bitmap until another is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    // "DISPLAY" is the only device known by name.
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
    BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
    // A context over an image someone else owns (a window's back buffer), 96 dpi. The image
    // must outlive the context and keep its size while attached.
    BOOL CreateImageDC(QImage* image);
    // A context drawing into a window's overlay (see WindowOverlay).
    BOOL CreateOverlayDC(WindowOverlay* overlay);
    // A printer context over a paged device (QPrinter or QPdfWriter): resolution, printable
    // area and offsets come from its page layout. The device must outlive the context.
    BOOL CreatePrinterDC(QPagedPaintDevice* device);

    // --- Printing ---
    BOOL IsPrinting() const;
    // The flag the class library's print preview copies from the printer context.
    void SetPrinting(BOOL printing);
    // Draws with hard edges alone, for a picture printed as black and white dots.
    void SetHardEdges(BOOL hard);
    // Whether every pixel of the context's bitmap is pure black or white (false without one).
    BOOL HoldsBlackAndWhiteOnly();
    int StartDoc(LPCSTR docName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // --- State ---
    int SaveDC();
    // saved < 0 counts back from the most recent save.
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;

    // --- Mapping ---
    int GetMapMode() const;
    int SetMapMode(int mode);
    CPoint GetViewportOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize GetViewportExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize GetWindowExt() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    int GetGraphicsMode() const;
    int SetGraphicsMode(int mode);
    BOOL SetWorldTransform(const XFORM* x);
    BOOL ModifyWorldTransform(const XFORM* x, DWORD mode);
    BOOL GetWorldTransform(XFORM* x) const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(SIZE* size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(SIZE* size) const;

    // --- Objects and attributes ---
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Selects a copy of the region as the clip; returns its complexity.
    int SelectObject(CRgn* rgn);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ h);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF color);
    int GetBkMode() const;
    int SetBkMode(int mode);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT flags);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int mode);
    // With dropout control on, a path made into a region (SelectClipPath, PathToRegion) on a
    // screen or a bitmap keeps every part of it thinner than a pixel, as a glyph rasteriser
    // does: text outlines drawn small through a clip keep their strokes. Printers take the
    // path's own outline. Off by default; returns the setting before.
    BOOL SetPathDropoutControl(BOOL on);
    int GetROP2() const;
    int SetROP2(int mode);
    int GetStretchBltMode() const;
    int SetStretchBltMode(int mode);
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int extra);
    BOOL SetMiterLimit(float limit);
    float GetMiterLimit() const;

    // --- Lines and shapes ---
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws up to, not including, the end point.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* points, int count);
    BOOL PolylineTo(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons);
    BOOL PolyBezier(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(LPCRECT r, POINT ellipse) {
        return RoundRect(r->left, r->top, r->right, r->bottom, ellipse.x, ellipse.y);
    }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // Arcs run counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4).
    BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT r, POINT start, POINT end) {
        return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT r, POINT start, POINT end) {
        return Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT r, POINT start, POINT end) {
        return Chord(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }
    void FillRect(LPCRECT r, CBrush* brush);
    void FrameRect(LPCRECT r, CBrush* brush);
    void InvertRect(LPCRECT r);
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void DrawFocusRect(LPCRECT r);
    BOOL FillRgn(CRgn* rgn, CBrush* brush);
    BOOL FrameRgn(CRgn* rgn, CBrush* brush, int width, int height);
    BOOL InvertRgn(CRgn* rgn);
    BOOL PaintRgn(CRgn* rgn);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }

    // --- Clipping (regions are in device coordinates, rectangles logical) ---
    int SelectClipRgn(CRgn* rgn);
    int SelectClipRgn(CRgn* rgn, int mode);
    int ExtSelectClipRgn(CRgn* rgn, int mode) { return SelectClipRgn(rgn, mode); }
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(LPCRECT r) {
        return IntersectClipRect(r->left, r->top, r->right, r->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int OffsetClipRgn(int dx, int dy);
    // The smallest logical rectangle around the visible area; returns its complexity.
    int GetClipBox(LPRECT r) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT r) const;

    // --- Paths ---
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL WidenPath();
    BOOL FlattenPath();
    // Takes the path as a region in device coordinates; the path is gone afterwards.
    HRGN PathToRegion();
    BOOL SelectClipPath(int mode);
    // Logical points of the finished path; with count 0 returns how many there are.
    int GetPath(LPPOINT points, BYTE* types, int count) const;

    // --- Bitmaps ---
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL DrawIcon(int x, int y, const QImage* icon);

    // --- Text (the font layer implements these) ---
    BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) {
        return TextOut(x, y, text, text.GetLength());
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                    const int* dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx) {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextExtentPoint32(LPCSTR text, int count, SIZE* size) const;
    BOOL GetTextExtentExPoint(LPCSTR text, int count, int maxExtent, int* fit, int* partial,
                              SIZE* size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const;
    DWORD GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize,
                          void* buffer, const MAT2* matrix) const;
    UINT GetOutlineTextMetrics(UINT size, OUTLINETEXTMETRIC* metrics) const;
    int GetTextFace(int count, LPSTR face) const;

    // --- What the font layer and the window layer need of the context ---
    // The painter over the target (null for information contexts), begun on first use.
    QPainter* Painter() const;
    // Logical to device, world transform included.
    QTransform DeviceTransform() const;
    // The image the context draws on, when pixels can be read back.
    QImage* TargetImage() const;
    // Inside a path bracket drawing adds to the path; the font layer adds glyph outlines with
    // AddPathOutline (device coordinates, closed figures).
    BOOL IsPathOpen() const;
    void AddPathOutline(const QPainterPath& devicePath);

protected:
    // Both the output and the attribute context, for the calls that set state on both.
    template <class F>
    void ForBoth(F&& f);
};

template <class F>
void CDC::ForBoth(F&& f) {
    if (m_hDC) {
        f(m_hDC);
    }
    if (m_hAttribDC && m_hAttribDC != m_hDC) {
        f(m_hAttribDC);
    }
}
