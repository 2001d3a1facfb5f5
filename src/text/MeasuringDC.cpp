/*
 * Tries the view's context first and creates a display context only when there is none.
 */
#include "text/MeasuringDC.h"

#include "engine/VxEventDefine.h"

MeasuringDC::MeasuringDC(CVxEventDefine* env)
    : m_scope(env != nullptr ? env->GetView() : nullptr, false) {
    if (m_scope.Get() == nullptr) {
        m_display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
}
