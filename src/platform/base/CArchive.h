// The class library's binary archive, byte for byte: stored documents and the clipboard carry
// this form.
//
// - Scalars are little-endian; bool is one byte.
// - Strings (CString) carry a length prefix: a byte below 255; else 0xFF and a 16-bit length
//   below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length (below 0xFFFFFFFF; else 0xFFFFFFFF and
//   a 64-bit length). On reading, 0xFF 0xFFFE announces a UTF-16 string whose character count
//   follows in the same forms; it is converted to code page 932.
// - Counts are a 16-bit value below 0xFFFF, else 0xFFFF and a 32-bit value (and the same 64-bit
//   step as strings).
// - Objects: 0 is null; 0xFFFF starts a class not seen before (16-bit schema, 16-bit name length,
//   the name's bytes), 0x8000 | index refers to a class seen before, and any other value is the
//   index of an object written before. Indexes of 0x7FFF and more are written as 0x7FFF and a
//   32-bit value (0x80000000 | index for classes). Classes and objects share one counter per
//   archive, starting at 1.
//
// Reading is bounded: memory grows only with the bytes actually read, a class is created only
// when it is registered as serializable, and every failure raises CArchiveException (end of
// file, bad index, bad class, bad schema, or the direction causes). After an exception the
// archive is of no further use.
#pragma once

#include "platform/base/CArchiveException.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

class CDocument;
class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // A storing archive not yet closed is flushed here; failures then go unreported, so
    // writers call Close themselves.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_cur == m_end; }
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffered bytes to the file. Loading: gives back the bytes buffered but
    // not read, so that the file's position is where reading stopped.
    void Flush();
    // Flushes and lets go of the file, which stays open.
    void Close();
    // Lets go of the file without writing the buffered bytes.
    void Abort();

    // Raw blocks. Read returns fewer bytes than asked only at the end of the data.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    void WriteCount(DWORD_PTR count);
    // The caller reads the items behind the count one by one: a count is not a size to allocate.
    DWORD_PTR ReadCount();

    void WriteObject(const CObject* object);
    // The object read, a back reference, or null. With a class given, anything else raises
    // badClass. An object whose own reading fails is deleted before the exception leaves;
    // objects returned earlier belong to the caller.
    CObject* ReadObject(const CRuntimeClass* requested);
    // For readers that delete an object they were given (a part that turns out empty, say):
    // a later reference to it in the data then raises badIndex instead of handing out the
    // deleted object.
    void ForgetObject(const CObject* object);
    void WriteClass(const CRuntimeClass* runtimeClass);
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);

    // The schema stored for the object being read, once: later calls give (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

    CArchive& operator<<(bool v) { return Put<BYTE>(v ? 1 : 0); }
    CArchive& operator<<(char v) { return Put(v); }
    CArchive& operator<<(BYTE v) { return Put(v); }
    CArchive& operator<<(short v) { return Put(v); }
    CArchive& operator<<(WORD v) { return Put(v); }
    CArchive& operator<<(int v) { return Put(v); }
    CArchive& operator<<(UINT v) { return Put(v); }
    CArchive& operator<<(LONGLONG v) { return Put(v); }
    CArchive& operator<<(ULONGLONG v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    CArchive& operator<<(const CObject* object) {
        WriteObject(object);
        return *this;
    }
    // A literal is written as a string, never as a pointer converted to bool.
    CArchive& operator<<(const char* text);

    CArchive& operator>>(bool& v);
    CArchive& operator>>(char& v) { return Get(v); }
    CArchive& operator>>(BYTE& v) { return Get(v); }
    CArchive& operator>>(short& v) { return Get(v); }
    CArchive& operator>>(WORD& v) { return Get(v); }
    CArchive& operator>>(int& v) { return Get(v); }
    CArchive& operator>>(UINT& v) { return Get(v); }
    CArchive& operator>>(LONGLONG& v) { return Get(v); }
    CArchive& operator>>(ULONGLONG& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    CArchive& operator>>(CObject*& object) {
        object = ReadObject(nullptr);
        return *this;
    }

    void WriteCString(const CString& s);
    void ReadCString(CString& s);

    // The document being read or written, for objects that need it while they read.
    CDocument* m_pDocument = nullptr;

private:
    static_assert(std::endian::native == std::endian::little,
                  "scalars are copied as they lie in memory");

    template <typename T>
    CArchive& Put(T v) {
        CheckStoring();
        if (m_buf.size() - m_cur < sizeof v) {
            FlushBuffer();
        }
        std::memcpy(m_buf.data() + m_cur, &v, sizeof v);
        m_cur += sizeof v;
        return *this;
    }
    template <typename T>
    CArchive& Get(T& v) {
        CheckLoading();
        if (m_end - m_cur < sizeof v) {
            FillBuffer(sizeof v);
        }
        std::memcpy(&v, m_buf.data() + m_cur, sizeof v);
        m_cur += sizeof v;
        return *this;
    }

    void CheckStoring() const;
    void CheckLoading() const;
    [[noreturn]] void Fail(int cause) const;
    void FlushBuffer();
    // Makes at least `needed` bytes available, or raises endOfFile.
    void FillBuffer(size_t needed);
    // Appends exactly `count` bytes, growing the string only as the bytes arrive.
    void ReadExactly(std::string& out, ULONGLONG count);
    ULONGLONG ReadStringLength(bool& utf16);
    DWORD NextMapIndex();

    struct LoadEntry {
        CRuntimeClass* runtimeClass; // set for classes
        CObject* object;             // set for objects (null for the null entry)
        UINT schema;
        bool gone; // the object was deleted while the archive was read
    };

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buf;
    size_t m_cur = 0; // next byte to read or write
    size_t m_end = 0; // loading: end of the bytes read into the buffer
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);
