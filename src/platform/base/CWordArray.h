// An array of 16-bit values.
#pragma once

#include "platform/base/CArray.h"

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)

public:
    using CArray::CArray;
    void Serialize(CArchive& ar) override;
};
