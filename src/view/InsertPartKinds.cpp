/*
 * Keeps one non-owned pointer to the installed kinds, null until set.
 */
#include "view/InsertPartKinds.h"

namespace {
InsertPartKinds* g_kinds = nullptr;
}

InsertPartKinds* GetInsertPartKinds() {
    return g_kinds;
}

void SetInsertPartKinds(InsertPartKinds* kinds) {
    g_kinds = kinds;
}
