// A device context to measure text with: the editing view's prepared client context when there
// is an environment with a view, else one of the display. Given back however the scope ends.
#pragma once

#include "engine/VxEventDefine.h"
#include "engine/VxViewWindow.h"
#include "platform/gdi/CDC.h"

class ViewOrDisplayDC {
public:
    explicit ViewOrDisplayDC(CVxEventDefine* env)
        : m_scope(env != nullptr ? env->GetView() : nullptr, true) {
        if (m_scope.Get() == nullptr) {
            m_display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        }
    }
    ViewOrDisplayDC(const ViewOrDisplayDC&) = delete;
    ViewOrDisplayDC& operator=(const ViewOrDisplayDC&) = delete;

    CDC* Get() { return m_scope.Get() != nullptr ? m_scope.Get() : &m_display; }

private:
    ClientDCScope m_scope;
    CDC m_display;
};
