/*
 * Switches the calling thread to one shared C locale, then puts its previous locale back.
 */
#include "platform/base/CLocale.h"

namespace {
locale_t CLocaleHandle() {
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return handle;
}
} // namespace

CLocaleScope::CLocaleScope() : m_previous(uselocale(CLocaleHandle())) {}

CLocaleScope::~CLocaleScope() {
    uselocale(m_previous);
}
