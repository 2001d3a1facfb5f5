// A list of strings.
#pragma once

#include "platform/base/CList.h"
#include "platform/base/CString.h"

// Strings are passed in by const reference, so passing one copies nothing.
class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)

public:
    using CList::CList;
    void Serialize(CArchive& ar) override;
};
