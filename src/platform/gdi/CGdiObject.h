// The class-library wrapper of a GDI object handle. The wrapper owns its handle: destroying it
// deletes the object unless it was detached.
#pragma once

#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    int GetObject(int size, void* out) const { return ::GetObject(m_hObject, size, out); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    // The wrapper of a handle: its owning object, or one made for it that lives as long as the
    // handle. Null for a null handle.
    static CGdiObject* FromHandle(HGDIOBJ h);

    HGDIOBJ m_hObject = nullptr;
};
