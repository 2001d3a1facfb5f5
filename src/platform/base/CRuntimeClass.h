// The run-time description of a class derived from CObject: its name, size, schema and base,
// and how to create one. Every class described with the IMPLEMENT_ macros of CObject.h is entered
// in one registry by name, which is how archives and callers create objects from a class name.
#pragma once

#include "platform/base/WinTypes.h"

class CObject;

// Marks a serializable class that reads every stored schema itself (it asks the archive for the
// schema of the object being read); without it, another schema in the file is an error.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF for classes that are not serializable; the low 16 bits are what archives store.
    UINT m_wSchema;
    // Null for classes that cannot be created by name.
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or null when the class cannot be created by name.
    CObject* CreateObject() const;
    // True for this class and every class derived from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    BOOL IsSerializable() const { return (m_wSchema & 0xFFFF) != 0xFFFF; }

    // The registered class of that name, or null.
    static CRuntimeClass* FromName(LPCSTR className);
    // A new object of the registered class of that name, or null.
    static CObject* CreateObject(LPCSTR className);
};

// Enters a class in the registry; the IMPLEMENT_ macros make one of these per class.
class CRuntimeClassRegistration {
public:
    explicit CRuntimeClassRegistration(CRuntimeClass* runtimeClass);
};
