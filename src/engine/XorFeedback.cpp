/*
 * Opens a drawing context, switches it to XOR drawing, runs the caller's function in it and puts
 * everything back through two nested scopes.
 */
#include "engine/XorFeedback.h"

#include "engine/FrameHandles.h"
#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"

XorFeedbackScope::XorFeedbackScope(CDC* dc) : m_dc(dc), m_pen(PS_DOT, 0, RGB(0, 0, 0)) {
    m_oldPen = m_dc->SelectObject(&m_pen);
    m_oldBrush = m_dc->SelectStockObject(NULL_BRUSH);
    m_oldRop = m_dc->SetROP2(R2_XORPEN);
}

XorFeedbackScope::~XorFeedbackScope() {
    m_dc->SetROP2(m_oldRop);
    m_dc->SelectObject(m_oldBrush);
    m_dc->SelectObject(m_oldPen);
}

void DrawXorFeedback(CVxEventDefine* env, const std::function<void(CDC*)>& draw) {
    if (env == nullptr) {
        return;
    }
    ClientDCScope dc(env->GetView(), true);
    if (dc.Get() == nullptr) {
        return;
    }
    // Declared after the client context scope, so it is destroyed first: the old pen, brush and
    // raster mode are selected again before the context is released.
    XorFeedbackScope xorFrame(dc.Get());
    draw(dc.Get());
}

void DrawClosedXorFeedback(CVxEventDefine* env, const DPoint corners[4]) {
    POINT pts[5];
    ClosedFramePoints(corners, pts);
    DrawXorFeedback(env, [&](CDC* dc) { dc->Polyline(pts, 5); });
}
