// The class library's growable array over a std::vector. Indexes outside the array raise
// std::out_of_range instead of touching memory that is not there; SetAtGrow and SetSize grow.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }
    // New elements are value-initialised (zero for numbers and pointers). The grow step of the
    // class library's allocator is accepted and not needed.
    void SetSize(INT_PTR newSize, INT_PTR /*growBy*/ = -1) {
        m_data.resize(static_cast<size_t>(std::max<INT_PTR>(newSize, 0)));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data.at(static_cast<size_t>(i)); }
    void SetAt(INT_PTR i, ARG_TYPE value) { m_data.at(static_cast<size_t>(i)) = value; }
    TYPE& ElementAt(INT_PTR i) { return m_data.at(static_cast<size_t>(i)); }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return ElementAt(i); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE value) {
        if (i >= GetSize()) {
            SetSize(i + 1);
        }
        ElementAt(i) = value;
    }
    INT_PTR Add(ARG_TYPE value) {
        m_data.push_back(value);
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& other) {
        const INT_PTR first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) {
            m_data = other.m_data;
        }
    }
    // Inserting past the end grows the array first, as SetAtGrow does.
    void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1) {
        if (i < 0 || count <= 0) {
            return;
        }
        if (i > GetSize()) {
            SetSize(i);
        }
        m_data.insert(m_data.begin() + i, static_cast<size_t>(count), value);
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1) {
        if (i < 0 || count < 0 || i + count > GetSize()) {
            throw std::out_of_range("CArray: removing outside the array");
        }
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }

protected:
    // The archive form of the arrays that have one: the count, then every element. Reading
    // replaces the contents; the elements read before a failure stay in the array.
    void SerializeElements(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(m_data.size());
            for (const TYPE& value : m_data) {
                ar << value;
            }
            return;
        }
        m_data.clear();
        for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
            TYPE value{};
            ar >> value;
            m_data.push_back(std::move(value));
        }
    }

private:
    std::vector<TYPE> m_data;
};
