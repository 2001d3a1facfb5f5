/*
 * Sorts errno values into the causes of CFileException. ThrowErrno keeps the raw errno beside the
 * cause derived from it, while AfxThrowFileException takes a cause already chosen by its caller.
 */
#include "platform/base/CFileException.h"

#include <cerrno>

int CFileException::ErrnoToException(int error) {
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    // CFile::Open reports a folder with EISDIR, so it reaches callers as accessDenied.
    case EISDIR:
    case EROFS:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
    // A file grown past its size limit also counts as diskFull.
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowErrno(int error, LPCSTR fileName) {
    throw CFileException(ErrnoToException(error), error, fileName);
}

void AfxThrowFileException(int cause, LONG osError, LPCSTR fileName) {
    throw CFileException(cause, osError, fileName);
}
