// An array of unsigned ints; like the class library's, it has no archive form.
#pragma once

#include "platform/base/CArray.h"

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)

public:
    using CArray::CArray;
};
