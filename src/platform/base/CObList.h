// A list of object pointers; its archive form writes every element as an object record.
#pragma once

#include "platform/base/CList.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)

public:
    using CList::CList;
    void Serialize(CArchive& ar) override;
};
