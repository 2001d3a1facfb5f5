/*
 * Edits the style, colour and width of a figure's line on one page of the figure sheet and hands
 * the decided values on through Collect. The width lives as text in millimetres, while the spinner
 * and slider count tenths. Their steps are written into the edit, and the EN_CHANGE this raises
 * brings OnWidthChange, which takes the text into widthText, moves the controls and refreshes the
 * preview. Style and width travel by UpdateData, the colour through the button's handler.
 * OnStyleChange and OnWidthChange do nothing until OnInitDialog has set m_created.
 */
#include "dialogs/FigLinePage.h"

#include "dataparts/DataPartColours.h"
#include "dialogs/FigureSheet.h"
#include "engine/Geometry.h"
#include "engine/VxFDC.h"
#include "platform/base/CRuntime.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/FigPropMerge.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFigLinePage, CFigSheetPage)

BEGIN_MESSAGE_MAP(CFigLinePage, CFigSheetPage)
ON_CBN_SELCHANGE(IDC_FIG_LINE_STYLE, OnStyleChange)
ON_BN_CLICKED(IDC_FIG_LINE_COLOUR, OnColour)
ON_EN_CHANGE(IDC_FIG_LINE_WIDTH, OnWidthChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_FIG_LINE_WIDTH_SPIN, OnWidthSpin)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kWidthTick = 50;

// Millimetres typed, in 0.1 mm; what is no finite number counts as 0.
double TypedTenths(const CString& text) {
    const double value = crt::atof(text) * 10.0;
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// The comma expression registers the dialog templates before the base class is given the id of
// one.
CFigLinePage::CFigLinePage() : CFigSheetPage((RegisterFigureSheetTemplates(), IDD_FIG_LINE_PAGE)) {}

// A refusal returns before flags or line are touched. Otherwise a flag of 1 marks a decided value,
// and line keeps its old content wherever the flag stays 0.
BOOL CFigLinePage::Collect(FigPropFlags& flags, LineAttr& line, bool quiet) {
    // Only a number as a whole is a width: "abc-5" is refused rather than read as nothing.
    double millimetres = 0.0;
    const bool number = ParseReal(widthText, millimetres);
    const double tenths = millimetres * 10.0;
    const bool widthValid = number && tenths >= 0.0 && tenths <= static_cast<double>(kMaxWidth);
    // An empty text means undecided and passes. With style 0 the width is not used, so a bad one
    // is no reason to refuse.
    if (!widthText.IsEmpty() && !widthValid && !quiet && style != 0) {
        CString message;
        message.LoadString(IDS_FIG_LINE_WIDTH_RANGE);
        Refuse(message, IDC_FIG_LINE_WIDTH);
        return FALSE;
    }
    flags.entry[FigPropFlags::kLineStyle] = 0;
    flags.entry[FigPropFlags::kLineWidth] = 0;
    flags.entry[FigPropFlags::kLineColour] = 0;
    if (style >= 0 && style < CPenStyleComboBox::kStyleCount) {
        flags.entry[FigPropFlags::kLineStyle] = 1;
        line.style = style;
    }
    if (style == 0) {
        return TRUE;
    }
    if (widthValid) {
        flags.entry[FigPropFlags::kLineWidth] = 1;
        // The cast cuts what is finer than a tenth: "1.25" gives 12.5 and is stored as 12.
        line.width = static_cast<int>(tenths);
    }
    if (colour != static_cast<COLORREF>(-1)) {
        flags.entry[FigPropFlags::kLineColour] = 1;
        line.colour = colour;
    }
    return TRUE;
}

void CFigLinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_FIG_LINE_STYLE, style);
    DDX_Text(pDX, IDC_FIG_LINE_WIDTH, widthText);
}

BOOL CFigLinePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_styleCombo.SubclassDlgItem(IDC_FIG_LINE_STYLE, this);
    m_colourButton.SubclassDlgItem(IDC_FIG_LINE_COLOUR, this);
    m_colourButton.m_color = colour;
    m_styleCombo.AddStyleItems(TRUE);
    // An empty width counts as 0 here, which serves to place the spinner and slider;
    // UpdateData(FALSE) below puts widthText itself into the edit.
    const int tenths = static_cast<int>(TypedTenths(widthText));
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIG_LINE_WIDTH_SPIN))) {
        spin->SetRange32(0, kMaxWidth);
        spin->SetPos(tenths);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_LINE_WIDTH_SLIDER))) {
        slider->SetRange(0, kMaxWidth);
        slider->SetPos(tenths);
        slider->SetTicFreq(kWidthTick);
    }
    AttachPreview();
    ShowLineControls();
    // Comes after AddStyleItems, so that the style index finds its item in the combo box.
    UpdateData(FALSE);
    m_created = 1;
    return TRUE;
}

BOOL CFigLinePage::OnKillActive() {
    if (CFigureSheet* sheet = Sheet()) {
        // The members must hold what the controls show before the sheet syncs the line to the fill
        // page.
        UpdateData(TRUE);
        sheet->SyncLineToFillPage();
    }
    return CPropertyPage::OnKillActive();
}

void CFigLinePage::ShowLineControls() {
    // An undecided style (-1) keeps the controls visible, as the selection may still contain
    // lines.
    const int show = style != 0 ? SW_SHOW : SW_HIDE;
    for (const int id : {IDC_FIG_LINE_COLOUR_LABEL, IDC_FIG_LINE_COLOUR, IDC_FIG_LINE_WIDTH,
                         IDC_FIG_LINE_WIDTH_SPIN, IDC_FIG_LINE_WIDTH_GROUP, IDC_FIG_LINE_WIDTH_UNIT,
                         IDC_FIG_LINE_WIDTH_SLIDER}) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(show);
        }
    }
}

void CFigLinePage::OnStyleChange() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    ShowLineControls();
    InvalidatePreview();
}

void CFigLinePage::OnColour() {
    if (PickButtonColour(*this, m_colourButton)) {
        colour = m_colourButton.m_color;
        InvalidatePreview();
    }
}

void CFigLinePage::SetWidthControls(int tenths) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIG_LINE_WIDTH_SPIN))) {
        spin->SetPos(tenths);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_LINE_WIDTH_SLIDER))) {
        slider->SetPos(tenths);
    }
}

void CFigLinePage::OnWidthChange() {
    if (!m_created) {
        return;
    }
    const int before = static_cast<int>(TypedTenths(widthText));
    UpdateData(TRUE);
    const int now = static_cast<int>(TypedTenths(widthText));
    // Compared in tenths: going from "1.5" to "1.50" is 15 both times and moves nothing. An
    // out-of-range text leaves the controls where they were.
    if (now != before && now >= 0 && now <= kMaxWidth) {
        SetWidthControls(now);
    }
    InvalidatePreview();
}

void CFigLinePage::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    // The page makes the step; the spinner must not move by itself.
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    CString text;
    GetDlgItemText(IDC_FIG_LINE_WIDTH, text);
    const int typed = RoundHalfAway(TypedTenths(text));
    const int value = std::clamp(typed + step->iDelta, 0, kMaxWidth);
    // At the upper limit, 200 + 1 is clamped to 200 and the text stays. Zero is written even when
    // unchanged, so a step down from an empty edit shows "0.0".
    if (value != typed || value == 0) {
        SetDlgItemText(IDC_FIG_LINE_WIDTH, FormatString("%.1f", value / 10.0));
        SetWidthControls(value);
    }
}

void CFigLinePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (ScrollPreview(pScrollBar, nSBCode, nPos)) {
        return;
    }
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_LINE_WIDTH_SLIDER));
    if (slider == nullptr || reinterpret_cast<CWnd*>(pScrollBar) != slider) {
        return;
    }
    const CString text = FormatString("%.1f", std::clamp(slider->GetPos(), 0, kMaxWidth) / 10.0);
    CString current;
    GetDlgItemText(IDC_FIG_LINE_WIDTH, current);
    // Writing only a differing text spares a needless EN_CHANGE.
    if (current != text) {
        SetDlgItemText(IDC_FIG_LINE_WIDTH, text);
    }
}

void CFigLinePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    ScrollPreview(pScrollBar, nSBCode, nPos);
}

void CFigLinePage::DrawOwnPreview(CDC& dc, const RECT& area) {
    const double tenths = TypedTenths(widthText);
    // A value that is undecided or out of range leaves the preview empty.
    if (style < 0 || widthText.IsEmpty() || tenths < 0.0 || tenths > kMaxWidth ||
        colour == static_cast<COLORREF>(-1)) {
        return;
    }
    // The page's own preview draws in device pixels: the width in whole millimetres.
    LineAttr line;
    line.style = style;
    // 25 tenths become 2.5 and are drawn 3 wide; 24 become 2.
    line.width = RoundHalfAway(tenths / 10.0);
    line.colour = colour;
    CVxFDC fdc(dc.GetSafeHdc());
    fdc.SetAttributes(&line, nullptr, nullptr, nullptr, nullptr);
    const double y = (area.top + area.bottom) / 2.0;
    fdc.DrawLine(area.left, y, area.right, y);
}
