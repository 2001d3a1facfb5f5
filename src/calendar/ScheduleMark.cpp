/*
 * Holds one process-wide factory pointer that is never null, so CreateScheduleMark can call it
 * unchecked and pass ownership of the result to its caller.
 */
#include "calendar/ScheduleMark.h"

#include "platform/base/CRuntimeClass.h"

namespace {

CObject* CreateRegisteredMetafile() {
    return CRuntimeClass::CreateObject("CWMF");
}

ScheduleMarkFactory g_factory = CreateRegisteredMetafile;

} // namespace

void SetScheduleMarkFactory(ScheduleMarkFactory factory) {
    g_factory = factory ? factory : CreateRegisteredMetafile;
}

std::unique_ptr<CObject> CreateScheduleMark() {
    return std::unique_ptr<CObject>(g_factory());
}
