/*
 * Stores and returns one page factory pointer, which is never deleted here.
 */
#include "browser/ViewerPageKinds.h"

namespace {

ViewerPageKinds* g_kinds = nullptr;

} // namespace

ViewerPageKinds* GetViewerPageKinds() {
    return g_kinds;
}

void SetViewerPageKinds(ViewerPageKinds* kinds) {
    g_kinds = kinds;
}
