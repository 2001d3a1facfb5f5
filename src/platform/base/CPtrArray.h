// An array of untyped pointers; it has no archive form.
#pragma once

#include "platform/base/CArray.h"

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)

public:
    using CArray::CArray;
};
