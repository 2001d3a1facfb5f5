/*
 * Counts the holders of a shared image or picture item: a release deletes the object at a count of
 * 0 or 1 and otherwise takes one off. A released slot becomes null, so releasing it again does
 * nothing. HoldPicture takes an item for a single slot, while PictureForCopy shares or clones one.
 */
#include "images/SharedPicture.h"

#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"

void ReleaseDib(CDIB*& dib) {
    if (dib == nullptr) {
        return;
    }
    if (dib->m_nUseCount < 2) {
        delete dib;
    } else {
        --dib->m_nUseCount;
    }
    dib = nullptr;
}

void ReleasePicture(CVxImageItem*& slot) {
    if (slot == nullptr) {
        return;
    }
    if (slot->m_nUseCount < 2) {
        delete slot;
    } else {
        --slot->m_nUseCount;
    }
    slot = nullptr;
}

void HoldPicture(CVxImageItem*& slot, CVxImageItem* item) {
    // Releasing first would delete an item held only by this slot just before it was stored again.
    if (item != nullptr && item == slot) {
        return;
    }
    ReleasePicture(slot);
    if (item != nullptr) {
        slot = item;
        slot->m_nUseCount = 1;
    }
}

CVxImageItem* PictureForCopy(CVxImageItem* item, int share) {
    if (item == nullptr) {
        return nullptr;
    }
    if (share) {
        ++item->m_nUseCount;
        return item;
    }
    CVxImageItem* copy = item->Clone();
    if (copy != nullptr) {
        copy->m_nUseCount = 1;
    }
    return copy;
}

void SerializeFillPicture(CArchive& ar, int fillType, CVxImageItem*& slot) {
    if (fillType != 4) {
        return;
    }
    if (ar.IsStoring()) {
        if (slot != nullptr) {
            slot->Serialize(ar);
        } else {
            CVxImageItem empty;
            empty.Serialize(ar);
        }
        return;
    }
    HoldPicture(slot, new CVxImageItem);
    slot->Serialize(ar);
}
