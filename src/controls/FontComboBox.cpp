/*
 * Fills an owner-drawn combo box with font faces: first a short group with the current and recent
 * fonts, then the enumerated list. ReloadFonts has to run before FillFontList, which takes its
 * fonts from m_fonts. An item's data is a pointer to a FontComboItem owned by m_blocks; AddFont
 * creates the block, DrawItem reads it and DeleteItem frees it when the control drops the item.
 */
#include "controls/FontComboBox.h"

#include "controls/RecentFonts.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>

IMPLEMENT_DYNAMIC(CFontComboBox, CComboBox)

namespace {

constexpr BYTE kShiftJisCharset = 128;

bool Passes(const LOGFONT& font, int filter) {
    switch (filter) {
    case CFontComboBox::kJapaneseOnly:
        return font.lfCharSet == kShiftJisCharset;
    case CFontComboBox::kOthersOnly:
        return font.lfCharSet != kShiftJisCharset;
    // Other filters, kJapaneseFirst among them, let both kinds through, so the leading group may
    // mix them.
    default:
        return true;
    }
}

bool IsAllowed(const char* face, const CStringList* allowed) {
    // No list means no restriction, whereas an empty list admits no face. Names must match
    // exactly, including case.
    if (!allowed) {
        return true;
    }
    for (POSITION pos = allowed->GetHeadPosition(); pos != nullptr;) {
        if (std::strcmp(allowed->GetNext(pos).c_str(), face) == 0) {
            return true;
        }
    }
    return false;
}

// Faces in these character sets can show their own names; symbol faces and the like cannot.
bool DrawsOwnName(BYTE charset) {
    return charset == 0 || charset == 1 || charset == kShiftJisCharset;
}

// The horizontal dialog base unit of the system font, from which the name's indent comes.
constexpr int kSystemBaseUnitX = 8;

} // namespace

CFontComboBox::CFontComboBox() = default;

CFontComboBox::~CFontComboBox() = default;

BOOL CFontComboBox::ReloadFonts(CDC* pDC) {
    // Cleared first, so after a failure the list is empty and not out of date.
    m_fonts.Clear();
    if (!pDC || !m_fonts.Enumerate(*pDC)) {
        return FALSE;
    }
    m_fonts.SortByName(TRUE);
    return TRUE;
}

const CStringArray* CFontComboBox::RecentFonts() {
    const IRecentFonts* host = GetRecentFontsHost();
    return host ? &host->GetRecentFonts() : nullptr;
}

// Returns the number of enumerated fonts, not of items: leading fonts are listed twice and
// filtered ones are left out.
int CFontComboBox::FillFontList(const CString* current, int filter, const CStringList* allowed) {
    ClearItems();
    int leading = 0;
    if (current) {
        if (const ENUMLOGFONTA* entry = m_fonts.FindByName(current->c_str())) {
            if (AddFont(entry, FontComboItem::kTag, filter, allowed) >= 0) {
                leading = 1;
            }
        }
    }
    if (const CStringArray* recent = RecentFonts()) {
        // Walks the recent list from its end. Only faces that were really added count toward
        // kMaxLeading, so missing or filtered ones use up no place.
        for (INT_PTR i = recent->GetSize() - 1; i >= 0 && leading < kMaxLeading; --i) {
            const CString& name = recent->GetAt(i);
            if (current && name == *current) {
                continue;
            }
            if (const ENUMLOGFONTA* entry = m_fonts.FindByName(name.c_str())) {
                if (AddFont(entry, FontComboItem::kTag, filter, allowed) >= 0) {
                    ++leading;
                }
            }
        }
    }
    // Doubles as the index of the first item after the group: with 4 leading fonts, items 0 to 3
    // lead and item 4 gets the dividing lines. This relies on items staying in the order they were
    // added.
    m_nLeading = leading;

    const auto addAll = [&](int passFilter) {
        for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr;) {
            AddFont(static_cast<const ENUMLOGFONTA*>(m_fonts.GetNext(pos)), FontComboItem::kTag,
                    passFilter, allowed);
        }
    };
    // The two passes have opposite conditions, so a face is added in one of them and not in both.
    if (filter == kJapaneseFirst) {
        addAll(kJapaneseOnly);
        addAll(kOthersOnly);
    } else {
        addAll(filter);
    }
    return static_cast<int>(m_fonts.GetCount());
}

int CFontComboBox::AddFont(const ENUMLOGFONTA* entry, int tag, int filter,
                           const CStringList* allowed) {
    if (!entry || !Passes(entry->elfLogFont, filter) ||
        !IsAllowed(entry->elfLogFont.lfFaceName, allowed)) {
        return -1;
    }
    auto item = std::unique_ptr<FontComboItem>(new (std::nothrow) FontComboItem);
    if (!item) {
        return -1;
    }
    item->tag = tag;
    item->logFont = entry->elfLogFont;
    // The control stores only the pointer. Until the add succeeds the local unique_ptr owns the
    // block and frees it on failure; moving it into m_blocks leaves its address unchanged.
    const int index = AddString(reinterpret_cast<LPCSTR>(item.get()));
    if (index < 0) {
        return -1;
    }
    m_blocks.push_back(std::move(item));
    return index;
}

FontComboItem* CFontComboBox::GetItemFont(int index) const {
    // -1 stands for the current selection, or the first item when nothing is selected. In an empty
    // box the range check then gives null.
    if (index == -1) {
        index = GetCurSel() < 0 ? 0 : GetCurSel();
    }
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return static_cast<FontComboItem*>(GetItemDataPtr(index));
}

const char* CFontComboBox::GetFontName(int index) const {
    // Unlike GetItemFont, this takes -1 as out of range and not as the selection.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    const FontComboItem* item = GetItemFont(index);
    return item ? item->logFont.lfFaceName : nullptr;
}

int CFontComboBox::FindFont(const CString& name) const {
    for (int i = 0; i < GetCount(); ++i) {
        const char* face = GetFontName(i);
        if (face && name == face) {
            // The first match wins, so a font in the leading group is found there and not at its
            // place in the full list.
            return i;
        }
    }
    return -1;
}

void CFontComboBox::ClearItems() {
    // Going backwards keeps the remaining indexes valid. Each deletion makes the control report
    // the item, and DeleteItem then frees its block.
    for (int i = GetCount() - 1; i >= 0; --i) {
        DeleteString(static_cast<UINT>(i));
    }
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CFontComboBox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    const auto* block = reinterpret_cast<const FontComboItem*>(lpDeleteItemStruct->itemData);
    // Items go last to first, so the block is found at once from the back.
    for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
        if (it->get() == block) {
            // The base of a reverse iterator points one element past it, so the iterator is
            // advanced once to erase the block just found.
            m_blocks.erase(std::next(it).base());
            return;
        }
    }
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    // Windows passes -1 when the box has no item to draw.
    if (dis.itemID == static_cast<UINT>(-1)) {
        return;
    }
    CDC* dc = CDC::FromHandle(dis.hDC);
    const auto* item = reinterpret_cast<const FontComboItem*>(dis.itemData);
    if (!dc || !item) {
        return;
    }
    const CRect rect(dis.rcItem);

    CFont font;
    CFont* oldFont = nullptr;
    if (!m_bPlainNames && DrawsOwnName(item->logFont.lfCharSet)) {
        LOGFONT lf = item->logFont;
        // Fits the face to the row: a row 18 pixels high gives a 16-pixel font. Width 0 lets
        // Windows pick the matching width. If the font cannot be created, the name is drawn in the
        // font already in the DC.
        lf.lfHeight = rect.Height() - 2;
        lf.lfWidth = 0;
        if (font.CreateFontIndirect(&lf)) {
            oldFont = dc->SelectObject(&font);
        }
    }

    COLORREF back = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (dis.itemState & ODS_SELECTED) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (dis.itemState & ODS_DISABLED) {
        back = GetSysColor(COLOR_BTNFACE);
        text = GetSysColor(COLOR_GRAYTEXT);
    }
    const COLORREF oldBack = dc->SetBkColor(back);
    const COLORREF oldText = dc->SetTextColor(text);

    const CString name(item->logFont.lfFaceName);
    const int x = rect.left + (kSystemBaseUnitX / 4) * 2;
    // Measured after the font is selected, so the name is centred by its own height: in a row from
    // 18 to 36, a 12-pixel name starts at (18 + 36 - 12) / 2 = 21.
    const int y = (rect.top + rect.bottom - dc->GetTextExtent(name).cy) / 2;
    // The opaque flag fills the whole row with the back colour, so no separate erase is needed.
    dc->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, rect, name, nullptr);

    if (static_cast<int>(dis.itemID) == m_nLeading) {
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.top);
        dc->MoveTo(rect.left, rect.top + 2);
        dc->LineTo(rect.right, rect.top + 2);
    }

    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if (oldFont) {
        // The local font must leave the DC before it is destroyed at the end of this method.
        dc->SelectObject(oldFont);
    }
    if (dis.itemState & ODS_FOCUS) {
        // Drawn last, because the opaque text output would cover it.
        dc->DrawFocusRect(rect);
    }
}
