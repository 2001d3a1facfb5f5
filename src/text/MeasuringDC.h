// A device context to measure text with: the view's plain client context, in device pixels, or
// one of the display when there is no view.
#pragma once

#include "engine/VxViewWindow.h"
#include "platform/gdi/CDC.h"

class CVxEventDefine;

class MeasuringDC {
public:
    explicit MeasuringDC(CVxEventDefine* env);
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

    CDC* Get() { return m_scope.Get() != nullptr ? m_scope.Get() : &m_display; }

private:
    ClientDCScope m_scope;
    CDC m_display;
};
