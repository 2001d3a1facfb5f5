// One small picture that the calendar draws inside a day cell or beside a date: a bitmap or a
// metafile. The item owns its picture outright, whatever the bitmap's use count says.
#pragma once

#include "platform/base/CObject.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CDIB;

class CCellImageItem : public CObject {
    DECLARE_SERIAL(CCellImageItem)

public:
    enum Type : int { kNone = 0, kBitmap = 1, kMetafile = 2 };

    CCellImageItem() = default;
    ~CCellImageItem() override;
    CCellImageItem(const CCellImageItem&) = delete;
    CCellImageItem& operator=(const CCellImageItem&) = delete;

    void Clear();
    // The picture stretched into rect (logical units); nothing for other types.
    void Draw(CDC* dc, const RECT& rect);
    // A copy with its own picture; a picture that cannot be copied leaves the copy's pointer
    // null. Null when the copy itself cannot be made.
    CCellImageItem* Clone() const;
    // While the type is still 0, a held bitmap larger than the limit in both directions is
    // resampled to fit inside it with its aspect kept. A height of 0 takes the width.
    void LimitImageSize(int maxWidth, int maxHeight = 0);
    // Raises CArchiveException when a stored picture's object cannot be made, as the rest of
    // the archive could no longer be read in step.
    void Serialize(CArchive& ar) override;

    int m_nType = kNone;
    CDIB* m_pBitmap = nullptr;
    // A metafile: an object of the class registered as "CWMF" (see images/MetafilePicture.h).
    CObject* m_pMetafile = nullptr;
};
