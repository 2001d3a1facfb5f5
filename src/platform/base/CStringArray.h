// An array of strings.
#pragma once

#include "platform/base/CArray.h"
#include "platform/base/CString.h"

// Strings are passed in by const reference, so the call itself copies none.
class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)

public:
    using CArray::CArray;
    void Serialize(CArchive& ar) override;
};
