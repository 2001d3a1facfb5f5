// What the object list calls a part and which icon it shows: the first row of the kind table
// whose class the part is of (a derived class listed before its base wins). Classes are matched
// by their run-time class names, so that the table also names kinds other subsystems add.
#pragma once

#include "platform/base/CString.h"

class CVxParts;

inline constexpr int kObjectListKindCount = 21;

struct ObjectListKind {
    CString name; // "直線", "文字" …; "???" for a part the table does not know
    int icon;     // 0 to 20
};

ObjectListKind GetPartKind(CVxParts* part);
// Whether the part's class or one of its bases has that run-time class name.
bool IsPartOfClassNamed(const CVxParts* part, const char* className);
// The icons of the kinds side by side, 16 × 16 each, as one bitmap resource.
inline constexpr unsigned IDB_OBJECT_LIST_ICONS = 786;
