/*
 * Edits the key colours, their switch and the fade amount in the sheet's workSettings, and paints
 * a preview of the result. A click inside the shown picture puts that pixel's colour into the
 * selected slot; a click on another swatch selects that slot instead. The fade can be changed
 * through an edit, a slider or a spin button; each handler brings the others to a valid new
 * amount, and StorePale then copies the slider's position into the settings. Handlers change the
 * settings first and call InvalidateSwatches last, because the painting callbacks read the
 * settings afresh.
 */
#include "imageadjust/DibTrans.h"

#include "imageadjust/DibSheet.h"
#include "images/ImageAdjustSettings.h"
#include "images/KeyColourMapping.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "print/FitRect.h"
#include "resources/DibTransPageTemplate.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDibTrans, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibTrans, CPropertyPage)
ON_BN_CLICKED(IDC_TRANS_KEY_ON, OnKeyOn)
ON_BN_CLICKED(IDC_TRANS_CLEAR, OnClear)
ON_BN_CLICKED(IDC_TRANS_PALE_ON, OnPaleOn)
ON_EN_CHANGE(IDC_TRANS_PALE_EDIT, OnPaleText)
ON_NOTIFY(UDN_DELTAPOS, IDC_TRANS_PALE_SPIN, OnPaleSpin)
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// Marks an unused slot. A colour made by RGB() has a zero top byte, so it can never equal this
// value.
constexpr COLORREF kNoKey = 0xFFFFFFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
// ImageRect and DrawPreview must leave the same space round the picture, or a click would pick a
// different pixel from the one shown under it.
constexpr int kImageMargin = 10;
constexpr int kPaleLine = 1;
constexpr int kPalePage = 10;
constexpr int kPaleTick = 10;

// The picture's rectangle centred in area: as it is when it fits, else scaled down by the
// smaller ratio.
CRect FitCentred(const CRect& area, int width, int height) {
    return FitRectCentered(area, FitSizeInside(area.Width(), area.Height(), width, height));
}

} // namespace

CDibTrans::CDibTrans(CDibSheet& sheet) : CPropertyPage(IDD_DIB_TRANS), m_sheet(sheet) {
    RegisterDibTransPageTemplate();
}

CDibTrans::~CDibTrans() = default;

// Clearing slot 0 leaves it holding a real colour, white, while the other slots become unused and
// are drawn with a cross.
COLORREF CDibTrans::EmptyKeyColour(int slot) {
    return slot == 0 ? kWhite : kNoKey;
}

void CDibTrans::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TRANS_PALE_ON, paleCheck);
    DDX_Slider(pDX, IDC_TRANS_PALE_SLIDER, paleSlider);
    DDX_Text(pDX, IDC_TRANS_PALE_EDIT, paleText);
}

BOOL CDibTrans::OnInitDialog() {
    const ImageAdjustSettings& s = m_sheet.workSettings;
    // The members are filled before the base call, because CPropertyPage::OnInitDialog passes them
    // through DoDataExchange into the controls.
    paleCheck = s.fadeOn != 0 ? 1 : 0;
    paleSlider = s.fadeStrength;
    paleText.Format("%d", paleSlider);
    CPropertyPage::OnInitDialog();
    m_preview.Attach(*this, IDC_TRANS_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    for (int i = 0; i < kSlots; ++i) {
        m_swatchAreas[i].Attach(
            *this, IDC_TRANS_SWATCH_FIRST + i,
            [this, i](CDC& dc, const CRect& client) { DrawSwatch(dc, client, i); });
    }
    CheckDlgButton(IDC_TRANS_KEY_ON, s.keyColoursOn != 0 ? 1 : 0);
    ShowKeyControls(s.keyColoursOn != 0);
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRANS_PALE_SLIDER));
    slider->SetLineSize(kPaleLine);
    slider->SetPageSize(kPalePage);
    // The range goes in before the position, since a slider pulls a position outside its current
    // range to the nearest end.
    slider->SetRange(0, kMaxPale);
    slider->SetPos(paleSlider);
    slider->SetTicFreq(kPaleTick);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TRANS_PALE_SPIN));
    spin->SetRange32(0, kMaxPale);
    spin->SetPos(paleSlider);
    EnablePaleControls(paleCheck != 0);
    return TRUE;
}

// Leaving the page stores the fade once more and always returns TRUE, so the page never holds the
// user back.
BOOL CDibTrans::OnKillActive() {
    StorePale();
    return TRUE;
}

// The strength comes from the slider, not from the text, so a caller with a new amount must move
// the slider before calling this. Text that is no valid amount therefore never reaches the
// settings.
void CDibTrans::StorePale() {
    UpdateData(TRUE);
    m_sheet.workSettings.fadeOn = paleCheck;
    m_sheet.workSettings.fadeStrength = paleSlider;
}

void CDibTrans::InvalidateSwatches(int slot) {
    // The areas have no window until OnInitDialog attaches them; a call before that has nothing to
    // repaint.
    if (m_preview.GetSafeHwnd() == nullptr) {
        return;
    }
    if (slot < 0) {
        m_preview.Invalidate(FALSE);
        for (CPaintedArea& swatch : m_swatchAreas) {
            swatch.Invalidate(FALSE);
        }
        return;
    }
    m_swatchAreas[slot].Invalidate(FALSE);
}

void CDibTrans::ShowKeyControls(bool show) {
    for (int i = 0; i < kSlots; ++i) {
        GetDlgItem(IDC_TRANS_SWATCH_FIRST + i)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    GetDlgItem(IDC_TRANS_CLEAR)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDibTrans::EnablePaleControls(bool enable) {
    for (const int id : {IDC_TRANS_PALE_SLIDER, IDC_TRANS_PALE_EDIT, IDC_TRANS_PALE_SPIN}) {
        GetDlgItem(id)->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CDibTrans::OnKeyOn() {
    if (!IsWindowVisible()) {
        return;
    }
    const UINT state = IsDlgButtonChecked(IDC_TRANS_KEY_ON);
    // A check box can also report a third, indeterminate state (2), which is neither on nor off
    // and leaves the settings alone.
    if (state > 1) {
        return;
    }
    m_sheet.workSettings.keyColoursOn = static_cast<int>(state);
    ShowKeyControls(state == 1);
    StorePale();
    InvalidateSwatches(-1);
}

void CDibTrans::OnClear() {
    m_sheet.workSettings.keyColours[m_selectedSlot] = EmptyKeyColour(m_selectedSlot);
    InvalidateSwatches(-1);
}

void CDibTrans::OnPaleOn() {
    if (!IsWindowVisible()) {
        return;
    }
    EnablePaleControls(IsDlgButtonChecked(IDC_TRANS_PALE_ON) == 1);
    StorePale();
    InvalidateSwatches(-1);
}

// The edit is not written here: OnPaleText has just read the value from it, and OnPaleSpin has
// already set it. The slider must move before StorePale, which reads the amount back from it.
void CDibTrans::TakePale(int value) {
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TRANS_PALE_SPIN))->SetPos(value);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRANS_PALE_SLIDER))->SetPos(value);
    StorePale();
    InvalidateSwatches(-1);
}

// Runs at each change of the text, so typing 250 digit by digit gives 2, then 25, and the last
// digit is ignored because 250 is above kMaxPale: the amount stays 25. Empty text counts as 0,
// since atoi returns 0 for it. The comparison with the slider ends the round when another handler
// wrote the text to match it.
void CDibTrans::OnPaleText() {
    CString text;
    GetDlgItemText(IDC_TRANS_PALE_EDIT, text);
    const int value = std::atoi(text);
    const int position = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRANS_PALE_SLIDER))->GetPos();
    if (value != position && value >= 0 && value <= kMaxPale) {
        TakePale(value);
    }
}

void CDibTrans::OnPaleSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // The step counts from the slider, the control that holds the current amount. At 100 a step of
    // 1 gives 101, which fails the range check, so nothing changes.
    const int value =
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRANS_PALE_SLIDER))->GetPos() + step->iDelta;
    if (value >= 0 && value <= kMaxPale) {
        CString text;
        text.Format("%d", value);
        SetDlgItemText(IDC_TRANS_PALE_EDIT, text);
        TakePale(value);
    }
    *pResult = 0;
}

// The scroll arguments are not used; the slider already stands at its new position when the
// message arrives. Setting the text sends OnPaleText, which finds the slider at the same value and
// does nothing, so the settings are stored once, below.
void CDibTrans::OnHScroll(UINT, UINT, CScrollBar*) {
    const int position = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRANS_PALE_SLIDER))->GetPos();
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TRANS_PALE_SPIN));
    // The spin still holds the last amount taken, so a scroll message that brings no new position,
    // such as the one ending a drag, does not redraw the preview.
    if (position == spin->GetPos()) {
        return;
    }
    CString text;
    text.Format("%d", position);
    SetDlgItemText(IDC_TRANS_PALE_EDIT, text);
    spin->SetPos(position);
    StorePale();
    InvalidateSwatches(-1);
}

CRect CDibTrans::ImageRect() {
    const CDIB* picture = m_sheet.PreviewImage();
    if (picture == nullptr || picture->IsEmpty()) {
        return {};
    }
    CRect inner = GetDlgItemRect(IDC_TRANS_PREVIEW);
    // One pixel for the outline plus the margin, 11 on each side, matches the two separate
    // deflations in DrawPreview. A control of 222 x 222 leaves 200 x 200 for the picture.
    inner.DeflateRect(1 + kImageMargin, 1 + kImageMargin);
    return FitCentred(inner, picture->GetWidth(), picture->GetHeight());
}

CRect CDibTrans::SwatchRect(int slot) const {
    CRect r = GetDlgItemRect(IDC_TRANS_SWATCH_FIRST + slot);
    r.DeflateRect(1, 1);
    return r;
}

void CDibTrans::OnLButtonDown(UINT, CPoint point) {
    ImageAdjustSettings& s = m_sheet.workSettings;
    if (s.keyColoursOn == 0) {
        return;
    }
    const CDIB* picture = m_sheet.PreviewImage();
    const CRect image = ImageRect();
    // The rectangle is empty when there is no picture, so this test also guards the use of the
    // pointer below. The click is scaled back to picture pixels: with a 400 pixel wide picture
    // shown 200 wide, a click 50 from the left edge reads column 100. PtInRect leaves out the
    // right and bottom edges and the picture is never enlarged, so the result stays inside it.
    if (!image.IsRectEmpty() && image.PtInRect(point)) {
        // The colour of the picture as it is, before the adjustments the preview shows.
        const int x = MulDiv(point.x - image.left, picture->GetWidth(), image.Width());
        const int y = MulDiv(point.y - image.top, picture->GetHeight(), image.Height());
        s.keyColours[m_selectedSlot] = picture->GetPixel(x, y);
        InvalidateSwatches(-1);
        return;
    }
    // Only the swatch losing the selection and the one gaining it are redrawn; the preview does
    // not depend on which slot is selected.
    for (int i = 0; i < kSlots; ++i) {
        if (i != m_selectedSlot && SwatchRect(i).PtInRect(point)) {
            const int old = m_selectedSlot;
            m_selectedSlot = i;
            InvalidateSwatches(old);
            InvalidateSwatches(i);
            return;
        }
    }
}

void CDibTrans::OnLButtonDblClk(UINT, CPoint point) {
    if (m_sheet.workSettings.keyColoursOn != 0 && SwatchRect(0).PtInRect(point)) {
        eyedropper = 1;
    }
}

BOOL CDibTrans::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    const ImageAdjustSettings& s = m_sheet.workSettings;
    CRect area = GetDlgItemRect(IDC_TRANS_PREVIEW);
    area.DeflateRect(1, 1);
    if (s.lineFrameOn != 0) {
        // Half the line frame's width comes off each side: a width of 6 narrows the area by 3 all
        // round.
        area.DeflateRect(s.lineFrameWidth / 2, s.lineFrameWidth / 2);
    }
    CPoint p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    if (s.keyColoursOn != 0 && eyedropper != 0 && area.PtInRect(p)) {
        // Returning TRUE ends the handling of the message; passing it on could replace the
        // eyedropper with the default cursor.
        SetCursor(AfxLoadCursor(IDC_EYEDROPPER_CURSOR));
        return TRUE;
    }
    return CPropertyPage::OnSetCursor(pWnd, nHitTest, message);
}

void CDibTrans::DrawPreview(CDC& dc, const CRect& client) {
    CBrush black(kBlack);
    dc.FrameRect(&client, &black);
    CRect area = client;
    area.DeflateRect(1, 1);
    dc.FillSolidRect(&area, kWhite);
    const CDIB* picture = m_sheet.PreviewImage();
    // All changes go into the copy m_work, so the sheet's picture keeps its own colours for
    // OnLButtonDown to pick from. When the copy fails, the area stays white.
    if (picture == nullptr || picture->IsEmpty() || m_work.CopyFrom(*picture) == 0) {
        return;
    }
    CRect inner = area;
    inner.DeflateRect(kImageMargin, kImageMargin);
    const CRect image = FitCentred(inner, picture->GetWidth(), picture->GetHeight());
    // The key colours follow the picture's adjustment, so that a picked colour still matches
    // the adjusted pixels it was taken from.
    ImageAdjustSettings local = m_sheet.workSettings;
    // Curves and toning are switched off in the local copy only; the sheet's settings keep them.
    local.toneCurveOn = 0;
    local.toningKind = 0;
    // This must come before AdjustColors, while m_work still holds the unadjusted pixels the key
    // colours were picked from.
    AdjustKeyColours(m_work, local);
    m_work.AdjustColors(local.contrast, local.brightness, local.gamma, local.fadeOn,
                        local.fadeStrength, FALSE, local.toneCurve);
    m_work.Draw(&dc, image, &local, 0, 0, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
}

// With key colours off, the swatch is only wiped to the dialog's face colour, without an outline.
void CDibTrans::DrawSwatch(CDC& dc, const CRect& client, int slot) {
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (m_sheet.workSettings.keyColoursOn == 0) {
        return;
    }
    CBrush black(kBlack);
    dc.FrameRect(&client, &black);
    CRect r = client;
    r.DeflateRect(1, 1);
    // The selected slot gets two more frames inside the outline, a border of 3 pixels instead of
    // 1, and the colour fills what is left.
    if (slot == m_selectedSlot) {
        for (int frame = 0; frame < 2; ++frame) {
            dc.FrameRect(&r, &black);
            r.DeflateRect(1, 1);
        }
    }
    const COLORREF key = m_sheet.workSettings.keyColours[slot];
    if (key == kNoKey) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.bottom);
        dc.MoveTo(r.right, r.top);
        dc.LineTo(r.left, r.bottom);
    } else {
        dc.FillSolidRect(&r, key);
    }
}
