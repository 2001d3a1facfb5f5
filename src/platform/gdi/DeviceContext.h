// What stands behind an HDC: the drawing target, the device's capabilities, the current state
// and its saved copies. CDC is a thin wrapper over it, so several CDC objects can share one
// context as in the class library. Drawing happens in device pixels without antialiasing.
// Layer code reads the state here (selected font, text colour and alignment, background mode
// and colour, character extra, clip) and draws through Paint, which applies the clip, the
// raster operation and the overlay; CDC::DeviceTransform gives logical to device.
#pragma once

#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/RegionOutline.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>

class CDC;
class QPagedPaintDevice;
class WindowOverlay;

// While it lives, the pictures a painter draws go to a page as they are, not packed lossily as
// a page packs colour pictures of its own accord; the painter's own choice comes back after.
class LosslessPictures {
public:
    explicit LosslessPictures(QPainter& painter)
        : m_painter(painter), m_was(painter.testRenderHint(QPainter::LosslessImageRendering)) {
        painter.setRenderHint(QPainter::LosslessImageRendering);
    }
    ~LosslessPictures() { m_painter.setRenderHint(QPainter::LosslessImageRendering, m_was); }
    LosslessPictures(const LosslessPictures&) = delete;
    LosslessPictures& operator=(const LosslessPictures&) = delete;

private:
    QPainter& m_painter;
    bool m_was;
};

struct DeviceCaps {
    int dpiX = 96;
    int dpiY = 96;
    // The drawable area in pixels (HORZRES, VERTRES).
    int width = 1920;
    int height = 1080;
    // The whole sheet and the offset of the drawable area on it, for printers.
    int physicalWidth = 1920;
    int physicalHeight = 1080;
    int offsetX = 0;
    int offsetY = 0;
    int bitsPixel = 24;
    int technology = DT_RASDISPLAY;
};

// A path under construction or finished, in device coordinates, with the point types GetPath
// reports.
struct DcPath {
    enum class State { None, Open, Closed };
    State state = State::None;
    std::vector<QPointF> points;
    std::vector<BYTE> types;
    // The index of the current figure's first point.
    size_t figureStart = 0;

    void Clear();
    void MoveTo(QPointF p);
    // Starts a figure at from when none is open.
    void LineTo(QPointF from, QPointF to);
    void BezierTo(QPointF from, QPointF c1, QPointF c2, QPointF to);
    void CloseFigure();
    // Appends a closed figure.
    void AddFigure(const QPainterPath& path);
    QPainterPath ToPainterPath(int fillMode) const;
};

struct DcState {
    Mapping mapping;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    // Paths made into regions on a screen or a bitmap keep strokes thinner than a pixel.
    bool pathDropoutControl = false;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    POINT brushOrg{0, 0};
    int charExtra = 0;
    float miterLimit = 10.0f;
    // Logical coordinates.
    POINT currentPos{0, 0};
    bool hasClip = false;
    // Device coordinates.
    QRegion clip;
    // The clip's shapes for devices that keep vectors. They describe clip only while clip is
    // still the region they came with: code that sets clip alone leaves them behind.
    OutlinedRegion clipShapes;
    DcPath path;
};

struct DeviceContext {
    enum class Target {
        Info,    // measures, draws nothing
        Memory,  // the selected bitmap
        Image,   // an image someone else owns (a window's back buffer)
        Paged,   // a printer or PDF writer; nothing reads back
        Overlay, // a window's overlay: inverting drawing toggles, the rest goes to the buffer
    };

    DeviceContext(Target t, const DeviceCaps& c);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool IsMemory() const { return target == Target::Memory; }
    HBITMAP SelectedBitmap() const { return bitmap; }
    // The pixels drawing lands on, when they can be read back.
    QImage* Raster() const;
    // Pixels a person looks at as the screen shows them, where text is fitted to the pixel rows
    // and smoothed as the desktop's own: a window's own pixels (its back buffer), and a colour
    // bitmap made for the display itself (a sheet drawn for the view or for a picture file).
    // Bitmaps made for a window or for another bitmap keep hard edges, as the masks and the
    // renders compared on white and on black need them; printers get the designed outlines.
    bool IsScreenRaster() const;
    // Whether a drawing that asks for smoothed edges gets them.
    bool Smooths(bool asked) const { return asked && !hardEdges; }
    // The painter over the target, begun on first use; null for information contexts.
    QPainter* Painter();
    void EndPainter();
    // The device area in device coordinates.
    QRect Bounds() const;
    // The outline of the clip's shapes, when it has a clip and that is known; ClipOutline works
    // it out.
    RegionOutline::Ptr ClipShapes() const;
    const QPainterPath* ClipOutline() const;
    // Whether the painter holds the current clip, given as outline when that is not null.
    bool PainterHasClip(const QPainterPath* outline) const;
    // Whether the clip leaves nothing to draw on. A page's painter takes an empty clip for none
    // and lays pictures on it whole, so drawing on a page asks first, as a screen or a bitmap
    // draws nothing under such a clip.
    bool ClipsEverything() const;

    // Sets the painter up for the current state: pen, brush, background, clip and raster op.
    // The pen and brush can be left out for calls that set their own.
    QPen CurrentPen() const;
    QBrush BrushOf(HBRUSH brush) const;
    // Fills shape (device coordinates) with brush as the target takes it: a hatch on a page
    // as the shapes of its lines, anything else with the brush's painter form.
    void Fill(QPainter& p, const QPainterPath& shape, HBRUSH brush) const;
    void Fill(QPainter& p, const QRect& box, HBRUSH brush) const;
    void Fill(QPainter& p, const QRegion& region, HBRUSH brush) const;
    // A hatch on a page: its gaps in the background colour when that is opaque, then its
    // lines (tiles of its picture, or HatchBands when transparent, from the brush origin) in
    // the brush's colour, cut to shape.
    void FillHatchOnPage(QPainter& p, const QPainterPath& shape, const GdiBrush& brush) const;
    // The opaque hatch's tiles over patternArea (pixels of the pattern's resolution, which
    // toDevice takes to the device's).
    void DrawHatchTiles(QPainter& p, const GdiBrush& brush, const QTransform& toDevice,
                        const QRect& patternArea) const;
    // The device pixels across a pixel of the pattern's resolution: 1 at the device's own.
    double PatternScale() const;
    QColor TextQColor() const;
    // Device pen width in pixels (1 for cosmetic pens).
    int PenDeviceWidth() const;
    bool HasPen() const;
    bool HasBrush() const;

    // Runs paint on the target with the state's clip, raster operation and background. On an
    // overlay context, drawing with an inverting raster operation becomes an overlay item.
    // reach, when given, holds every device pixel the call can touch: an overlay then works on
    // that rectangle only instead of the whole window.
    template <class F>
    void Paint(F&& paint, const QRect& reach = QRect(), const QByteArray* geometry = nullptr);
    // geometry, when given, is what the call draws in device units: an inverting call on a
    // window's overlay that repeats an earlier one exactly (a drag's feedback erasing its last
    // outline) then takes that one's item away without drawing it again.
    void PaintWithRop(int rop2, const std::function<void(QPainter&)>& paint,
                      const QRect& reach = QRect(), const QByteArray* geometry = nullptr);
    // PaintWithRop on a page: a drawing that lacks the memory for a picture it needs leaves
    // the page failed.
    void PaintOnPage(int rop2, const std::function<void(QPainter&)>& paint, const QRect& reach);
    // On a page, which cannot be read back, a drawing mode other than a copy: the drawing goes
    // into a clear layer over what it can reach, at the resolution hatches take there, and the
    // layer to the page as the mode shows there.
    void PaintModeOnPaper(int rop2, const std::function<void(QPainter&)>& paint,
                          const QRect& reach);
    // As PaintWithRop, cut into tiles that are painted at once: paint(painter, tile) runs once
    // for each tile, on the threads share hands the tiles to, with a painter of its own clipped
    // to the tile within the state's clip. A tile's pixels come out as one painter drawing the
    // same calls in the same order would leave them, as the raster engine works out a shape's
    // coverage over the whole device whatever the clip. False, with nothing drawn, on a target
    // that is not kept pixels of a format the tiles can share (a printer, a window's overlay):
    // the caller then paints through PaintWithRop.
    using TilePaint = std::function<void(QPainter&, int tile)>;
    using TileShare = std::function<void(int count, const std::function<void(int, int)>& body)>;
    bool PaintTiles(int rop2, const std::vector<QRect>& tiles, const TilePaint& paint,
                    const TileShare& share);
    // The painter set up for the state's clip, raster operation and background; null when
    // there is none.
    QPainter* ReadyPainter(int rop2);
    // Whether text drawn here stays text: a PDF.
    bool KeepsText();
    // Draws glyphs (positions in device units) as text of the font, with the state's clip, on a
    // context that keeps text. Glyphs drawn one after another in the same font, colour and
    // clip become one run when anything else is drawn, the page ends or the painter does: text
    // drawn a character at a time otherwise costs the page a text object and a saved graphics
    // state for every character.
    void PaintGlyphs(const QRawFont& font, const QColor& color, bool smooth,
                     const QList<quint32>& glyphs, const QList<QPointF>& positions);
    // Draws the glyphs gathered so far.
    void FlushGlyphs();
    // The device pixels a drawing of the given geometry with the current pen can touch.
    QRect PenReach(const QRectF& geometry) const;
    // What identifies an inverting overlay call: its raster operation, the pen, the gaps'
    // colour, the clip and the geometry.
    QByteArray OverlayCallKey(int rop2, const QByteArray& geometry) const;

    Target target;
    DeviceCaps caps;
    bool printing = false;
    // No smoothing, whatever a font or a shape asks: the picture is to go to the printer as
    // black and white dots.
    bool hardEdges = false;
    // The resolution hatches on a page are drawn at (SetPatternResolution); 0 the device's own.
    int patternDpi = 0;
    // The tiles of opaque hatches drawn on the page, by hatch, line and background colour.
    mutable std::map<std::tuple<int, COLORREF, COLORREF>, QImage> hatchTiles;
    // A drawing on the page lacked the memory for a picture it needed: the page is not what
    // was drawn, and its print fails.
    bool pageFailed = false;
    // A memory context made compatible with the display's own context.
    bool forDisplay = false;
    HBITMAP bitmap = nullptr;
    QImage* externalImage = nullptr;
    QPagedPaintDevice* paged = nullptr;
    bool pageOpen = false;
    WindowOverlay* overlay = nullptr;
    std::unique_ptr<QPainter> painter;
    // The clip last handed to the painter; a paint that clips the painter itself forgets it.
    bool painterClipKnown = false;
    bool painterHasClip = false;
    QRegion painterClip;
    // The outline handed instead of painterClip, on a device that keeps vectors.
    std::optional<QPainterPath> painterClipOutline;
    DcState state;
    std::vector<DcState> saved;
    // The part of a window a paint was asked for: every clip of the paint stays inside it, a
    // clip of nothing included, as a window's update region bounds what its paint selects.
    // Saving and restoring the context leave it.
    std::optional<QRegion> paintArea;
    struct GatheredGlyphs {
        QRawFont font;
        QColor color;
        bool smooth = false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::optional<GatheredGlyphs> gathered;
    // The CDC that owns the handle, and the wrapper FromHandle made for one without.
    CDC* owner = nullptr;
    std::unique_ptr<CDC> wrapper;
};

template <class F>
void DeviceContext::Paint(F&& paint, const QRect& reach, const QByteArray* geometry) {
    PaintWithRop(state.rop2, std::function<void(QPainter&)>(std::forward<F>(paint)), reach,
                 geometry);
}

// The display's capabilities: 96 dots an inch, 24 bits, the primary screen's size.
DeviceCaps DisplayCaps();
QColor ToQColor(COLORREF c);
COLORREF ToColorRef(QRgb c);
