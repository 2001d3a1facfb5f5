// The root of the class library's object classes: run-time class information and the archive
// form. Classes take part through the macros below, written in the class library's style:
//
//   class CShape : public CObject {
//       DECLARE_SERIAL(CShape)
//   ...
//   IMPLEMENT_SERIAL(CShape, CObject, VERSIONABLE_SCHEMA | 0)   // in the .cpp file
//
// DYNAMIC gives type information only, DYNCREATE adds creation by name, SERIAL adds the archive
// form (an archive creates only classes implemented with IMPLEMENT_SERIAL). A class
// is found by name only when its object file is linked into the program.
#pragma once

#include "platform/base/CRuntimeClass.h"

class CArchive;

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    // Writes the object to a storing archive or reads it from a loading one; nothing here.
    virtual void Serialize(CArchive& ar);

    // True when the object's class is the given class or derives from it.
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                     \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema,        \
                                                   create, RUNTIME_CLASS(base_class_name)};        \
    static const CRuntimeClassRegistration vxRegister##class_name(RUNTIME_CLASS(class_name));      \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)       \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                         \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                  \
        return ar;                                                                                 \
    }
