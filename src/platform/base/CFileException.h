// Raised by the file classes; m_lOsError keeps the system's error number (errno), -1 when none.
#pragma once

#include "platform/base/CException.h"
#include "platform/base/CString.h"

class CFileException : public CException {
public:
    // The causes keep the class library's numbering: callers store and compare them.
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    const char* what() const noexcept override { return "CFileException"; }

    // The cause that stands for a system error number.
    static int ErrnoToException(int error);
    // Throws the exception for a system error number.
    [[noreturn]] static void ThrowErrno(int error, LPCSTR fileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCSTR fileName = nullptr);
