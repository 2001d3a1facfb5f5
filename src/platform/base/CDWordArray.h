// An array of 32-bit values.
#pragma once

#include "platform/base/CArray.h"

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)

public:
    using CArray::CArray;
    void Serialize(CArchive& ar) override;
};
