/*
 * Takes over the lists and colour buttons by their control ids, fills the lists, then creates the
 * other buttons from the resource tables. Enter in the size box is turned into a command for the
 * bar's owner.
 */
#include "app/DecoBar.h"

#include "platform/ui/ClientDC.h"
#include "resources/ToolBarResources.h"

IMPLEMENT_DYNAMIC(CDecoBar, CToolButtonBar)

namespace {

constexpr int kFontListWidth = 280;
constexpr int kFontItemHeight = 24;
// A strip under the colour button's icon.
const CRect kSwatch(3, 14, 22, 20);

} // namespace

void CDecoBar::SetupButtons() {
    m_wndFontName.SubclassDlgItem(IDC_FONT_NAME, this);
    m_wndFontName.SetDroppedWidth(kFontListWidth);
    m_wndFontName.m_nItemHeight = kFontItemHeight;
    m_wndFontSize.SubclassDlgItem(IDC_FONT_SIZE, this);

    // Paired by index with the resource records, so both must keep the same order, and there may
    // be no more than three records.
    CColorToolButton* const colours[] = {&m_btnTextColor, &m_btnLineColor, &m_btnFillColor};
    const auto records = DecoBarColorButtons();
    for (size_t i = 0; i < records.size(); ++i) {
        CColorToolButton& button = *colours[i];
        button.SubclassDlgItem(static_cast<UINT>(records[i].id), this);
        button.SetPictures(records[i], CSize(kDecoBarImageWidth, kDecoBarImageHeight));
        button.m_rcSwatch = kSwatch;
        // The lists are filled once, on the first pass; the device context serves only to read the
        // fonts and is released at the end of this block.
        if (i == 0) {
            CClientDC dc(this);
            m_wndFontName.ReloadFonts(&dc);
            m_wndFontName.FillFontList(nullptr, CFontComboBox::kJapaneseFirst, nullptr);
            FontList::FillSizeCombo(m_wndFontSize);
        }
    }
    CreateButtons(DecoBarPlacements(), DecoBarButtons(), kDecoBarImageWidth, kDecoBarImageHeight);
}

BOOL CDecoBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        m_wndFontSize.GetSafeHwnd() != nullptr && pMsg->hwnd == m_wndFontSize.GetSafeHwnd()) {
        if (CWnd* owner = GetOwner()) {
            owner->SendMessage(WM_COMMAND, IDOK, 0);
        }
        // The key counts as handled even without an owner, so it gets no further processing.
        return TRUE;
    }
    return CToolButtonBar::PreTranslateMessage(pMsg);
}
