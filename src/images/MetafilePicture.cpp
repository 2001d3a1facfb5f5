/*
 * Creates metafile objects through a replaceable factory function, held in one file-wide pointer
 * that is never null.
 */
#include "images/MetafilePicture.h"

#include "platform/base/CRuntimeClass.h"

namespace {

CObject* CreateRegisteredMetafile() {
    return CRuntimeClass::CreateObject("CWMF");
}

MetafileFactory g_factory = CreateRegisteredMetafile;

} // namespace

void SetMetafileFactory(MetafileFactory factory) {
    g_factory = factory ? factory : CreateRegisteredMetafile;
}

std::unique_ptr<CObject> CreateMetafilePicture(MetafilePicture*& picture) {
    std::unique_ptr<CObject> object(g_factory());
    // The cast gives null both for a missing object and for one that lacks the interface.
    picture = dynamic_cast<MetafilePicture*>(object.get());
    if (picture == nullptr) {
        object.reset();
    }
    return object;
}
