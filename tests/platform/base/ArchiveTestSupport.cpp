/*
 * Backs the archive tests with two serializable classes and with helpers that turn stored data
 * into a string and back, using memory files. Both classes register their instances in the one set
 * that Live() returns.
 */
#include "ArchiveTestSupport.h"

#include <cstdlib>

std::set<CTestShape*>& CTestShape::Live() {
    static std::set<CTestShape*> live;
    return live;
}

void CTestShape::DeleteAll() {
    // The destructor erases the object from the set, so the loop takes the first element afresh
    // each time; an iterator kept across the delete would be invalid.
    while (!Live().empty()) {
        delete *Live().begin();
    }
}

IMPLEMENT_SERIAL(CTestShape, CObject, 1)
IMPLEMENT_SERIAL(CTestVersioned, CTestShape, VERSIONABLE_SCHEMA | 2)

void CTestShape::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_value << m_ref;
    } else {
        ar >> m_value >> m_ref;
    }
}

void CTestVersioned::Serialize(CArchive& ar) {
    CTestShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        // The schema has to be fetched here, while the object is being read.
        m_readSchema = ar.GetObjectSchema();
        ar >> m_name;
    }
}

std::string StoreBytes(const std::function<void(CArchive&)>& fn) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    fn(ar);
    // Closing first moves buffered bytes into the file, so that the length below is complete.
    ar.Close();
    const auto length = static_cast<size_t>(file.GetLength());
    // Detach passes the buffer to this function, which must free it.
    BYTE* data = file.Detach();
    std::string bytes(reinterpret_cast<char*>(data), length);
    std::free(data);
    return bytes;
}

void LoadBytes(const std::string& bytes, const std::function<void(CArchive&)>& fn) {
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    fn(ar);
}

std::string Hex(const char* pairs) {
    std::string out;
    // Digits must come in whole pairs, because p moves on by two.
    for (const char* p = pairs; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<char>(std::strtoul(std::string(p, 2).c_str(), nullptr, 16)));
        p += 2;
    }
    return out;
}
