/*
 * Buffers typed reads and writes over a CFile, and numbers classes and objects so that a stored
 * graph can refer back to what it already contains. One buffer serves both directions: when
 * storing, m_cur counts the bytes waiting to be written; when loading, the bytes from m_cur to
 * m_end are read but not yet used. Writer and reader number classes and objects together in order
 * of first appearance, so m_storeMap and m_loadArray must grow in step or later tags point at the
 * wrong entry. Stored bytes may stay in the buffer until Flush or Close.
 */
#include "platform/base/CArchive.h"

#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Indexes below 0x7FFF fit a 16-bit tag: class 5 is 0x8005 and object 5 is 0x0005. Larger ones
// follow the 0x7FFF escape as 32 bits, so class 40000 is 0x80009C40.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// Beyond this the 32-bit tags could not tell classes from objects.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// The class library reads class names of fewer bytes only.
constexpr WORD kMaxClassNameLength = 64;
// Strings are read in steps of this size, so a forged length costs at most one step of memory
// beyond the bytes that are really there.
constexpr size_t kReadStep = 64 * 1024;
// CString lengths are ints.
constexpr ULONGLONG kMaxStringBytes = 0x7FFFFFFF;

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file), m_nMode(mode), m_buf(static_cast<size_t>(std::max(bufferSize, 128))) {
    // Index 0 stands for null in both modes, so a null pointer needs no special case when written
    // or read.
    if (IsLoading()) {
        m_loadArray.push_back({nullptr, nullptr, 0, false}); // the null tag
    } else {
        m_storeMap.emplace(nullptr, kNullTag);
    }
}

CArchive::~CArchive() {
    // With bNoFlushOnDelete set, bytes still buffered are dropped unless Close was called first.
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (const CException&) {
            // Nothing can be reported from a destructor; writers that care call Close.
        }
    }
}

void CArchive::Fail(int cause) const {
    throw CArchiveException(cause, m_pFile ? m_pFile->GetFilePath() : CString());
}

// Close and Abort null m_pFile, so writing after either of them fails here instead of reaching a
// null file.
void CArchive::CheckStoring() const {
    if (!IsStoring()) {
        Fail(CArchiveException::readOnly);
    }
    if (!m_pFile) {
        Fail(CArchiveException::genericException);
    }
}

void CArchive::CheckLoading() const {
    if (!IsLoading()) {
        Fail(CArchiveException::writeOnly);
    }
    if (!m_pFile) {
        Fail(CArchiveException::genericException);
    }
}

void CArchive::FlushBuffer() {
    if (m_cur > 0) {
        m_pFile->Write(m_buf.data(), static_cast<UINT>(m_cur));
        m_cur = 0;
    }
}

// Makes at least needed unread bytes lie together from the start of the buffer, or throws
// endOfFile. The caller must not ask for more than the buffer's size. With m_cur 126, m_end 128
// and needed 4, two bytes move to the front and up to 126 are read behind them.
void CArchive::FillBuffer(size_t needed) {
    if (m_cur > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_cur, m_end - m_cur);
        m_end -= m_cur;
        m_cur = 0;
    }
    // A read may bring fewer bytes than asked for, so only 0 counts as the end of the file.
    while (m_end < needed) {
        const UINT n = m_pFile->Read(m_buf.data() + m_end, static_cast<UINT>(m_buf.size() - m_end));
        if (n == 0) {
            Fail(CArchiveException::endOfFile);
        }
        m_end += n;
    }
}

void CArchive::Flush() {
    if (!m_pFile) {
        return;
    }
    if (IsStoring()) {
        FlushBuffer();
    } else if (m_cur != m_end) {
        // The file is ahead of the reader by the unread bytes, so it is moved back by them: m_end
        // 128 and m_cur 100 give 28. Whoever uses the file next then starts where the archive
        // stopped.
        m_pFile->Seek(-static_cast<LONGLONG>(m_end - m_cur), CFile::current);
        m_cur = m_end = 0;
    }
}

// Lets go of the file without closing it. If Flush throws, m_pFile stays set.
void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// Drops buffered bytes without touching the file, for use when writing them would be wrong or
// would fail again.
void CArchive::Abort() {
    m_cur = m_end = 0;
    m_pFile = nullptr;
}

// Returns the bytes obtained, which may be fewer than count; callers that need them all must
// compare. Buffered bytes are used up first, so the order holds when the rest comes straight from
// the file.
UINT CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_cur == m_end) {
            const UINT left = count - done;
            if (left >= m_buf.size()) {
                // Large blocks go straight from the file.
                const UINT n = m_pFile->Read(out + done, left);
                done += n;
                break;
            }
            m_cur = m_end = 0;
            m_end = m_pFile->Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
            if (m_end == 0) {
                break;
            }
        }
        const size_t n = std::min<size_t>(count - done, m_end - m_cur);
        std::memcpy(out + done, m_buf.data() + m_cur, n);
        m_cur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    const auto* in = static_cast<const BYTE*>(buffer);
    // m_cur does not exceed the buffer's size, so the subtraction cannot wrap.
    if (count <= m_buf.size() - m_cur) {
        std::memcpy(m_buf.data() + m_cur, in, count);
        m_cur += count;
        return;
    }
    // Earlier bytes must reach the file before a block that bypasses the buffer, or the order
    // would change.
    FlushBuffer();
    if (count >= m_buf.size()) {
        m_pFile->Write(in, count);
        return;
    }
    std::memcpy(m_buf.data(), in, count);
    m_cur = count;
}

CArchive& CArchive::operator>>(bool& v) {
    BYTE b = 0;
    Get(b);
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator<<(const char* text) {
    WriteCString(CString(text));
    return *this;
}

// Takes 2, 6 or 14 bytes depending on the count. The largest value of each width is the escape to
// the next, so 65534 fits a WORD while 65535 needs the escape and a DWORD.
void CArchive::WriteCount(DWORD_PTR count) {
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (count < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(count);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(count);
}

// Mirrors WriteCount. The value is whatever the file says, so a caller must bound it before
// allocating by it.
DWORD_PTR CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF) {
        return w;
    }
    DWORD d = 0;
    *this >> d;
    if (d != 0xFFFFFFFF) {
        return d;
    }
    ULONGLONG q = 0;
    *this >> q;
    return static_cast<DWORD_PTR>(q);
}

void CArchive::WriteCString(const CString& s) {
    const auto length = static_cast<ULONGLONG>(s.GetLength());
    // A length of 200 takes one byte and 300 takes 0xFF and a WORD. The WORD form stops below
    // 0xFFFE because ReadStringLength takes that value as the UTF-16 marker.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        // CString lengths are ints, so the 64-bit form is never needed when writing.
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    Write(s.c_str(), static_cast<UINT>(length));
}

// Returns the length in characters when utf16 comes back true, otherwise in bytes.
ULONGLONG CArchive::ReadStringLength(bool& utf16) {
    utf16 = false;
    for (;;) {
        BYTE b = 0;
        *this >> b;
        if (b < 0xFF) {
            return b;
        }
        WORD w = 0;
        *this >> w;
        if (w == 0xFFFE) {
            // The UTF-16 marker: the length follows again, counting characters. A second
            // marker is malformed.
            if (utf16) {
                Fail(CArchiveException::genericException);
            }
            utf16 = true;
            continue;
        }
        if (w < 0xFFFE) {
            return w;
        }
        DWORD d = 0;
        *this >> d;
        if (d < 0xFFFFFFFF) {
            return d;
        }
        ULONGLONG q = 0;
        *this >> q;
        return q;
    }
}

// Appends to out, and throws endOfFile as soon as a step comes up short.
void CArchive::ReadExactly(std::string& out, ULONGLONG count) {
    while (count > 0) {
        const size_t step = static_cast<size_t>(std::min<ULONGLONG>(count, kReadStep));
        const size_t old = out.size();
        out.resize(old + step);
        if (Read(out.data() + old, static_cast<UINT>(step)) != step) {
            Fail(CArchiveException::endOfFile);
        }
        count -= step;
    }
}

void CArchive::ReadCString(CString& s) {
    CheckLoading();
    bool utf16 = false;
    const ULONGLONG length = ReadStringLength(utf16);
    // A huge length could wrap when doubled, but the test on length throws before bytes is used.
    const ULONGLONG bytes = utf16 ? length * 2 : length;
    if (length > kMaxStringBytes) {
        Fail(CArchiveException::genericException);
    }
    std::string raw;
    ReadExactly(raw, bytes);
    if (!utf16) {
        s = CString(std::move(raw));
        return;
    }
    std::u16string text(static_cast<size_t>(length), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // Each pair of bytes is low byte first: 0x42, 0x30 become 0x3042.
        text[i] = static_cast<char16_t>(static_cast<BYTE>(raw[2 * i]) |
                                        (static_cast<BYTE>(raw[2 * i + 1]) << 8));
    }
    std::string converted = cp932::FromUtf16(text);
    // Checked again because one UTF-16 unit can become more than one byte in code page 932.
    if (converted.size() > kMaxStringBytes) {
        Fail(CArchiveException::genericException);
    }
    s = CString(std::move(converted));
}

CArchive& operator<<(CArchive& ar, const CString& s) {
    ar.WriteCString(s);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
    ar.ReadCString(s);
    return ar;
}

// Loading ignores the value returned but calls this all the same, so both directions stop at the
// same limit.
DWORD CArchive::NextMapIndex() {
    if (m_nMapCount >= kMaxMapCount) {
        Fail(CArchiveException::badIndex);
    }
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass) {
    CheckStoring();
    if (!runtimeClass->IsSerializable()) {
        // A class that could not be read back must not be written.
        Fail(CArchiveException::badClass);
    }
    // A class is written with its name and schema once; after that its index is enough.
    const auto it = m_storeMap.find(runtimeClass);
    if (it != m_storeMap.end()) {
        if (it->second < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | it->second);
        } else {
            *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | it->second);
        }
        return;
    }
    const auto nameLength = static_cast<WORD>(std::strlen(runtimeClass->m_lpszClassName));
    *this << kNewClassTag << static_cast<WORD>(runtimeClass->m_wSchema) << nameLength;
    Write(runtimeClass->m_lpszClassName, nameLength);
    m_storeMap.emplace(runtimeClass, NextMapIndex());
}

// Objects are recognised by address, so one already written must stay alive until the archive is
// done, or a new object at the same address would be stored as a reference to it. A null pointer
// finds the entry made by the constructor and returns before GetRuntimeClass.
void CArchive::WriteObject(const CObject* object) {
    CheckStoring();
    const auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        if (it->second < kBigObjectTag) {
            *this << static_cast<WORD>(it->second);
        } else {
            *this << kBigObjectTag << static_cast<DWORD>(it->second);
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Entered before Serialize runs, so an object that refers back to itself, directly or through
    // others, is stored as a tag instead of recursing without end. The class has already taken its
    // index, as on loading.
    m_storeMap.emplace(object, NextMapIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

// Returns the class, or null with *objectTag set when the tag names an object. A caller passing no
// objectTag accepts classes only.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag) {
    CheckLoading();
    WORD tag = 0;
    *this >> tag;
    DWORD bigTag = 0;
    if (tag == kBigObjectTag) {
        *this >> bigTag;
    } else {
        // Widens a 16-bit tag by moving its class bit to the top: 0x8005 becomes 0x80000005.
        bigTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }

    CRuntimeClass* runtimeClass = nullptr;
    UINT storedSchema = 0;
    // Tested before the class bit, because 0xFFFF has that bit set too.
    if (tag == kNewClassTag) {
        WORD nameLength = 0;
        WORD fileSchema = 0;
        *this >> fileSchema >> nameLength;
        // The limit leaves room for the terminator, which the zeroed array supplies.
        if (nameLength >= kMaxClassNameLength) {
            Fail(CArchiveException::badClass);
        }
        char name[kMaxClassNameLength] = {};
        if (Read(name, nameLength) != nameLength) {
            Fail(CArchiveException::endOfFile);
        }
        runtimeClass = CRuntimeClass::FromName(name);
        // The length comparison refuses a name with a zero byte inside, which would otherwise
        // match a shorter class name.
        if (!runtimeClass || !runtimeClass->IsSerializable() || !runtimeClass->m_pfnCreateObject ||
            std::strlen(name) != nameLength) {
            Fail(CArchiveException::badClass);
        }
        // Only a versionable class accepts another schema; it can learn the stored one from
        // GetObjectSchema.
        if ((runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA) != fileSchema &&
            !(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA)) {
            Fail(CArchiveException::badSchema);
        }
        storedSchema = fileSchema;
        NextMapIndex();
        m_loadArray.push_back({runtimeClass, nullptr, storedSchema, false});
    } else if (bigTag & kBigClassTag) {
        const DWORD index = bigTag & ~kBigClassTag;
        // The index must name a class entry: 0, one past the end, and one held by an object are
        // all refused.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].runtimeClass) {
            Fail(CArchiveException::badIndex);
        }
        runtimeClass = m_loadArray[index].runtimeClass;
        storedSchema = m_loadArray[index].schema;
    } else {
        // An object tag: only ReadObject expects one.
        if (!objectTag) {
            Fail(CArchiveException::badClass);
        }
        *objectTag = bigTag;
        return nullptr;
    }
    if (requested && !runtimeClass->IsDerivedFrom(requested)) {
        Fail(CArchiveException::badClass);
    }
    if (schema) {
        *schema = storedSchema;
    }
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    UINT schema = 0;
    DWORD objectTag = 0;
    CRuntimeClass* runtimeClass = ReadClass(requested, &schema, &objectTag);
    if (!runtimeClass) {
        // The tag must name an object that still exists. Tag 0 passes, as its entry is neither a
        // class nor gone, and gives null.
        if (objectTag >= m_loadArray.size() || m_loadArray[objectTag].runtimeClass ||
            m_loadArray[objectTag].gone) {
            Fail(CArchiveException::badIndex);
        }
        // A back reference returns the pointer handed out before, so the caller must not treat it
        // as a second object to delete.
        CObject* object = m_loadArray[objectTag].object;
        if (object && requested && !object->IsKindOf(requested)) {
            Fail(CArchiveException::badClass);
        }
        return object;
    }

    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object) {
        AfxThrowMemoryException();
    }
    NextMapIndex();
    // The index is kept rather than a reference to the entry, because nested objects grow the
    // array and may move it.
    const size_t index = m_loadArray.size();
    // Entered before Serialize, as when storing, so that references back to this object from its
    // own data resolve.
    m_loadArray.push_back({nullptr, object.get(), schema, false});
    // Nested objects set their own schema, so the outer one is put back for the object still being
    // read.
    const UINT savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object is about to be deleted: no later tag may reach it.
        m_loadArray[index].object = nullptr;
        m_loadArray[index].gone = true;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return object.release();
}

// To be called before deleting a loaded object while the archive is still reading. The entry stays
// so that later indexes keep their meaning, and a tag naming it fails with badIndex.
void CArchive::ForgetObject(const CObject* object) {
    if (!object) {
        return;
    }
    for (LoadEntry& entry : m_loadArray) {
        if (entry.object == object) {
            entry.object = nullptr;
            entry.gone = true;
        }
    }
}

// The schema can be taken once per object: a second call in the same Serialize gets -1 as a UINT.
UINT CArchive::GetObjectSchema() {
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}
