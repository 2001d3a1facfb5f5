/*
 * Keeps one owned picture, with m_nType telling whether the bitmap or the metafile pointer counts,
 * and draws, copies, shrinks and stores it. The type can be set while its pointer is null, so
 * drawing and storing check both. Loading discards the old picture before it reads the new one.
 */
#include "images/CellImageItem.h"

#include "images/DIB.h"
#include "images/MetafilePicture.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <algorithm>
#include <cmath>
#include <new>

IMPLEMENT_SERIAL(CCellImageItem, CObject, 0)

CCellImageItem::~CCellImageItem() {
    Clear();
}

// Resets the pointers as well as deleting, so it can be called repeatedly and the destructor can
// follow it.
void CCellImageItem::Clear() {
    delete m_pBitmap;
    m_pBitmap = nullptr;
    delete m_pMetafile;
    m_pMetafile = nullptr;
    m_nType = kNone;
}

void CCellImageItem::Draw(CDC* dc, const RECT& rect) {
    if (m_nType == kBitmap && m_pBitmap != nullptr) {
        m_pBitmap->DrawInRect(dc, rect, TRUE, FALSE);
    } else if (m_nType == kMetafile) {
        // An object of another class fails the cast and nothing is drawn.
        if (auto* metafile = dynamic_cast<MetafilePicture*>(m_pMetafile)) {
            metafile->Play(dc, rect);
        }
    }
}

CCellImageItem* CCellImageItem::Clone() const {
    auto* copy = new (std::nothrow) CCellImageItem;
    if (copy == nullptr) {
        return nullptr;
    }
    // The type is copied first and stays even if copying the picture below fails.
    copy->m_nType = m_nType;
    if (m_nType == kBitmap && m_pBitmap != nullptr) {
        auto* bitmap = new (std::nothrow) CDIB;
        if (bitmap != nullptr && bitmap->CopyFrom(*m_pBitmap)) {
            // CopyFrom does not touch the use count, so the new bitmap gets its single owner here.
            bitmap->m_nUseCount = 1;
            copy->m_pBitmap = bitmap;
        } else {
            delete bitmap;
        }
    } else if (m_nType == kMetafile) {
        const auto* source = dynamic_cast<const MetafilePicture*>(m_pMetafile);
        MetafilePicture* picture = nullptr;
        std::unique_ptr<CObject> object = CreateMetafilePicture(picture);
        if (source != nullptr && picture != nullptr && picture->CopyFrom(*source)) {
            // Released only after a successful copy; until then the unique_ptr frees the new
            // metafile on the way out.
            copy->m_pMetafile = object.release();
        }
    }
    return copy;
}

void CCellImageItem::LimitImageSize(int maxWidth, int maxHeight) {
    if (maxHeight == 0) {
        maxHeight = maxWidth;
    }
    if (m_nType != kNone || m_pBitmap == nullptr || maxWidth < 1 || maxHeight < 1) {
        return;
    }
    const int w = m_pBitmap->GetWidth();
    const int h = m_pBitmap->GetHeight();
    // One side within its limit is enough to leave the bitmap alone: 400 x 50 against 100 x 100
    // stays as it is.
    if (w <= maxWidth || h <= maxHeight) {
        return;
    }
    // The smaller factor makes both sides fit: 400 x 300 against 100 x 100 gives 0.25 and so 100 x
    // 75.
    const double factor =
        std::min(static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h);
    const int width = std::clamp(static_cast<int>(std::lround(w * factor)), 1, maxWidth);
    // The lower bound matters for very flat pictures: 10000 x 12 against 10 x 10 rounds to a
    // height of 0, which becomes 1.
    const int height = std::clamp(static_cast<int>(std::lround(h * factor)), 1, maxHeight);
    m_pBitmap->Resample(width, height);
}

void CCellImageItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_nType == kBitmap && m_pBitmap != nullptr) {
            ar << static_cast<int>(kBitmap);
            m_pBitmap->Serialize(ar);
        } else if (m_nType == kMetafile && m_pMetafile != nullptr) {
            ar << static_cast<int>(kMetafile);
            m_pMetafile->Serialize(ar);
        } else {
            // Storing changes the item here: a bitmap still held under type kNone is deleted too.
            Clear();
            ar << static_cast<int>(kNone);
        }
        return;
    }
    Clear();
    int type = kNone;
    ar >> type;
    if (type == kBitmap) {
        m_pBitmap = new CDIB;
        // Pointer and type are set before the contents are read, so if that read throws the item
        // already owns the object and will delete it.
        m_nType = kBitmap;
        m_pBitmap->Serialize(ar);
    } else if (type == kMetafile) {
        MetafilePicture* picture = nullptr;
        std::unique_ptr<CObject> object = CreateMetafilePicture(picture);
        if (object == nullptr) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        m_pMetafile = object.release();
        m_nType = kMetafile;
        m_pMetafile->Serialize(ar);
    } else {
        // An unknown type number is kept with both pointers null; storing the item again writes
        // kNone.
        m_nType = type;
    }
}
