// Runs number formatting and parsing in the C locale, whatever locale the toolkit set for the
// process: stored files and profile values must not depend on the user's decimal separator.
#pragma once

#include <clocale>
#include <locale.h>

class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};
