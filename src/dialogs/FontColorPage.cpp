/*
 * Edits the fill of the letters in one record that holds colours, hatch and gradient side by side.
 * ReloadFromRecord carries the record into the controls, and Collect carries the controls back
 * whenever the kind, a colour or the pattern changes. The gradient chooser reads and writes the
 * same record through the callbacks made in ChooserSettings. m_filling is raised while code fills
 * the controls, so that their handlers do not take this for input, and m_created keeps them idle
 * until the controls exist.
 */
#include "dialogs/FontColorPage.h"

#include "controls/FillPicturePicker.h"
#include "dialogs/FontSheet.h"
#include "dialogs/TextFillGradient.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"

IMPLEMENT_DYNAMIC(CFontColorPage, CFontRecordFillPage)

BEGIN_MESSAGE_MAP(CFontColorPage, CFontRecordFillPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_SOLID, IDC_FILL_PATTERN, OnKind)
END_MESSAGE_MAP()

// The chooser works on the letter fill record; its swatches repeat as the letters do.
GradientChooserSettings CFontColorPage::ChooserSettings(CFontColorPage* page) {
    GradientChooserSettings settings;
    settings.gridMargin = 10;
    settings.swatchRepeat = 0;
    // The constructor calls this before the page's own members are built, so the page pointer may
    // be captured here but not read through; the callbacks use it later.
    settings.readSettings = [page](GradientAttr& out) { out = FillRecordGradient(page->fill); };
    settings.applySettings = [page](const GradientAttr& gradient, BOOL takeRepeat) {
        page->TakeGradient(gradient, takeRepeat);
    };
    return settings;
}

CFontColorPage::CFontColorPage()
    : CFontRecordFillPage(IDD_FONT_COLOR_PAGE, ChooserSettings(this), kSolid) {}

int CFontColorPage::KindOfFill(int type) {
    // Only the low word counts, so 0x10004 is a picture like 4.
    switch (type & 0xFFFF) {
    case 4:
        return kImage;
    case 3:
        return kGradient;
    case 2:
        return kPattern;
    default:
        return kSolid;
    }
}

int CFontColorPage::FillOfKind(int kind) {
    // Indexed by Kind, the inverse of KindOfFill: kImage, 1, gives type 4 and kPattern, 3, gives
    // type 2. A kind outside the range counts as solid.
    constexpr int kTypes[] = {1, 4, 3, 2};
    return kind >= kSolid && kind <= kPattern ? kTypes[kind] : 1;
}

// Opening --------------------------------------------------------------------------------------

void CFontColorPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
}

BOOL CFontColorPage::OnInitDialog() {
    m_filling = 1;
    CPropertyPage::OnInitDialog();
    AttachFillControls(IDC_FILL_COLOUR1, IDC_FILL_COLOUR2, IDC_FILL_PATTERN_COMBO);
    AttachChooserAndPreview();
    AttachPictureArea(IDC_FILL_PICTURE_AREA);
    EnablePictureButton(*this, IDC_FILL_PICTURE);
    m_filling = 0;
    // Has to be set before ReloadFromRecord, which returns at once on a page not yet created.
    m_created = 1;
    ReloadFromRecord();
    return TRUE;
}

void CFontColorPage::ReloadFromRecord() {
    if (!m_created) {
        return;
    }
    // The kind comes first because the buttons are loaded for it; the chooser then follows the
    // record before its cell and samples are matched to it.
    m_kind = KindOfFill(fill.type);
    LoadButtons(m_kind);
    SyncChooser();
    m_chooser.MatchStyleCell();
    MatchSamples();
    SetRepeatSpin();
    // The sheet's flags are taken before UpdateData(FALSE) moves the members into the check boxes;
    // OnSetActive keeps the same order.
    TakeSheetFlags();
    // A counter rather than a switch, so that filling steps can be nested.
    ++m_filling;
    CheckRadioButton(IDC_FILL_SOLID, IDC_FILL_PATTERN, IDC_FILL_SOLID + m_kind);
    m_patternCombo.SetCurSel(BoundedHatch(fill));
    UpdateData(FALSE);
    --m_filling;
    ShowKindControls();
    RedrawChooser();
    InvalidateGrid();
    InvalidatePicture();
    InvalidatePreview();
}

BOOL CFontColorPage::OnSetActive() {
    TakeSheetFlags();
    if (CFontSheet* sheet = Sheet()) {
        sheet->TextPage().caretRequest = 1;
    }
    if (m_created) {
        UpdateData(FALSE);
        InvalidatePreview();
    }
    // The base sets m_shown here, and from then on ValidateImage may refuse the page.
    return CFontFillPage::OnSetActive();
}

BOOL CFontColorPage::OnKillActive() {
    // The picture is checked first, so the page cannot be left with the picture kind and no
    // picture. The sheet gets the flags back only after the base class has agreed too.
    if (!ValidateImage() || !CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    GiveSheetFlags();
    return TRUE;
}

BOOL CFontColorPage::ValidateImage() {
    // A page the user has not opened has nothing to answer for.
    if (!m_created || !m_shown) {
        return TRUE;
    }
    if (m_kind == kImage && m_image == nullptr) {
        AfxMessageBox(SJ("イラストを指定して下さい"), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// The record and the controls ----------------------------------------------------------------

void CFontColorPage::Collect() {
    // The type is written before the pattern and the buttons are stored, so the record already has
    // the new kind by then.
    fill.type = FillOfKind(m_kind);
    StorePatternAndButtons();
    if (m_kind == kGradient) {
        SyncChooser();
    }
}

void CFontColorPage::LoadButtons(int kind) {
    LoadButtonsFromRecord(FillOfKind(kind));
}

// Takes a gradient chosen in the chooser into the record, then sets the two buttons from its stops
// at 0 and 100. The buttons may not have windows yet, hence the handle test before redrawing them.
void CFontColorPage::TakeGradient(const GradientAttr& gradient, BOOL takeRepeat) {
    SetFillRecordGradient(fill, gradient, takeRepeat != 0);
    m_colour1.m_color = StopColourAt(fill, 0, m_colour1.m_color);
    m_colour2.m_color = StopColourAt(fill, 100, m_colour2.m_color);
    for (CColorButton* button : {&m_colour1, &m_colour2}) {
        if (button->GetSafeHwnd() != nullptr) {
            button->Invalidate();
        }
    }
    SyncChooser();
}

void CFontColorPage::ShowKindControls() {
    const bool solid = m_kind == kSolid;
    const bool pattern = m_kind == kPattern;
    const bool gradient = m_kind == kGradient;
    const bool image = m_kind == kImage;
    ShowControl(IDC_FILL_COLOUR1_LABEL, solid || pattern);
    ShowControl(IDC_FILL_COLOUR1, solid || pattern);
    SetControlText(IDC_FILL_COLOUR1_LABEL, pattern    ? SJ("面色(&C)")
                                           : gradient ? SJ("開始色(&C)")
                                                      : SJ("文字色(&C)"));
    SetControlText(IDC_FILL_COLOUR2_LABEL, pattern ? SJ("パターン色(&P)") : SJ("終了色(&P)　　　"));
    for (const int id : {IDC_FILL_COLOUR2_LABEL, IDC_FILL_COLOUR2, IDC_FILL_PATTERN_LABEL,
                         IDC_FILL_PATTERN_COMBO}) {
        ShowControl(id, pattern);
    }
    ShowControl(IDC_FILL_PICTURE_AREA, image);
    ShowControl(IDC_FILL_PICTURE, image);
    ShowChooser(gradient);
}

// Handlers -------------------------------------------------------------------------------------

void CFontColorPage::OnKind(UINT id) {
    if (!m_created || m_filling) {
        return;
    }
    const int kind = static_cast<int>(id) - IDC_FILL_SOLID;
    // The buttons get the new kind's colours from the record before Collect stores them; otherwise
    // the colours of the previous kind would be written as those of the new one. The picture kind
    // shows no colour buttons and leaves them as they are.
    if (kind != kImage) {
        LoadButtons(kind);
    }
    m_kind = kind;
    Collect();
    ShowKindControls();
    if (kind == kGradient) {
        m_chooser.MatchStyleCell();
        MatchSamples();
        m_chooser.ScrollStyleGridToRow(m_chooser.m_nSelRow);
        RedrawChooser();
    }
    if (kind == kImage) {
        InvalidatePicture();
        // With no picture chosen yet there is nothing new to show, so the preview keeps its last
        // drawing.
        if (m_image == nullptr) {
            return;
        }
    }
    InvalidatePreview();
}

void CFontColorPage::TakeFillControls() {
    Collect();
}

void CFontColorPage::AfterStyleChosen() {
    // Starting from the record's gradient keeps whatever the chooser does not fill in. Unlike
    // TakeGradient, this leaves the colour buttons alone and takes the repeat count in every case.
    GradientAttr gradient = FillRecordGradient(fill);
    m_chooser.GetFillSettings(gradient);
    SetFillRecordGradient(fill, gradient, true);
    // The samples take the chosen style from the record.
    RedrawChooser();
}

void CFontColorPage::PaintPicture(CDC& dc) {
    if (m_kind == kImage) {
        DrawPictureArea(dc, GetDlgItemRect(IDC_FILL_PICTURE_AREA), m_image);
    }
}
