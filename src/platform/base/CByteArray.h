// An array of bytes.
#pragma once

#include "platform/base/CArray.h"

// Both parameters are BYTE, so elements pass by value, not reference.
class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)

public:
    using CArray::CArray;
    void Serialize(CArchive& ar) override;
};
