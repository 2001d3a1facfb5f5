// Construction, attribute validation and the unit conversions of the drawing context.
#include "engine/FDC.h"

#include "engine/Geometry.h"
#include "engine/GradientBitmap.h"
#include "platform/base/CException.h"
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <cmath>
#include <utility>

const DashPattern DashPatternTable[5] = {
    {1, {3}}, {2, {1, 1}}, {2, {3, 1}}, {4, {3, 1, 1, 1}}, {6, {3, 1, 1, 1, 1, 1}},
};

namespace {

// No pen can usefully be wider than the world, and a width beyond the 32-bit range would make
// the pen width meaningless.
constexpr double kMaxLineWidth = 16000.0;

} // namespace

CFDC::CFDC(HDC dc) {
    if (!Attach(dc)) {
        AfxThrowResourceException();
    }
}

CFDC::~CFDC() {
    ReleaseImageMask();
    Detach();
}

int CFDC::SetImageFillXorMode(int mode) {
    return std::exchange(m_xorMode, mode);
}

void CFDC::ReleaseImageMask() {
    if (m_imageMask.hMask) {
        GlobalFree(m_imageMask.hMask);
    }
    m_imageMask = DibMaskBlock{};
}

void CFDC::ValidateAttributes() {
    if (m_lineStyle < 0 || m_lineStyle > 5) {
        m_lineStyle = 1;
    }
    if (!(m_lineWidth <= kMaxLineWidth)) {
        m_lineWidth = std::isnan(m_lineWidth) ? 0.0 : kMaxLineWidth;
    }
    if (m_fillType < 0 || m_fillType > 4) {
        m_fillType = 1;
    }
    // A scale of 0 would divide the image size by zero; the plain size is the safe reading.
    if (m_imageScaleX < 1) {
        m_imageScaleX = 100;
    }
    if (m_imageScaleY < 1) {
        m_imageScaleY = 100;
    }
    if (m_fillType != 3) {
        return;
    }
    GradientAttr& g = m_gradient;
    ValidateGradientStops(g.stopCount, g.positions, g.colours);
    // The stop bands are 100 / repeat percent wide: below 1 the division fails, above 100 the
    // bands vanish. The resolution is kept where resolution x repeat cannot overflow; the
    // bitmap side is clamped to 16..512 afterwards, so the result does not change.
    g.repeat = std::clamp(g.repeat, 1, 100);
    g.resolution = std::clamp(g.resolution, 0, 512);
}

POINT DPointToPoint(DPoint p) {
    return POINT{RoundHalfAway(p.x), RoundHalfAway(p.y)};
}

int CFDC::LogicalToDeviceX(int logical) const {
    SIZE s{logical, logical};
    LPtoDP(&s);
    return s.cx;
}

int CFDC::DeviceToLogicalX(int device) const {
    SIZE s{device, device};
    DPtoLP(&s);
    return s.cx;
}
