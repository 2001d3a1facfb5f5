/*
 * Keeps a non-owned pointer to the installed kinds and answers questions about parts through it.
 * Each question tests the pointer first and falls back to a neutral answer, so callers need not
 * check for an installation.
 */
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

// The year and month are discarded; only whether the part has them counts.
bool IsCalendarPart(CVxParts& part) {
    int year = 0;
    int month = 0;
    return g_kinds != nullptr && g_kinds->GetCalendarMonth(part, year, month);
}

bool IsDatedPart(CVxParts& part) {
    return IsCalendarPart(part) ||
           (g_kinds != nullptr && g_kinds->LabelKindOf(part) != CalendarLabel::none);
}

ShapePartInfo ShapePartOf(CVxParts* part) {
    return part != nullptr && g_kinds != nullptr ? g_kinds->DescribeShapePart(*part)
                                                 : ShapePartInfo{};
}
