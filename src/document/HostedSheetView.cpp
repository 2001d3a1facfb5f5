/*
 * Holds one class pointer for the whole process, null until it is set.
 */
#include "document/HostedSheetView.h"

namespace {

CRuntimeClass* g_viewClass = nullptr;

} // namespace

CRuntimeClass* GetHostedSheetViewClass() {
    return g_viewClass;
}

void SetHostedSheetViewClass(CRuntimeClass* viewClass) {
    g_viewClass = viewClass;
}
