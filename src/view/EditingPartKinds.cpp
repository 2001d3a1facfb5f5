#include "view/EditingPartKinds.h"

namespace {
EditingPartKinds* g_kinds = nullptr;
}

EditingPartKinds* GetEditingPartKinds() {
    return g_kinds;
}

void SetEditingPartKinds(EditingPartKinds* kinds) {
    g_kinds = kinds;
}
