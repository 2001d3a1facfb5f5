/*
 * Edits the soft edge of a picture: its switch, its pattern, its inversion and two amounts,
 * visible and fade. Pattern, inversion and amounts go into the sheet's workSettings.softEdge as
 * they change, switching off only when the page is left. PreviewChanged then empties m_cache so
 * that the next paint composes the picture anew. Each amount has an edit, a slider and a spin; a
 * number set by code also passes through the edit's change handler, which stores it and moves the
 * slider. Edit changes are ignored until OnInitDialog has finished, and OnKillActive refuses a
 * missing pattern or a bad number.
 */
#include "imageadjust/DibBokashi.h"

#include "engine/Screen.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/PageNumbers.h"
#include "imageadjust/PreviewPicture.h"
#include "images/DIBEX2.h"
#include "images/DibUtil.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibBokashiPageTemplate.h"

IMPLEMENT_DYNAMIC(CDibBokashi, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibBokashi, CPropertyPage)
ON_BN_CLICKED(IDC_BOKASHI_ON, OnSoftEdgeOn)
ON_BN_CLICKED(IDC_BOKASHI_INVERT, OnInvert)
ON_BN_CLICKED(IDC_BOKASHI_RESET, OnReset)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BOKASHI_FIRST, IDC_BOKASHI_LAST_ROW_FIRST + 5, OnPattern)
ON_EN_CHANGE(IDC_BOKASHI_VISIBLE_EDIT, OnVisibleText)
ON_EN_CHANGE(IDC_BOKASHI_FADE_EDIT, OnFadeText)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kOutline = 0xDCDCDC;
constexpr int kMaskSide = 128;
constexpr int kFadedPercent = 75;
constexpr int kResetVisible = 50;
constexpr int kSliderPage = 10;

// Indexes into softEdge and into the rows of PatternTable alike, so the order here must match
// both.
enum Field { kShape, kPlacement, kAnchor, kVisible, kFade, kFlags };

// The amount controls, enabled together while a pattern is in force.
constexpr int kAmountControls[] = {
    IDC_BOKASHI_INVERT,       IDC_BOKASHI_GROUP,         IDC_BOKASHI_VISIBLE_SLIDER,
    IDC_BOKASHI_VISIBLE_EDIT, IDC_BOKASHI_VISIBLE_SPIN,  IDC_BOKASHI_VISIBLE_UNIT,
    IDC_BOKASHI_FADE_SLIDER,  IDC_BOKASHI_FADE_EDIT,     IDC_BOKASHI_FADE_SPIN,
    IDC_BOKASHI_FADE_UNIT,    IDC_BOKASHI_VISIBLE_LABEL, IDC_BOKASHI_FADE_LABEL,
    IDC_BOKASHI_RESET,
};

bool IsAmount(int value) {
    return value >= 0 && value <= CDibBokashi::kMaxAmount;
}

} // namespace

const std::array<CDibBokashi::PatternRow, CDibBokashi::kPatterns>& CDibBokashi::PatternTable() {
    // The buttons keep pointers to these rows, so the table has to be static. A row's index is its
    // button's number, and no two rows share the same first three values, which lets FindPattern
    // name one row.
    static const std::array<PatternRow, kPatterns> table = {{
        {1, 8, 7, 15, 0, 0},  {1, 8, 1, 15, 0, 0},  {1, 8, 3, 15, 0, 0},  {1, 8, 5, 15, 0, 0},
        {1, 8, 0, 30, 10, 0}, {1, 8, 2, 30, 10, 0}, {1, 9, 7, 15, 0, 0},  {1, 9, 1, 15, 0, 0},
        {1, 9, 0, 15, 0, 0},  {1, 9, 2, 15, 0, 0},  {1, 8, 6, 30, 10, 0}, {1, 8, 4, 30, 10, 0},
        {2, 8, 3, 32, 27, 0}, {2, 8, 7, 32, 27, 0}, {2, 9, 7, 32, 27, 0}, {3, 9, 7, 30, 0, 0},
        {3, 8, 3, 15, 0, 0},  {3, 8, 7, 15, 0, 0},  {2, 8, 4, 15, 0, 0},  {2, 8, 6, 15, 0, 0},
        {2, 8, 5, 32, 27, 0}, {3, 8, 5, 15, 0, 0},  {3, 8, 4, 15, 0, 0},  {3, 8, 6, 15, 0, 0},
        {2, 8, 2, 15, 0, 0},  {2, 8, 0, 15, 0, 0},  {2, 8, 1, 32, 27, 0}, {3, 8, 1, 15, 0, 0},
        {3, 8, 2, 15, 0, 0},  {3, 8, 0, 15, 0, 0},
    }};
    return table;
}

// Compares only the three values that make up the pattern; the amounts and flags are the user's
// and may differ. {2, 9, 7} gives 14; a shape of 0 is in no row and gives -1.
int CDibBokashi::FindPattern(const int* softEdge) {
    const auto& table = PatternTable();
    for (int n = 0; n < kPatterns; ++n) {
        if (table[n][kShape] == softEdge[kShape] && table[n][kPlacement] == softEdge[kPlacement] &&
            table[n][kAnchor] == softEdge[kAnchor]) {
            return n;
        }
    }
    return -1;
}

CDibBokashi::CDibBokashi(CDibSheet& sheet) : CPropertyPage(IDD_DIB_BOKASHI), m_sheet(sheet) {
    RegisterDibBokashiPageTemplate();
}

CDibBokashi::~CDibBokashi() = default;

void CDibBokashi::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_BOKASHI_ON, softEdgeCheck);
    DDX_Check(pDX, IDC_BOKASHI_INVERT, invertCheck);
    DDX_Text(pDX, IDC_BOKASHI_VISIBLE_EDIT, visibleText);
    DDX_Text(pDX, IDC_BOKASHI_FADE_EDIT, fadeText);
}

BOOL CDibBokashi::OnInitDialog() {
    m_pageInitialised = 0;
    const int* edge = m_sheet.workSettings.softEdge;
    m_selectedPattern = -1;
    softEdgeCheck = edge[kShape] != 0 ? 1 : 0;
    if (softEdgeCheck != 0) {
        // A stored shape that matches no row leaves -1: the pattern buttons work, but the amounts
        // stay disabled and the page cannot be left with the switch on until a pattern is chosen.
        m_selectedPattern = FindPattern(edge);
    }
    invertCheck = edge[kFlags] & 1;
    visibleText.Format("%d", edge[kVisible]);
    fadeText.Format("%d", edge[kFade]);
    CPropertyPage::OnInitDialog();
    for (int n = 0; n < kPatterns; ++n) {
        m_buttons[n].SubclassDlgItem(static_cast<UINT>(BokashiButtonId(n)), this);
        m_buttons[n].m_pPattern = PatternTable()[n].data();
    }
    m_preview.Attach(*this, IDC_BOKASHI_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    m_cache.Free();
    for (const int id : {IDC_BOKASHI_VISIBLE_SLIDER, IDC_BOKASHI_FADE_SLIDER}) {
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(id));
        slider->SetLineSize(1);
        slider->SetPageSize(kSliderPage);
        slider->SetRange(0, kMaxAmount);
    }
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SLIDER))->SetPos(edge[kVisible]);
    // The transparency slider runs the other way.
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SLIDER))
        ->SetPos(kMaxAmount - edge[kFade]);
    auto* visibleSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SPIN));
    visibleSpin->SetRange32(0, kMaxAmount);
    visibleSpin->SetPos(edge[kVisible]);
    auto* fadeSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SPIN));
    fadeSpin->SetRange32(0, kMaxAmount);
    fadeSpin->SetPos(edge[kFade]);
    SyncPatternButtons();
    EnablePatternButtons();
    UpdateData(FALSE);
    m_pageInitialised = 1;
    return TRUE;
}

BOOL CDibBokashi::OnKillActive() {
    UpdateData(TRUE);
    int* edge = m_sheet.workSettings.softEdge;
    if (softEdgeCheck == 0) {
        // Only the shape is cleared, so the amounts are still there when the soft edge is switched
        // on again. With shape 0 no row matches any more, and OnSoftEdgeOn then falls back to
        // pattern 0.
        edge[kShape] = 0;
        return TRUE;
    }
    if (m_selectedPattern < 0) {
        AfxMessageBox("ぼかしパターンを指定してください。"_sj, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    int visible = 0;
    // The text is read again here because the change handlers skip what is not a valid amount and
    // leave the last good one stored.
    if (!ReadWholeNumber(visibleText, visible) || !IsAmount(visible)) {
        AfxMessageBox("見える量は 0 ～ 99 の間で指定してください。"_sj, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_BOKASHI_VISIBLE_EDIT));
        return FALSE;
    }
    int fade = 0;
    if (!ReadWholeNumber(fadeText, fade) || !IsAmount(fade)) {
        AfxMessageBox("消える量は 0 ～ 99 の間で指定してください。"_sj, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_BOKASHI_FADE_EDIT));
        return FALSE;
    }
    edge[kVisible] = visible;
    edge[kFade] = fade;
    return TRUE;
}

bool CDibBokashi::PatternHasFocus() {
    if (m_pageInitialised == 0) {
        return false;
    }
    const CWnd* focus = CWnd::GetFocus();
    if (focus == nullptr) {
        return false;
    }
    for (const CBokashiButton& button : m_buttons) {
        if (button.GetSafeHwnd() != nullptr && button.GetSafeHwnd() == focus->GetSafeHwnd()) {
            return true;
        }
    }
    return false;
}

// Moves the selection one cell in the grid without wrapping: at an edge next is negative and
// nothing changes. Without a selection there is no cell to start from, so the key is ignored.
void CDibBokashi::MoveSelection(int key) {
    const int n = m_selectedPattern;
    if (n < 0) {
        return;
    }
    int next = -1;
    switch (key) {
    case VK_LEFT:
        next = n % kColumns != 0 ? n - 1 : -1;
        break;
    case VK_RIGHT:
        next = n % kColumns != kColumns - 1 && n + 1 < kPatterns ? n + 1 : -1;
        break;
    case VK_UP:
        next = n - kColumns;
        break;
    case VK_DOWN:
        next = n < kPatterns - kColumns ? n + kColumns : -1;
        break;
    default:
        break;
    }
    if (next < 0) {
        return;
    }
    SelectPattern(next);
    // The focus follows, so that the next key moves on from the new pattern.
    m_buttons[next].SetFocus();
}

// Takes over the shape, placement and anchor but not the row's amounts: choosing row 12, {2, 8, 3,
// 32, 27, 0}, with 50 and 0 set writes 2, 8, 3 and leaves 50 and 0. Choosing the current pattern
// again only brings the buttons and controls up to date.
void CDibBokashi::SelectPattern(int n) {
    if (n != m_selectedPattern) {
        m_selectedPattern = n;
        int* edge = m_sheet.workSettings.softEdge;
        for (const int field : {kShape, kPlacement, kAnchor}) {
            edge[field] = PatternTable()[n][field];
        }
        SetAmountText(IDC_BOKASHI_VISIBLE_EDIT, edge[kVisible]);
        SetAmountText(IDC_BOKASHI_FADE_EDIT, edge[kFade]);
        PreviewChanged();
    }
    SyncPatternButtons();
    EnableAmountControls();
}

void CDibBokashi::SyncPatternButtons() {
    for (int n = 0; n < kPatterns; ++n) {
        const BOOL selected = n == m_selectedPattern ? TRUE : FALSE;
        if (m_buttons[n].m_bSelected != selected) {
            m_buttons[n].m_bSelected = selected;
            if (m_buttons[n].GetSafeHwnd() != nullptr) {
                m_buttons[n].Invalidate();
            }
        }
    }
}

void CDibBokashi::EnablePatternButtons() {
    for (CBokashiButton& button : m_buttons) {
        const bool wasEnabled = button.IsWindowEnabled() != FALSE;
        button.EnableWindow(softEdgeCheck != 0 ? TRUE : FALSE);
        if (wasEnabled && softEdgeCheck == 0) {
            button.Invalidate();
        }
    }
    EnableAmountControls();
}

void CDibBokashi::EnableAmountControls() {
    const BOOL enable = softEdgeCheck != 0 && m_selectedPattern >= 0 ? TRUE : FALSE;
    for (const int id : kAmountControls) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(enable);
        }
    }
}

void CDibBokashi::OnPattern(UINT id) {
    // The ids come in two runs, the first 24 buttons and the last six: IDC_BOKASHI_LAST_ROW_FIRST
    // + 2 is button 26. The message range also covers any ids between the runs, so the result is
    // checked against BokashiButtonId.
    const int n = static_cast<int>(id) < IDC_BOKASHI_LAST_ROW_FIRST
                      ? static_cast<int>(id) - IDC_BOKASHI_FIRST
                      : static_cast<int>(id) - IDC_BOKASHI_LAST_ROW_FIRST + 24;
    if (n >= 0 && n < kPatterns && BokashiButtonId(n) == static_cast<int>(id)) {
        SelectPattern(n);
    }
}

void CDibBokashi::OnSoftEdgeOn() {
    const int before = softEdgeCheck;
    UpdateData(TRUE);
    if (softEdgeCheck != before) {
        // Clearing the selection first makes SelectPattern treat the match as new and write it
        // out. The shape stays stored until the page is left, so switching off and on again finds
        // the same pattern; without a match pattern 0 is taken.
        m_selectedPattern = -1;
        if (softEdgeCheck != 0) {
            const int match = FindPattern(m_sheet.workSettings.softEdge);
            SelectPattern(match >= 0 ? match : 0);
        }
    }
    EnablePatternButtons();
    SyncPatternButtons();
    PreviewChanged();
}

void CDibBokashi::OnInvert() {
    invertCheck = IsDlgButtonChecked(IDC_BOKASHI_INVERT) == 1 ? 1 : 0;
    int& flags = m_sheet.workSettings.softEdge[kFlags];
    flags = invertCheck != 0 ? flags | 1 : flags & ~1;
    PreviewChanged();
}

void CDibBokashi::OnReset() {
    invertCheck = 0;
    CheckDlgButton(IDC_BOKASHI_INVERT, 0);
    int* edge = m_sheet.workSettings.softEdge;
    edge[kFlags] &= ~1;
    // Both amounts are stored before the texts are set. The handler of the first edit would
    // otherwise add 50 to the old fade and, with 80 there and a maximum of 99, push the fade to
    // 49.
    edge[kVisible] = kResetVisible;
    edge[kFade] = 0;
    SetAmountText(IDC_BOKASHI_VISIBLE_EDIT, kResetVisible);
    SetAmountText(IDC_BOKASHI_FADE_EDIT, 0);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SLIDER))->SetPos(kResetVisible);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SLIDER))->SetPos(kMaxAmount);
    PreviewChanged();
}

void CDibBokashi::SetAmountText(int edit, int value) {
    CString text;
    text.Format("%d", value);
    (edit == IDC_BOKASHI_VISIBLE_EDIT ? visibleText : fadeText) = text;
    // Setting the text raises the edit's change notification, so OnVisibleText or OnFadeText runs
    // before this returns.
    if (GetSafeHwnd() != nullptr) {
        SetDlgItemText(edit, text);
    }
}

// Keeps visible and fade together at kMaxAmount or less by lowering the one the user did not
// touch. With a maximum of 99, visible 70 and fade 40 turn into 70 and 29 when visible was
// changed, and into 59 and 40 when fade was. The new number is stored by the edit's handler, which
// calls back here; the sum is then exactly the maximum, so the calls end.
void CDibBokashi::KeepAmountsApart(bool visibleChanged) {
    const int* edge = m_sheet.workSettings.softEdge;
    if (edge[kVisible] + edge[kFade] <= kMaxAmount) {
        return;
    }
    if (visibleChanged) {
        const int v = edge[kVisible];
        fadeText.Format("%d", kMaxAmount - v);
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SLIDER))->SetPos(v);
        // The spin writes the number into its edit, whose handler stores it.
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SPIN))->SetPos(kMaxAmount - v);
    } else {
        const int f = edge[kFade];
        visibleText.Format("%d", kMaxAmount - f);
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SLIDER))->SetPos(kMaxAmount - f);
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SPIN))->SetPos(kMaxAmount - f);
    }
}

void CDibBokashi::OnVisibleText() {
    if (m_pageInitialised == 0) {
        return;
    }
    GetDlgItemText(IDC_BOKASHI_VISIBLE_EDIT, visibleText);
    int value = 0;
    // Text that does not read as an amount leaves the stored one alone: after "10", typing on to
    // "100" keeps 10, and OnKillActive later reports the text.
    if (ReadWholeNumber(visibleText, value) && IsAmount(value)) {
        m_sheet.workSettings.softEdge[kVisible] = value;
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SLIDER))->SetPos(value);
        KeepAmountsApart(true);
    }
    PreviewChanged();
}

void CDibBokashi::OnFadeText() {
    if (m_pageInitialised == 0) {
        return;
    }
    GetDlgItemText(IDC_BOKASHI_FADE_EDIT, fadeText);
    int value = 0;
    if (ReadWholeNumber(fadeText, value) && IsAmount(value)) {
        m_sheet.workSettings.softEdge[kFade] = value;
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SLIDER))->SetPos(kMaxAmount - value);
        KeepAmountsApart(false);
    }
    PreviewChanged();
}

void CDibBokashi::OnHScroll(UINT, UINT, CScrollBar*) {
    int* edge = m_sheet.workSettings.softEdge;
    // The arguments are not used: both sliders are read, and the one that differs from its stored
    // amount is the one that moved. With a maximum of 99 a fade slider at 72 means 27.
    const int visible = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_VISIBLE_SLIDER))->GetPos();
    const int fade =
        kMaxAmount - static_cast<CSliderCtrl*>(GetDlgItem(IDC_BOKASHI_FADE_SLIDER))->GetPos();
    if (visible != edge[kVisible]) {
        edge[kVisible] = visible;
        SetAmountText(IDC_BOKASHI_VISIBLE_EDIT, visible);
        KeepAmountsApart(true);
        PreviewChanged();
    } else if (fade != edge[kFade]) {
        edge[kFade] = fade;
        SetAmountText(IDC_BOKASHI_FADE_EDIT, fade);
        KeepAmountsApart(false);
        PreviewChanged();
    }
}

void CDibBokashi::PreviewChanged() {
    // An empty cache is what tells DrawPreview to compose again; invalidating alone would redraw
    // the old picture.
    m_cache.Free();
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
}

// Replaces m_cache by the picture with its soft edge at the given size. False means a step failed;
// DrawPreview then draws whatever m_cache still holds, without the outline.
bool CDibBokashi::ComposeSoftEdge(CSize size) {
    HGLOBAL maskBlock =
        CDIBEX2().MakeSoftEdgeMask(m_sheet.workSettings.softEdge, kMaskSide, kMaskSide);
    if (maskBlock == nullptr) {
        return false;
    }
    CDIB mask;
    if (mask.Attach(maskBlock) != 0) {
        // A block that Attach refuses still has to be freed here; after a successful Attach the
        // CDIB owns it.
        GlobalFree(maskBlock);
        return false;
    }
    if (mask.Resample(size.cx, size.cy) == 0 || m_cache.Resample(size.cx, size.cy) == 0) {
        return false;
    }
    CScreen holder;
    {
        // The inner scope ends both locks before m_cache takes its new block.
        DibLock picture(m_cache.GetHandle());
        DibLock alpha(mask.GetHandle());
        if (!picture || !alpha) {
            return false;
        }
        CMemory* composed = holder.ComposeOver(nullptr, picture.header(), alpha.header());
        if (composed == nullptr) {
            return false;
        }
        holder.AttachImage(composed, nullptr);
    }
    // holder is gone when this returns, so the cache gets a copy of its image.
    HGLOBAL result = CDIB::DuplicateDib(holder.GetImage());
    if (result == nullptr) {
        return false;
    }
    if (m_cache.Attach(result) != 0) {
        GlobalFree(result);
        return false;
    }
    return true;
}

void CDibBokashi::DrawPreview(CDC& dc, const CRect& client) {
    PaintPreviewFrame(dc, client);
    const CDIB* picture = m_sheet.PreviewImage();
    if (picture == nullptr || picture->IsEmpty()) {
        return;
    }
    const CRect target = PreviewPictureRect(client, picture->GetWidth(), picture->GetHeight());
    if (m_cache.IsEmpty()) {
        if (m_cache.CopyFrom(*picture) == 0 || m_cache.ConvertTo24() == 0) {
            m_cache.Free();
            return;
        }
        // The switch is checked as well as the shape, since the shape stays stored after switching
        // off.
        const bool wanted = softEdgeCheck != 0 && m_sheet.workSettings.softEdge[kShape] != 0;
        m_softEdgeShown = wanted && ComposeSoftEdge(target.Size());
        if (!wanted) {
            // The faded picture says that no soft edge is in force.
            HGLOBAL faded = m_cache.MakeFadedCopy(m_cache.GetHandle(), kFadedPercent, FALSE);
            if (faded != nullptr && m_cache.Attach(faded) != 0) {
                GlobalFree(faded);
            }
        }
    }
    if (m_cache.IsEmpty()) {
        return;
    }
    m_cache.DrawInRect(&dc, target, FALSE, FALSE);
    // m_softEdgeShown outlives the paint because later paints take the picture from the cache and
    // skip the composing. The outline lies one pixel outside the picture, where it hides none of
    // it.
    if (m_softEdgeShown) {
        CBrush grey(kOutline);
        CRect outline = target;
        outline.InflateRect(1, 1);
        dc.FrameRect(&outline, &grey);
    }
}
