/*
 * Copy-assigns the string list and hands out elements by reference, which a later Add, RemoveAll
 * or assignment may leave dangling.
 */
#include "engine/StringVector.h"

#include <stdexcept>

CStringVector& CStringVector::operator=(const CStringVector& other) {
    if (this != &other) {
        m_strings = other.m_strings;
    }
    return *this;
}

const CString& CStringVector::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) {
        throw std::out_of_range("CStringVector::GetAt");
    }
    return m_strings[static_cast<size_t>(index)];
}
