/*
 * Edits the transparency, the edge blur and the shadow straight in the sheet's values, so nothing
 * has to be collected when the page is left. The preview uses one photo part that lives as long as
 * the page and gets a resampled copy of the picture once, at set-up. After a change PreviewChanged
 * copies the sheet's values into that part and repaints. Sliders report through OnHScroll and
 * typed offsets through OffsetTyped; a moved offset slider rewrites its edit, whose change message
 * then also passes through OffsetTyped.
 */
#include "imageadjust/DibEffect.h"

#include "dataparts/DataPartColours.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/PreviewPicture.h"
#include "images/DIB.h"
#include "images/DibResample.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "print/FitRect.h"
#include "resources/DibEffectPageTemplate.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDibEffect, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibEffect, CPropertyPage)
ON_BN_CLICKED(IDC_EFFECT_SHADOW_ON, OnShadowOn)
ON_BN_CLICKED(IDC_EFFECT_SHADOW_COLOUR, OnShadowColour)
ON_EN_CHANGE(IDC_EFFECT_SHADOW_X_EDIT, OnOffsetXText)
ON_EN_CHANGE(IDC_EFFECT_SHADOW_Y_EDIT, OnOffsetYText)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kTransparencyPositions = 9;
constexpr int kBlurPositions = 10;
constexpr int kShadowBlurPositions = 10;
constexpr int kOffsetTick = 10;

// Each id must exist on the page, since ShowShadowControls uses the controls without a check. The
// shadow's check box is left out so that the shadow can be switched on again.
constexpr int kShadowControls[] = {
    IDC_EFFECT_SHADOW_COLOUR_LABEL, IDC_EFFECT_SHADOW_COLOUR,    IDC_EFFECT_SHADOW_X_LABEL,
    IDC_EFFECT_SHADOW_X_SLIDER,     IDC_EFFECT_SHADOW_X_EDIT,    IDC_EFFECT_SHADOW_X_SPIN,
    IDC_EFFECT_SHADOW_X_UNIT,       IDC_EFFECT_SHADOW_Y_LABEL,   IDC_EFFECT_SHADOW_Y_SLIDER,
    IDC_EFFECT_SHADOW_Y_EDIT,       IDC_EFFECT_SHADOW_Y_SPIN,    IDC_EFFECT_SHADOW_Y_UNIT,
    IDC_EFFECT_SHADOW_BLUR_LABEL,   IDC_EFFECT_SHADOW_BLUR_WEAK, IDC_EFFECT_SHADOW_BLUR_STRONG,
    IDC_EFFECT_SHADOW_BLUR,
};

// The id must belong to an existing slider: neither the lookup nor the cast is checked.
CSliderCtrl& Slider(CWnd& page, int id) {
    return *static_cast<CSliderCtrl*>(page.GetDlgItem(id));
}

CString Integer(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

void SetUpOffset(CWnd& page, int slider, int spin, int value) {
    CSliderCtrl& s = Slider(page, slider);
    // The range comes before the position, because a slider limits its position to the current
    // range and would not accept a negative offset in its default one.
    s.SetRange(-CDibEffect::kOffsetLimit, CDibEffect::kOffsetLimit);
    s.SetPos(value);
    s.SetTicFreq(kOffsetTick);
    s.SetPageSize(kOffsetTick);
    auto* updown = static_cast<CSpinButtonCtrl*>(page.GetDlgItem(spin));
    updown->SetRange32(-CDibEffect::kOffsetLimit, CDibEffect::kOffsetLimit);
    updown->SetPos(value);
}

} // namespace

CDibEffect::CDibEffect(CDibSheet& sheet) : CPropertyPage(IDD_DIB_EFFECT), m_sheet(sheet) {
    RegisterDibEffectPageTemplate();
}

CDibEffect::~CDibEffect() = default;

void CDibEffect::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_EFFECT_SHADOW_ON, shadowCheck);
    DDX_Text(pDX, IDC_EFFECT_SHADOW_X_EDIT, offsetXText);
    DDX_Text(pDX, IDC_EFFECT_SHADOW_Y_EDIT, offsetYText);
    // The shadow blur is the only slider exchanged here; the others are set in OnInitDialog and
    // read by their handlers.
    DDX_Slider(pDX, IDC_EFFECT_SHADOW_BLUR, blurPosition);
}

BOOL CDibEffect::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const PhotoLayout& shadow = m_sheet.shadow;
    CSliderCtrl& transparency = Slider(*this, IDC_EFFECT_TRANSPARENCY);
    transparency.SetRange(0, kTransparencyPositions);
    // Whole-number division shows a value between two steps at the lower one. The stored value
    // itself stays until a slider is moved.
    transparency.SetPos(m_sheet.partTransparency / kTransparencyStep);
    CSliderCtrl& blur = Slider(*this, IDC_EFFECT_BLUR);
    blur.SetRange(0, kBlurPositions);
    blur.SetPos(m_sheet.partBlur / kBlurStep);
    m_colourButton.SubclassDlgItem(IDC_EFFECT_SHADOW_COLOUR, this);
    m_colourButton.m_color = shadow.shadowColour;
    shadowCheck = shadow.shadowOn != 0 ? 1 : 0;
    SetUpOffset(*this, IDC_EFFECT_SHADOW_X_SLIDER, IDC_EFFECT_SHADOW_X_SPIN, shadow.shadowOffsetX);
    SetUpOffset(*this, IDC_EFFECT_SHADOW_Y_SLIDER, IDC_EFFECT_SHADOW_Y_SPIN, shadow.shadowOffsetY);
    offsetXText = Integer(shadow.shadowOffsetX);
    offsetYText = Integer(shadow.shadowOffsetY);
    CSliderCtrl& shadowBlur = Slider(*this, IDC_EFFECT_SHADOW_BLUR);
    shadowBlur.SetRange(0, kShadowBlurPositions);
    shadowBlur.SetTicFreq(1);
    shadowBlur.SetPageSize(1);
    blurPosition = shadow.shadowBlur;
    m_preview.Attach(*this, IDC_EFFECT_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    // The preview part shows the picture in the middle two thirds of the frame, so that a
    // shadow has room round it.
    const CDIB* picture = m_sheet.PreviewImage();
    CRect box;
    m_preview.GetClientRect(&box);
    // A sixth comes off each side: a frame 300 wide leaves 200 for the picture.
    box.DeflateRect(box.Width() / 6, box.Height() / 6);
    CDIB copy;
    if (picture != nullptr && !picture->IsEmpty()) {
        const CSize size =
            FitSizeInside(box.Width(), box.Height(), picture->GetWidth(), picture->GetHeight());
        if (ResampleInto(copy, *picture, size.cx, size.cy) != 0) {
            // Detaching keeps the copy's destructor from freeing the block. The part has it after
            // a successful SetDib; otherwise it is freed here.
            HGLOBAL packed = copy.Detach();
            if (m_previewPart.SetDib(packed) != 0) {
                // The size is recorded only together with a picture. If any step fails the part
                // has none, and DrawPreview stops before using the size.
                m_copySize = size;
            } else {
                GlobalFree(packed);
            }
        }
    }
    CopyToPreviewPart();
    ShowShadowControls();
    UpdateData(FALSE);
    return TRUE;
}

// The part keeps its own values, so a change in the sheet does not show until it is copied here
// again.
void CDibEffect::CopyToPreviewPart() {
    m_previewPart.transparency = m_sheet.partTransparency;
    m_previewPart.edgeBlur = m_sheet.partBlur;
    m_previewPart.m_photoLayout = m_sheet.shadow;
}

void CDibEffect::ShowShadowControls() {
    for (const int id : kShadowControls) {
        GetDlgItem(id)->ShowWindow(shadowCheck != 0 ? SW_SHOW : SW_HIDE);
    }
}

void CDibEffect::PreviewChanged() {
    CopyToPreviewPart();
    m_preview.Invalidate(FALSE);
}

void CDibEffect::OnShadowOn() {
    // The check box must be read first, as the next two steps use shadowCheck. Switching the
    // shadow off leaves its colour, offsets and blur in the sheet, ready for switching it on
    // again.
    UpdateData(TRUE);
    ShowShadowControls();
    m_sheet.shadow.shadowOn = shadowCheck;
    PreviewChanged();
}

void CDibEffect::OnShadowColour() {
    if (!m_colourButton.IsWindowVisible() || !PickButtonColour(*this, m_colourButton)) {
        return;
    }
    m_sheet.shadow.shadowColour = m_colourButton.m_color;
    PreviewChanged();
}

void CDibEffect::OffsetTyped(int edit, int slider, CString& text, int& offset) {
    // Filling the edits during set-up raises the same change message; it is ignored while the page
    // is not yet visible.
    if (!IsWindowVisible()) {
        return;
    }
    GetDlgItemText(edit, text);
    // Text without a number counts as 0, so typing "-5" sets the offset to 0 at the minus sign and
    // then to -5.
    const int value = std::atoi(text);
    // A value out of range changes nothing: the typed text stays, while the slider and the stored
    // offset keep the last accepted value.
    if (value < -kOffsetLimit || value > kOffsetLimit) {
        return;
    }
    // Setting the position from code sends no scroll message, so this does not lead back into
    // OnHScroll.
    Slider(*this, slider).SetPos(value);
    if (value != offset) {
        offset = value;
        PreviewChanged();
    }
}

void CDibEffect::OnOffsetXText() {
    OffsetTyped(IDC_EFFECT_SHADOW_X_EDIT, IDC_EFFECT_SHADOW_X_SLIDER, offsetXText,
                m_sheet.shadow.shadowOffsetX);
}

void CDibEffect::OnOffsetYText() {
    OffsetTyped(IDC_EFFECT_SHADOW_Y_EDIT, IDC_EFFECT_SHADOW_Y_SLIDER, offsetYText,
                m_sheet.shadow.shadowOffsetY);
}

void CDibEffect::OffsetSlid(int slider, int edit, CString& text, int& offset) {
    const int position = Slider(*this, slider).GetPos();
    GetDlgItemText(edit, text);
    // An edit that already shows this number keeps its text, and the stored offset is left alone.
    if (position == std::atoi(text)) {
        return;
    }
    text = Integer(position);
    // Stored before the edit is rewritten: the change message this raises then finds an equal
    // value in OffsetTyped, and the preview is updated once, by OnHScroll.
    offset = position;
    SetDlgItemText(edit, text);
}

void CDibEffect::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // Sliders arrive in the scroll bar argument, so the sender is found by comparing windows.
    // Messages from other controls end without a repaint.
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    if (bar == GetDlgItem(IDC_EFFECT_TRANSPARENCY) || bar == GetDlgItem(IDC_EFFECT_BLUR)) {
        // Moving either of these two sliders stores both values, each as a multiple of its step.
        m_sheet.partTransparency =
            Slider(*this, IDC_EFFECT_TRANSPARENCY).GetPos() * kTransparencyStep;
        m_sheet.partBlur = Slider(*this, IDC_EFFECT_BLUR).GetPos() * kBlurStep;
    } else if (bar == GetDlgItem(IDC_EFFECT_SHADOW_BLUR)) {
        m_sheet.shadow.shadowBlur = Slider(*this, IDC_EFFECT_SHADOW_BLUR).GetPos();
        blurPosition = m_sheet.shadow.shadowBlur;
    } else if (bar == GetDlgItem(IDC_EFFECT_SHADOW_X_SLIDER)) {
        OffsetSlid(IDC_EFFECT_SHADOW_X_SLIDER, IDC_EFFECT_SHADOW_X_EDIT, offsetXText,
                   m_sheet.shadow.shadowOffsetX);
    } else if (bar == GetDlgItem(IDC_EFFECT_SHADOW_Y_SLIDER)) {
        OffsetSlid(IDC_EFFECT_SHADOW_Y_SLIDER, IDC_EFFECT_SHADOW_Y_EDIT, offsetYText,
                   m_sheet.shadow.shadowOffsetY);
    } else {
        return;
    }
    PreviewChanged();
}

void CDibEffect::DrawPreview(CDC& dc, const CRect& client) {
    CRect area = PaintPreviewFrame(dc, client);
    if (m_previewPart.GetDib() == nullptr) {
        return;
    }
    area.DeflateRect(2, 2);
    // The picture was resampled to this size at set-up, so it is only centred here and keeps its
    // size.
    const CRect r = FitRectCentered(area, m_copySize);
    const DPoint corners[2] = {{static_cast<double>(r.left), static_cast<double>(r.top)},
                               {static_cast<double>(r.right), static_cast<double>(r.bottom)}};
    // The corners are device pixels and depend on the frame, so they are set at each paint before
    // the draw points are updated.
    m_previewPart.SetPoints(corners, 2);
    m_previewPart.UpdateDrawPoints();
    m_previewPart.Draw(&dc, nullptr);
}
