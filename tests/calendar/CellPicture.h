// A calendar cell picture as the tests make one: a 2 x 1 bitmap of one colour.
#pragma once

#include "images/CellImageItem.h"
#include "images/DIB.h"
#include "images/DibTestUtil.h"

#include <memory>

inline std::unique_ptr<CCellImageItem> CellPicture(COLORREF colour) {
    auto item = std::make_unique<CCellImageItem>();
    item->m_pBitmap = new CDIB;
    dibtest::Attach(*item->m_pBitmap, dibtest::Make24(2, 1, dibtest::Flat(2, colour)));
    item->m_nType = CCellImageItem::kBitmap;
    return item;
}
