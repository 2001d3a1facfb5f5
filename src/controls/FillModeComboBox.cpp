#include "controls/FillModeComboBox.h"

#include "engine/AttributeRecords.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/SystemMetrics.h"

void CFillModeComboBox::AddHatchItems() {
    for (int pattern = 0; pattern < kHatchCount; ++pattern) {
        // Without stored strings the value added is the item's data.
        AddString(reinterpret_cast<LPCSTR>(HatchItem(pattern)));
    }
}

void CFillModeComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CFillModeComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    CDC* dc = CDC::FromHandle(dis.hDC);
    if (dc == nullptr) {
        return;
    }
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    COLORREF back = dc->GetBkColor();
    if (dis.itemState & ODS_SELECTED) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
    }
    CRect rect(dis.rcItem);
    CBrush brush(back);
    dc->FillRect(&rect, &brush);
    if (dis.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const int itemClass = static_cast<int>((dis.itemData >> 16) & 0xFFFF);
    const int pattern = static_cast<int>(dis.itemData & 0xFFFF);
    const char* words = nullptr;
    switch (itemClass) {
    case kNone:
        words = "透明";
        break;
    case kColour:
        words = "色";
        break;
    case kGradient:
        words = "グラデーション";
        break;
    case kHatch:
        if (pattern >= kHatchCount) {
            return;
        }
        break;
    default:
        return;
    }
    rect.DeflateRect(1, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    if (words != nullptr) {
        const CString label = SJ(words);
        dc->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, label, nullptr);
    } else {
        // The swatch's gaps take the back colour, so it follows the highlight.
        const COLORREF oldBack = dc->SetBkColor(back);
        CBrush hatch(HatchStyleOfPattern(pattern), text);
        dc->FillRect(&rect, &hatch);
        dc->SetBkColor(oldBack);
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}
