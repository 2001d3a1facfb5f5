// One media definition: a media number named by a paper form, and the printer media numbers to
// try for it, in order.
#pragma once

#include "platform/base/CList.h"
#include "platform/base/WinTypes.h"

struct MediaRecord {
    DWORD key = 0;
    CList<int, int> values;
};
