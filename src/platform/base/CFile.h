// A binary file over a POSIX descriptor, with the class library's interface: failures raise
// CFileException, except Open, which reports them through its optional exception record.
//
// Paths are taken as the system holds them (code page 932 CStrings) and converted to the UTF-8
// names of the file system when a file is opened, removed or renamed; GetFilePath gives back the
// path as it was given.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileException;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Sharing is not enforced on Linux; the flags are accepted so that callers keep them.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(LPCSTR fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *error when given.
    virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // Returns the number of bytes read; fewer than asked only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    // Pushes written bytes to the storage device.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting failures; safe on a file that is not open.
    virtual void Abort();

    CString GetFilePath() const { return m_strFileName; }
    // The name after the last path separator.
    CString GetFileName() const;
    void SetFilePath(LPCSTR path) { m_strFileName = path; }

    static void Remove(LPCSTR fileName);
    // Replaces newName when it exists, so that a finished file can take the place of the old one.
    static void Rename(LPCSTR oldName, LPCSTR newName);

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowErrno(int error) const;

    CString m_strFileName;
};
