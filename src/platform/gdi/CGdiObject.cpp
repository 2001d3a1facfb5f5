/*
 * Ties each handle to the C++ object that stands for it, through the owner and wrapper fields of
 * the handle's shared data record. Attach claims ownership and Detach gives it up, while
 * FromHandle looks up the owner or makes a non-owning wrapper.
 */
#include "platform/gdi/CGdiObject.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiObjectData.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (!h) {
        return FALSE;
    }
    m_hObject = h;
    GdiObjectData* data = GdiObjectFromHandle(h);
    // The first object to attach becomes the owner; a later one leaves that entry alone. Stock
    // objects get no owner here.
    if (!data->owner && !data->stock) {
        data->owner = this;
    }
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) {
        GdiObjectData* data = GdiObjectFromHandle(h);
        if (data->owner == this) {
            data->owner = nullptr;
        }
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) {
        return FALSE;
    }
    GdiObjectData* data = GdiObjectFromHandle(m_hObject);
    // A wrapper made by FromHandle does not own its handle, so its destructor stops here instead
    // of deleting the handle.
    if (data->wrapper == this) {
        return FALSE;
    }
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) {
    return Attach(::GetStockObject(index));
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) {
        return nullptr;
    }
    GdiObjectData* data = GdiObjectFromHandle(h);
    if (data->owner) {
        return data->owner;
    }
    if (!data->wrapper) {
        std::unique_ptr<CGdiObject> w;
        // The class must match the handle type, because CPen::FromHandle and its siblings downcast
        // the result unchecked.
        switch (data->type) {
        case OBJ_PEN:
            w = std::make_unique<CPen>();
            break;
        case OBJ_BRUSH:
            w = std::make_unique<CBrush>();
            break;
        case OBJ_FONT:
            w = std::make_unique<CFont>();
            break;
        case OBJ_BITMAP:
            w = std::make_unique<CBitmap>();
            break;
        case OBJ_REGION:
            w = std::make_unique<CRgn>();
            break;
        case OBJ_PAL:
            w = std::make_unique<CPalette>();
            break;
        default:
            w = std::make_unique<CGdiObject>();
            break;
        }
        // Set directly, since Attach would make this wrapper the owner.
        w->m_hObject = h;
        data->wrapper = w.release();
    }
    return data->wrapper;
}
