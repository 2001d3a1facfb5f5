/*
 * Builds the exception from cause and file name, throwing by value.
 */
#include "platform/base/CArchiveException.h"

void AfxThrowArchiveException(int cause, LPCSTR fileName) {
    throw CArchiveException(cause, fileName);
}
