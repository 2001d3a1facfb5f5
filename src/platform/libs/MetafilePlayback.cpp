/*
 * Keeps the state of a metafile being played: turns its mapping into one world transform for the
 * context, owns the objects put into its table and holds its clip within the caller's. The
 * constructor saves the context and sets default attributes, and the destructor restores it before
 * deleting objects. A change made through Map() reaches the context with the next Remap(), which
 * applies the world, page and base transforms in that order. Regions and font angles are worked
 * out from the same product in doubles.
 */
#include "platform/libs/MetafilePlayback.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/RegionShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QtGui/QPolygon>

namespace {

// Deeper nesting than this is a damaged or hostile file: each level copies the whole state.
constexpr size_t kMaxSavedStates = 256;
// The least border kept around a small device for regions and their frames.
constexpr int kMinRegionBorder = 64;

// Corners beyond this are no numbers a picture can mean; cutting edges that long would overflow.
constexpr double kFarOff = 1e300;

// The part of the polygon on the inner side of one edge of a rectangle (one step of the
// Sutherland-Hodgman clipping): inside tells a point's side, cross where an edge meets the line.
template <class Inside, class Cross>
QPolygonF CutAtEdge(const QPolygonF& polygon, Inside inside, Cross cross) {
    // Each edge runs from a to b, the last one back to the first point. When an edge enters the
    // inner side its crossing is added here, and b follows in the next round as a. An empty
    // polygon skips the loop, so the remainder is never taken by zero.
    QPolygonF out;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) {
            out << a;
            if (!inside(b)) {
                out << cross(a, b);
            }
        } else if (inside(b)) {
            out << cross(a, b);
        }
    }
    return out;
}

// The convex polygon cut to the rectangle, worked out in doubles: Qt's intersection of polygons
// loses its way with corners some 1e17 pixels off.
QPolygonF CutToRect(QPolygonF polygon, const QRectF& r) {
    // CutAtEdge asks for a crossing when a and b lie on different sides of the line, so the
    // divisor is not zero. From (0, 0) to (10, 20) with x = 5, t is 0.5 and the crossing (5, 10).
    const auto atX = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            const double t = (x - a.x()) / (b.x() - a.x());
            return QPointF(x, a.y() + t * (b.y() - a.y()));
        };
    };
    const auto atY = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            const double t = (y - a.y()) / (b.y() - a.y());
            return QPointF(a.x() + t * (b.x() - a.x()), y);
        };
    };
    polygon = CutAtEdge(
        polygon, [&](const QPointF& p) { return p.x() >= r.left(); }, atX(r.left()));
    polygon = CutAtEdge(
        polygon, [&](const QPointF& p) { return p.x() <= r.right(); }, atX(r.right()));
    polygon = CutAtEdge(
        polygon, [&](const QPointF& p) { return p.y() >= r.top(); }, atY(r.top()));
    return CutAtEdge(
        polygon, [&](const QPointF& p) { return p.y() <= r.bottom(); }, atY(r.bottom()));
}

XFORM ToXform(const QTransform& t) {
    return XFORM{static_cast<float>(t.m11()), static_cast<float>(t.m12()),
                 static_cast<float>(t.m21()), static_cast<float>(t.m22()),
                 static_cast<float>(t.dx()),  static_cast<float>(t.dy())};
}

// Stock objects are shared by the whole program, so the object table may hold them but must not
// delete them.
bool IsStock(HGDIOBJ obj) {
    for (int i = WHITE_BRUSH; i <= DEFAULT_GUI_FONT; ++i) {
        if (obj == GetStockObject(i)) {
            return true;
        }
    }
    return false;
}

} // namespace

MetafilePlayback::MetafilePlayback(HDC dc, const QTransform& base, const MetafileMapping& start,
                                   size_t objectCount, bool windowsMetafile)
    : m_dc(dc), m_cdc(CDC::FromHandle(dc)), m_savedDepth(0), m_base(base), m_map(start),
      m_windowsMetafile(windowsMetafile), m_callerHasClip(dc->state.hasClip),
      m_callerClip(dc->state.clip), m_objects(objectCount, nullptr) {
    // The level returned here is the one the destructor goes back to, and Restore counts the
    // metafile's own saves from it. The caller's clip was copied before this, in the initialiser
    // list.
    m_savedDepth = m_cdc->SaveDC();
    // A playback starts from the default attributes whatever the caller had selected.
    m_cdc->SelectObject(GetStockObject(BLACK_PEN));
    m_cdc->SelectObject(GetStockObject(WHITE_BRUSH));
    m_cdc->SelectObject(GetStockObject(SYSTEM_FONT));
    m_cdc->SetTextColor(RGB(0, 0, 0));
    m_cdc->SetBkColor(RGB(255, 255, 255));
    m_cdc->SetBkMode(OPAQUE);
    m_cdc->SetTextAlign(TA_LEFT | TA_TOP);
    m_cdc->SetPolyFillMode(ALTERNATE);
    m_cdc->SetROP2(R2_COPYPEN);
    m_cdc->SetTextCharacterExtra(0);
    // With MM_TEXT and both origins at zero the context's page mapping changes nothing, so the
    // world transform set by Remap carries the whole mapping. SetWorldTransform needs GM_ADVANCED,
    // which must therefore come before Remap.
    m_cdc->SetMapMode(MM_TEXT);
    m_cdc->SetWindowOrg(0, 0);
    m_cdc->SetViewportOrg(0, 0);
    m_cdc->SetGraphicsMode(GM_ADVANCED);
    m_cdc->MoveTo(0, 0);
    Remap();
}

MetafilePlayback::~MetafilePlayback() {
    // The context is restored first, so that the metafile's objects are no longer selected when
    // they are deleted.
    if (m_savedDepth > 0) {
        m_cdc->RestoreDC(m_savedDepth);
    }
    for (HGDIOBJ obj : m_objects) {
        if (obj != nullptr && obj != Placeholder() && !IsStock(obj)) {
            DeleteObject(obj);
        }
    }
    for (HGDIOBJ obj : m_retired) {
        DeleteObject(obj);
    }
}

void MetafilePlayback::SetReferenceResolution(double xPerMm, double yPerMm) {
    // Zero, negative, infinite or NaN values leave the default of 96 pixels per inch. The context
    // sees a new resolution at the next Remap.
    if (xPerMm > 0 && yPerMm > 0 && std::isfinite(xPerMm) && std::isfinite(yPerMm)) {
        m_xPerMm = xPerMm;
        m_yPerMm = yPerMm;
    }
}

QTransform MetafilePlayback::PageTransform() const {
    const MetafileMapping& m = m_map;
    double sx = 1.0;
    double sy = 1.0;
    int mode = m.mode;
    // The extents decide the scale of a Windows metafile in every mode but MM_ISOTROPIC, even in
    // MM_TEXT, where extents of 1 by 1 give a scale of 1.
    if (m_windowsMetafile && mode != MM_ISOTROPIC) {
        mode = MM_ANISOTROPIC;
    }
    switch (mode) {
    // The fixed modes have y growing upwards, hence the negative sy. At 96 pixels per inch, 254
    // units of a tenth of a millimetre come to 96 pixels, as do 1440 twips.
    case MM_LOMETRIC:
        sx = m_xPerMm / 10.0;
        sy = -m_yPerMm / 10.0;
        break;
    case MM_HIMETRIC:
        sx = m_xPerMm / 100.0;
        sy = -m_yPerMm / 100.0;
        break;
    case MM_LOENGLISH:
        sx = m_xPerMm * 0.254;
        sy = -m_yPerMm * 0.254;
        break;
    case MM_HIENGLISH:
        sx = m_xPerMm * 0.0254;
        sy = -m_yPerMm * 0.0254;
        break;
    case MM_TWIPS:
        sx = m_xPerMm * 25.4 / 1440.0;
        sy = -m_yPerMm * 25.4 / 1440.0;
        break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        // The zero matrix avoids a division by zero and has no determinant, so Remap marks the
        // picture as not drawable.
        if (m.windowExt.width() == 0 || m.windowExt.height() == 0) {
            return QTransform(0, 0, 0, 0, 0, 0);
        }
        sx = m.viewportExt.width() / m.windowExt.width();
        sy = m.viewportExt.height() / m.windowExt.height();
        if (mode == MM_ISOTROPIC) {
            // The smaller scale serves both axes, each keeping its sign.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default:
        break;
    }
    // Qt applies the left factor first. With window origin 100, window extent 200, viewport extent
    // 400 and viewport origin 10, x = 150 becomes 50, then 100, then 110.
    return QTransform::fromTranslate(-m.windowOrg.x(), -m.windowOrg.y()) *
           QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(m.viewportOrg.x(), m.viewportOrg.y());
}

void MetafilePlayback::Remap() {
    const QTransform composed = m_map.world * PageTransform() * m_base;
    const double det = composed.m11() * composed.m22() - composed.m12() * composed.m21();
    // A determinant near zero means the picture collapses to a line or a point. The context then
    // keeps its former transform, so Drawable() has to be asked before drawing.
    m_drawable = std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(composed.dx()) &&
                 std::isfinite(composed.dy());
    if (!m_drawable) {
        return;
    }
    const XFORM x = ToXform(composed);
    m_drawable = m_cdc->SetWorldTransform(&x) != FALSE;
}

long MetafilePlayback::FreeSlot() const {
    const auto it = std::find(m_objects.begin(), m_objects.end(), nullptr);
    return it == m_objects.end() ? -1 : static_cast<long>(it - m_objects.begin());
}

void MetafilePlayback::Put(size_t index, HGDIOBJ obj) {
    if (obj == nullptr) {
        return;
    }
    // Put takes over the object: one with no slot to go to is deleted at once unless it is stock.
    if (index >= m_objects.size()) {
        if (!IsStock(obj)) {
            DeleteObject(obj);
        }
        return;
    }
    Delete(index);
    m_objects[index] = obj;
}

HGDIOBJ MetafilePlayback::Placeholder() {
    // Never dereferenced: it only marks a slot as taken.
    static char placeholder;
    return &placeholder;
}

void MetafilePlayback::Reserve(size_t index) {
    if (index < m_objects.size()) {
        Delete(index);
        m_objects[index] = Placeholder();
    }
}

HGDIOBJ MetafilePlayback::Get(size_t index) const {
    if (index >= m_objects.size() || m_objects[index] == Placeholder()) {
        return nullptr;
    }
    return m_objects[index];
}

void MetafilePlayback::Select(HGDIOBJ obj) {
    if (obj == nullptr) {
        return;
    }
    if (GetObjectType(obj) == OBJ_FONT) {
        // Text turns with the picture: the layer turns glyphs by the font's escapement only.
        LOGFONT lf{};
        // The angle is in tenths of a degree, counter-clockwise as escapements are: m11 = 0 with
        // m12 = -1 gives 900. A mirrored mapping (det not above 0) or a turn of at most half a
        // unit selects the font unchanged.
        const QTransform t = m_map.world * PageTransform() * m_base;
        const double det = t.m11() * t.m22() - t.m12() * t.m21();
        const double turn = std::atan2(-t.m12(), t.m11()) * 1800.0 / std::numbers::pi;
        if (det > 0 && std::abs(turn) > 0.5 && GetObject(obj, sizeof lf, &lf) == sizeof lf) {
            const long extra = std::lround(turn);
            lf.lfEscapement = static_cast<LONG>((lf.lfEscapement + extra) % 3600);
            lf.lfOrientation = static_cast<LONG>((lf.lfOrientation + extra) % 3600);
            if (HFONT turned = CreateFontIndirect(&lf)) {
                // No slot owns the turned copy, so m_retired keeps it until the playback ends.
                m_retired.push_back(turned);
                m_cdc->SelectObject(static_cast<HGDIOBJ>(turned));
                return;
            }
        }
    }
    if (GetObjectType(obj) == OBJ_REGION) {
        // Selecting a region replaces the clip, which may then reach beyond the caller's.
        m_cdc->SelectObject(obj);
        KeepInsideCallerClip();
        return;
    }
    m_cdc->SelectObject(obj);
}

void MetafilePlayback::Delete(size_t index) {
    if (index >= m_objects.size() || m_objects[index] == nullptr) {
        return;
    }
    if (m_objects[index] != Placeholder() && !IsStock(m_objects[index])) {
        m_retired.push_back(m_objects[index]);
    }
    m_objects[index] = nullptr;
}

void MetafilePlayback::Save() {
    // A refused save must skip both steps: Restore derives the context's level from the index in
    // m_savedMaps, so the two have to grow together.
    if (m_savedMaps.size() >= kMaxSavedStates) {
        return;
    }
    m_cdc->SaveDC();
    m_savedMaps.push_back(m_map);
}

void MetafilePlayback::Restore(int saved) {
    const long depth = static_cast<long>(m_savedMaps.size());
    // After three saves, -1 gives index 2, the latest, and 1 gives index 0, the first. A saved of
    // 0 gives -1 and is ignored, as is a count beyond the saves made.
    const long index = saved < 0 ? depth + saved : static_cast<long>(saved) - 1;
    if (index < 0 || index >= depth) {
        return;
    }
    m_cdc->RestoreDC(m_savedDepth + 1 + static_cast<int>(index));
    m_map = m_savedMaps[static_cast<size_t>(index)];
    // The state restored and those saved after it are dropped. Remap is still needed, because
    // m_drawable is not part of a saved state.
    m_savedMaps.resize(static_cast<size_t>(index));
    Remap();
}

void MetafilePlayback::CombineClip(const QRegion& region, int mode) {
    if (mode < RGN_AND || mode > RGN_COPY) {
        return;
    }
    // Without a clip the whole device is the starting region, so that a mode such as RGN_DIFF has
    // something to cut from.
    const QRegion current = m_dc->state.hasClip ? m_dc->state.clip : QRegion(m_dc->Bounds());
    m_dc->state.hasClip = true;
    m_dc->state.clip = CombineRegions(current, region, mode);
    KeepInsideCallerClip();
}

void MetafilePlayback::ResetClip() {
    m_dc->state.hasClip = m_callerHasClip;
    m_dc->state.clip = m_callerClip;
}

void MetafilePlayback::KeepInsideCallerClip() {
    // A context left without a clip would draw over the whole device, so the caller's clip is put
    // back in that case.
    if (m_callerHasClip && m_dc->state.hasClip) {
        m_dc->state.clip = m_dc->state.clip.intersected(m_callerClip);
    } else if (m_callerHasClip) {
        m_dc->state.hasClip = true;
        m_dc->state.clip = m_callerClip;
    }
}

QRegion MetafilePlayback::LogicalRectRegion(double l, double t, double r, double b) const {
    const QTransform composed = m_map.world * PageTransform() * m_base;
    return MapRects(composed, {QRectF(QPointF(l, t), QPointF(r, b)).normalized()}, RegionArea());
}

QRect MetafilePlayback::RegionArea() const {
    const QRect device = m_dc->Bounds();
    // A device of 1000 by 800 gives an area of 3000 by 2400; one of 10 by 10 takes the least
    // border and gives 138 by 138.
    const int dx = std::max(device.width(), kMinRegionBorder);
    const int dy = std::max(device.height(), kMinRegionBorder);
    return device.adjusted(-dx, -dy, dx, dy);
}

QRegion MetafilePlayback::MapRects(const QTransform& transform, const std::vector<QRectF>& rects,
                                   const QRect& within) {
    QRegion out;
    const bool aligned = transform.type() <= QTransform::TxScale;
    for (const QRectF& r : rects) {
        if (aligned) {
            const QRectF d = transform.mapRect(r);
            // The clamp keeps the edges and their differences within an int. Rounding edges rather
            // than sizes lets neighbours meet: 0 to 2.5 and 2.5 to 5 become 0 to 3 and 3 to 5.
            const auto edge = [](double v) {
                return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8)));
            };
            const QRect box(
                QPoint(edge(d.left()), edge(d.top())),
                QSize(edge(d.right()) - edge(d.left()), edge(d.bottom()) - edge(d.top())));
            if (!box.isEmpty()) {
                out += QRegion(box);
            }
        } else {
            // A region is made scan line by scan line: a turned rectangle far larger than the
            // device is cut to the area first.
            QPolygonF turned = transform.map(QPolygonF(r));
            const QRectF bounds = turned.boundingRect();
            // Written as a negation so that NaN counts as far off too; such a rectangle is left
            // out.
            const auto far = [](double v) { return !(std::abs(v) < kFarOff); };
            if (far(bounds.left()) || far(bounds.right()) || far(bounds.top()) ||
                far(bounds.bottom())) {
                continue;
            }
            if (!QRectF(within).contains(bounds)) {
                turned = CutToRect(turned, QRectF(within));
            }
            out += QRegion(turned.toPolygon(), Qt::OddEvenFill);
        }
    }
    return out;
}
