// An array of object pointers; its archive form writes every element as an object record.
#pragma once

#include "platform/base/CArray.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)

public:
    using CArray::CArray;
    void Serialize(CArchive& ar) override;
};
