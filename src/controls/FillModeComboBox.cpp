/*
 * Adds the hatch items and draws an item's content from its data alone: a Japanese label or a
 * hatch swatch. Data of an unknown class, or a hatch number out of range, draws nothing.
 */
#include "controls/FillModeComboBox.h"

#include "engine/AttributeRecords.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"

void CFillModeComboBox::AddHatchItems() {
    for (int pattern = 0; pattern < kHatchCount; ++pattern) {
        // Without stored strings the value added is the item's data.
        AddString(reinterpret_cast<LPCSTR>(HatchItem(pattern)));
    }
}

void CFillModeComboBox::DrawItemContent(CDC& dc, DWORD_PTR data, const CRect& rect, COLORREF text,
                                        COLORREF back) {
    // HatchItem(3) is 0x00020003, which splits into class 2 (kHatch) and pattern 3.
    const int itemClass = static_cast<int>((data >> 16) & 0xFFFF);
    const int pattern = static_cast<int>(data & 0xFFFF);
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
    if (words != nullptr) {
        // The label is converted to Shift-JIS for the byte-string text output.
        const CString label = SJ(words);
        dc.ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, label, nullptr);
    } else {
        // The swatch's gaps take the back colour, so it follows the highlight.
        const COLORREF oldBack = dc.SetBkColor(back);
        CBrush hatch(HatchStyleOfPattern(pattern), text);
        dc.FillRect(&rect, &hatch);
        // The DC belongs to the caller, so its back colour is put back.
        dc.SetBkColor(oldBack);
    }
}
