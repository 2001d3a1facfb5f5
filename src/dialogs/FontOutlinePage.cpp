/*
 * Edits the outline of a text decoration block: none, a single outline, or a list of up to ten
 * rings running from the innermost outwards. User edits go straight into the block held in
 * outline, widths in tenths of a percent, and the preview is then invalidated. RefreshFromRecord
 * works the other way, filling the controls from the block, and does nothing before OnInitDialog
 * has set m_created. m_filling stands above zero while the code itself writes controls, so
 * handlers can tell such writes from user edits. m_mode and m_selected decide where ApplyWidth
 * stores, so both must be set, and the matching width shown, before it is called.
 */
#include "dialogs/FontOutlinePage.h"

#include "controls/PaletteDialog.h"
#include "dataparts/DataPartColours.h"
#include "dialogs/BorderDataMng.h"
#include "dialogs/FontSheet.h"
#include "dialogs/LoadBorderDlg.h"
#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontOutlinePageTemplate.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The join buttons report focus as well as clicks, so reaching one with the keyboard selects it
// too. One mouse click can therefore call OnJoin twice, which the test there for an already chosen
// join absorbs.
IMPLEMENT_DYNAMIC(CFontOutlinePage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontOutlinePage, CFontSheetPage)
ON_BN_CLICKED(IDC_OUTLINE_MULTIPLE, OnModeMultiple)
ON_BN_CLICKED(IDC_OUTLINE_SINGLE, OnModeSingle)
ON_BN_CLICKED(IDC_OUTLINE_NONE, OnModeNone)
ON_LBN_SELCHANGE(IDC_OUTLINE_LIST, OnListSelect)
ON_LBN_DBLCLK(IDC_OUTLINE_LIST, OnListDoubleClick)
ON_BN_CLICKED(IDC_OUTLINE_ADD, OnAdd)
ON_BN_CLICKED(IDC_OUTLINE_DELETE, OnDelete)
ON_BN_CLICKED(IDC_OUTLINE_DELETE_OTHERS, OnDeleteOthers)
ON_BN_CLICKED(IDC_OUTLINE_INWARD, OnInward)
ON_BN_CLICKED(IDC_OUTLINE_OUTWARD, OnOutward)
ON_EN_CHANGE(IDC_OUTLINE_WIDTH, OnWidthChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_OUTLINE_WIDTH_SPIN, OnWidthSpin)
ON_BN_CLICKED(IDC_OUTLINE_COLOUR, OnColour)
ON_BN_CLICKED(IDC_OUTLINE_LINK, OnLink)
ON_BN_CLICKED(IDC_OUTLINE_ALT_DISPLAY, OnAltDisplay)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OUTLINE_JOIN_ROUND, IDC_OUTLINE_JOIN_BEVEL, OnJoin)
ON_CONTROL_RANGE(BN_SETFOCUS, IDC_OUTLINE_JOIN_ROUND, IDC_OUTLINE_JOIN_BEVEL, OnJoin)
ON_BN_CLICKED(IDC_OUTLINE_REGISTER, OnRegister)
ON_BN_CLICKED(IDC_OUTLINE_LOAD, OnLoad)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

namespace {

// The position in this array is the number stored as joinKind, so reordering the entries would
// change the meaning of stored outlines.
constexpr int kJoinButtons[3] = {IDC_OUTLINE_JOIN_ROUND, IDC_OUTLINE_JOIN_SQUARE,
                                 IDC_OUTLINE_JOIN_BEVEL};
// Runs parallel to kJoinButtons: the same index gives the icon of the same join.
constexpr int kJoinIcons[3] = {IDI_JOIN_ROUND, IDI_JOIN_SQUARE, IDI_JOIN_BEVEL};
// Indexed by m_mode, so the order has to follow the values of the mode constants.
constexpr int kModeRadios[3] = {IDC_OUTLINE_MULTIPLE, IDC_OUTLINE_SINGLE, IDC_OUTLINE_NONE};

// Shown in the multiple mode and hidden in the other two. A list control left out here would stay
// visible when the mode changes.
constexpr int kListGroup[] = {
    IDC_OUTLINE_LIST_LABEL,
    IDC_OUTLINE_LIST,
    IDC_OUTLINE_ADD,
    IDC_OUTLINE_DELETE,
    IDC_OUTLINE_DELETE_OTHERS,
    IDC_OUTLINE_INWARD,
    IDC_OUTLINE_OUTWARD,
    IDC_OUTLINE_JOIN_GROUP,
    IDC_OUTLINE_JOIN_ROUND,
    IDC_OUTLINE_JOIN_SQUARE,
    IDC_OUTLINE_JOIN_BEVEL,
    IDC_OUTLINE_JOIN_LABEL_FIRST,
    IDC_OUTLINE_JOIN_LABEL_FIRST + 1,
    IDC_OUTLINE_JOIN_LABEL_LAST,
    IDC_OUTLINE_INNER,
    IDC_OUTLINE_OUTER,
    IDC_OUTLINE_UP_MARK,
    IDC_OUTLINE_DOWN_MARK,
    IDC_OUTLINE_BAR_FIRST,
    IDC_OUTLINE_BAR_FIRST + 1,
    IDC_OUTLINE_BAR_FIRST + 2,
    IDC_OUTLINE_BAR_FIRST + 3,
    IDC_OUTLINE_BAR_LAST,
    IDC_OUTLINE_LINK,
    IDC_OUTLINE_ALT_DISPLAY,
    IDC_OUTLINE_NOTE_MARK,
    IDC_OUTLINE_NOTE,
    IDC_OUTLINE_REGISTER,
    IDC_OUTLINE_LOAD,
};
// Used by the single and the multiple mode alike. MoveWidthGroupTo shifts these controls together,
// so one missing here would be left behind at the old place.
constexpr int kWidthGroup[] = {
    IDC_OUTLINE_WIDTH_GROUP, IDC_OUTLINE_WIDTH_LABEL,  IDC_OUTLINE_THINNER,
    IDC_OUTLINE_THICKER,     IDC_OUTLINE_WIDTH_SLIDER, IDC_OUTLINE_WIDTH,
    IDC_OUTLINE_WIDTH_SPIN,  IDC_OUTLINE_WIDTH_UNIT,   IDC_OUTLINE_COLOUR_LABEL,
    IDC_OUTLINE_COLOUR,
};
// What only works on a width: the rest of the group stays usable.
constexpr int kWidthEditing[] = {IDC_OUTLINE_WIDTH, IDC_OUTLINE_WIDTH_SPIN, IDC_OUTLINE_WIDTH_UNIT,
                                 IDC_OUTLINE_WIDTH_SLIDER};
// The empty width of a ring.
constexpr std::uint16_t kNoWidth = 0xFFFF;

// The width typed, in percent; what is no finite number counts as 0.
double TypedWidth(const CString& text) {
    const double value = crt::atof(text);
    return std::isfinite(value) ? value : 0.0;
}

// Takes percent, not the tenths that the block stores; both limits are allowed.
bool InRange(double width) {
    return width >= CFontOutlinePage::kMinWidth && width <= CFontOutlinePage::kMaxWidth;
}

// Whole percent only, cut and not rounded: 25 tenths give "2", and so do 29. The text is thus
// coarser than the stored width and must not be written back merely because it was shown.
CString WidthText(int tenths) {
    return FormatString("%d", tenths / 10);
}

// Lifts a width to at least 10 tenths, which is 1 %. An empty width reads as -1 in the signed
// type, so it becomes 10 as well.
std::int16_t RaisedWidth(std::int16_t width) {
    return static_cast<std::int16_t>(std::max<int>(width, 10));
}

} // namespace

// The comma expression registers the dialog template before its id reaches the base constructor.
CFontOutlinePage::CFontOutlinePage()
    : CFontSheetPage((RegisterFontOutlinePageTemplate(), IDD_FONT_OUTLINE_PAGE)) {}

// Copies just the outline part of the block; whatever else the target holds stays as it was.
void CFontOutlinePage::CopyOutline(const TextDecorationBlock& from, TextDecorationBlock& to) {
    to.outlineOn = from.outlineOn;
    to.outlineWidthCode = from.outlineWidthCode;
    to.outlineWidth = from.outlineWidth;
    to.outlineColour = from.outlineColour;
    to.outlines = from.outlines;
}

CListBox* CFontOutlinePage::List() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_OUTLINE_LIST));
}

// A stored count beyond the ten entries of the list would read past them; an empty list shows
// its first ring.
int CFontOutlinePage::RingCount() const {
    return std::clamp<int>(outline.outlines.layerCount, 1, kMaxRings);
}

// The single outline wins when both it and the list are switched on. The mode handlers therefore
// clear outlineOn when they turn the list on.
int CFontOutlinePage::ModeOfOutline() const {
    if (outline.outlineOn != 0) {
        return kSingle;
    }
    return (outline.outlines.flags & kListOn) != 0 ? kMultiple : kNone;
}

// Opening --------------------------------------------------------------------------------------

void CFontOutlinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OUTLINE_WIDTH, m_widthText);
    DDX_Check(pDX, IDC_OUTLINE_LINK, link);
    DDX_Check(pDX, IDC_OUTLINE_ALT_DISPLAY, m_altDisplay);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
    // The box is hidden on this page, but exchanging it keeps autoArch unchanged through each
    // UpdateData.
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
}

BOOL CFontOutlinePage::OnInitDialog() {
    // Setting up the controls can send change messages; this keeps the handlers from taking them
    // as edits.
    m_filling = 1;
    CPropertyPage::OnInitDialog();
    m_colourButton.SubclassDlgItem(IDC_OUTLINE_COLOUR, this);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SPIN))) {
        spin->SetRange32(kMinWidth, kMaxWidth);
        spin->SetPos(kMinWidth);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER))) {
        slider->SetRange(kMinWidth, kMaxWidth);
        slider->SetPos(kMinWidth);
        slider->SetTicFreq(5);
        slider->SetPageSize(5);
    }
    for (int i = 0; i < 3; ++i) {
        m_joins[i].SubclassDlgItem(static_cast<UINT>(kJoinButtons[i]), this);
        m_joins[i].SetIcon(MAKEINTRESOURCE(kJoinIcons[i]), TRUE);
    }
    // The preview calls back into this page to paint, so the page has to outlive the attachment.
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    if (CWnd* arch = GetDlgItem(IDC_FONT_AUTO_ARCH)) {
        arch->ShowWindow(SW_HIDE);
        arch->EnableWindow(FALSE);
    }
    // No ring is chosen yet; RefreshFromRecord picks the first one if the block is in list mode.
    m_selected = -1;
    m_filling = 0;
    // Has to be set before the refresh, which returns at once while the page counts as not
    // created.
    m_created = 1;
    RefreshFromRecord();
    return TRUE;
}

// Can be called at any time after the block was replaced. The mode is read first, then the width,
// colour and join members are filled, and only then does ShowControls write them out; an earlier
// ShowControls would show the values of the previous block.
void CFontOutlinePage::RefreshFromRecord() {
    if (!m_created) {
        return;
    }
    m_mode = ModeOfOutline();
    if (m_mode == kSingle) {
        m_selected = -1;
        ShowSingleOutline();
    } else if (m_mode == kMultiple) {
        // Keeps the selection across a refresh if the ring still exists. With ring 4 selected and
        // a new block of three rings, it falls back to ring 0.
        if (m_selected < 0 || m_selected >= RingCount()) {
            m_selected = 0;
        }
        // Changes the block itself, and before FillList and ShowSelectedRing, so that the list and
        // the edit show the raised width.
        Ring(m_selected).width = RaisedWidth(Ring(m_selected).width);
        FillList();
        ShowSelectedRing();
        ShowJoinFromList();
    } else {
        // Without an outline the width is only shown; it is raised when the single outline is
        // chosen.
        m_selected = -1;
        m_widthText = WidthText(std::max<int>(outline.outlineWidth, 10));
        m_colour = outline.outlineColour;
    }
    TakeSheetFlags();
    UpdateListButtons();
    ArrangeForMode();
    ShowControls();
    InvalidatePreview();
}

// The shared flags are taken first because ShowControls writes them into the check boxes. Before
// the window exists there are no controls to write, so only the members are updated.
BOOL CFontOutlinePage::OnSetActive() {
    TakeSheetFlags();
    if (m_created) {
        ShowControls();
        InvalidatePreview();
    }
    return CPropertyPage::OnSetActive();
}

BOOL CFontOutlinePage::OnKillActive() {
    // The page being left is the one the user sees, whether or not the tab already hid it.
    if (m_created && !CheckWidth()) {
        return FALSE;
    }
    if (!CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    // The base call has just read the controls into the members, so the sheet receives the current
    // state of the check boxes. A page that refuses to be left hands over nothing.
    GiveSheetFlags();
    return TRUE;
}

// A hidden page passes without a test, as its width was already checked by OnKillActive when the
// user left it.
BOOL CFontOutlinePage::ValidateWidth() {
    if (!m_created || !IsWindowVisible()) {
        return TRUE;
    }
    return CheckWidth();
}

// Reads the edit and not m_widthText, so it judges what the user sees. This matters because
// ApplyWidth leaves the block alone on an out of range width: without the check, the page could be
// left showing a number that was never stored. Empty text counts as 0.
BOOL CFontOutlinePage::CheckWidth() {
    // The width edit is hidden in this mode, so the user could not correct it.
    if (m_mode == kNone) {
        return TRUE;
    }
    CString text;
    GetDlgItemText(IDC_OUTLINE_WIDTH, text);
    if (InRange(TypedWidth(text))) {
        return TRUE;
    }
    AfxMessageBox(
        FormatString(SJ("太さは %d ～ %d の間で指定してください").c_str(), kMinWidth, kMaxWidth),
        MB_OK);
    if (CWnd* edit = GetDlgItem(IDC_OUTLINE_WIDTH)) {
        edit->SetFocus();
    }
    return FALSE;
}

// Writes the members to the controls with m_filling raised; otherwise the change message of the
// width edit would store the shown whole percent. A counter rather than a flag lets such sections
// nest.
void CFontOutlinePage::ShowControls() {
    ++m_filling;
    CheckRadioButton(IDC_OUTLINE_SINGLE, IDC_OUTLINE_MULTIPLE,
                     m_mode >= 0 && m_mode <= kNone ? kModeRadios[m_mode] : 0);
    UpdateData(FALSE);
    m_colourButton.m_color = m_colour;
    m_colourButton.Invalidate();
    --m_filling;
}

// Layout of the modes ----------------------------------------------------------------------------

void CFontOutlinePage::MoveWidthGroupTo(int controlId) {
    CWnd* target = GetDlgItem(controlId);
    CWnd* group = GetDlgItem(IDC_OUTLINE_WIDTH_GROUP);
    if (target == nullptr || group == nullptr) {
        return;
    }
    RECT to;
    target->GetWindowRect(&to);
    RECT from;
    group->GetWindowRect(&from);
    const int dy = to.top - from.top;
    if (dy == 0) {
        return;
    }
    for (const int id : kWidthGroup) {
        if (CWnd* w = GetDlgItem(id)) {
            RECT r;
            w->GetWindowRect(&r);
            // MoveWindow expects coordinates relative to the page, while GetWindowRect gives
            // screen ones.
            ScreenToClient(&r);
            w->MoveWindow(r.left, r.top + dy, r.right - r.left, r.bottom - r.top);
        }
    }
}

void CFontOutlinePage::ArrangeForMode() {
    const auto show = [this](const auto& ids, bool visible) {
        for (const int id : ids) {
            if (CWnd* w = GetDlgItem(id)) {
                w->ShowWindow(visible ? SW_SHOW : SW_HIDE);
            }
        }
    };
    if (m_mode == kSingle) {
        show(kListGroup, false);
        // Without the list its place is free, so the width group moves up to where the list label
        // stands.
        MoveWidthGroupTo(IDC_OUTLINE_LIST_LABEL);
        show(kWidthGroup, true);
    } else if (m_mode == kMultiple) {
        // A placeholder control marks where the group belongs when the list is shown as well.
        MoveWidthGroupTo(IDC_OUTLINE_DUMMY);
        show(kListGroup, true);
        show(kWidthGroup, true);
    } else {
        show(kListGroup, false);
        show(kWidthGroup, false);
    }
    // In list mode there must be a selected ring to receive the width, so the width controls are
    // disabled without one.
    const bool editable = m_mode == kSingle || (m_mode == kMultiple && m_selected >= 0);
    for (const int id : kWidthEditing) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(editable);
        }
    }
}

// The first ring cannot go further inward nor the last further outward. With three rings and ring
// 0 selected, inward is off and outward is on; with a single ring, both delete buttons and the
// link box are off too.
void CFontOutlinePage::UpdateListButtons() {
    if (m_mode != kMultiple) {
        return;
    }
    const int count = RingCount();
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(on);
        }
    };
    enable(IDC_OUTLINE_ADD, count < kMaxRings);
    enable(IDC_OUTLINE_DELETE, count >= 2 && m_selected >= 0);
    enable(IDC_OUTLINE_DELETE_OTHERS, count >= 2 && m_selected >= 0);
    enable(IDC_OUTLINE_INWARD, m_selected > 0);
    enable(IDC_OUTLINE_OUTWARD, m_selected >= 0 && m_selected < count - 1);
    enable(IDC_OUTLINE_LINK, count > 1);
}

// The list ----------------------------------------------------------------------------------------

void CFontOutlinePage::FillList() {
    CListBox* list = List();
    if (list == nullptr) {
        return;
    }
    // Stores the clamped count back, so the block agrees with the rows shown: a count of 0 becomes
    // 1 and one of 12 becomes 10.
    outline.outlines.layerCount = static_cast<std::uint16_t>(RingCount());
    ++m_filling;
    list->ResetContent();
    for (int i = 0; i < RingCount(); ++i) {
        list->AddString(WidthText(Ring(i).width) + " %");
    }
    // ResetContent drops the selection, so it has to be set again after each fill; -1 selects
    // nothing.
    list->SetCurSel(m_selected);
    --m_filling;
}

void CFontOutlinePage::SelectRing(int index) {
    m_selected = index;
    if (CListBox* list = List()) {
        list->SetCurSel(index);
    }
}

// The edit takes the text as it is, while spinner and slider take its value rounded and forced
// into their range. Empty text counts as 0 and puts both at the minimum.
void CFontOutlinePage::ResetWidthControls() {
    const int position = std::clamp(RoundHalfAway(TypedWidth(m_widthText)), kMinWidth, kMaxWidth);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SPIN))) {
        spin->SetPos(position);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER))) {
        slider->SetPos(position);
    }
    // Showing a width is no edit: it must not store the whole percent it shows.
    ++m_filling;
    SetDlgItemText(IDC_OUTLINE_WIDTH, m_widthText);
    --m_filling;
    m_colourButton.m_color = m_colour;
    m_colourButton.Invalidate();
}

void CFontOutlinePage::ShowSelectedRing() {
    if (m_selected < 0) {
        return;
    }
    const TextOutlineLayer& ring = Ring(m_selected);
    // The width is signed, so an empty one reads as -1 and would never equal 0xFFFF without the
    // cast. It is shown as an empty edit.
    m_widthText =
        static_cast<std::uint16_t>(ring.width) == kNoWidth ? CString() : WidthText(ring.width);
    m_colour = ring.colour;
    ResetWidthControls();
}

void CFontOutlinePage::ShowSingleOutline() {
    // Raises the stored width too, so the outline that is shown and the one in the block agree.
    outline.outlineWidth = std::max<std::uint16_t>(outline.outlineWidth, 10);
    m_widthText = WidthText(outline.outlineWidth);
    m_colour = outline.outlineColour;
    ResetWidthControls();
}

void CFontOutlinePage::ShowJoinFromList() {
    if ((outline.outlines.flags & kListOn) == 0) {
        return;
    }
    // A stored join outside 0..2 would index past the three buttons, so it is forced to the
    // nearest one.
    SelectJoin(std::clamp<int>(outline.outlines.joinKind, 0, 2));
    m_altDisplay = (outline.outlines.flags & kAltDisplay) != 0 ? 1 : 0;
    CheckDlgButton(IDC_OUTLINE_ALT_DISPLAY, static_cast<UINT>(m_altDisplay));
}

// The common last step after rings were added, removed or swapped. The caller must have set the
// ring count and m_selected already, since the list, the width controls and the button states are
// all derived from them.
void CFontOutlinePage::RingsChanged() {
    FillList();
    SelectRing(m_selected);
    ShowSelectedRing();
    UpdateListButtons();
    ArrangeForMode();
    InvalidatePreview();
}

void CFontOutlinePage::OnListSelect() {
    CListBox* list = List();
    if (m_filling || list == nullptr) {
        return;
    }
    const int index = list->GetCurSel();
    // Clicking the selected ring again stops here, so a width still being typed is not overwritten
    // by the stored one.
    if (index < 0 || index >= RingCount() || index == m_selected) {
        return;
    }
    m_selected = index;
    ShowSelectedRing();
    UpdateListButtons();
    ArrangeForMode();
    InvalidatePreview();
}

void CFontOutlinePage::OnListDoubleClick() {
    CListBox* list = List();
    if (list == nullptr || m_selected < 0) {
        return;
    }
    CPaletteDialog picker(list, this);
    picker.m_color = m_colour;
    if (picker.DoModal() != IDOK) {
        return;
    }
    m_colour = picker.m_color;
    Ring(m_selected).colour = m_colour;
    m_colourButton.m_color = m_colour;
    m_colourButton.Invalidate();
    list->Invalidate();
    InvalidatePreview();
}

void CFontOutlinePage::OnAdd() {
    const int count = RingCount();
    if (count >= kMaxRings) {
        return;
    }
    // The new outermost ring starts as a copy of the previous one. The test above guarantees that
    // index count still lies inside the array.
    Ring(count) = Ring(count - 1);
    outline.outlines.layerCount = static_cast<std::uint16_t>(count + 1);
    m_selected = count;
    RingsChanged();
}

void CFontOutlinePage::OnDelete() {
    const int count = RingCount();
    if (count <= 1 || m_selected < 0) {
        return;
    }
    // Closes the gap by moving the rings behind it one place inward. Deleting ring 1 of four
    // copies rings 2 and 3 to places 1 and 2; for the last ring the range is empty and nothing is
    // copied.
    std::copy(outline.outlines.layers + m_selected + 1, outline.outlines.layers + count,
              outline.outlines.layers + m_selected);
    outline.outlines.layerCount = static_cast<std::uint16_t>(count - 1);
    // The selection stays at its index, now the next ring outward, or steps back when the last
    // ring went: ring 3 of four becomes ring 2 of three.
    m_selected = std::min(m_selected, count - 2);
    RingsChanged();
}

void CFontOutlinePage::OnDeleteOthers() {
    if (RingCount() <= 1 || m_selected < 0) {
        return;
    }
    if (AfxMessageBox(SJ("選択されている縁以外を削除します。\nよろしいですか？"), MB_YESNO) !=
        IDYES) {
        return;
    }
    // Must come before the count and selection are reset, as both the source index and its ring
    // are still needed here.
    Ring(0) = Ring(m_selected);
    outline.outlines.layerCount = 1;
    m_selected = 0;
    RingsChanged();
}

void CFontOutlinePage::OnInward() {
    MoveSelected(-1);
}

void CFontOutlinePage::OnOutward() {
    MoveSelected(1);
}

// Swaps the selected ring with its neighbour and lets the selection follow it, so repeated clicks
// carry the same ring along. A step past either end is ignored.
void CFontOutlinePage::MoveSelected(int step) {
    const int other = m_selected + step;
    if (m_selected < 0 || other < 0 || other >= RingCount()) {
        return;
    }
    std::swap(Ring(m_selected), Ring(other));
    m_selected = other;
    RingsChanged();
}

void CFontOutlinePage::OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    if (nIDCtl == IDC_OUTLINE_LIST) {
        // Six pixels more per row, which DrawRing leaves free again as three above and three
        // below.
        lpMeasureItemStruct->itemHeight += 6;
        return;
    }
    CPropertyPage::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CFontOutlinePage::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
    if (nIDCtl == IDC_OUTLINE_LIST) {
        DrawRing(*lpDrawItemStruct);
        return;
    }
    CPropertyPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CFontOutlinePage::DrawRing(const DRAWITEMSTRUCT& item) {
    // For an empty list box Windows sends the item id -1, which the range test below turns away.
    const int index = static_cast<int>(item.itemID);
    CDC* dc = CDC::FromHandle(item.hDC);
    if (dc == nullptr || index < 0 || index >= RingCount()) {
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT line = item.rcItem;
    dc->FillSolidRect(&line, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    line.left += 1;
    line.right -= 1;
    line.top += 3;
    line.bottom -= 3;
    constexpr UINT kText = DT_SINGLELINE | DT_VCENTER;
    RECT number = line;
    dc->DrawText(FormatString("%d", index + 1), &number, kText | DT_LEFT);
    const TextOutlineLayer& ring = Ring(index);
    RECT swatch = line;
    // The swatch fills what is left between the ring number and the width, both measured by sample
    // texts so that the swatches line up in all rows. In a list too narrow for it, the swatch is
    // left out.
    swatch.left += dc->GetTextExtent(CString("99")).cx + 2;
    swatch.right -= dc->GetTextExtent(CString("99 %")).cx + 4;
    if (swatch.right > swatch.left) {
        dc->FillSolidRect(&swatch, ring.colour);
    }
    RECT width = line;
    width.right -= 2;
    dc->DrawText(WidthText(ring.width) + " %", &width, kText | DT_RIGHT);
}

// Modes ------------------------------------------------------------------------------------------

void CFontOutlinePage::OnModeNone() {
    if (m_filling) {
        return;
    }
    m_mode = kNone;
    // Both switches are cleared, but widths, colours and rings stay in the block, so choosing a
    // mode again brings them back.
    outline.outlines.flags &= static_cast<std::uint16_t>(~kListOn);
    outline.outlineOn = 0;
    m_selected = -1;
    ApplyWidth();
    ArrangeForMode();
    UpdateListButtons();
    InvalidatePreview();
}

void CFontOutlinePage::OnModeSingle() {
    if (m_filling) {
        return;
    }
    m_mode = kSingle;
    outline.outlines.flags &= static_cast<std::uint16_t>(~kListOn);
    m_selected = -1;
    // With outlineOn set and the list flag cleared, ModeOfOutline reads this block back as single.
    outline.outlineOn = 1;
    outline.outlineWidthCode = kCustomWidthCode;
    // Has to precede ApplyWidth, which reads the edit: otherwise the width of the ring shown
    // before would be stored as that of the single outline.
    ShowSingleOutline();
    ApplyWidth();
    ArrangeForMode();
    UpdateListButtons();
    InvalidatePreview();
}

void CFontOutlinePage::OnModeMultiple() {
    if (m_filling) {
        return;
    }
    m_mode = kMultiple;
    outline.outlines.flags |= kListOn;
    m_selected = 0;
    // If this stayed set, ModeOfOutline would report the single mode at the next refresh.
    outline.outlineOn = 0;
    Ring(0).width = RaisedWidth(Ring(0).width);
    FillList();
    ShowSelectedRing();
    // Needs the list flag set above, and has to set the check box before ApplyWidth reads all
    // controls back.
    ShowJoinFromList();
    ApplyWidth();
    ArrangeForMode();
    UpdateListButtons();
    InvalidatePreview();
}

// Width and colour -------------------------------------------------------------------------------

void CFontOutlinePage::ApplyWidth() {
    ++m_filling;
    UpdateData(TRUE);
    --m_filling;
    if (m_mode == kNone) {
        return;
    }
    const double typed = TypedWidth(m_widthText);
    if (InRange(typed)) {
        const int tenths = TruncateToInt(typed * 10.0);
        if (m_mode == kSingle) {
            outline.outlineWidth = static_cast<std::uint16_t>(tenths);
            outline.outlineColour = m_colour;
        } else if (m_selected >= 0) {
            Ring(m_selected).width = static_cast<std::int16_t>(tenths);
            Ring(m_selected).colour = m_colour;
        }
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER))) {
        slider->SetPos(TruncateToInt(std::clamp(typed, double(kMinWidth), double(kMaxWidth))));
    }
}

// Takes the width of the selected ring, or of ring 0 if none is selected. Colours are not touched.
void CFontOutlinePage::CopyWidthToAll() {
    const std::int16_t width = Ring(m_selected >= 0 ? m_selected : 0).width;
    for (int i = 0; i < RingCount(); ++i) {
        Ring(i).width = width;
    }
}

void CFontOutlinePage::OnWidthChange() {
    if (m_filling || !m_created) {
        return;
    }
    ApplyWidth();
    if (m_mode == kMultiple) {
        if (link) {
            // Runs after ApplyWidth, so the other rings receive the width just stored.
            CopyWidthToAll();
        }
        FillList();
    }
    InvalidatePreview();
}

void CFontOutlinePage::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    // The page makes the step; the spinner must not move by itself.
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    CString text;
    GetDlgItemText(IDC_OUTLINE_WIDTH, text);
    // Steps by one percent from the typed text, not from the spinner's own position. The fraction
    // is then cut: "2.5" goes up to 3.5 and is written as 3.
    const double stepped = std::clamp(TypedWidth(text) + (step->iDelta > 0 ? 1.0 : -1.0),
                                      double(kMinWidth), double(kMaxWidth));
    const int value = TruncateToInt(stepped);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SPIN))) {
        spin->SetPos(value);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER))) {
        slider->SetPos(value);
    }
    // Nothing is stored here: setting the text raises the change message, and OnWidthChange does
    // the rest.
    SetDlgItemText(IDC_OUTLINE_WIDTH, FormatString("%d", value));
}

void CFontOutlinePage::OnColour() {
    if (!PickButtonColour(*this, m_colourButton)) {
        return;
    }
    m_colour = m_colourButton.m_color;
    if (m_mode == kSingle) {
        outline.outlineColour = m_colour;
    } else if (m_mode == kMultiple && m_selected >= 0) {
        Ring(m_selected).colour = m_colour;
        if (CListBox* list = List()) {
            list->Invalidate();
        }
    }
    InvalidatePreview();
}

void CFontOutlinePage::OnLink() {
    link = IsDlgButtonChecked(IDC_OUTLINE_LINK) != 0 ? 1 : 0;
    if (!link || m_mode != kMultiple || RingCount() < 2) {
        return;
    }
    // Switching the link on evens out the widths at once: 20, 50 and 30 with the middle ring
    // selected all become 50. Switching it off leaves them as they are.
    CopyWidthToAll();
    FillList();
    InvalidatePreview();
}

void CFontOutlinePage::OnAltDisplay() {
    m_altDisplay = IsDlgButtonChecked(IDC_OUTLINE_ALT_DISPLAY) != 0 ? 1 : 0;
    if (m_altDisplay) {
        outline.outlines.flags |= kAltDisplay;
    } else {
        outline.outlines.flags &= static_cast<std::uint16_t>(~kAltDisplay);
    }
    InvalidatePreview();
}

void CFontOutlinePage::OnJoin(UINT id) {
    if (m_filling || !m_created || !IsWindowVisible()) {
        return;
    }
    // An id that is not in the array gives index 3, which the next test rejects before m_joins is
    // indexed.
    const int join = static_cast<int>(
        std::find(std::begin(kJoinButtons), std::end(kJoinButtons), static_cast<int>(id)) -
        std::begin(kJoinButtons));
    if (join >= 3 || (join == m_join && m_joins[join].IsPressed())) {
        return;
    }
    SelectJoin(join);
    outline.outlines.joinKind = static_cast<std::uint16_t>(join);
    InvalidatePreview();
}

void CFontOutlinePage::SelectJoin(int join) {
    m_join = join;
    for (int i = 0; i < 3; ++i) {
        CIconButton& button = m_joins[i];
        if (button.GetSafeHwnd() == nullptr) {
            continue;
        }
        button.SetToggleState(i == join, FALSE);
        // Only the chosen button is a tab stop, so the Tab key enters the group at the current
        // join.
        button.ModifyStyle(i == join ? 0 : WS_TABSTOP, i == join ? WS_TABSTOP : 0);
        button.Invalidate(FALSE);
    }
}

// Presets ----------------------------------------------------------------------------------------

BorderPreset CFontOutlinePage::MakePreset() const {
    BorderPreset preset;
    preset.outlineOn = outline.outlineOn;
    preset.outlineWidthCode = outline.outlineWidthCode;
    preset.outlineWidth = outline.outlineWidth;
    preset.outlineColour = outline.outlineColour;
    preset.outlines = outline.outlines;
    preset.link = link;
    return preset;
}

void CFontOutlinePage::TakePreset(const BorderPreset& preset) {
    outline.outlineOn = preset.outlineOn;
    outline.outlineWidthCode = preset.outlineWidthCode;
    // The preset holds a wider integer than the block. Clamping keeps 70000 at 65535, where a
    // plain cast would wrap it to 4464.
    outline.outlineWidth =
        static_cast<std::uint16_t>(std::clamp<std::int32_t>(preset.outlineWidth, 0, 0xFFFF));
    outline.outlineColour = preset.outlineColour;
    outline.outlines = preset.outlines;
    link = preset.link != 0 ? 1 : 0;
    // Only a starting choice: the refresh keeps it in list mode and resets it to -1 in the others.
    m_selected = 0;
    RefreshFromRecord();
}

void CFontOutlinePage::OnRegister() {
    if (AfxMessageBox(SJ("現在のフチ取りを登録します。\n登録されたフチ取りは読み込みボタンを押し"
                         "て表示される一覧から選択することができます。\n登録しますか？"),
                      MB_YESNO) != IDYES) {
        return;
    }
    const BorderPreset preset = MakePreset();
    CBorderDataMng presets;
    presets.AddPreset(&preset);
}

void CFontOutlinePage::OnLoad() {
    CLoadBorderDlg dialog;
    dialog.m_pHost = Sheet();
    if (dialog.DoModal() != IDOK) {
        return;
    }
    TakePreset(dialog.current);
}

// Preview ----------------------------------------------------------------------------------------

void CFontOutlinePage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

void CFontOutlinePage::PaintPreview(CDC& dc, const RECT& area) {
    if (CFontSheet* sheet = Sheet()) {
        sheet->PaintPagePreview(dc, area, actualSize, m_preview);
    }
}

void CFontOutlinePage::OnActualSize() {
    actualSize = IsDlgButtonChecked(IDC_FONT_ACTUAL_SIZE) != 0 ? 1 : 0;
    InvalidatePreview();
}

void CFontOutlinePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The preview's scroll bars send the same message as the width slider, so the sheet gets to
    // claim it first.
    if (CFontSheet* sheet = Sheet();
        sheet != nullptr && sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos)) {
        return;
    }
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SLIDER));
    // For a slider this message passes the slider itself as the scroll bar pointer, so comparing
    // addresses is enough to recognise it.
    if (slider == nullptr || reinterpret_cast<CSliderCtrl*>(pScrollBar) != slider) {
        return;
    }
    const int position = slider->GetPos();
    CString text;
    GetDlgItemText(IDC_OUTLINE_WIDTH, text);
    // The slider knows whole percents only. While it still matches the rounded text, as position 2
    // does with "2.4", the text is left alone and keeps its fraction.
    if (position == RoundHalfAway(TypedWidth(text))) {
        return;
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OUTLINE_WIDTH_SPIN))) {
        spin->SetPos(position);
    }
    // Stores through the change message, just as the spinner does.
    SetDlgItemText(IDC_OUTLINE_WIDTH, FormatString("%d", position));
}

// No width control scrolls vertically, so the message is of interest to the preview alone.
void CFontOutlinePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (CFontSheet* sheet = Sheet()) {
        sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos);
    }
}
