#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/HatchPatterns.h"
#include "platform/gdi/PatternResolution.h"
#include "platform/gdi/RasterBlit.h"
#include "platform/gdi/WindowOverlay.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtGui/QGlyphRun>
#include <QtGui/QGuiApplication>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QScreen>

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF ToColorRef(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

DeviceCaps DisplayCaps() {
    DeviceCaps caps;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        if (size.width() > 0 && size.height() > 0) {
            caps.width = caps.physicalWidth = size.width();
            caps.height = caps.physicalHeight = size.height();
        }
    }
    return caps;
}

void DcPath::Clear() {
    points.clear();
    types.clear();
    figureStart = 0;
}

void DcPath::MoveTo(QPointF p) {
    // A move right after a move replaces it, so figures never start with an empty move.
    if (!types.empty() && types.back() == PT_MOVETO) {
        points.back() = p;
        return;
    }
    figureStart = points.size();
    points.push_back(p);
    types.push_back(PT_MOVETO);
}

void DcPath::LineTo(QPointF from, QPointF to) {
    if (types.empty() || (types.back() & PT_CLOSEFIGURE)) {
        MoveTo(from);
    }
    points.push_back(to);
    types.push_back(PT_LINETO);
}

void DcPath::BezierTo(QPointF from, QPointF c1, QPointF c2, QPointF to) {
    if (types.empty() || (types.back() & PT_CLOSEFIGURE)) {
        MoveTo(from);
    }
    for (QPointF p : {c1, c2, to}) {
        points.push_back(p);
        types.push_back(PT_BEZIERTO);
    }
}

void DcPath::CloseFigure() {
    if (!types.empty() && types.back() != PT_MOVETO) {
        types.back() |= PT_CLOSEFIGURE;
    }
}

void DcPath::AddFigure(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) {
                CloseFigure();
            }
            figureStart = points.size();
            points.push_back(e);
            types.push_back(PT_MOVETO);
        } else if (e.isLineTo()) {
            points.push_back(e);
            types.push_back(PT_LINETO);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            for (int k = 0; k < 3; ++k) {
                points.push_back(path.elementAt(i + k));
                types.push_back(PT_BEZIERTO);
            }
            i += 2;
        }
    }
    CloseFigure();
}

QPainterPath DcPath::ToPainterPath(int fillMode) const {
    QPainterPath path;
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < points.size(); ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            path.moveTo(points[i]);
        } else if (kind == PT_LINETO) {
            path.lineTo(points[i]);
        } else if (kind == PT_BEZIERTO && i + 2 < points.size()) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        }
        if (types[i] & PT_CLOSEFIGURE) {
            path.closeSubpath();
        }
    }
    return path;
}

DeviceContext::DeviceContext(Target t, const DeviceCaps& c) : target(t), caps(c) {
    state.mapping.SetDeviceResolution(caps.dpiX, caps.dpiY);
    state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    state.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (t == Target::Memory) {
        bitmap = StockBitmap();
    }
}

DeviceContext::~DeviceContext() {
    EndPainter();
    if (bitmap && !bitmap->stock) {
        bitmap->selectedInto = nullptr;
    }
}

QImage* DeviceContext::Raster() const {
    switch (target) {
    case Target::Memory:
        return bitmap ? &bitmap->image : nullptr;
    case Target::Image:
        return externalImage;
    case Target::Overlay:
        return overlay ? overlay->BackBuffer() : nullptr;
    default:
        return nullptr;
    }
}

bool DeviceContext::IsScreenRaster() const {
    if (printing || !Raster()) {
        return false;
    }
    if (target == Target::Memory) {
        return forDisplay && !bitmap->stock && bitmap->bitsPixel > 1;
    }
    return target == Target::Image || target == Target::Overlay;
}

QPainter* DeviceContext::Painter() {
    if (painter && painter->isActive()) {
        return painter.get();
    }
    QPaintDevice* device = nullptr;
    if (target == Target::Paged) {
        device = pageOpen ? paged : nullptr;
    } else if (QImage* image = Raster()) {
        // The stock 1 x 1 bitmap takes no drawing.
        device = (bitmap && bitmap->stock) ? nullptr : image;
    }
    if (!device) {
        return nullptr;
    }
    painter = std::make_unique<QPainter>();
    painterClipKnown = false;
    if (!painter->begin(device)) {
        painter.reset();
        return nullptr;
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    return painter.get();
}

void DeviceContext::EndPainter() {
    FlushGlyphs();
    if (painter) {
        if (painter->isActive()) {
            painter->end();
        }
        painter.reset();
    }
}

QRect DeviceContext::Bounds() const {
    if (const QImage* image = Raster()) {
        return image->rect();
    }
    if (target == Target::Overlay && overlay) {
        return QRect(QPoint(0, 0), overlay->Size());
    }
    return QRect(0, 0, caps.width, caps.height);
}

RegionOutline::Ptr DeviceContext::ClipShapes() const {
    if (!state.hasClip || state.clipShapes.region != state.clip) {
        return nullptr;
    }
    return state.clipShapes.outline;
}

const QPainterPath* DeviceContext::ClipOutline() const {
    const RegionOutline::Ptr shapes = ClipShapes();
    return shapes ? shapes->Path() : nullptr;
}

bool DeviceContext::PainterHasClip(const QPainterPath* outline) const {
    if (!painterClipKnown || painterHasClip != state.hasClip) {
        return false;
    }
    if (!state.hasClip) {
        return true;
    }
    if (outline) {
        return painterClipOutline && *painterClipOutline == *outline;
    }
    return !painterClipOutline && painterClip == state.clip;
}

bool DeviceContext::ClipsEverything() const {
    return state.hasClip && state.clip.isEmpty();
}

bool DeviceContext::HasPen() const {
    return state.pen && state.pen->Kind() != PS_NULL;
}

bool DeviceContext::HasBrush() const {
    return state.brush && state.brush->style != BS_NULL;
}

int DeviceContext::PenDeviceWidth() const {
    const GdiPen* pen = state.pen;
    if (!pen || pen->width <= 0 || (!pen->IsGeometric() && pen->width <= 1)) {
        return 1;
    }
    // The width scales like a horizontal distance.
    const QTransform t = state.mapping.ToDevice();
    const double scale = std::hypot(t.m11(), t.m12());
    return std::max(1, GdiRound(pen->width * scale));
}

QColor DeviceContext::TextQColor() const {
    return ToQColor(state.textColor);
}

namespace {

// Cosmetic pens dash in device pixels, geometric pens in multiples of the pen width; user
// styles are given in device units for both.
QList<qreal> DashPattern(const GdiPen& pen, int width, bool cosmetic) {
    switch (pen.Kind()) {
    case PS_DASH:
        return cosmetic ? QList<qreal>{18, 6} : QList<qreal>{3, 1};
    case PS_DOT:
        return cosmetic ? QList<qreal>{3, 3} : QList<qreal>{1, 1};
    case PS_DASHDOT:
        return cosmetic ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1};
    case PS_DASHDOTDOT:
        return cosmetic ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1};
    case PS_ALTERNATE:
        return cosmetic ? QList<qreal>{1, 1} : QList<qreal>{};
    case PS_USERSTYLE: {
        QList<qreal> dashes;
        for (DWORD d : pen.userStyle) {
            dashes << (cosmetic ? std::max<qreal>(d, 1)
                                : std::max<qreal>(static_cast<qreal>(d) / width, 0.001));
        }
        if (dashes.size() % 2) {
            dashes << dashes.back();
        }
        return dashes;
    }
    default:
        return {};
    }
}

} // namespace

QPen DeviceContext::CurrentPen() const {
    if (!HasPen()) {
        return QPen(Qt::NoPen);
    }
    const GdiPen* pen = state.pen;
    const QColor color = ToQColor(pen->color);
    const int width = PenDeviceWidth();
    const bool cosmetic = width <= 1 && !(pen->extended && pen->IsGeometric() && width > 1);
    QPen q(color, cosmetic ? 0 : width);
    if (const QList<qreal> dashes = DashPattern(*pen, width, cosmetic); !dashes.isEmpty()) {
        q.setDashPattern(dashes);
    }
    if (cosmetic) {
        // One pixel wide, the end point left out.
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        return q;
    }
    switch (pen->style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        q.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        q.setCapStyle(Qt::FlatCap);
        break;
    default:
        q.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (pen->style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        q.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        // A join whose miter is longer than the limit is bevelled, not cut at the limit. Qt's
        // SVG join measures the miter as the original does, from the inner to the outer
        // corner in widths.
        q.setJoinStyle(Qt::SvgMiterJoin);
        q.setMiterLimit(state.miterLimit);
        break;
    default:
        q.setJoinStyle(Qt::RoundJoin);
        break;
    }
    return q;
}

QBrush DeviceContext::BrushOf(HBRUSH brush) const {
    if (!brush || brush->style == BS_NULL) {
        return QBrush(Qt::NoBrush);
    }
    switch (brush->style) {
    case BS_HATCHED:
        return QBrush(
            HatchImage(brush->hatch, brush->color, state.bkColor, state.bkMode == OPAQUE));
    case BS_PATTERN:
        if (brush->monoPattern) {
            return QBrush(MonoPatternImage(brush->pattern, state.textColor, state.bkColor));
        }
        return QBrush(brush->pattern);
    default:
        return QBrush(ToQColor(brush->color));
    }
}

void DeviceContext::Fill(QPainter& p, const QPainterPath& shape, HBRUSH brush) const {
    if (target == Target::Paged && brush && brush->style == BS_HATCHED) {
        FillHatchOnPage(p, shape, *brush);
        return;
    }
    p.fillPath(shape, BrushOf(brush));
}

void DeviceContext::Fill(QPainter& p, const QRect& box, HBRUSH brush) const {
    if (target == Target::Paged && brush && brush->style == BS_HATCHED) {
        QPainterPath shape;
        shape.addRect(box);
        FillHatchOnPage(p, shape, *brush);
        return;
    }
    p.fillRect(box, BrushOf(brush));
}

void DeviceContext::Fill(QPainter& p, const QRegion& region, HBRUSH brush) const {
    if (target == Target::Paged && brush && brush->style == BS_HATCHED) {
        QPainterPath shape;
        shape.addRegion(region);
        FillHatchOnPage(p, shape, *brush);
        return;
    }
    const QBrush form = BrushOf(brush);
    for (const QRect& part : region) {
        p.fillRect(part, form);
    }
}

void SetPatternResolution(CDC* dc, int dpi) {
    if (dc && dc->GetSafeHdc()) {
        dc->GetSafeHdc()->patternDpi = std::max(dpi, 0);
    }
}

double DeviceContext::PatternScale() const {
    return patternDpi > 0 ? std::max(1.0, static_cast<double>(caps.dpiX) / patternDpi) : 1.0;
}

void DeviceContext::FillHatchOnPage(QPainter& p, const QPainterPath& shape,
                                    const GdiBrush& brush) const {
    // The pixels a picture of the page made at the pattern's resolution gives the hatch, so
    // the page has the spacing and darkness of every other output. An opaque hatch goes as
    // pictures of its lines and gaps (HatchTile), which a printer puts on its dots as it puts
    // the picture print's. A transparent one goes as lines: a picture's clear gaps would need
    // an image mask, which printers that ignore one fill with the gaps' own colour, black.
    if (state.bkMode == OPAQUE) {
        p.fillPath(shape, ToQColor(state.bkColor));
    }
    // Lines only where the sheet is: a shape can reach far beyond it.
    const QRect sheet(-caps.offsetX, -caps.offsetY, caps.physicalWidth, caps.physicalHeight);
    QRect area = shape.controlPointRect().toAlignedRect() & sheet;
    if (p.hasClipping()) {
        area &= p.clipBoundingRect().toAlignedRect();
    }
    if (area.isEmpty()) {
        return;
    }
    // The pattern's pixels are those of its resolution, counted from the sheet's corner (and
    // the brush origin): they fall on the pixels of a picture of the sheet made at it.
    const double scale = PatternScale();
    const QTransform toDevice =
        QTransform::fromTranslate(state.brushOrg.x - caps.offsetX, state.brushOrg.y - caps.offsetY)
            .scale(scale, scale);
    const QRect patternArea =
        toDevice.inverted().mapRect(QRectF(area)).toAlignedRect().adjusted(-1, -1, 1, 1);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    if (state.bkMode == OPAQUE) {
        DrawHatchTiles(p, brush, toDevice, patternArea);
    } else {
        p.fillPath(toDevice.map(HatchBands(brush.hatch, QPoint(0, 0), patternArea)),
                   ToQColor(brush.color));
    }
    p.restore();
}

void DeviceContext::DrawHatchTiles(QPainter& p, const GdiBrush& brush, const QTransform& toDevice,
                                   const QRect& patternArea) const {
    // A page holds a picture once however often it is drawn: the tiles of a few hatches are
    // kept for the page's fills.
    constexpr int kTile = 256;
    constexpr size_t kMostTiles = 16;
    const std::tuple<int, COLORREF, COLORREF> key{brush.hatch, brush.color, state.bkColor};
    auto tile = hatchTiles.find(key);
    if (tile == hatchTiles.end()) {
        if (hatchTiles.size() >= kMostTiles) {
            hatchTiles.clear();
        }
        tile = hatchTiles.emplace(key, HatchTile(brush.hatch, brush.color, state.bkColor, kTile))
                   .first;
    }
    // Each tile's corner on a corner of the 8 x 8 picture; its colours exactly as they are.
    const auto cornerAtOrBefore = [](int at) { return at - (((at % 8) + 8) % 8); };
    const LosslessPictures exact(p);
    for (int y = cornerAtOrBefore(patternArea.top()); y <= patternArea.bottom(); y += kTile) {
        for (int x = cornerAtOrBefore(patternArea.left()); x <= patternArea.right(); x += kTile) {
            p.drawImage(toDevice.mapRect(QRectF(x, y, kTile, kTile)), tile->second);
        }
    }
}

namespace {

QPainter::CompositionMode CompositionFor(int rop2) {
    switch (rop2) {
    case R2_BLACK:
        return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// outline, when given, stands for the state's clip region.
void ApplyClip(QPainter& p, const DcState& s, const QPainterPath* outline = nullptr) {
    if (!s.hasClip) {
        p.setClipping(false);
        return;
    }
    // The clip is in device coordinates; the painter maps a new one by its transform.
    if (p.worldTransform().type() != QTransform::TxNone) {
        p.setTransform(QTransform());
    }
    if (outline) {
        p.setClipPath(*outline);
    } else {
        p.setClipRegion(s.clip);
    }
}

// Hands the painter the state's settings. Every setter marks the engine's state dirty even when
// the value is the same, and the engine then redoes its state at the next call, so only what
// differs from the painter's own state is set (the painter is asked, as code drawing through it
// directly can change it too). Qt 6.4 ignores a complex clip region set after clipping was switched
// off until another setting of the painter follows it: after a new clip, everything is set.
void Prepare(QPainter& p, const DcState& s, QPainter::CompositionMode mode, bool clipChanged) {
    const Qt::BGMode bgMode = s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode;
    const QColor background = ToQColor(s.bkColor);
    const QPoint origin(s.brushOrg.x, s.brushOrg.y);
    const QBrush& current = p.background();
    if (clipChanged || p.compositionMode() != mode) {
        p.setCompositionMode(mode);
    }
    if (clipChanged || p.backgroundMode() != bgMode) {
        p.setBackgroundMode(bgMode);
    }
    if (clipChanged || current.style() != Qt::SolidPattern || current.color() != background ||
        current.transform().type() != QTransform::TxNone) {
        p.setBackground(background);
    }
    if (clipChanged || p.brushOrigin() != origin) {
        p.setBrushOrigin(origin);
    }
    if (clipChanged || !p.worldMatrixEnabled() || p.worldTransform().type() != QTransform::TxNone) {
        p.setTransform(QTransform());
    }
}

} // namespace

QRect DeviceContext::PenReach(const QRectF& geometry) const {
    // Round caps and joins reach half the width; miters as far as their limit allows.
    const int width = HasPen() ? PenDeviceWidth() : 0;
    const double margin = std::ceil(width * std::max(1.0f, state.miterLimit)) + 2;
    const QRectF reach = geometry.adjusted(-margin, -margin, margin, margin);
    if (!std::isfinite(reach.left()) || !std::isfinite(reach.top()) ||
        !std::isfinite(reach.right()) || !std::isfinite(reach.bottom())) {
        return QRect(); // no bound known: the whole target
    }
    // Damaged geometry can lie at the ends of int; no window is that large.
    constexpr double kLimit = 1 << 30;
    const QPointF topLeft(std::clamp(reach.left(), -kLimit, kLimit),
                          std::clamp(reach.top(), -kLimit, kLimit));
    const QPointF bottomRight(std::clamp(reach.right(), -kLimit, kLimit),
                              std::clamp(reach.bottom(), -kLimit, kLimit));
    return QRectF(topLeft, bottomRight).toAlignedRect();
}

QByteArray DeviceContext::OverlayCallKey(int rop2, const QByteArray& geometry) const {
    // Everything that decides the call's pixels besides the geometry: the pen with its dashes,
    // the gaps' colour and the clip.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << rop2 << CurrentPen() << state.bkMode << state.bkColor << state.hasClip << state.clip
        << geometry;
    return key;
}

QPainter* DeviceContext::ReadyPainter(int rop2) {
    QPainter* p = Painter();
    if (!p) {
        return nullptr;
    }
    // Raster operations exist only where pixels are kept; a printer draws plainly.
    const bool raster = Raster() != nullptr;
    // Handing the painter a region costs as much as a simple drawing call: only a new one. A
    // device that keeps vectors clips by the shapes' outline where that is known: exact, and a
    // few curves where the pixels would be hundreds of rectangles.
    const QPainterPath* outline = target == Target::Paged ? ClipOutline() : nullptr;
    const bool clipChanged = !PainterHasClip(outline);
    if (clipChanged) {
        ApplyClip(*p, state, outline);
        painterClipKnown = true;
        painterHasClip = state.hasClip;
        painterClip = state.clip;
        painterClipOutline = outline ? std::optional<QPainterPath>(*outline) : std::nullopt;
    }
    Prepare(*p, state, raster ? CompositionFor(rop2) : QPainter::CompositionMode_SourceOver,
            clipChanged);
    return p;
}

void DeviceContext::PaintWithRop(int rop2, const std::function<void(QPainter&)>& paint,
                                 const QRect& reach, const QByteArray* geometry) {
    FlushGlyphs();
    if (rop2 == R2_NOP || target == Target::Info) {
        return;
    }
    if (target == Target::Overlay && overlay && WindowOverlay::IsSelfInverse(rop2)) {
        const QByteArray key = geometry != nullptr ? OverlayCallKey(rop2, *geometry) : QByteArray();
        if (!key.isEmpty() && overlay->TakeRepeated(key)) {
            return;
        }
        QImage& scratch = overlay->Scratch();
        const QRect area = reach.isNull() ? scratch.rect() : reach.intersected(scratch.rect());
        if (area.isEmpty()) {
            return;
        }
        {
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing, false);
            // No clip to the area: a clip changes how Qt dashes cosmetic pens. The reach the
            // callers give holds every pixel they draw.
            ApplyClip(p, state);
            Prepare(p, state, QPainter::CompositionMode_Source, true);
            paint(p);
        }
        overlay->TakeScratch(rop2, area, key);
        return;
    }
    if (target == Target::Paged) {
        PaintOnPage(rop2, paint, reach);
        return;
    }
    QPainter* p = ReadyPainter(rop2);
    if (!p) {
        return;
    }
    paint(*p);
    if (target == Target::Overlay && overlay) {
        overlay->NotifyChanged(Bounds());
    }
}

void DeviceContext::PaintOnPage(int rop2, const std::function<void(QPainter&)>& paint,
                                const QRect& reach) {
    if (ClipsEverything()) {
        return;
    }
    try {
        if (rop2 != R2_COPYPEN) {
            PaintModeOnPaper(rop2, paint, reach);
        } else if (QPainter* p = ReadyPainter(rop2)) {
            paint(*p);
        }
    } catch (const std::bad_alloc&) {
        // A picture the drawing needed could not be had: the page lacks it, and fails as a
        // printer's page that cannot be spooled does.
        pageFailed = true;
    }
}

void DeviceContext::PaintModeOnPaper(int rop2, const std::function<void(QPainter&)>& paint,
                                     const QRect& reach) {
    QRect area = reach.isNull() ? Bounds() : reach.intersected(Bounds());
    if (state.hasClip) {
        area &= state.clip.boundingRect();
    }
    QPainter* page = ReadyPainter(R2_COPYPEN);
    if (!page || area.isEmpty()) {
        return;
    }
    // The layer has the pixels of a picture of the page, counted from the sheet's corner: it
    // need be no finer than the picture print.
    const double scale = PatternScale();
    const QTransform toDevice =
        QTransform::fromTranslate(-caps.offsetX, -caps.offsetY).scale(scale, scale);
    const QTransform toLayer = toDevice.inverted();
    const QRect cells = toLayer.mapRect(QRectF(area)).toAlignedRect();
    // A band of rows at a time, each a picture of its own on the page: a drawing as wide as
    // the page at the printer's own resolution needs no more than a band's memory.
    const int rows = static_cast<int>(std::clamp<qsizetype>(
        PaperBandBytes() / (qsizetype(cells.width()) * 4), 1, cells.height()));
    for (int top = cells.top(); top <= cells.bottom(); top += rows) {
        const QRect band(cells.left(), top, cells.width(),
                         std::min(rows, cells.bottom() - top + 1));
        QImage layer = PaperPicture(band.size(), QImage::Format_ARGB32);
        layer.fill(0);
        {
            QPainter p(&layer);
            Prepare(p, state, QPainter::CompositionMode_SourceOver, true);
            p.setTransform(toLayer * QTransform::fromTranslate(-band.left(), -band.top()));
            // The clip in device units, which the painter's transform takes to the layer.
            if (state.hasClip) {
                if (const QPainterPath* outline = ClipOutline()) {
                    p.setClipPath(*outline);
                } else {
                    p.setClipRegion(state.clip);
                }
            }
            paint(p);
        }
        ShowRop2OnPaper(layer, rop2);
        // The mode's colours reach the paper as they were worked out.
        const LosslessPictures exact(*page);
        page->drawImage(toDevice.mapRect(QRectF(band)), layer);
    }
}

bool DeviceContext::PaintTiles(int rop2, const std::vector<QRect>& tiles, const TilePaint& paint,
                               const TileShare& share) {
    QImage* image = Raster();
    const bool shared =
        image != nullptr && !(bitmap && bitmap->stock) &&
        (target == Target::Memory || target == Target::Image) &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
         image->format() == QImage::Format_ARGB32_Premultiplied);
    if (!shared || !Painter()) {
        return false;
    }
    FlushGlyphs();
    if (rop2 == R2_NOP || tiles.empty()) {
        return true;
    }
    // The pixels the context's own painter draws on: it detached them when it began.
    auto* bits = const_cast<uchar*>(std::as_const(*image).constBits());
    const QImage::Format format = image->format();
    const int width = image->width();
    const int height = image->height();
    const qsizetype stride = image->bytesPerLine();
    const QPainter::CompositionMode mode = CompositionFor(rop2);
    share(static_cast<int>(tiles.size()), [&](int first, int end) {
        for (int t = first; t < end; ++t) {
            const QRegion clip = state.hasClip
                                     ? state.clip.intersected(tiles[static_cast<size_t>(t)])
                                     : QRegion(tiles[static_cast<size_t>(t)]);
            if (clip.isEmpty()) {
                continue;
            }
            QImage view(bits, width, height, stride, format);
            QPainter p(&view);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.setClipRegion(clip);
            Prepare(p, state, mode, true);
            paint(p, t);
        }
    });
    return true;
}

bool DeviceContext::KeepsText() {
    const QPainter* p = target == Target::Paged ? Painter() : nullptr;
    return p && p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf;
}

void DeviceContext::PaintGlyphs(const QRawFont& font, const QColor& color, bool smooth,
                                const QList<quint32>& glyphs, const QList<QPointF>& positions) {
    if (target == Target::Paged && ClipsEverything()) {
        return;
    }
    const bool joins = gathered && gathered->font == font && gathered->color == color &&
                       gathered->smooth == smooth &&
                       PainterHasClip(target == Target::Paged ? ClipOutline() : nullptr);
    if (!joins) {
        FlushGlyphs();
        if (!ReadyPainter(R2_COPYPEN)) {
            return;
        }
        gathered.emplace(GatheredGlyphs{font, color, smooth, {}, {}});
    }
    gathered->glyphs.append(glyphs);
    gathered->positions.append(positions);
}

void DeviceContext::FlushGlyphs() {
    if (!gathered) {
        return;
    }
    const GatheredGlyphs g = std::move(*gathered);
    gathered.reset();
    if (!painter || !painter->isActive()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(g.font);
    run.setGlyphIndexes(g.glyphs);
    run.setPositions(g.positions);
    const bool smoothBefore = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, g.smooth);
    painter->save();
    painter->setPen(g.color);
    painter->drawGlyphRun(QPointF(0, 0), run);
    painter->restore();
    painter->setRenderHint(QPainter::Antialiasing, smoothBefore);
}
