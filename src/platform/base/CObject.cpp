/*
 * Defines the end of the runtime class chain: a descriptor with neither base nor creator function.
 */
#include "platform/base/CObject.h"

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

namespace {
const CRuntimeClassRegistration registerCObject(RUNTIME_CLASS(CObject));
} // namespace

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive& /*ar*/) {}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    // GetRuntimeClass is virtual, so the object's actual class is tested.
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
