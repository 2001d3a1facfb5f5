/*
 * Edits a picture's line border and its decorative frame, and previews both. Border values go into
 * the sheet's workSettings as soon as they change. The width's edit box is the hub: the spin
 * button and the slider only rewrite its text, and the change handler stores the value and moves
 * both controls. The decorative frame is tracked by pointer; the sheet reads the current one on
 * its commands and takes ownership through TakeChosenFrame when it installs it.
 */
#include "imageadjust/DibStyle.h"

#include "controls/FillPicturePicker.h"
#include "controls/PaletteDialog.h"
#include "engine/PartParams.h"
#include "imageadjust/CutPreview.h"
#include "imageadjust/DibSheet.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibStylePageTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDibStyle, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibStyle, CPropertyPage)
ON_BN_CLICKED(IDC_STYLE_BORDER_ON, OnBorderOn)
ON_BN_CLICKED(IDC_STYLE_FRAME_ON, OnFrameOn)
ON_BN_CLICKED(IDC_STYLE_COLOUR, OnColour)
ON_BN_CLICKED(IDC_STYLE_FRAME_CHOOSE, OnChooseFrame)
ON_BN_CLICKED(IDC_STYLE_FRAME_DETAILS, OnFrameDetails)
ON_EN_CHANGE(IDC_STYLE_WIDTH_EDIT, OnWidthText)
ON_NOTIFY(UDN_DELTAPOS, IDC_STYLE_WIDTH_SPIN, OnWidthSpin)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kWidthTick = 50;

// "2.5" gives 25 and "2.59" also gives 25, as further digits are cut off. Empty or non-numeric
// text gives 0.
int WidthOfText(const CString& text) {
    return static_cast<int>(std::trunc(std::atof(text) * 10.0));
}

// Inverse of WidthOfText: 25 gives "2.5". The fixed single decimal lets OnHScroll compare texts
// directly.
CString WidthText(int value) {
    CString text;
    text.Format("%.1f", value / 10.0);
    return text;
}

} // namespace

CDibStyle::CDibStyle(CDibSheet& sheet) : CPropertyPage(IDD_DIB_STYLE), m_sheet(sheet) {
    // Registered in the constructor so that the template is known before a window is created from
    // IDD_DIB_STYLE.
    RegisterDibStylePageTemplate();
}

// Defined here, where CVxImageFrameParts is a complete type, because m_owned deletes one.
CDibStyle::~CDibStyle() = default;

// Only the two check boxes are exchanged. The width is read through TypedWidth, so UpdateData
// can't fail on a half-typed number.
void CDibStyle::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_STYLE_BORDER_ON, borderCheck);
    DDX_Check(pDX, IDC_STYLE_FRAME_ON, decoCheck);
}

BOOL CDibStyle::OnInitDialog() {
    const ImageAdjustSettings& s = m_sheet.workSettings;
    m_opening = m_sheet.decoFrame;
    m_current = m_opening;
    // Both flags are set before the base call, whose data exchange copies them to the check boxes.
    borderCheck = s.lineFrameOn != 0 ? 1 : 0;
    decoCheck = m_current != nullptr ? 1 : 0;
    CPropertyPage::OnInitDialog();
    m_colour.SubclassDlgItem(IDC_STYLE_COLOUR, this);
    m_colour.m_color = s.lineFrameColour;
    m_preview.Attach(*this, IDC_STYLE_PREVIEW, [this](CDC& dc, const CRect&) { Paint(dc); });
    const int width = std::max(s.lineFrameWidth, 0);
    // Setting the text raises a change notification; OnWidthText ignores it because the page isn't
    // visible yet.
    SetDlgItemText(IDC_STYLE_WIDTH_EDIT, WidthText(width));
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_STYLE_WIDTH_SPIN));
    spin->SetRange32(0, kMaxWidth);
    spin->SetPos(width);
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_STYLE_WIDTH_SLIDER));
    slider->SetRange(0, kMaxWidth);
    slider->SetPos(width);
    slider->SetTicFreq(kWidthTick);
    ShowControls();
    EnablePictureButton(*this, IDC_STYLE_FRAME_CHOOSE);
    if (!m_sheet.swapPartFrame && m_opening == nullptr) {
        GetDlgItem(IDC_STYLE_FRAME_ON)->EnableWindow(FALSE);
    }
    return TRUE;
}

std::unique_ptr<CVxImageFrameParts> CDibStyle::TakeChosenFrame() {
    // Only a frame that is both owned and current is handed out. After the box is unticked
    // m_current is null, so the stashed frame stays with the page. A second call returns null,
    // since m_owned is empty by then.
    if (m_owned == nullptr || m_current != m_owned.get()) {
        return nullptr;
    }
    // Handed on, the frame is no longer this page's to free or to show as its own.
    m_opening = m_current;
    return std::move(m_owned);
}

int CDibStyle::TypedWidth() const {
    CString text;
    GetDlgItemText(IDC_STYLE_WIDTH_EDIT, text);
    return WidthOfText(text);
}

// The details button needs an existing frame: with the box ticked but nothing chosen yet it is
// shown, but disabled.
void CDibStyle::ShowControls() {
    const int border = borderCheck != 0 ? SW_SHOW : SW_HIDE;
    for (const int id :
         {IDC_STYLE_COLOUR_LABEL, IDC_STYLE_COLOUR, IDC_STYLE_WIDTH_LABEL, IDC_STYLE_WIDTH_SLIDER,
          IDC_STYLE_WIDTH_EDIT, IDC_STYLE_WIDTH_SPIN, IDC_STYLE_WIDTH_UNIT}) {
        GetDlgItem(id)->ShowWindow(border);
    }
    const int deco = decoCheck != 0 ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_STYLE_FRAME_CHOOSE)->ShowWindow(deco);
    GetDlgItem(IDC_STYLE_FRAME_DETAILS)->ShowWindow(deco);
    GetDlgItem(IDC_STYLE_FRAME_DETAILS)->EnableWindow(m_current != nullptr);
}

void CDibStyle::OnBorderOn() {
    UpdateData(TRUE);
    m_sheet.workSettings.lineFrameOn = borderCheck;
    ShowControls();
    m_preview.Invalidate(FALSE);
}

// Unticking sets the frame aside instead of dropping it: the sheet then sees no current frame, and
// ticking again brings the same one back. If nothing was stashed, m_current stays null and
// OnKillActive refuses to leave the page until a frame is chosen.
void CDibStyle::OnFrameOn() {
    UpdateData(TRUE);
    if (decoCheck != 0) {
        if (m_stashed != nullptr) {
            m_current = m_stashed;
            m_stashed = nullptr;
        }
    } else if (m_current != nullptr) {
        m_stashed = m_current;
        m_current = nullptr;
    }
    ShowControls();
    m_preview.Invalidate(FALSE);
}

void CDibStyle::OnColour() {
    if (!IsWindowVisible()) {
        return;
    }
    CPaletteDialog picker(&m_colour, this);
    // The dialog starts from the stored colour, and a cancel leaves both the setting and the
    // button as they were.
    picker.m_color = m_sheet.workSettings.lineFrameColour;
    if (picker.DoModal() != IDOK) {
        return;
    }
    m_sheet.workSettings.lineFrameColour = picker.m_color;
    m_colour.m_color = picker.m_color;
    m_colour.Invalidate();
    m_preview.Invalidate(FALSE);
}

void CDibStyle::OnWidthText() {
    if (!IsWindowVisible()) {
        return;
    }
    // Text outside the range is ignored here, so workSettings keeps the last valid width: "25"
    // reads as 250, above the limit of 200. OnKillActive tells the user about it.
    const int value = TypedWidth();
    ImageAdjustSettings& s = m_sheet.workSettings;
    if (value == s.lineFrameWidth || value < 0 || value > kMaxWidth) {
        return;
    }
    // Stored before the two controls move, so that a text change set off by them finds the value
    // equal and stops at the check above.
    s.lineFrameWidth = value;
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_STYLE_WIDTH_SPIN))->SetPos(value);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_STYLE_WIDTH_SLIDER))->SetPos(value);
    m_preview.Invalidate(FALSE);
}

void CDibStyle::SetWidthText(int value) {
    SetDlgItemText(IDC_STYLE_WIDTH_EDIT, WidthText(value));
}

// Steps from the typed text, not from the spin's own position: "2.5" and a delta of 1 give "2.6".
// At 20.0 a further step up is clamped and nothing is rewritten. A result of 0 is written even
// when unchanged, so an empty box, which also reads as 0, becomes "0.0". Writing the text leads to
// OnWidthText, which stores the value.
void CDibStyle::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    const int typed = TypedWidth();
    const int value = std::clamp(typed + step->iDelta, 0, kMaxWidth);
    if (value != typed || value == 0) {
        SetWidthText(value);
    }
    *pResult = 0;
}

// The position is read from the slider itself, not from the message. The text is written only when
// it differs, and its change notification does the storing.
void CDibStyle::OnHScroll(UINT, UINT, CScrollBar*) {
    const int position = std::clamp(
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_STYLE_WIDTH_SLIDER))->GetPos(), 0, kMaxWidth);
    CString now;
    GetDlgItemText(IDC_STYLE_WIDTH_EDIT, now);
    const CString wanted = WidthText(position);
    if (now != wanted) {
        SetDlgItemText(IDC_STYLE_WIDTH_EDIT, wanted);
    }
}

void CDibStyle::OnChooseFrame() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return;
    }
    std::unique_ptr<CVxImageFrameParts> picked;
    if (!picker->EditFrameDetails(picked) || picked == nullptr) {
        return;
    }
    // At most one frame of the page's own is alive: the new one replaces it.
    m_stashed = nullptr;
    // The assignment frees the frame the page owned before, which m_stashed or m_current may have
    // pointed at. That is why the stash is cleared first and m_current is set straight after.
    m_owned = std::move(picked);
    m_current = m_owned.get();
    m_preview.Invalidate(FALSE);
    ShowControls();
}

void CDibStyle::OnFrameDetails() {
    if (m_current == nullptr) {
        return;
    }
    // The nested sheet works on copies of the frame's records, so a cancel leaves the frame as it
    // was. No imagePart is given, so that sheet has no Apply and no put-back.
    CDibSheet details(SJ("枠の詳細設定"), 7, this);
    m_current->GetParam(kParamImageAdjust, &details.workSettings, 0);
    details.sourceImage = m_current->GetDib();
    // The whole record is fetched though only its block is edited; keeping the rest in fill lets
    // it go back unchanged.
    ImageFillParam fill;
    m_current->GetParam(kParamImageFill, &fill, 0);
    details.fillRecord = fill.block;
    if (details.DoModal() != IDOK) {
        return;
    }
    m_current->SetParam(kParamImageAdjust, &details.workSettings, 0);
    // The frame's own fill picture goes back with the edited record.
    fill.block = details.fillRecord;
    m_current->SetParam(kParamImageFill, &fill, 0);
    m_preview.Invalidate(FALSE);
}

// Checks the typed text rather than workSettings, which holds only widths already accepted. The
// width matters only with the border on, so a bad number behind an unticked box doesn't hold the
// user here.
BOOL CDibStyle::OnKillActive() {
    UpdateData(TRUE);
    if (borderCheck != 0) {
        const int width = TypedWidth();
        if (width < 0 || width > kMaxWidth) {
            AfxMessageBox(SJ("太さは0.0～20.0の間で指定してください。"), MB_OK);
            return FALSE;
        }
    }
    if (decoCheck != 0 && m_current == nullptr) {
        AfxMessageBox(SJ("飾り枠を指定してください。"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CDibStyle::Paint(CDC& dc) {
    CRect area = GetDlgItemRect(IDC_STYLE_PREVIEW);
    // The area is in page coordinates, while the dc starts at the preview's corner; the shifted
    // origin lets the rest draw in page coordinates. It has to be set before the area is deflated.
    dc.SetViewportOrg(-area.left, -area.top);
    area.DeflateRect(1, 1);
    dc.FillSolidRect(&area, kWhite);
    CDIB* picture = m_sheet.PreviewImage();
    const CRect image = PictureRectIn(area, picture);
    if (image.IsRectEmpty()) {
        return;
    }
    picture->DrawInRect(&dc, image, FALSE, FALSE);
    const ImageAdjustSettings& s = m_sheet.workSettings;
    if (borderCheck != 0) {
        // The stroke is centred on the picture's edge, so half of it covers the picture. GDI draws
        // a pen of width 0 one pixel wide, so the border still shows at 0.0.
        CPen pen(PS_SOLID, BorderPenWidth(s.lineFrameWidth), s.lineFrameColour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(image.left, image.top);
        dc.LineTo(image.left, image.bottom);
        dc.LineTo(image.right, image.bottom);
        dc.LineTo(image.right, image.top);
        dc.LineTo(image.left, image.top);
        // The old pen goes back before this one is destroyed at the end of the block; GDI can't
        // delete an object that is still selected.
        dc.SelectObject(old);
    }
    if (decoCheck != 0 && m_current != nullptr) {
        // Two opposite corners, top-left and bottom-right, place the frame on the same rectangle
        // the border runs round.
        const DPoint corners[2] = {{double(image.left), double(image.top)},
                                   {double(image.right), double(image.bottom)}};
        m_current->SetPoints(corners, 2);
        m_current->UpdateDrawPoints();
        m_current->SetAngle(0.0);
        m_current->Draw(&dc, nullptr);
    }
}
