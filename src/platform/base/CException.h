// The class library's exceptions. They are thrown by value and caught by const reference
// (`catch (const CArchiveException& e)`); nothing is thrown with new, so there is no Delete()
// to call and nothing to leak when a handler forgets it. All derive from std::exception, so a
// last-resort handler that catches std::exception sees them too.
#pragma once

#include "platform/base/WinTypes.h"

#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "CException"; }
};

// An allocation the system asked for could not be had.
class CMemoryException : public CException {
public:
    const char* what() const noexcept override { return "CMemoryException"; }
};

// Ends an operation after the user has already been told why; handlers stay silent.
class CUserException : public CException {
public:
    const char* what() const noexcept override { return "CUserException"; }
};

// A resource (a bitmap, a device context, a font) could not be created or loaded.
class CResourceException : public CException {
public:
    const char* what() const noexcept override { return "CResourceException"; }
};

// A caller passed a value outside what the operation accepts: a fault of the program, not of
// the user's data.
class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override { return "CInvalidArgException"; }
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
