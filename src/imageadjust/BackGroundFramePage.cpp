/*
 * Edits the frame line of a background part: whether it is on, its width and its fill. The width
 * is held in tenths of a millimetre and shown by an edit, a slider and an up-down; a change to one
 * is written to the part's frame block and then passed on through ShowWidth. User changes count
 * only once OnInitDialog has set m_created, and m_filling keeps the page's own writes from being
 * taken for typing or dragging. Leaving the page is refused while the width text is out of range
 * or a picture fill has no picture.
 */
#include "imageadjust/BackGroundFramePage.h"

#include "controls/FillPicturePicker.h"
#include "imageadjust/BackGroundSheet.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/BackgroundPageTemplates.h"
#include "shapes/VxBackGround.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBackGroundFramePage, CBackGroundFillEditor)

BEGIN_MESSAGE_MAP(CBackGroundFramePage, CBackGroundFillEditor)
ON_BN_CLICKED(IDC_BG_FRAME_ON, OnFrameOn)
ON_EN_CHANGE(IDC_BG_WIDTH, OnWidthChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_BG_WIDTH_SPIN, OnWidthSpin)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

// Shown and hidden together with the frame.
constexpr int kFrameControls[] = {IDC_BG_COLOUR1_LABEL, IDC_BG_COLOUR2_LABEL,
                                  IDC_BG_COLOUR1,       IDC_BG_COLOUR2,
                                  IDC_BG_PATTERN_LABEL, IDC_BG_PATTERN_COMBO,
                                  IDC_BG_DETAILS,       CGradientChooser::IDC_STYLE_GRID,
                                  IDC_BG_PICTURE,       IDC_BG_KIND_COLOUR,
                                  IDC_BG_KIND_GRADIENT, IDC_BG_KIND_PICTURE,
                                  IDC_BG_KIND_PATTERN,  IDC_BG_WIDTH_SPIN,
                                  IDC_BG_WIDTH,         IDC_BG_FRAME_KIND_GROUP,
                                  IDC_BG_WIDTH_LABEL,   IDC_BG_WIDTH_UNIT,
                                  IDC_BG_WIDTH_SLIDER};

} // namespace

CBackGroundFramePage::CBackGroundFramePage(CBackGroundSheet& sheet)
    : CBackGroundFillEditor(IDD_BACKGROUND_FRAME_PAGE, sheet) {}

BackgroundFillFields CBackGroundFramePage::Fields() const {
    return FillFieldsOf(Part()->m_frameBlock, true);
}

// The cast cuts off and does not round: "2.55" gives 25.5 and so 25. Text without a leading
// number, the empty one included, gives 0, which is below kMinWidth.
int CBackGroundFramePage::WidthTenths(const CString& text) {
    return static_cast<int>(crt::atof(text) * 10.0);
}

int CBackGroundFramePage::SteppedWidth(const CString& text, int delta) {
    // Read as the edit reads it, so that "2.55" steps from 2.5 mm and not from 25.5 mm.
    return std::clamp(WidthTenths(text) + delta, kMinWidth, kMaxWidth);
}

CString CBackGroundFramePage::WidthText(int tenths) {
    return FormatString("%.1f", tenths * 0.1);
}

BOOL CBackGroundFramePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CVxBackGround& part = *Part();
    frameOn = part.m_frameOn != 0 ? 1 : 0;
    CheckDlgButton(IDC_BG_FRAME_ON, frameOn);
    InitEditor();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BG_WIDTH_SPIN))) {
        spin->SetRange32(kMinWidth, kMaxWidth);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_BG_WIDTH_SLIDER))) {
        slider->SetRange(kMinWidth, kMaxWidth);
        // A mark every 5 mm.
        slider->SetTicFreq(50);
    }
    // m_filling is a counter and not a flag because ShowWidth raises and lowers it again inside
    // this stretch; it must not reach 0 before the outer decrement.
    ++m_filling;
    UpdateData(FALSE);
    UpdateControlStates();
    widthSlider = part.m_frameBlock.width;
    ShowWidth(part.m_frameBlock.width, true);
    --m_filling;
    m_created = 1;
    return TRUE;
}

// text is false when the change came from the edit itself, so that what the user is typing is left
// alone.
void CBackGroundFramePage::ShowWidth(int tenths, bool text) {
    ++m_filling;
    if (text) {
        SetDlgItemText(IDC_BG_WIDTH, WidthText(tenths));
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_BG_WIDTH_SLIDER))) {
        slider->SetPos(tenths);
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BG_WIDTH_SPIN))) {
        spin->SetPos(tenths);
    }
    --m_filling;
}

// Everything follows the frame switch first, and ShowKindControls then has the last word on the
// controls that depend on the fill kind. In the other order the loop would show controls again
// that the kind does not use.
void CBackGroundFramePage::UpdateControlStates() {
    for (const int id : kFrameControls) {
        ShowControl(id, frameOn != 0);
    }
    ShowKindControls(frameOn != 0);
}

void CBackGroundFramePage::OnFrameOn() {
    if (!IsCreated() || m_filling || !IsWindowVisible()) {
        return;
    }
    frameOn = IsDlgButtonChecked(IDC_BG_FRAME_ON) != 0 ? 1 : 0;
    Part()->m_frameOn = frameOn;
    StoreColours();
    UpdateControlStates();
    if (frameOn != 0 && fillKind == kGradient) {
        RefreshChooser();
    }
    RedrawPreview();
}

void CBackGroundFramePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_BG_WIDTH_SLIDER));
    // The bar is compared with the width slider because WM_HSCROLL can come from other bars too,
    // and the position with widthSlider so that a message without movement causes no redraw.
    if (IsCreated() && !m_filling && slider != nullptr &&
        reinterpret_cast<CWnd*>(pScrollBar) == slider && slider->GetPos() != widthSlider) {
        widthSlider = slider->GetPos();
        Part()->m_frameBlock.width = widthSlider;
        ShowWidth(widthSlider, true);
        RedrawPreview();
    }
    CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CBackGroundFramePage::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (!IsCreated() || step->iDelta == 0) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_BG_WIDTH, text);
    const int width = SteppedWidth(text, step->iDelta);
    Part()->m_frameBlock.width = width;
    widthSlider = width;
    ShowWidth(width, true);
    RedrawPreview();
}

void CBackGroundFramePage::OnWidthChange() {
    if (!IsCreated() || m_filling || !IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_BG_WIDTH, text);
    // The part gets the clamped width while the edit keeps what was typed: "45" stores 300 and
    // stays "45", and OnKillActive then refuses to leave the page.
    const int width = std::clamp(WidthTenths(text), kMinWidth, kMaxWidth);
    if (width != Part()->m_frameBlock.width) {
        Part()->m_frameBlock.width = width;
        widthSlider = width;
        ShowWidth(width, false);
    }
    RedrawPreview();
}

bool CBackGroundFramePage::TakePickedPicture() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return false;
    }
    std::unique_ptr<CVxImageItem> picked = picker->PickFillImage(TRUE);
    if (picked == nullptr) {
        return false;
    }
    CVxBackGround& part = *Part();
    // The old picture is let go only once a new one has been chosen, so a cancelled pick leaves
    // the frame as it was. After release() the unique_ptr no longer deletes the item.
    ReleasePicture(part.m_framePicture);
    HoldPicture(part.m_framePicture, picked.release());
    return true;
}

BOOL CBackGroundFramePage::OnKillActive() {
    ReadControls();
    if (frameOn != 0 && fillKind == kPicture && Part()->m_framePicture == nullptr) {
        AfxMessageBox(SJ("イラストを指定して下さい"), MB_OK);
        return FALSE;
    }
    CString text;
    GetDlgItemText(IDC_BG_WIDTH, text);
    // The typed text is checked and not the stored width, which the handlers have already clamped
    // into the range. "30.05" passes as 300, "30.1" is refused as 301.
    const int width = WidthTenths(text);
    if (width < kMinWidth || width > kMaxWidth) {
        AfxMessageBox(SJ("枠線の太さは 0.1 ～ 30.0 mmまでの間で指定して下さい"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}
