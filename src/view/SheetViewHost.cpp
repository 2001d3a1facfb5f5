/*
 * Keeps one process-wide pointer to the host, null until set.
 */
#include "view/SheetViewHost.h"

namespace {
SheetViewHost* g_host = nullptr;
} // namespace

SheetViewHost* GetSheetViewHost() {
    return g_host;
}

void SetSheetViewHost(SheetViewHost* host) {
    g_host = host;
}
