// An ordered, growable array of strings held by value.
#pragma once

#include "platform/base/CString.h"

#include <vector>

class CStringVector {
public:
    CStringVector() = default;
    CStringVector(const CStringVector&) = default;
    CStringVector& operator=(const CStringVector& other);

    BOOL IsEmpty() const { return m_strings.empty(); }
    int GetSize() const { return static_cast<int>(m_strings.size()); }
    // An index outside 0 .. size - 1 is a programming error: it throws std::out_of_range.
    const CString& GetAt(int index) const;
    // Null when the vector is empty.
    LPCSTR GetFirst() const { return m_strings.empty() ? nullptr : m_strings.front().c_str(); }
    // Appends a copy of the text (null as an empty string).
    void Add(LPCSTR text) { m_strings.emplace_back(text); }
    void RemoveAll() { m_strings.clear(); }

private:
    std::vector<CString> m_strings;
};
