/*
 * Converts between logical and device coordinates from a map mode, window and viewport origins and
 * extents, and an optional world transform. The setters maintain the extents, and ToDevice
 * combines them into one matrix that the point conversions and the identity and alignment tests
 * build on. Sizes take a separate route that uses the extents alone. Extents must never be zero,
 * as they serve as divisors in both directions.
 */
#include "platform/gdi/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Coordinates far beyond any device (a far-off point through a large scale) saturate at a bound
// whose differences and sums still fit in an int, instead of overflowing.
constexpr double kFarthest = 1 << 29;

int ToInt(double v) {
    // Only NaN differs from itself. It has to be caught first, because clamp would pass it on to a
    // cast with an undefined result.
    if (v != v) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -kFarthest, kFarthest));
}

} // namespace

int GdiRound(double v) {
    // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2. Points a whole unit
    // apart thus round alike on both sides of zero.
    return ToInt(std::floor(v + 0.5));
}

namespace {

// Rounds half away from zero: sizes are scaled like a multiply-then-divide of integers.
int RoundAway(double v) {
    // Here -2.5 gives -3, so a size and its negative keep the same magnitude.
    return ToInt(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

QTransform FromXform(const XFORM& x) {
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

XFORM ToXform(const QTransform& t) {
    return XFORM{static_cast<float>(t.m11()), static_cast<float>(t.m12()),
                 static_cast<float>(t.m21()), static_cast<float>(t.m22()),
                 static_cast<float>(t.dx()),  static_cast<float>(t.dy())};
}

} // namespace

int Mapping::SetMapMode(int mode) {
    const int old = m_mode;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
        return 0;
    }
    m_mode = mode;
    // Metric modes: tenths or hundredths of a millimetre, hundredths or thousandths of an
    // inch, twips; y grows upward.
    const auto metric = [this](double unitsPerInch) {
        // One inch of logical units is set against one inch of device pixels. MM_LOMETRIC at 96
        // dpi maps 254 units to 96 pixels, with the viewport's negative y turning the axis upward.
        m_windowExt = SIZE{static_cast<LONG>(std::lround(unitsPerInch)),
                           static_cast<LONG>(std::lround(unitsPerInch))};
        m_viewportExt = SIZE{m_dpiX, -m_dpiY};
    };
    switch (mode) {
    case MM_TEXT:
        m_windowExt = m_viewportExt = SIZE{1, 1};
        break;
    case MM_LOMETRIC:
        metric(254.0);
        break;
    case MM_HIMETRIC:
        metric(2540.0);
        break;
    case MM_LOENGLISH:
        metric(100.0);
        break;
    case MM_HIENGLISH:
        metric(1000.0);
        break;
    case MM_TWIPS:
        metric(1440.0);
        break;
    case MM_ISOTROPIC:
        // Coming from a fixed mode the extents restart at 1:1; between the two free modes the
        // current ones are kept and only refitted.
        if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
            m_windowExt = m_viewportExt = SIZE{1, 1};
        }
        FixIsotropic();
        break;
    // MM_ANISOTROPIC keeps whatever extents the previous mode left.
    default:
        break;
    }
    return old;
}

BOOL Mapping::SetWindowExt(SIZE s) {
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) {
        return FALSE;
    }
    if (s.cx == 0 || s.cy == 0) {
        return FALSE;
    }
    m_windowExt = s;
    // The fit alters only the viewport extent and only ever shrinks it, so a caller sets the
    // window extent first and the viewport extent after it.
    if (m_mode == MM_ISOTROPIC) {
        FixIsotropic();
    }
    return TRUE;
}

BOOL Mapping::SetViewportExt(SIZE s) {
    if (m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) {
        return FALSE;
    }
    if (s.cx == 0 || s.cy == 0) {
        return FALSE;
    }
    m_viewportExt = s;
    if (m_mode == MM_ISOTROPIC) {
        FixIsotropic();
    }
    return TRUE;
}

// Isotropic mode shrinks the viewport extent on the axis with the larger scale, so that one
// logical unit covers the same physical distance on both axes; the signs stay.
void Mapping::FixIsotropic() {
    // Physical size of one logical unit on each axis, in inches. With a 100 x 100 window, a 200 x
    // 100 viewport and equal dpi, xdim is twice ydim, so cx shrinks from 200 to 100.
    const double xdim = std::fabs(static_cast<double>(m_viewportExt.cx) / m_dpiX / m_windowExt.cx);
    const double ydim = std::fabs(static_cast<double>(m_viewportExt.cy) / m_dpiY / m_windowExt.cy);
    if (xdim > ydim) {
        const LONG keep = m_viewportExt.cx >= 0 ? 1 : -1;
        m_viewportExt.cx = GdiRound(m_viewportExt.cx * ydim / xdim);
        // Rounding may reach zero, which would later be a divisor; one pixel with the old sign is
        // kept instead.
        if (m_viewportExt.cx == 0) {
            m_viewportExt.cx = keep;
        }
    } else if (xdim < ydim) {
        const LONG keep = m_viewportExt.cy >= 0 ? 1 : -1;
        m_viewportExt.cy = GdiRound(m_viewportExt.cy * xdim / ydim);
        if (m_viewportExt.cy == 0) {
            m_viewportExt.cy = keep;
        }
    }
}

int Mapping::SetGraphicsMode(int mode) {
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) {
        return 0;
    }
    const int old = m_graphicsMode;
    m_graphicsMode = mode;
    return old;
}

BOOL Mapping::SetWorldTransform(const XFORM& x) {
    // A singular matrix is refused because ToLogical has to invert the combined transform.
    if (m_graphicsMode != GM_ADVANCED || !FromXform(x).isInvertible()) {
        return FALSE;
    }
    m_world = x;
    return TRUE;
}

BOOL Mapping::ModifyWorldTransform(const XFORM* x, DWORD mode) {
    if (m_graphicsMode != GM_ADVANCED) {
        return FALSE;
    }
    switch (mode) {
    case MWT_IDENTITY:
        m_world = XFORM{1, 0, 0, 1, 0, 0};
        return TRUE;
    case MWT_LEFTMULTIPLY:
        // QTransform multiplies row vectors, so the left factor acts first: here x applies before
        // the current world transform, and in the right-multiply case after it. Both go through
        // SetWorldTransform and its invertibility check.
        return x ? SetWorldTransform(ToXform(FromXform(*x) * FromXform(m_world))) : FALSE;
    case MWT_RIGHTMULTIPLY:
        return x ? SetWorldTransform(ToXform(FromXform(m_world) * FromXform(*x))) : FALSE;
    default:
        return FALSE;
    }
}

void Mapping::SetDeviceResolution(int dpiX, int dpiY) {
    m_dpiX = dpiX > 0 ? dpiX : 96;
    m_dpiY = dpiY > 0 ? dpiY : 96;
    // Metric extents are derived from the dpi, so setting the same mode again recomputes them.
    if (m_mode != MM_TEXT && m_mode != MM_ISOTROPIC && m_mode != MM_ANISOTROPIC) {
        SetMapMode(m_mode);
    }
}

QTransform Mapping::ToDevice() const {
    const double sx = static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
    const double sy = static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
    // Maps x to (x - windowOrg) * sx + viewportOrg. With origins 10 and 5 and a scale of 2, the
    // offset is 5 - 20 = -15 and logical 30 lands on 45.
    const QTransform page(sx, 0, 0, sy, m_viewportOrg.x - m_windowOrg.x * sx,
                          m_viewportOrg.y - m_windowOrg.y * sy);
    // Outside GM_ADVANCED a stored world transform is ignored but not cleared, so it takes effect
    // again when the mode returns.
    if (m_graphicsMode == GM_ADVANCED) {
        return FromXform(m_world) * page;
    }
    return page;
}

QTransform Mapping::ToLogical() const {
    return ToDevice().inverted();
}

bool Mapping::IsIdentity() const {
    return ToDevice().isIdentity();
}

bool Mapping::IsAxisAligned() const {
    const QTransform t = ToDevice();
    return t.m12() == 0 && t.m21() == 0;
}

POINT Mapping::LPtoDP(POINT p) const {
    const QPointF d = ToDevice().map(QPointF(p.x, p.y));
    return POINT{GdiRound(d.x()), GdiRound(d.y())};
}

POINT Mapping::DPtoLP(POINT p) const {
    const QPointF l = ToLogical().map(QPointF(p.x, p.y));
    return POINT{GdiRound(l.x()), GdiRound(l.y())};
}

QPointF Mapping::LPtoDPF(double x, double y) const {
    return ToDevice().map(QPointF(x, y));
}

SIZE Mapping::LPtoDPSize(SIZE s) const {
    // Absolute extents keep the sign of the size even where the y axis is flipped: in MM_LOMETRIC
    // at 96 dpi a height of 254 gives 96, not -96. Origins and the world transform play no part.
    return SIZE{RoundAway(static_cast<double>(s.cx) * std::abs(m_viewportExt.cx) /
                          std::abs(m_windowExt.cx)),
                RoundAway(static_cast<double>(s.cy) * std::abs(m_viewportExt.cy) /
                          std::abs(m_windowExt.cy))};
}

SIZE Mapping::DPtoLPSize(SIZE s) const {
    return SIZE{RoundAway(static_cast<double>(s.cx) * std::abs(m_windowExt.cx) /
                          std::abs(m_viewportExt.cx)),
                RoundAway(static_cast<double>(s.cy) * std::abs(m_windowExt.cy) /
                          std::abs(m_viewportExt.cy))};
}
