/*
 * Edits the character settings of a text, held in two blocks: head for face, size, style and
 * widths, character for direction, alignment and spacing. FillControls carries the blocks into the
 * controls and Collect carries most of them back; percentages and line placement are written by
 * their own handlers. A change normally runs its handler, updates the blocks and invalidates the
 * preview, which the sheet draws. Two flags hold this together: m_filling mutes handlers while
 * code sets controls, and m_created keeps them idle until OnInitDialog is done.
 */
#include "dialogs/FontStylePage.h"

#include "controls/RecentFonts.h"
#include "dialogs/FontSheet.h"
#include "engine/FontList.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontStylePageTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CFontStylePage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontStylePage, CFontSheetPage)
ON_CBN_SELCHANGE(IDC_STYLE_FACE, OnFaceSelected)
ON_CBN_DROPDOWN(IDC_STYLE_FACE, OnFaceDropDown)
ON_CBN_SELCHANGE(IDC_STYLE_SCRIPT, OnScriptSelected)
ON_CBN_SELCHANGE(IDC_STYLE_SIZE, OnSizeSelected)
ON_CBN_EDITCHANGE(IDC_STYLE_SIZE, OnSizeEdited)
ON_BN_CLICKED(IDC_STYLE_BOLD, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_ITALIC, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_UNDERLINE, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_HORIZONTAL, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_VERTICAL, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_KEEP_MINUS, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_KANJI_NUMERALS, OnStyleClicked)
ON_BN_CLICKED(IDC_STYLE_FULL_WIDTH, OnFullWidthClicked)
ON_BN_CLICKED(IDC_STYLE_AUTO_SIZE, OnAutoSizeClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STYLE_LINE_TOP, IDC_STYLE_LINE_BOTTOM, OnLinePlacement)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STYLE_ALIGN_FIRST, IDC_STYLE_ALIGN_LAST, OnAlignClicked)
ON_CONTROL_RANGE(BN_SETFOCUS, IDC_STYLE_ALIGN_FIRST, IDC_STYLE_ALIGN_LAST, OnAlignClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STYLE_WIDTH_NORMAL, IDC_STYLE_WIDTH_FLATTENED, OnWidthMode)
ON_EN_CHANGE(IDC_STYLE_PERCENT, OnPercentChange)
ON_EN_CHANGE(IDC_STYLE_COLUMN_SPACING, OnColumnSpacingChange)
ON_EN_CHANGE(IDC_STYLE_LINE_SPACING, OnLineSpacingChange)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kFaceDropWidth = 260;
constexpr int kFaceItemHeight = 18;
constexpr int kSliderTicks = 10;
constexpr std::uint16_t kBoldBit = 1;
constexpr std::uint16_t kItalicBit = 2;
constexpr std::uint16_t kUnderlineBit = 4;
// In alignment order: the position is the number kept in m_alignment and the offset from
// IDC_STYLE_ALIGN_FIRST.
constexpr UINT kAlignIcons[4] = {IDI_ALIGN_LEFT, IDI_ALIGN_CENTRE, IDI_ALIGN_RIGHT,
                                 IDI_ALIGN_JUSTIFY};
// The position in this list is the script number. OnInitDialog selects by it, and OnScriptSelected
// reads it back and stores it in the profile, so a new order would change the meaning of saved
// settings.
constexpr const char* kScriptChoices[] = {"和文フォントのみ", "欧文フォントのみ", "全て"};

void Enable(CWnd* page, std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) {
        if (CWnd* w = page->GetDlgItem(id)) {
            w->EnableWindow(enable);
        }
    }
}

// Null when the control is missing and also when it is of another class, so callers test the
// result.
template <typename Control>
Control* Item(CWnd* page, int id) {
    return dynamic_cast<Control*>(page->GetDlgItem(id));
}

// A slider and its spinner share one range and tick spacing.
void SetUpRange(CWnd* page, int slider, int spin, int low, int high, int pos) {
    // The range goes in before the position, because a trackbar limits the position to the range
    // it has at that moment.
    if (auto* s = Item<CSliderCtrl>(page, slider)) {
        s->SetRange(low, high);
        s->SetTicFreq(kSliderTicks);
        s->SetPos(pos);
    }
    if (auto* s = Item<CSpinButtonCtrl>(page, spin)) {
        s->SetRange32(low, high);
        s->SetPos(pos);
    }
}

// A control already at pos is left alone, so a change that began at the slider does not set the
// slider again.
void MoveSlider(CWnd* page, int slider, int spin, int pos) {
    if (auto* s = Item<CSliderCtrl>(page, slider); s && s->GetPos() != pos) {
        s->SetPos(pos);
    }
    if (auto* s = Item<CSpinButtonCtrl>(page, spin); s && s->GetPos() != pos) {
        s->SetPos(pos);
    }
}

// Clearing first wipes the tail of a longer old name, and copying one byte less than the field
// keeps the final zero. The face must not point into the same block, since it would be erased
// before the copy.
void SetFaceName(TextDecorationBlock& block, const char* face) {
    std::memset(block.faceName, 0, sizeof block.faceName);
    std::strncpy(block.faceName, face, sizeof block.faceName - 1);
}

} // namespace

// The comma expression registers the dialog template before the base class receives its id.
CFontStylePage::CFontStylePage()
    : CFontSheetPage((RegisterFontStylePageTemplate(), IDD_FONT_STYLE_PAGE)) {}

int CFontStylePage::DeformationMode() const {
    const CFontSheet* sheet = Sheet();
    return sheet != nullptr ? sheet->settings.deformation.mode : 0;
}

// Rules ----------------------------------------------------------------------------------------

CString CFontStylePage::SizeText(int tenths) {
    // Whole sizes are shown without a decimal: 105 gives "10.5", 120 gives "12".
    if (tenths % 10 != 0) {
        return FormatString("%-.1f", tenths / 10.0);
    }
    return FormatString("%d", tenths / 10);
}

// Both limits are accepted, and further decimals are cut, not rounded: 10.55 gives 105. On failure
// the target of tenths keeps its value, which Collect relies on.
bool CFontStylePage::ParseSize(const CString& text, int* tenths) {
    const double points = crt::atof(text);
    if (points < kMinSize || points > kMaxSize) {
        return false;
    }
    // A number read a hair below the tenth that was typed still means that tenth.
    *tenths = static_cast<int>(std::trunc(points * 10.0 + 1e-7));
    return true;
}

// The other fields of the target block keep their values, so its remaining decoration survives the
// copy.
void CFontStylePage::CopyCharacterHead(const TextDecorationBlock& from, TextDecorationBlock& to) {
    std::memcpy(to.faceName, from.faceName, sizeof to.faceName);
    to.size = from.size;
    to.style = from.style;
    to.widthMode = from.widthMode;
    to.widthPercent = from.widthPercent;
    to.heightPercent = from.heightPercent;
}

// Values other than the two single scripts, kAllScripts among them, take the default branch.
int CFontStylePage::ScriptFilter(int script) {
    switch (script) {
    case kJapaneseScript:
        return CFontComboBox::kJapaneseOnly;
    case kWesternScript:
        return CFontComboBox::kOthersOnly;
    default:
        return CFontComboBox::kJapaneseFirst;
    }
}

// Opening --------------------------------------------------------------------------------------

void CFontStylePage::DoDataExchange(CDataExchange* pDX) {
    // The face, line placement, alignment icons and percentage are not exchanged here. Collect
    // takes the face from m_faces, and the others are kept by their own handlers.
    CPropertyPage::DoDataExchange(pDX);
    // Exact: a typed "1" must not pick "10" from the list.
    DDX_CBStringExact(pDX, IDC_STYLE_SIZE, m_sizeText);
    DDX_Check(pDX, IDC_STYLE_BOLD, m_bold);
    DDX_Check(pDX, IDC_STYLE_ITALIC, m_italic);
    DDX_Check(pDX, IDC_STYLE_UNDERLINE, m_underline);
    // Index 0 is horizontal and 1 vertical, the reverse of character.direction, where 1 means
    // horizontal.
    DDX_Radio(pDX, IDC_STYLE_HORIZONTAL, m_directionIndex);
    DDX_Check(pDX, IDC_STYLE_AUTO_SIZE, m_autoSize);
    DDX_Check(pDX, IDC_STYLE_FULL_WIDTH, m_fullWidth);
    DDX_Check(pDX, IDC_STYLE_KEEP_MINUS, m_keepMinus);
    DDX_Check(pDX, IDC_STYLE_KANJI_NUMERALS, m_kanjiNumerals);
    DDX_Radio(pDX, IDC_STYLE_WIDTH_NORMAL, m_widthMode);
    DDX_Text(pDX, IDC_STYLE_COLUMN_SPACING, m_columnText);
    DDX_Text(pDX, IDC_STYLE_LINE_SPACING, m_lineText);
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
}

BOOL CFontStylePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_filling = 1;
    m_faces.SubclassDlgItem(IDC_STYLE_FACE, this);
    m_faces.SetDroppedWidth(kFaceDropWidth);
    m_faces.m_nItemHeight = kFaceItemHeight;
    {
        CClientDC dc(this);
        m_faces.ReloadFonts(&dc);
    }
    // The names found at opening are kept, and FillFaces passes them along on each refill, also
    // after OnFaceDropDown has loaded the fonts again.
    for (int i = 0; i < static_cast<int>(m_faces.m_fonts.GetCount()); ++i) {
        m_faceList.AddTail(CString(m_faces.m_fonts.GetAt(i)->elfLogFont.lfFaceName));
    }

    CProfile& profile = GetUserProfile();
    m_script = profile.GetProfileInt("Config", "FontType", kAllScripts);
    // The number also serves as the index in the script list, so a stored value out of range falls
    // back to all scripts.
    if (m_script < kJapaneseScript || m_script > kAllScripts) {
        m_script = kAllScripts;
    }
    if (profile.GetProfileInt("Config", "Working", 0) == 0) {
        profile.WriteProfileInt("Config", "Working", 1);
    }
    if (auto* scripts = Item<CComboBox>(this, IDC_STYLE_SCRIPT)) {
        for (const char* choice : kScriptChoices) {
            scripts->AddString(SJ(choice));
        }
        scripts->SetCurSel(m_script);
    }
    // The sizes must be in the list before FillControls runs, as the exact exchange looks the size
    // text up there.
    if (auto* sizes = Item<CComboBox>(this, IDC_STYLE_SIZE)) {
        FontList::FillSizeCombo(*sizes);
    }
    for (int i = 0; i < 4; ++i) {
        m_align[i].SubclassDlgItem(static_cast<UINT>(IDC_STYLE_ALIGN_FIRST + i), this);
        m_align[i].SetIcon(MAKEINTRESOURCE(kAlignIcons[i]), TRUE);
    }
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    // The arch check is hidden here but still takes part in DoDataExchange, so the flag passes
    // through this page.
    if (CWnd* arch = GetDlgItem(IDC_FONT_AUTO_ARCH)) {
        arch->ShowWindow(SW_HIDE);
        arch->EnableWindow(FALSE);
    }
    // The flags are taken before FillControls, whose UpdateData(FALSE) puts them into the checks.
    // m_created comes last, so no handler acts on a half-filled page.
    TakeSheetFlags();
    m_filling = 0;
    FillControls();
    m_created = 1;
    return TRUE;
}

// Refilling the list can raise selection notices, so callers set m_filling around this call.
void CFontStylePage::FillFaces() {
    const CString face(head.faceName);
    m_faces.FillFontList(&face, ScriptFilter(m_script), &m_faceList);
    // A face the filter leaves out stays the text's face until the user picks another.
    m_faces.SetCurSel(m_faces.FindFont(face));
}

// Shows the blocks in the controls, with defaults in place of values out of range. It ends by
// setting m_filling to 0 and not to its earlier value, so a caller that needs the guard afterwards
// must set it again.
void CFontStylePage::FillControls() {
    m_filling = 1;
    FillFaces();
    m_sizeText = SizeText(head.size);
    m_bold = (head.style & kBoldBit) != 0;
    m_italic = (head.style & kItalicBit) != 0;
    m_underline = (head.style & kUnderlineBit) != 0;
    // Direction 1 becomes index 0 and anything else index 1; Collect turns this round again.
    m_directionIndex = character.direction == 1 ? 0 : 1;
    m_alignment = character.alignment >= 1 && character.alignment <= 3 ? character.alignment : 0;
    m_widthMode = head.widthMode >= 0 && head.widthMode <= 2 ? head.widthMode : 0;
    m_autoSize = character.adjust != 0;
    m_fullWidth = character.fullWidth != 0;
    // The minus exception counts only together with full width, here as well as in Collect.
    m_keepMinus = m_fullWidth && character.minusException != 0;
    m_kanjiNumerals = character.kanjiNumerals != 0;
    const int column = std::clamp<int>(character.columnSpacing, kMinSpacing, kMaxSpacing);
    const int line = std::clamp<int>(character.lineSpacing, kMinSpacing, kMaxSpacing);
    m_columnText = FormatString("%d", column);
    m_lineText = FormatString("%d", line);
    UpdateData(FALSE);
    // Line placement lies outside the data exchange. An unknown value leaves all three buttons
    // clear and stays in the block until the user picks one, since Collect does not touch it.
    if (character.lineAlignment >= 0 && character.lineAlignment <= 2) {
        CheckRadioButton(IDC_STYLE_LINE_TOP, IDC_STYLE_LINE_BOTTOM,
                         IDC_STYLE_LINE_TOP + character.lineAlignment);
    } else {
        for (int id = IDC_STYLE_LINE_TOP; id <= IDC_STYLE_LINE_BOTTOM; ++id) {
            CheckDlgButton(id, BST_UNCHECKED);
        }
    }
    SetUpRange(this, IDC_STYLE_COLUMN_SLIDER, IDC_STYLE_COLUMN_SPIN, kMinSpacing, kMaxSpacing,
               column);
    SetUpRange(this, IDC_STYLE_LINE_SLIDER, IDC_STYLE_LINE_SPIN, kMinSpacing, kMaxSpacing, line);
    // Mode 2 uses the height percentage. Modes 0 and 1 show the width percentage, though in mode 0
    // the slider is disabled.
    const int percent = m_widthMode == 2 ? head.heightPercent : head.widthPercent;
    SetUpRange(this, IDC_STYLE_PERCENT_SLIDER, IDC_STYLE_PERCENT_SPIN, kMinPercent, kMaxPercent,
               std::clamp(percent, kMinPercent, kMaxPercent));
    ShowPercent();
    SelectAlignment(m_alignment);
    UpdateEnabling();
    m_filling = 0;
}

// Before the page exists nothing needs showing, because OnInitDialog fills the controls from the
// same blocks.
void CFontStylePage::ReloadFromBlock() {
    if (!m_created) {
        return;
    }
    FillControls();
    InvalidatePreview();
}

void CFontStylePage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

// The sheet's pages -------------------------------------------------------------------------

BOOL CFontStylePage::OnSetActive() {
    TakeSheetFlags();
    if (CFontSheet* sheet = Sheet()) {
        sheet->TextPage().caretRequest = 1;
    }
    if (m_created) {
        // Another tab may have changed the flags. Both checks must follow, the hidden one too, or
        // the next UpdateData(TRUE) would read the old state and GiveSheetFlags would hand it back
        // to the sheet.
        CheckDlgButton(IDC_FONT_AUTO_ARCH, static_cast<UINT>(autoArch));
        CheckDlgButton(IDC_FONT_ACTUAL_SIZE, static_cast<UINT>(actualSize));
        // The deformation mode may have changed since this tab was last shown.
        UpdateEnabling();
        InvalidatePreview();
    }
    return CPropertyPage::OnSetActive();
}

BOOL CFontStylePage::OnKillActive() {
    // The page being left is the one the user sees, whether or not the tab already hid it.
    if (m_created && !CheckSize()) {
        return FALSE;
    }
    if (!CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    // The actual-size check travels with the arch check, as on the text page.
    GiveSheetFlags();
    return TRUE;
}

// A hidden page passes, as its size was already checked by OnKillActive when the user left it; a
// page not yet created has no size text to check.
BOOL CFontStylePage::ValidateSize() {
    if (!m_created || !IsWindowVisible()) {
        return TRUE;
    }
    return CheckSize();
}

// Reads the controls into the members but changes neither block; storing the size is left to
// Collect. After a refusal the focus moves to the size field once the message is closed.
BOOL CFontStylePage::CheckSize() {
    UpdateData(TRUE);
    int tenths = 0;
    if (ParseSize(m_sizeText, &tenths)) {
        return TRUE;
    }
    AfxMessageBox(FormatString(SJ("フォントサイズは %.1f ～ %.1f の間で指定してください").c_str(),
                               kMinSize, kMaxSize),
                  MB_OK);
    if (CWnd* size = GetDlgItem(IDC_STYLE_SIZE)) {
        size->SetFocus();
    }
    return FALSE;
}

// Collecting -----------------------------------------------------------------------------------

void CFontStylePage::Collect(bool controlsRead) {
    // With controlsRead true the members are used as they stand, so the caller must have run
    // UpdateData(TRUE) before.
    if (!controlsRead) {
        UpdateData(TRUE);
    }
    // When the selection yields no name, as when the filter leaves the face out, the block keeps
    // its face.
    if (const char* face = m_faces.GetFontName(m_faces.GetCurSel())) {
        SetFaceName(head, face);
    }
    // A size that does not parse, such as one still being typed, leaves the last valid size in
    // place, so the preview goes on with that.
    int tenths = 0;
    if (ParseSize(m_sizeText, &tenths)) {
        head.size = static_cast<std::uint16_t>(tenths);
    }
    // Just the three bits shown on this page are rebuilt; other bits in style are carried over.
    std::uint16_t style = head.style & ~(kBoldBit | kItalicBit | kUnderlineBit);
    style |= m_bold ? kBoldBit : 0;
    style |= m_italic ? kItalicBit : 0;
    style |= m_underline ? kUnderlineBit : 0;
    head.style = style;
    character.direction = m_directionIndex == 1 ? 0 : 1;
    character.alignment = m_alignment;
    // An empty field reads as 0 and is then clamped like a typed number.
    character.columnSpacing =
        static_cast<std::int16_t>(std::clamp(crt::atoi(m_columnText), kMinSpacing, kMaxSpacing));
    character.lineSpacing =
        static_cast<std::int16_t>(std::clamp(crt::atoi(m_lineText), kMinSpacing, kMaxSpacing));
    character.adjust = m_autoSize ? 1 : 0;
    character.fullWidth = m_fullWidth ? 1 : 0;
    character.minusException = m_fullWidth && m_keepMinus ? 1 : 0;
    character.kanjiNumerals = m_kanjiNumerals ? 1 : 0;
    head.widthMode = m_widthMode;
}

// Enabling -------------------------------------------------------------------------------------

void CFontStylePage::UpdateEnabling() {
    // Decides from the members and not from the controls, so Collect or UpdateData must have run
    // before it. The deformation mode is read from the sheet's record on each call, and a page
    // without a sheet counts as mode 0.
    const int mode = DeformationMode();
    Enable(this, {IDC_STYLE_SIZE}, mode != 2);
    Enable(this, {IDC_STYLE_UNDERLINE}, mode == 0);
    Enable(this, {IDC_STYLE_HORIZONTAL, IDC_STYLE_VERTICAL}, mode != 3);
    if (mode == 3 && m_directionIndex != 0) {
        // A block envelope is laid out horizontally only.
        m_directionIndex = 0;
        CheckRadioButton(IDC_STYLE_VERTICAL, IDC_STYLE_HORIZONTAL, IDC_STYLE_HORIZONTAL);
        character.direction = 1;
    }
    Enable(this, {IDC_STYLE_LINE_TOP, IDC_STYLE_LINE_MIDDLE, IDC_STYLE_LINE_BOTTOM},
           !m_autoSize && mode != 1);
    Enable(this, {IDC_STYLE_KEEP_MINUS}, m_fullWidth != 0);
    Enable(this, {IDC_STYLE_PERCENT, IDC_STYLE_PERCENT_SPIN, IDC_STYLE_PERCENT_SLIDER},
           m_widthMode != 0);
}

// Handlers -------------------------------------------------------------------------------------

void CFontStylePage::OnFaceSelected() {
    if (m_filling || !m_created) {
        return;
    }
    Collect(false);
    // The recent list gets the face from head, so Collect has to come first.
    if (IRecentFonts* recent = GetRecentFontsHost()) {
        recent->AddRecentFont(CString(head.faceName));
    }
    InvalidatePreview();
}

// The fonts are loaded again at each drop-down, so one installed while the sheet is open can
// appear. FillFaces then selects the text's face anew.
void CFontStylePage::OnFaceDropDown() {
    if (m_filling || !m_created) {
        return;
    }
    m_filling = 1;
    {
        CClientDC dc(this);
        m_faces.ReloadFonts(&dc);
    }
    FillFaces();
    m_filling = 0;
}

void CFontStylePage::OnScriptSelected() {
    if (m_filling || !m_created) {
        return;
    }
    auto* scripts = Item<CComboBox>(this, IDC_STYLE_SCRIPT);
    const int script = scripts != nullptr ? scripts->GetCurSel() : m_script;
    if (script < kJapaneseScript || script > kAllScripts || script == m_script) {
        return;
    }
    // The filter changes what the list offers and not the text's face, so nothing is collected and
    // the preview stays.
    m_script = script;
    m_filling = 1;
    FillFaces();
    m_filling = 0;
    GetUserProfile().WriteProfileInt("Config", "FontType", m_script);
}

void CFontStylePage::OnSizeSelected() {
    if (m_filling || !m_created) {
        return;
    }
    auto* sizes = Item<CComboBox>(this, IDC_STYLE_SIZE);
    if (sizes == nullptr || sizes->GetCurSel() < 0) {
        return;
    }
    // A combo box sends this notice before its edit field shows the picked entry. The text is
    // therefore written in by hand, as Collect would otherwise read the old size; m_filling stops
    // OnSizeEdited from collecting as well.
    CString text;
    sizes->GetLBText(sizes->GetCurSel(), text);
    m_filling = 1;
    sizes->SetWindowText(text);
    m_filling = 0;
    Collect(false);
    InvalidatePreview();
}

void CFontStylePage::OnSizeEdited() {
    if (m_filling || !m_created) {
        return;
    }
    Collect(false);
    InvalidatePreview();
}

void CFontStylePage::OnStyleClicked() {
    if (m_filling || !m_created) {
        return;
    }
    Collect(false);
    InvalidatePreview();
}

void CFontStylePage::OnFullWidthClicked() {
    if (m_filling || !m_created) {
        return;
    }
    Collect(false);
    // Follows Collect, because the enabling rules read the members that Collect has just
    // refreshed.
    UpdateEnabling();
    InvalidatePreview();
}

// The same steps fit here, since automatic size decides whether the line placement buttons are
// enabled.
void CFontStylePage::OnAutoSizeClicked() {
    OnFullWidthClicked();
}

void CFontStylePage::OnLinePlacement(UINT id) {
    if (m_filling || !m_created) {
        return;
    }
    // Written straight into the block, as neither DoDataExchange nor Collect covers it. The offset
    // from the first button is the value: the top button gives 0.
    character.lineAlignment = static_cast<int>(id) - IDC_STYLE_LINE_TOP;
    InvalidatePreview();
}

// Receives focus as well as clicks, so reaching a button by keyboard selects it. The visibility
// test ignores focus notices that arrive while the tab is hidden.
void CFontStylePage::OnAlignClicked(UINT id) {
    if (m_filling || !m_created || !IsWindowVisible()) {
        return;
    }
    const int index = static_cast<int>(id) - IDC_STYLE_ALIGN_FIRST;
    // One mouse press can bring both a focus and a click notice; the second finds the button
    // chosen and stops here.
    if (index == m_alignment && m_align[index].IsPressed()) {
        return;
    }
    SelectAlignment(index);
    Collect(false);
    InvalidatePreview();
}

void CFontStylePage::SelectAlignment(int index) {
    m_alignment = index;
    for (int i = 0; i < 4; ++i) {
        CIconButton& button = m_align[i];
        // Buttons without a window yet are skipped, but m_alignment already holds the choice.
        if (button.GetSafeHwnd() == nullptr) {
            continue;
        }
        button.SetToggleState(i == index, FALSE);
        // Only the chosen button is a tab stop, as in a radio group. Since focus selects, tabbing
        // onto another button would change the alignment.
        button.ModifyStyle(i == index ? 0 : WS_TABSTOP, i == index ? WS_TABSTOP : 0);
        button.Invalidate(FALSE);
    }
}

void CFontStylePage::OnWidthMode(UINT id) {
    if (m_filling || !m_created) {
        return;
    }
    const int mode = static_cast<int>(id) - IDC_STYLE_WIDTH_NORMAL;
    if (mode == head.widthMode) {
        return;
    }
    // The new mode starts from the percentage the old one had.
    if (head.widthMode == 1) {
        head.heightPercent = head.widthPercent;
    } else if (head.widthMode == 2) {
        head.widthPercent = head.heightPercent;
    }
    Collect(false);
    ShowPercent();
    UpdateEnabling();
    InvalidatePreview();
}

// Works on m_widthMode, so OnWidthMode calls it after Collect. In mode 0 no percentage applies,
// and the field keeps its text.
void CFontStylePage::ShowPercent() {
    if (m_widthMode == 0) {
        return;
    }
    std::uint16_t& percent = m_widthMode == 1 ? head.widthPercent : head.heightPercent;
    // The letters are drawn at what the page shows.
    percent = static_cast<std::uint16_t>(std::clamp<int>(percent, kMinPercent, kMaxPercent));
    MoveSlider(this, IDC_STYLE_PERCENT_SLIDER, IDC_STYLE_PERCENT_SPIN, percent);
    const CString text = FormatString("%d", percent);
    // The earlier guard value is restored instead of 0, because FillControls calls this in the
    // middle of its own filling.
    const int was = m_filling;
    m_filling = 1;
    SetDlgItemText(IDC_STYLE_PERCENT, text);
    m_filling = was;
    m_percentText = text;
}

void CFontStylePage::OnPercentChange() {
    if (m_filling || !m_created) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_STYLE_PERCENT, text);
    const int value = crt::atoi(text);
    // A number out of range is ignored and not corrected, so the user can finish typing; the block
    // keeps its last valid percentage.
    if (value < kMinPercent || value > kMaxPercent) {
        return;
    }
    MoveSlider(this, IDC_STYLE_PERCENT_SLIDER, IDC_STYLE_PERCENT_SPIN, value);
    // The same text again needs no redraw; the slider and spinner have been aligned already.
    if (text == m_percentText) {
        return;
    }
    m_percentText = text;
    if (m_widthMode == 1) {
        head.widthPercent = static_cast<std::uint16_t>(value);
    } else if (m_widthMode == 2) {
        head.heightPercent = static_cast<std::uint16_t>(value);
    }
    InvalidatePreview();
}

void CFontStylePage::OnColumnSpacingChange() {
    SpacingChanged(IDC_STYLE_COLUMN_SPACING, IDC_STYLE_COLUMN_SLIDER, m_columnText);
}

void CFontStylePage::OnLineSpacingChange() {
    SpacingChanged(IDC_STYLE_LINE_SPACING, IDC_STYLE_LINE_SLIDER, m_lineText);
}

// The argument last is the member that DoDataExchange fills for this field. Collect therefore
// brings it up to date, and a repeated notice with the same text stops at the comparison.
void CFontStylePage::SpacingChanged(int edit, int slider, CString& last) {
    if (m_filling || !m_created) {
        return;
    }
    CString text;
    GetDlgItemText(edit, text);
    const int value = crt::atoi(text);
    if (value < kMinSpacing || value > kMaxSpacing) {
        // Written back in range; the change this makes collects.
        SetDlgItemText(edit, FormatString("%d", std::clamp(value, kMinSpacing, kMaxSpacing)));
        return;
    }
    const int spin = edit == IDC_STYLE_COLUMN_SPACING ? IDC_STYLE_COLUMN_SPIN : IDC_STYLE_LINE_SPIN;
    MoveSlider(this, slider, spin, value);
    if (text == last) {
        return;
    }
    Collect(false);
    InvalidatePreview();
}

void CFontStylePage::OnActualSize() {
    if (m_filling || !m_created) {
        return;
    }
    // PaintPreview passes this page's own actualSize, so the preview follows at once, before
    // GiveSheetFlags hands the flag to the sheet on leaving the tab.
    UpdateData(TRUE);
    InvalidatePreview();
}

// Sliders and the preview ------------------------------------------------------------------------

void CFontStylePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The preview's scroll bar and the sliders send the same message, so the sheet is asked first
    // whether it was the preview's.
    if (CFontSheet* sheet = Sheet();
        sheet != nullptr && sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos)) {
        return;
    }
    if (m_filling || !m_created) {
        return;
    }
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    const int id = bar != nullptr ? bar->GetDlgCtrlID() : 0;
    // The sender may be a control other than a scroll bar, whatever the parameter type says. The
    // cast gives null for a null sender or one that is no slider, and the message ends here.
    auto* slider = dynamic_cast<CSliderCtrl*>(bar);
    if (slider == nullptr) {
        return;
    }
    const int pos = slider->GetPos();
    const CString text = FormatString("%d", pos);
    // Just the edit field is written. Its change handler then moves the spinner, updates the block
    // and redraws; comparing first avoids repeating that when the slider reports the same position
    // again.
    switch (id) {
    case IDC_STYLE_COLUMN_SLIDER:
    case IDC_STYLE_LINE_SLIDER: {
        const int edit =
            id == IDC_STYLE_COLUMN_SLIDER ? IDC_STYLE_COLUMN_SPACING : IDC_STYLE_LINE_SPACING;
        CString shown;
        GetDlgItemText(edit, shown);
        if (shown != text) {
            SetDlgItemText(edit, text);
        }
        break;
    }
    case IDC_STYLE_PERCENT_SLIDER: {
        CString shown;
        GetDlgItemText(IDC_STYLE_PERCENT, shown);
        if (shown != text) {
            SetDlgItemText(IDC_STYLE_PERCENT, text);
        }
        break;
    }
    default:
        break;
    }
}

void CFontStylePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (CFontSheet* sheet = Sheet()) {
        sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos);
    }
}

// Called back by m_preview, which is passed along so that its scroll bars can follow what the
// sheet draws.
void CFontStylePage::PaintPreview(CDC& dc, const RECT& area) {
    if (CFontSheet* sheet = Sheet()) {
        sheet->PaintPagePreview(dc, area, actualSize, m_preview);
    }
}
