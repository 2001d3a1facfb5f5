// The frame of all drag feedback: a dotted black pen of width 0, no fill and the XOR raster
// operation, so that drawing the same feedback twice erases it. Everything changed on the
// context is put back when the scope ends.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

struct DPoint;

#include <functional>

class CVxEventDefine;

class XorFeedbackScope {
public:
    explicit XorFeedbackScope(CDC* dc);
    ~XorFeedbackScope();
    XorFeedbackScope(const XorFeedbackScope&) = delete;
    XorFeedbackScope& operator=(const XorFeedbackScope&) = delete;

private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_oldPen;
    CGdiObject* m_oldBrush;
    int m_oldRop;
};

// Opens the environment's prepared client context, sets the frame up and draws into it.
void DrawXorFeedback(CVxEventDefine* env, const std::function<void(CDC*)>& draw);

// The closed outline of four corners (truncated to integers) as feedback.
void DrawClosedXorFeedback(CVxEventDefine* env, const DPoint corners[4]);
