/*
 * Scans the line once from left to right and writes version only on success, so a failed call
 * leaves the caller's value alone.
 */
#include "print/IdVersion.h"

#include <cctype>

bool ParseIdVersion(const char* line, WORD& version) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const char* p = line;
    while (*p && !digit(*p)) {
        ++p;
    }
    if (!*p) {
        return false;
    }
    WORD major = 0;
    for (; digit(*p); ++p) {
        major = static_cast<WORD>(major * 10 + (*p - '0'));
    }
    // "1." fails here, as nothing follows the separator.
    if (!*p || !p[1]) {
        return false;
    }
    WORD minor = 0;
    for (++p; *p; ++p) {
        minor = static_cast<WORD>(minor * 10 + (*p - '0'));
    }
    version = static_cast<WORD>(major * 256 + minor);
    return true;
}
