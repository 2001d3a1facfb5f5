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

EditingKind EditingKindOf(CVxParts* part) {
    return part != nullptr && g_kinds != nullptr ? g_kinds->KindOf(*part) : EditingKind::plainPart;
}

ShapePartInfo ShapePartOf(CVxParts* part) {
    return part != nullptr && g_kinds != nullptr ? g_kinds->DescribeShapePart(*part)
                                                 : ShapePartInfo{};
}
