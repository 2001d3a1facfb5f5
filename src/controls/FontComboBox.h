// The font-name drop-down of the text bar and of the text, numbering, barcode, calendar and
// table settings: each face name drawn in its own face, the font in use and the recently used
// fonts on top above a double line, then every installed font, Japanese faces first.
#pragma once

#include "engine/FontList.h"
#include "platform/ui/ComboBox.h"

#include <memory>
#include <vector>

class CStringArray;
class CStringList;

// The data block attached to every item.
struct FontComboItem {
    static constexpr int kTag = 4;
    int tag = kTag;
    LOGFONT logFont{};
};

class CFontComboBox : public CComboBox {
    DECLARE_DYNAMIC(CFontComboBox)

public:
    // Which fonts an operation lists.
    enum CharsetFilter : int {
        kJapaneseFirst = 0, // every font, Japanese (Shift-JIS) faces before the others
        kJapaneseOnly = 1,
        kOthersOnly = 2,
    };
    // At most this many entries above the separator.
    static constexpr int kMaxLeading = 10;

    CFontComboBox();
    ~CFontComboBox() override;

    // Enumerates the installed fonts afresh into the combo's own list, sorted by name; the
    // items stay as they are. FALSE when no font was found.
    BOOL ReloadFonts(CDC* pDC);
    // Rebuilds the items: the current face (when installed), the recent fonts newest first,
    // then the whole list. Returns the number of installed fonts known.
    int FillFontList(const CString* current, int filter, const CStringList* allowed);
    // One item at the end for the entry when the filter and the allowed names let it through;
    // its index, or -1.
    int AddFont(const ENUMLOGFONTA* entry, int tag, int filter, const CStringList* allowed);
    // -1 means the selection, or item 0 when nothing is selected.
    FontComboItem* GetItemFont(int index) const;
    // Null outside the items.
    const char* GetFontName(int index) const;
    // The first item from the top whose face equals name byte for byte; -1 when none.
    int FindFont(const CString& name) const;
    void ClearItems();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    int GetLeadingCount() const { return m_nLeading; }

    BOOL m_bPlainNames = FALSE;
    int m_nUnused = 0;
    int m_nItemHeight = 18;
    FontList m_fonts;
    int m_nLeading = 0;

private:
    // The blocks behind the items, kept here too so that none outlives the combo when its
    // window goes before its items were removed.
    std::vector<std::unique_ptr<FontComboItem>> m_blocks;

    // The installed list of recently used face names, oldest first; null without one.
    static const CStringArray* RecentFonts();
};
