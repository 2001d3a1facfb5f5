// A list of untyped pointers; it has no archive form.
#pragma once

#include "platform/base/CList.h"

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)

public:
    using CList::CList;
};
