/*
 * Throws each exception as a temporary, by value, so no handler has to delete it.
 */
#include "platform/base/CException.h"

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowUserException() {
    throw CUserException();
}

void AfxThrowResourceException() {
    throw CResourceException();
}

void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}
