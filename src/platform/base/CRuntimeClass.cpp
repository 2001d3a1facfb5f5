/*
 * Keeps a map from class names to descriptions, filled by registration objects, and answers
 * lookups, creation by name and derivation tests. Creation by name goes through FromName and then
 * the class's own factory pointer, so an unknown name and a class without a factory both give
 * null.
 */
#include "platform/base/CRuntimeClass.h"

#include <string_view>
#include <unordered_map>

namespace {

// Filled while static objects are constructed, before main; read-only afterwards.
std::unordered_map<std::string_view, CRuntimeClass*>& Registry() {
    // Built on the first call, so registrations in different source files may run in any order.
    static std::unordered_map<std::string_view, CRuntimeClass*> registry;
    return registry;
}

} // namespace

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* runtimeClass) {
    // The key is a view, so the name must outlive the registry; a second class of the same name is
    // ignored.
    Registry().emplace(runtimeClass->m_lpszClassName, runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base) {
            return TRUE;
        }
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) {
        return nullptr;
    }
    const auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}
