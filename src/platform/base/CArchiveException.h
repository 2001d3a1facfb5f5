// Raised by CArchive: a read past the end, a wrong direction, or a malformed object stream.
#pragma once

#include "platform/base/CException.h"
#include "platform/base/CString.h"

class CArchiveException : public CException {
public:
    // The causes keep the class library's numbering.
    enum {
        none,
        genericException,
        readOnly,  // a write on an archive that is loading
        endOfFile, // a read past the end of the data
        writeOnly, // a read on an archive that is storing
        badIndex,  // a class or object tag that names nothing read so far
        badClass,  // an unknown or unexpected class
        badSchema, // a class stored with a schema the program does not read
    };

    explicit CArchiveException(int cause = none, LPCSTR fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName) {}

    const char* what() const noexcept override { return "CArchiveException"; }

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR fileName = nullptr);
