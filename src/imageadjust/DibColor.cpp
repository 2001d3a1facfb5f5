/*
 * Edits how the picture is recoloured and previews the result. The kind radio decides which
 * controls are shown and what the sheet's fill record stores. The two colour buttons hold the
 * current colours, and SyncChooserColours copies them to the gradient chooser before it works with
 * them; when the chooser changes its colours, the handlers copy them back. Changes end in
 * PreviewChanged, which empties the cached copy, and the next paint collects the page into the
 * record and recolours a fresh copy from it. Leaving the page collects the record once more.
 */
#include "imageadjust/DibColor.h"

#include "controls/FillPicturePicker.h"
#include "dataparts/DataPartColours.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/PreviewPicture.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibColorPageTemplate.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CDibColor, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibColor, CPropertyPage)
ON_BN_CLICKED(IDC_COLOR_ORIGINAL, OnKind)
ON_BN_CLICKED(IDC_COLOR_SOLID, OnKind)
ON_BN_CLICKED(IDC_COLOR_GRADIENT, OnGradientKind)
ON_BN_CLICKED(IDC_COLOR_PICTURE, OnKind)
ON_BN_CLICKED(IDC_COLOR_CLEAR, OnKind)
ON_BN_CLICKED(IDC_COLOR_PATTERN, OnKind)
ON_BN_CLICKED(IDC_COLOR_FACE, OnFaceColour)
ON_BN_CLICKED(IDC_COLOR_SECOND, OnSecondColour)
ON_CBN_SELCHANGE(IDC_COLOR_PATTERN_LIST, OnPattern)
ON_BN_CLICKED(IDC_COLOR_PICK_PICTURE, OnPickPicture)
ON_CONTROL_RANGE(BN_CLICKED, CGradientChooser::IDC_SAMPLE_FIRST, CGradientChooser::IDC_SAMPLE_LAST,
                 OnSample)
ON_BN_CLICKED(IDC_COLOR_DETAILS, OnDetails)
ON_EN_CHANGE(CGradientChooser::IDC_REPEAT_EDIT, OnRepeat)
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// No RGB value can equal this, since RGB leaves the top byte zero.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);
constexpr int kNewInnerStops = 2;

// What each kind radio stores: the flag bit and the fill type.
struct KindRecord {
    bool recolour;
    int type;
};
// Indexed by Kind, so the rows must keep the order of that enum. The original and the transparent
// kind both store type 0 and differ only in the flag bit.
constexpr KindRecord kKindRecords[] = {
    {false, 0}, {true, 1}, {true, 3}, {true, 4}, {true, 0}, {true, 2},
};

GradientChooserSettings ColourPageChooser() {
    GradientChooserSettings settings;
    settings.gridMargin = 4;
    return settings;
}

// Each channel moves by a whole-number percentage cut toward zero: 0 to 255 at 33 percent gives
// 84, and 255 to 0 gives 171.
COLORREF Blend(COLORREF from, COLORREF to, int percent) {
    const auto mix = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

// Ids that have no control on the page are skipped.
void Show(CWnd& page, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (CWnd* control = page.GetDlgItem(id)) {
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

} // namespace

CDibColor::CDibColor(CDibSheet& sheet)
    : CPropertyPage(IDD_DIB_COLOR), m_sheet(sheet), m_chooser(ColourPageChooser()) {
    RegisterDibColorPageTemplate();
}

CDibColor::~CDibColor() = default;

int CDibColor::KindOfRecord(const ImageFillBlock& record) {
    // The flag bit is tested before the type, because type 0 means transparent only when the bit
    // is set.
    if ((record.flags & 1) == 0) {
        return kOriginal;
    }
    switch (record.fill.type) {
    case 0:
        return kClear;
    case 2:
        return kPattern;
    case 3:
        return kGradient;
    case 4:
        return kPicture;
    // Type 1 and any type not listed show as one colour; collecting the page afterwards stores
    // them as type 1.
    default:
        return kSolid;
    }
}

void CDibColor::StoreKind(int kind, ImageFillBlock& record) {
    // With no radio chosen the kind is -1, which the clamp turns into the original picture. Only
    // the lowest flag bit is changed below; the others stay as they were.
    const KindRecord& k = kKindRecords[std::clamp(kind, 0, static_cast<int>(kPattern))];
    record.flags = static_cast<std::uint16_t>(k.recolour ? record.flags | 1 : record.flags & ~1);
    record.fill.type = k.type;
}

void CDibColor::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_COLOR_PATTERN_LIST, patternIndex);
    DDX_Text(pDX, CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
    DDX_Radio(pDX, IDC_COLOR_FIT_FIRST, fitRadio);
    // The radio value is the button's place in its group counted from this first one, so the
    // buttons on the page must follow the order of Kind.
    DDX_Radio(pDX, IDC_COLOR_ORIGINAL, kindRadio);
    DDX_Check(pDX, IDC_COLOR_NO_PRINT, noPrintCheck);
}

BOOL CDibColor::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_faceButton.SubclassDlgItem(IDC_COLOR_FACE, this);
    m_secondButton.SubclassDlgItem(IDC_COLOR_SECOND, this);
    m_patternList.SubclassDlgItem(IDC_COLOR_PATTERN_LIST, this);
    m_preview.Attach(*this, IDC_COLOR_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    noPrintCheck = m_sheet.noPrint != 0 ? 1 : 0;
    // This comes before the style match, the picture radio's test and the repeat set-up, which all
    // read values it loads.
    LoadFillRecord();
    m_chooser.Attach(*this);
    m_styleGrid.Attach(*this, CGradientChooser::IDC_STYLE_GRID,
                       [this](CDC& dc, const CRect& client) { DrawStyleGrid(dc, client); });
    // A style cell is looked up only when the angle and both centre texts are filled in.
    if (!m_chooser.m_strAngle.IsEmpty() && !m_chooser.m_strCentreX.IsEmpty() &&
        !m_chooser.m_strCentreY.IsEmpty()) {
        m_chooser.MatchStyleCell();
    }
    // The list needs its items before UpdateData below can select the pattern in it.
    m_patternList.AddHatchItems();
    // The fill picture is chosen through the installed picker; without one the picture kind
    // is there only for a part that has its picture already.
    EnablePictureButton(*this, IDC_COLOR_PICK_PICTURE);
    GetDlgItem(IDC_COLOR_PICTURE)
        ->EnableWindow(GetFillPicturePicker() != nullptr || FillPicture() != nullptr ||
                       kindRadio == kPicture);
    // The chosen picture always fills the whole picture: the other ways of placing it are
    // not offered.
    for (int i = 0; i < 3; ++i) {
        GetDlgItem(IDC_COLOR_FIT_FIRST + i)->EnableWindow(FALSE);
    }
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN));
    spin->SetRange32(CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
    spin->SetPos(std::atoi(m_chooser.m_strRepeat));
    // The text is rewritten as a plain number, so that "05" shows as "5".
    m_chooser.m_strRepeat.Format("%d", std::atoi(m_chooser.m_strRepeat));
    UpdateData(FALSE);
    m_chooser.MatchColourSample();
    ShowControlsForKind();
    // Set last, because filling the repeat edit above raises its change message, and OnRepeat and
    // the kind handlers must ignore whatever arrives before the page is complete.
    m_created = true;
    return TRUE;
}

void CDibColor::LoadFillRecord() {
    const ImageFillBlock& record = m_sheet.fillRecord;
    const FillAttr& fill = record.fill;
    kindRadio = KindOfRecord(record);
    // A pattern outside the hatch list selects nothing. The -1 goes back into the record when a
    // kind other than the original or the transparent one is collected.
    patternIndex =
        fill.pattern >= 0 && fill.pattern < CFillModeComboBox::kHatchCount ? fill.pattern : -1;
    m_faceButton.m_color = fill.colour1;
    m_secondButton.m_color = fill.colour2;
    m_chooser.SetFillSettings(fill.gradient, TRUE);
    // The chooser's end colours come from the record's two colours by way of the buttons, once its
    // gradient settings are loaded.
    SyncChooserColours();
}

void CDibColor::SyncChooserColours() {
    m_chooser.m_startColour = m_faceButton.m_color;
    m_chooser.m_endColour = m_secondButton.m_color;
}

void CDibColor::CollectFillRecord() {
    // Without a window the members are stored as they stand, so the method also works before the
    // page has been created.
    if (GetSafeHwnd() != nullptr) {
        UpdateData(TRUE);
    }
    ImageFillBlock& record = m_sheet.fillRecord;
    StoreKind(kindRadio, record);
    // These two kinds use no colours; the record keeps its earlier colours, pattern and gradient.
    if (kindRadio == kOriginal || kindRadio == kClear) {
        return;
    }
    FillAttr& fill = record.fill;
    fill.colour1 = m_faceButton.m_color;
    fill.colour2 = m_secondButton.m_color;
    fill.pattern = patternIndex;
    if (kindRadio == kGradient) {
        SyncChooserColours();
        // A negative count marks a gradient whose inner stops were never set; it is stored as
        // having none.
        if (m_chooser.m_nInner < 0) {
            m_chooser.m_nInner = 0;
        }
        m_chooser.GetFillSettings(fill.gradient);
    }
}

// The record is collected before the check, because the check needs the current kind. Returning
// FALSE keeps the user on the page, and the print setting is taken over only when the page may be
// left.
BOOL CDibColor::OnKillActive() {
    CollectFillRecord();
    if (kindRadio == kPicture && FillPicture() == nullptr) {
        AfxMessageBox(SJ("塗り潰しに使うイメージの指定がありません。"), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_sheet.noPrint = noPrintCheck;
    return TRUE;
}

void CDibColor::ShowControlsForKind() {
    // One colour and the hatch pattern share the face colour; the second colour and the hatch list
    // are shown here for the pattern alone.
    const bool colour = kindRadio == kSolid || kindRadio == kPattern;
    const bool pattern = kindRadio == kPattern;
    const bool gradient = kindRadio == kGradient;
    const bool picture = kindRadio == kPicture;
    if (gradient) {
        SetDlgItemText(IDC_COLOR_FACE_LABEL, SJ("開始色(&C)"));
        SetDlgItemText(IDC_COLOR_SECOND_LABEL, SJ("終了色(&P)     "));
    } else {
        SetDlgItemText(IDC_COLOR_FACE_LABEL, SJ("面色(&C)   "));
        SetDlgItemText(IDC_COLOR_SECOND_LABEL, SJ("パターン色(&P)"));
    }
    Show(*this, {IDC_COLOR_FACE_LABEL, IDC_COLOR_FACE}, colour);
    Show(
        *this,
        {IDC_COLOR_SECOND_LABEL, IDC_COLOR_SECOND, IDC_COLOR_PATTERN_LABEL, IDC_COLOR_PATTERN_LIST},
        pattern);
    Show(*this,
         {IDC_COLOR_PICK_PICTURE, IDC_COLOR_FIT_GROUP, IDC_COLOR_FIT_FIRST, IDC_COLOR_FIT_FIRST + 1,
          IDC_COLOR_FIT_FIRST + 2},
         picture);
    Show(*this, {IDC_COLOR_DETAILS}, gradient);
    m_chooser.ShowGradientControls(gradient ? TRUE : FALSE);
    Show(*this, {IDC_COLOR_CUT_OUT}, false);
    Invalidate(FALSE);
}

// Expects kindRadio to hold the new kind already, so the handlers read the controls before calling
// it.
void CDibColor::KindChanged() {
    // Building the samples shows their buttons; the kind decides after it what stays shown.
    SyncChooserColours();
    m_chooser.BuildColourSamples();
    if (kindRadio == kGradient) {
        m_chooser.MatchColourSample();
    }
    ShowControlsForKind();
    PreviewChanged();
}

void CDibColor::OnKind() {
    // Until the page is complete its controls do not show the record yet, and reading them would
    // overwrite the loaded members.
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    KindChanged();
}

void CDibColor::OnGradientKind() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    const COLORREF start = m_faceButton.m_color;
    const COLORREF end = m_secondButton.m_color;
    // Only a gradient without any stops set gets new ones; a count of zero or more is kept. Both
    // end colours must be known, since the new stops are blended from them.
    if (m_chooser.m_nInner < 0 && start != kNoColour && end != kNoColour) {
        // Two inner stops a third of the way apart, blending the two colours.
        m_chooser.m_nInner = kNewInnerStops;
        for (int i = 0; i < kNewInnerStops; ++i) {
            // The positions come out as 33 and 66. From black to white the stops get the grey
            // levels 84 and 168.
            const int position = (i + 1) * 100 / (kNewInnerStops + 1);
            m_chooser.m_innerPositions[static_cast<size_t>(i)] = position;
            m_chooser.m_innerColours[static_cast<size_t>(i)] = Blend(start, end, position);
        }
    }
    KindChanged();
}

void CDibColor::PickColour(CColorButton& button) {
    if (!IsWindowVisible() || !PickButtonColour(*this, button)) {
        return;
    }
    // The samples follow the colours when the gradient is chosen.
    SyncChooserColours();
    PreviewChanged();
}

void CDibColor::OnFaceColour() {
    PickColour(m_faceButton);
}

void CDibColor::OnSecondColour() {
    PickColour(m_secondButton);
}

void CDibColor::OnPattern() {
    if (!IsWindowVisible()) {
        return;
    }
    UpdateData(TRUE);
    PreviewChanged();
}

void CDibColor::OnPickPicture() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return;
    }
    std::unique_ptr<CVxImageItem> chosen = picker->PickFillImage(TRUE);
    // A cancelled choice, or an item without an image, leaves the earlier picture in place.
    if (chosen == nullptr || chosen->GetImage() == nullptr) {
        return;
    }
    // The sheet takes ownership and releases the picture chosen before, so a pointer obtained from
    // FillPicture must not be kept across this.
    m_sheet.chosenFillPicture = std::move(chosen);
    PreviewChanged();
}

void CDibColor::OnSample(UINT id) {
    if (kindRadio != kGradient) {
        return;
    }
    SyncChooserColours();
    m_chooser.ChooseColourSample(static_cast<int>(id));
    // The chosen sample has changed the chooser's colours. Without copying them to the buttons,
    // the next SyncChooserColours would put the old ones back.
    m_faceButton.m_color = m_chooser.m_startColour;
    m_secondButton.m_color = m_chooser.m_endColour;
    m_chooser.BuildColourSamples();
    PreviewChanged();
}

void CDibColor::OnDetails() {
    // The dialog starts from the buttons' colours; when it is accepted, its colours and repeat
    // count are copied back to the page.
    SyncChooserColours();
    if (m_chooser.OpenDetails()) {
        m_faceButton.m_color = m_chooser.m_startColour;
        m_secondButton.m_color = m_chooser.m_endColour;
        SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
        PreviewChanged();
    }
}

void CDibColor::OnRepeat() {
    if (!m_created) {
        return;
    }
    CString text;
    GetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, text);
    // An empty edit is left alone, so the user can clear it before typing a new count.
    if (text.IsEmpty()) {
        return;
    }
    const int value = std::atoi(text);
    if (value < CGradientChooser::kMinRepeat || value > CGradientChooser::kMaxRepeat) {
        // Out of range: the previous count comes back.
        SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
        return;
    }
    if (m_chooser.TakeRepeatText(text)) {
        PreviewChanged();
    }
}

void CDibColor::OnLButtonDown(UINT, CPoint point) {
    if (kindRadio != kGradient) {
        return;
    }
    // The page itself receives these clicks, with the point in its own coordinates, which are also
    // the ones the cells are laid out in. A negative result means that no cell was hit.
    const int cell = m_chooser.HitStyleCell(point);
    if (cell >= 0) {
        SyncChooserColours();
        m_chooser.ChooseStyleCell(cell);
        PreviewChanged();
    }
}

void CDibColor::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Spin controls send this message as well as scroll bars, so the sender is handed on as a
    // plain window for the chooser to recognise.
    m_chooser.OnVScroll(nSBCode, static_cast<int>(nPos), reinterpret_cast<CWnd*>(pScrollBar));
}

void CDibColor::DrawStyleGrid(CDC& dc, const CRect& client) {
    CBrush black(0);
    dc.FrameRect(&client, &black);
    if (kindRadio != kGradient) {
        return;
    }
    // The chooser lays its cells out in the page's coordinates.
    const CRect grid = GetDlgItemRect(CGradientChooser::IDC_STYLE_GRID);
    // The origin moves back by the grid's corner: with the grid at 120, 80 on the page, a cell
    // drawn at 120, 80 lands at 0, 0 of the control.
    dc.SetViewportOrg(-grid.left, -grid.top);
    m_chooser.PaintStyleGrid(dc);
}

// The empty cache is the signal to DrawPreview that the copy must be made again; a repaint without
// this call reuses it.
void CDibColor::PreviewChanged() {
    m_cache.Free();
    m_preview.Invalidate(FALSE);
}

const CDIB* CDibColor::FillPicture() const {
    // A picture chosen on this page takes precedence entirely: if it turned out empty, the part's
    // own would not be used in its place. The result still belongs to the sheet's item.
    const CVxImageItem* item = m_sheet.chosenFillPicture != nullptr
                                   ? m_sheet.chosenFillPicture.get()
                                   : m_sheet.fillPicture;
    return item != nullptr && item->GetImage() != nullptr && !item->GetImage()->IsEmpty()
               ? item->GetImage()
               : nullptr;
}

void CDibColor::DrawPreview(CDC& dc, const CRect& client) {
    const CDIB* picture = m_sheet.PreviewImage();
    // The copy is made only while the cache is empty, so ordinary repaints skip the recolouring.
    // If copying fails, the next paint tries again.
    if (m_cache.IsEmpty() && picture != nullptr && !picture->IsEmpty() &&
        m_cache.CopyFrom(*picture) != 0) {
        // The recolouring works on the colours of the pixels, whatever depth the picture had.
        if (m_cache.GetBitCount() > 24) {
            m_cache.ConvertTo24();
        }
        // The sheet's record is brought up to date here, during the paint, because the recolouring
        // below reads it and not the controls.
        CollectFillRecord();
        // The picture as OK will show it.
        if ((m_sheet.fillRecord.flags & 1) != 0) {
            CVxImageParts::RecolourByFill(m_cache, m_sheet.fillRecord.fill, FillPicture(),
                                          m_sheet.workSettings.keyColours[0]);
        }
    }
    PaintPreviewPicture(dc, client, m_cache);
}
