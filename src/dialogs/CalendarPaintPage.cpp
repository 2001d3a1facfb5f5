/*
 * Edits the calendar's background fill and transparency. LoadFrom turns a calendar's fill record
 * into page members and chooser settings, the handlers change these, and GetFillSettings turns
 * them back into a record each time PaintPreview runs. A handler normally reads the controls, has
 * the preview and the style grid drawn again through Refresh, and calls Notify so that the sheet
 * can enable its Apply button. While the page writes its own controls, m_filling is set so that
 * the notices this causes are not taken for the user's input.
 */
#include "dialogs/CalendarPaintPage.h"

#include "calendar/VxCalendarParts.h"
#include "controls/FillPicturePicker.h"
#include "controls/PaletteDialog.h"
#include "dialogs/CalendarSheet.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"

#include <initializer_list>

IMPLEMENT_DYNAMIC(CCalendarPaintPage, CCalendarPage)

BEGIN_MESSAGE_MAP(CCalendarPaintPage, CCalendarPage)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_PAINT_COLOUR, OnKind)
ON_BN_CLICKED(IDC_PAINT_PICTURE, OnKind)
ON_BN_CLICKED(IDC_PAINT_TRANSPARENT, OnKind)
ON_BN_CLICKED(IDC_PAINT_GRADIENT, OnKind)
ON_BN_CLICKED(IDC_PAINT_PATTERN, OnKind)
ON_BN_CLICKED(IDC_PAINT_COLOUR1, OnColour1)
ON_BN_CLICKED(IDC_PAINT_COLOUR2, OnColour2)
ON_CBN_SELCHANGE(IDC_PAINT_HATCH, OnHatch)
ON_BN_CLICKED(IDC_PAINT_FIT_HEIGHT, OnFit)
ON_BN_CLICKED(IDC_PAINT_FIT_WIDTH, OnFit)
ON_BN_CLICKED(IDC_PAINT_FIT_STRETCH, OnFit)
ON_BN_CLICKED(IDC_PAINT_FIT_BOTH, OnFit)
ON_EN_CHANGE(CGradientChooser::IDC_REPEAT_EDIT, OnRepeatChange)
ON_CONTROL_RANGE(BN_CLICKED, CGradientChooser::IDC_SAMPLE_FIRST, CGradientChooser::IDC_SAMPLE_LAST,
                 OnSample)
ON_BN_CLICKED(IDC_PAINT_DETAILS, OnDetails)
ON_BN_CLICKED(IDC_PAINT_CHOOSE_PICTURE, OnChoosePicture)
END_MESSAGE_MAP()

namespace {

// The slider counts in tens: step 4 is a transparency of 40. A stored 37 is shown as step 3, and
// this page leaves it at 37 until the slider is moved.
constexpr int kTransparencyStep = 10;

// Where the calendar differs from the other fill pages: its cells are matched on their own
// style only, and the details dialog hears whether there are inner stops.
GradientChooserSettings CalendarChooserSettings() {
    GradientChooserSettings settings;
    settings.gridMargin = 4;
    settings.swatchRepeat = 1;
    settings.lastVariantMatched = 0;
    settings.innerStops = GradientChooserSettings::kInnerCountNotZero;
    return settings;
}

constexpr int kColourControls[] = {IDC_PAINT_COLOUR1_LABEL, IDC_PAINT_COLOUR1};
constexpr int kPatternControls[] = {IDC_PAINT_COLOUR1_LABEL, IDC_PAINT_COLOUR1,
                                    IDC_PAINT_COLOUR2_LABEL, IDC_PAINT_COLOUR2,
                                    IDC_PAINT_HATCH_LABEL,   IDC_PAINT_HATCH};
constexpr int kGradientColourControls[] = {IDC_PAINT_COLOUR1_LABEL, IDC_PAINT_COLOUR1,
                                           IDC_PAINT_COLOUR2_LABEL, IDC_PAINT_COLOUR2};
constexpr int kPictureControls[] = {IDC_PAINT_CHOOSE_PICTURE, IDC_PAINT_FIT_GROUP,
                                    IDC_PAINT_FIT_HEIGHT,     IDC_PAINT_FIT_WIDTH,
                                    IDC_PAINT_FIT_STRETCH,    IDC_PAINT_FIT_BOTH};

// An id without a control on the page is passed over.
void Show(CWnd& page, int id, bool show) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

// Cuts the fraction off rather than rounding, so 45.9 becomes "45".
CString IntText(double value) {
    CString text;
    text.Format("%d", static_cast<int>(value));
    return text;
}

} // namespace

// The comma expression registers the templates before the base class is constructed with the
// page's template id.
CCalendarPaintPage::CCalendarPaintPage()
    : CCalendarPage((RegisterCalendarSheetTemplates(), IDD_CALENDAR_PAINT)),
      m_chooser(CalendarChooserSettings()) {}

// Fill records and radio buttons number the kinds differently. The inverse is FillTypeOfKind, and
// both must be changed together; type 0 and unknown types become transparent.
int CCalendarPaintPage::KindOfFillType(int type) {
    switch (type) {
    case 1:
        return kColour;
    case 4:
        return kPicture;
    case 3:
        return kGradient;
    case 2:
        return kPattern;
    default:
        return kTransparent;
    }
}

int CCalendarPaintPage::FillTypeOfKind(int pageKind) {
    // Indexed by the page's kind: the gradient, kind 3, gives type 3, while the pattern, kind 4,
    // gives type 2, which KindOfFillType turns back into 4. A kind outside 0..4, such as the -1 of
    // a radio group with nothing checked, gives type 0.
    constexpr int kTypes[] = {1, 4, 0, 3, 2};
    return pageKind >= 0 && pageKind < 5 ? kTypes[pageKind] : 0;
}

// Works with or without a window: the members are filled in any case, and the controls follow if
// they exist. The sheet uses both ways, before its window is made and again in its OnInitDialog.
void CCalendarPaintPage::LoadFrom(const CVxCalendarParts& calendar) {
    const FillAttr& fill = calendar.fill;
    kind = KindOfFillType(fill.type);
    // An index outside the hatch list falls back to the first hatch, so that the combo box always
    // has an entry to select.
    pattern = fill.pattern >= 0 && fill.pattern < CFillModeComboBox::kHatchCount ? fill.pattern : 0;
    m_chooser.SetFillSettings(fill.gradient, TRUE);
    // A fill that never was a gradient still has a style to start from.
    m_chooser.m_nKind = fill.gradient.kind >= 0 ? fill.gradient.kind : 0;
    m_chooser.m_strAngle = IntText(fill.gradient.angle);
    m_chooser.m_strCentreX = IntText(fill.gradient.centre.x);
    m_chooser.m_strCentreY = IntText(fill.gradient.centre.y);
    if (m_chooser.m_nInner < 0) {
        m_chooser.m_nInner = 0;
    }
    // The two colours are held twice, in the chooser for the fill and the samples and in the
    // buttons for their faces. GetFillSettings reads the chooser's copy, so both have to be set.
    m_chooser.m_startColour = fill.colour1;
    m_chooser.m_endColour = fill.colour2;
    m_colour1.m_color = fill.colour1;
    m_colour2.m_color = fill.colour2;
    // Fittings other than 0..3 have no radio button and become 3.
    fit = calendar.fillFit >= 0 && calendar.fillFit <= 3 ? calendar.fillFit : 3;
    transparencyStep = calendar.transparency / kTransparencyStep;
    if (GetSafeHwnd() != nullptr) {
        // Writing the controls can send change notices, such as the one of the repeat edit, whose
        // handler would read the page half filled.
        m_filling = 1;
        UpdateData(FALSE);
        m_filling = 0;
        UpdatePaintControls();
    }
}

// Writes just the fields that the chosen kind uses. A transparent fill changes the type alone, and
// a colour or picture leaves the second colour, hatch and gradient in the record as they were.
void CCalendarPaintPage::GetFillSettings(FillAttr& fill) const {
    fill.type = FillTypeOfKind(kind);
    if (kind == kTransparent) {
        return;
    }
    fill.colour1 = m_chooser.m_startColour;
    if (kind == kPattern) {
        fill.colour2 = m_chooser.m_endColour;
        fill.pattern = pattern;
    } else if (kind == kGradient) {
        fill.colour2 = m_chooser.m_endColour;
        m_chooser.GetFillSettings(fill.gradient);
    }
}

// A page without a working calendar counts as lacking the picture. Any kind other than the picture
// gives false.
bool CCalendarPaintPage::LacksPicture() const {
    const CVxCalendarParts* working = Working();
    return kind == kPicture && (working == nullptr || working->GetImageItem() == nullptr);
}

// One exchange covers the whole page, so a handler that reads a single group with UpdateData(TRUE)
// takes in the others as well.
void CCalendarPaintPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PAINT_COLOUR, kind);
    DDX_CBIndex(pDX, IDC_PAINT_HATCH, pattern);
    DDX_Radio(pDX, IDC_PAINT_FIT_HEIGHT, fit);
    DDX_Text(pDX, CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
    DDX_Slider(pDX, IDC_PAINT_TRANSPARENCY, transparencyStep);
}

// The base class call transfers the members once, but the hatch list is still empty then and the
// slider has no range yet. That is why UpdateData(FALSE) comes again at the end, after both are
// set up.
BOOL CCalendarPaintPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_filling = 1;
    m_colour1.SubclassDlgItem(IDC_PAINT_COLOUR1, this);
    m_colour2.SubclassDlgItem(IDC_PAINT_COLOUR2, this);
    // The chooser gets pointers to the page's own buttons, which stay valid as long as the page
    // does.
    m_chooser.m_pStartButton = &m_colour1;
    m_chooser.m_pEndButton = &m_colour2;
    m_hatch.SubclassDlgItem(IDC_PAINT_HATCH, this);
    m_hatch.AddHatchItems();
    m_chooser.Attach(*this);
    AttachPreview();
    m_grid.Attach(*this, CGradientChooser::IDC_STYLE_GRID, this);
    // With an empty angle or centre there is nothing to compare, so no cell of the style grid is
    // looked for.
    if (!m_chooser.m_strAngle.IsEmpty() && !m_chooser.m_strCentreX.IsEmpty() &&
        !m_chooser.m_strCentreY.IsEmpty()) {
        m_chooser.MatchStyleCell();
    }
    m_chooser.MatchColourSample();
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN));
    spin->SetRange32(CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
    // Setting the position can rewrite the repeat edit next to the spin button; m_filling keeps
    // OnRepeatChange out of it.
    spin->SetPos32(std::atoi(m_chooser.m_strRepeat.c_str()));
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAINT_TRANSPARENCY));
    slider->SetRange(0, 10);
    UpdatePaintControls();
    UpdateData(FALSE);
    m_filling = 0;
    return TRUE;
}

// Hides the pattern and picture groups first and then shows the group of the current kind. The
// groups overlap, as the first colour button belongs to colour, gradient and pattern alike, so
// hiding after showing would take shared controls away. The shared labels get their text for the
// kind at the same time.
void CCalendarPaintPage::UpdatePaintControls() {
    for (const int id : kPatternControls) {
        Show(*this, id, false);
    }
    for (const int id : kPictureControls) {
        Show(*this, id, false);
    }
    m_chooser.ShowGradientControls(kind == kGradient);
    Show(*this, IDC_PAINT_DETAILS, kind == kGradient);
    switch (kind) {
    case kColour:
        for (const int id : kColourControls) {
            Show(*this, id, true);
        }
        SetDlgItemText(IDC_PAINT_COLOUR1_LABEL, SJ("面色(&C)   "));
        break;
    case kPicture:
        for (const int id : kPictureControls) {
            Show(*this, id, true);
        }
        EnablePictureButton(*this, IDC_PAINT_CHOOSE_PICTURE);
        break;
    case kGradient:
        for (const int id : kGradientColourControls) {
            Show(*this, id, true);
        }
        SetDlgItemText(IDC_PAINT_COLOUR1_LABEL, SJ("開始色(&C)"));
        SetDlgItemText(IDC_PAINT_COLOUR2_LABEL, SJ("終了色(&P)     "));
        // A negative row means that no style cell is selected, and the grid keeps its scroll
        // position.
        if (m_chooser.m_nSelRow >= 0) {
            m_chooser.ScrollStyleGridToRow(m_chooser.m_nSelRow);
        }
        break;
    case kPattern:
        for (const int id : kPatternControls) {
            Show(*this, id, true);
        }
        SetDlgItemText(IDC_PAINT_COLOUR1_LABEL, SJ("面色(&C)   "));
        SetDlgItemText(IDC_PAINT_COLOUR2_LABEL, SJ("パターン色(&P)"));
        break;
    default:
        break;
    }
    // Without a picker a picture can be kept but not chosen.
    if (CWnd* picture = GetDlgItem(IDC_PAINT_PICTURE)) {
        picture->EnableWindow(GetFillPicturePicker() != nullptr || kind == kPicture);
    }
}

// A click on the kind already chosen redraws the page but does not report a change, because the
// old value is kept for comparison before UpdateData overwrites it.
void CCalendarPaintPage::OnKind() {
    if (Hidden() || m_filling) {
        return;
    }
    const int before = kind;
    UpdateData(TRUE);
    UpdatePaintControls();
    m_chooser.BuildColourSamples();
    Refresh();
    if (kind != before) {
        Notify();
    }
}

// Wraps the shared picker for the two fill colours. The samples are built again before one is
// matched, so the match is made against samples that belong to the new colours.
void CCalendarPaintPage::PickColour(CColorButton& button, COLORREF& colour) {
    if (!CCalendarPage::PickColour(button, colour)) {
        return;
    }
    m_chooser.BuildColourSamples();
    m_chooser.MatchColourSample();
    Refresh();
    Notify();
}

void CCalendarPaintPage::OnColour1() {
    PickColour(m_colour1, m_chooser.m_startColour);
}

void CCalendarPaintPage::OnColour2() {
    PickColour(m_colour2, m_chooser.m_endColour);
}

void CCalendarPaintPage::OnHatch() {
    if (Hidden() || m_filling) {
        return;
    }
    const int before = pattern;
    UpdateData(TRUE);
    Refresh();
    if (pattern != before) {
        Notify();
    }
}

void CCalendarPaintPage::OnFit() {
    if (Hidden() || m_filling) {
        return;
    }
    const int before = fit;
    UpdateData(TRUE);
    Refresh();
    if (fit != before) {
        Notify();
    }
}

void CCalendarPaintPage::OnRepeatChange() {
    if (Hidden() || m_filling) {
        return;
    }
    // The text is read directly rather than with UpdateData, so that a refused count never reaches
    // m_strRepeat.
    CString text;
    GetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, text);
    const CString before = m_chooser.m_strRepeat;
    if (!m_chooser.TakeRepeatText(text)) {
        // A count outside 1..10 is refused by putting the previous one back.
        m_filling = 1;
        SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, before);
        m_filling = 0;
        return;
    }
    m_chooser.m_strRepeat = text;
    Refresh();
    if (text != before) {
        Notify();
    }
}

// The scroll arguments are not used, as the slider itself knows its position. The value goes
// straight into the working calendar, so the page must be on a sheet. The preview is not redrawn,
// because it is painted without transparency anyway.
void CCalendarPaintPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (Hidden() || m_filling) {
        CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int step = static_cast<CSliderCtrl*>(GetDlgItem(IDC_PAINT_TRANSPARENCY))->GetPos();
    transparencyStep = step;
    Working()->transparency = step * kTransparencyStep;
    Notify();
}

// The chooser is asked first and returns true for a scroll it has dealt with. Scrolling does not
// count as a change, hence no Notify.
void CCalendarPaintPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (m_chooser.OnVScroll(nSBCode, static_cast<int>(nPos), pScrollBar)) {
        Refresh();
        return;
    }
    CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CCalendarPaintPage::Refresh() {
    InvalidatePreview();
    if (m_grid.GetSafeHwnd() != nullptr) {
        m_grid.Invalidate(FALSE);
    }
}

// Reacts to a left press in the style grid while the gradient kind is chosen; presses on the
// preview are ignored.
void CCalendarPaintPage::PaneMouse(int id, UINT message, CPoint point) {
    if (id != CGradientChooser::IDC_STYLE_GRID || message != WM_LBUTTONDOWN || kind != kGradient) {
        return;
    }
    const int cell = m_chooser.HitStyleCell(point);
    // A press beside the cells or beyond the last one selects nothing.
    if (cell < 0 || cell >= CGradientChooser::kCells) {
        return;
    }
    m_chooser.ChooseStyleCell(cell);
    Refresh();
    Notify();
}

void CCalendarPaintPage::OnSample(UINT id) {
    m_chooser.ChooseColourSample(static_cast<int>(id));
    Refresh();
    Notify();
}

// The dialog may have changed the repeat count, so the edit is written again from the chooser.
// m_filling stops OnRepeatChange from treating that as typing.
void CCalendarPaintPage::OnDetails() {
    if (!m_chooser.OpenDetails()) {
        return;
    }
    m_filling = 1;
    SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
    m_filling = 0;
    Refresh();
    Notify();
}

void CCalendarPaintPage::OnChoosePicture() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return;
    }
    // No picture comes back when the choice is given up, and the current one then stays.
    std::unique_ptr<CVxImageItem> picture = picker->PickFillImage(TRUE);
    if (!picture) {
        return;
    }
    // The working calendar holds the one picture the page shows; the previous one goes.
    Working()->SetImageItem(picture.release());
    // The cached rendering still shows the previous picture.
    Working()->drawImage.ClearRenderCache();
    Refresh();
    Notify();
}

// The controls are read first, since LacksPicture judges by the kind member. Returning FALSE keeps
// this page in front until a picture is chosen or the kind is changed.
BOOL CCalendarPaintPage::OnKillActive() {
    UpdateData(TRUE);
    if (LacksPicture()) {
        AfxMessageBox(SJ("塗り潰しに使うイラストの指定がありません。"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CCalendarPaintPage::PaintPane(CDC& dc, int id) {
    if (id == CGradientChooser::IDC_STYLE_GRID) {
        // For the other kinds the grid pane has nothing to draw.
        if (kind == kGradient) {
            m_chooser.PaintStyleGrid(dc);
        }
        return;
    }
    CCalendarPage::PaintPane(dc, id);
}

// The fill goes in before the drawing, which takes everything from the working calendar. The
// render cache is dropped each time because the fill or fitting may differ from what was last
// rendered.
void CCalendarPaintPage::PaintPreview(CDC& dc) {
    CVxCalendarParts* working = Working();
    if (working != nullptr) {
        GetFillSettings(working->fill);
        working->fillFit = fit;
        working->drawImage.ClearRenderCache();
    }
    DrawWholeCalendar(dc);
}
