/*
 * Edits the face, size, emphasis, colours, anchors and cell backgrounds of weekday labels and
 * dates directly in the sheet's working calendar. OnInitDialog copies the style blocks into
 * controls and members; the handlers then write changes back, ask for a preview repaint and call
 * Notify. Background kinds are stored as positions in two combo lists, so the lists, the stored
 * kinds and the visible buttons are refreshed together, again on activation. A picture kind needs
 * a picture on the working calendar: the kind handlers ask for one, and OnKillActive holds the
 * page while it is absent.
 */
#include "dialogs/CalendarStyle.h"

#include "calendar/VxCalendarParts.h"
#include "controls/FillPicturePicker.h"
#include "dialogs/CalendarSheet.h"
#include "dialogs/PositionDlg.h"
#include "images/CellImageItem.h"
#include "images/DIB.h"
#include "images/MetafilePicture.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "images/VxWmfParts.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"

#include <cstring>
#include <initializer_list>

IMPLEMENT_DYNAMIC(CCalendarStyle, CCalendarPage)

BEGIN_MESSAGE_MAP(CCalendarStyle, CCalendarPage)
ON_WM_HSCROLL()
ON_CBN_SELCHANGE(IDC_STYLE_WEEKDAY_FACE, OnWeekdayFace)
ON_CBN_SELCHANGE(IDC_STYLE_DATE_FACE, OnDateFace)
ON_BN_CLICKED(IDC_STYLE_WEEKDAY_BOLD, OnCheck)
ON_BN_CLICKED(IDC_STYLE_WEEKDAY_UNDERLINE, OnCheck)
ON_BN_CLICKED(IDC_STYLE_WEEKDAY_ITALIC, OnCheck)
ON_BN_CLICKED(IDC_STYLE_DATE_BOLD, OnCheck)
ON_BN_CLICKED(IDC_STYLE_DATE_UNDERLINE, OnCheck)
ON_BN_CLICKED(IDC_STYLE_DATE_ITALIC, OnCheck)
ON_BN_CLICKED(IDC_STYLE_WEEKDAY_ANCHOR, OnWeekdayAnchor)
ON_BN_CLICKED(IDC_STYLE_DATE_ANCHOR, OnDateAnchor)
ON_CBN_SELCHANGE(IDC_STYLE_WEEKDAY_BACK_KIND, OnWeekdayBackKind)
ON_CBN_SELCHANGE(IDC_STYLE_DATE_BACK_KIND, OnDateBackKind)
ON_BN_CLICKED(IDC_STYLE_WEEKDAY_IMAGE, OnWeekdayImage)
ON_BN_CLICKED(IDC_STYLE_DATE_IMAGE, OnDateImage)
// Every colour button; the checks and picture buttons among these ids are taken above.
ON_CONTROL_RANGE(BN_CLICKED, 1015, 1044, OnColour)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STYLE_DATE_HOLIDAY, IDC_STYLE_WEEKDAY_HOLIDAY, OnColour)
END_MESSAGE_MAP()

namespace {

constexpr int kFaceDropWidth = 260;
constexpr int kFaceItemHeight = 24;
// Stored sizes are the slider position plus this base: positions 0 to 100 are kept as 100 to 200.
constexpr int kSizeBase = 100;
constexpr int kCellImageLimit = 512;
// Both picture kinds equal the position of イメージ in the lists FillBackgroundLists builds: after
// three fixed entries for weekdays, after five for dates. Adding or moving a fixed entry there
// means changing these values and the kind tests in UpdateStyleControls too.
constexpr int kWeekdayImageKind = 3;
constexpr int kDateImageKind = 5;

// The text and line colour buttons, and the background ones, in their member order.
constexpr int kTextColourIds[12] = {
    IDC_STYLE_WEEKDAY_COLOUR,  IDC_STYLE_WEEKDAY_SATURDAY, IDC_STYLE_WEEKDAY_SUNDAY,
    IDC_STYLE_WEEKDAY_HOLIDAY, IDC_STYLE_WEEKDAY_DAY_OFF,  IDC_STYLE_WEEKDAY_LINE_COLOUR,
    IDC_STYLE_DATE_COLOUR,     IDC_STYLE_DATE_SATURDAY,    IDC_STYLE_DATE_SUNDAY,
    IDC_STYLE_DATE_HOLIDAY,    IDC_STYLE_DATE_DAY_OFF,     IDC_STYLE_DATE_LINE_COLOUR};
// OnInitDialog dereferences ColourField's result for the ids of both tables without a null check,
// so an id added here needs a case there as well.
constexpr int kBackColourIds[4] = {IDC_STYLE_WEEKDAY_BACK1, IDC_STYLE_WEEKDAY_BACK2,
                                   IDC_STYLE_DATE_BACK1, IDC_STYLE_DATE_BACK2};

// The working field a colour button edits; null for another id.
COLORREF* ColourField(CVxCalendarParts& w, int id) {
    // The colours are spread over three blocks of the calendar, and related ones can lie apart:
    // the date line colour is in style, the weekday line colour in style3. The returned pointer
    // aims into the calendar itself, so writing through it is the edit.
    CalendarStyleBlock& s = w.style;
    switch (id) {
    case IDC_STYLE_WEEKDAY_COLOUR:
        return &s.weekdayColour;
    case IDC_STYLE_WEEKDAY_SATURDAY:
        return &s.weekdaySaturdayColour;
    case IDC_STYLE_WEEKDAY_SUNDAY:
        return &s.weekdaySundayColour;
    case IDC_STYLE_WEEKDAY_HOLIDAY:
        return &w.style2.weekdayHolidayColour;
    case IDC_STYLE_WEEKDAY_DAY_OFF:
        return &w.style2.weekdayDayOffColour;
    case IDC_STYLE_WEEKDAY_LINE_COLOUR:
        return &w.style3.weekdayLineColour;
    case IDC_STYLE_DATE_COLOUR:
        return &s.dateColour;
    case IDC_STYLE_DATE_SATURDAY:
        return &s.dateSaturdayColour;
    case IDC_STYLE_DATE_SUNDAY:
        return &s.dateSundayColour;
    case IDC_STYLE_DATE_HOLIDAY:
        return &w.style2.dateHolidayColour;
    case IDC_STYLE_DATE_DAY_OFF:
        return &w.style2.dateDayOffColour;
    case IDC_STYLE_DATE_LINE_COLOUR:
        return &s.dateLineColour;
    case IDC_STYLE_WEEKDAY_BACK1:
        return &s.weekdayBackColour1;
    case IDC_STYLE_WEEKDAY_BACK2:
        return &s.weekdayBackColour2;
    case IDC_STYLE_DATE_BACK1:
        return &s.dateBackColour1;
    case IDC_STYLE_DATE_BACK2:
        return &s.dateBackColour2;
    // OnColour is bound to ranges of ids rather than single buttons; null makes it return without
    // touching the calendar.
    default:
        return nullptr;
    }
}

// An id without a control is skipped, so callers need not check first.
void Show(CWnd& page, int id, bool show) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

// The cast is unchecked and callers use the result at once, so the id has to belong to a slider in
// the page's template.
CSliderCtrl* Slider(CWnd& page, int id) {
    return static_cast<CSliderCtrl*>(page.GetDlgItem(id));
}

// Sizes of 99 and less are of the older form, tenths of the newer one's span.
int SliderOfSize(std::int32_t& size) {
    // A size of 150 is already in the newer form and gives position 50.
    if (size > 99) {
        return size - kSizeBase;
    }
    // An older size of 5 becomes position 50 and is rewritten as 150. Since the stored value is
    // converted too, a later call takes the branch above and returns the same 50.
    const int position = size * 10;
    size = position + kSizeBase;
    return position;
}

// Turns the template's combo into the font list and selects the stored face. The face pointer must
// refer to a whole CalendarFace array, because its size bounds the read below.
void SetupFaces(CFontComboBox& combo, CWnd& page, int id, const char* face) {
    combo.SubclassDlgItem(id, &page);
    combo.SetDroppedWidth(kFaceDropWidth);
    combo.m_nItemHeight = kFaceItemHeight;
    {
        // The inner block gives the device context back as soon as the fonts are loaded, before
        // the list is filled.
        CClientDC dc(&page);
        combo.ReloadFonts(&dc);
    }
    // The bounded length lets a name that fills the array without a terminating zero be read
    // without running past its end.
    const CString current(face, static_cast<int>(strnlen(face, sizeof(CalendarFace))));
    combo.FillFontList(&current, CFontComboBox::kJapaneseFirst, nullptr);
    combo.SetCurSel(combo.FindFont(current));
}

} // namespace

// Copies the metafile or bitmap out of the picked part, because PickCellImage destroys that part
// when it returns. On a failed copy the half-built item is freed by its unique_ptr and null comes
// back.
std::unique_ptr<CCellImageItem> CellImageFromIllustration(CVxParts& picked) {
    auto item = std::make_unique<CCellImageItem>();
    if (auto* metafile = dynamic_cast<CVxWmfParts*>(&picked)) {
        if (metafile->GetMetafile() == nullptr) {
            return nullptr;
        }
        auto copy = std::make_unique<CWMF>();
        if (!copy->CopyFrom(*metafile->GetMetafile())) {
            return nullptr;
        }
        // The item holds a raw pointer, so ownership is released to it only after the copy has
        // succeeded. Metafiles take their type here and skip the size limit, which is applied to
        // bitmaps alone.
        item->m_pMetafile = copy.release();
        item->m_nType = CCellImageItem::kMetafile;
        return item;
    }
    auto* image = dynamic_cast<CVxImageParts*>(&picked);
    CVxImageItem* held = image != nullptr ? image->GetImageItem() : nullptr;
    // This also catches parts that are neither metafile nor image parts, since held stays null
    // when the cast fails.
    if (held == nullptr || held->GetImage() == nullptr) {
        return nullptr;
    }
    auto bitmap = std::make_unique<CDIB>();
    if (!bitmap->CopyFrom(*held->GetImage())) {
        return nullptr;
    }
    bitmap->m_nUseCount = 1;
    item->m_pBitmap = bitmap.release();
    // The limit acts while the type is still none.
    item->LimitImageSize(kCellImageLimit, kCellImageLimit);
    item->m_nType = CCellImageItem::kBitmap;
    return item;
}

// The comma expression registers the dialog templates before the base constructor receives the id,
// so the template is known by the time the page is created from it.
CCalendarStyle::CCalendarStyle()
    : CCalendarPage((RegisterCalendarSheetTemplates(), IDD_CALENDAR_STYLE)) {}

// Carries just the sliders and check boxes. Faces, colours and background kinds bypass these
// members and are moved between control and calendar by their own handlers, so UpdateData does not
// affect them.
void CCalendarStyle::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Slider(pDX, IDC_STYLE_WEEKDAY_SIZE, m_weekdaySize);
    DDX_Slider(pDX, IDC_STYLE_DATE_SIZE, m_dateSize);
    DDX_Slider(pDX, IDC_STYLE_WEEKDAY_ROW, m_weekdayRow);
    DDX_Slider(pDX, IDC_STYLE_DATE_ROW, m_dateRow);
    DDX_Slider(pDX, IDC_STYLE_WEEKDAY_LINE_WIDTH, m_weekdayLine);
    DDX_Slider(pDX, IDC_STYLE_DATE_LINE_WIDTH, m_dateLine);
    DDX_Check(pDX, IDC_STYLE_WEEKDAY_BOLD, m_weekdayBold);
    DDX_Check(pDX, IDC_STYLE_WEEKDAY_UNDERLINE, m_weekdayUnderline);
    DDX_Check(pDX, IDC_STYLE_WEEKDAY_ITALIC, m_weekdayItalic);
    DDX_Check(pDX, IDC_STYLE_DATE_BOLD, m_dateBold);
    DDX_Check(pDX, IDC_STYLE_DATE_UNDERLINE, m_dateUnderline);
    DDX_Check(pDX, IDC_STYLE_DATE_ITALIC, m_dateItalic);
}

// Loads the page in a fixed order: subclass the controls, set the slider ranges, fill the members
// from the calendar, then push them out with UpdateData(FALSE). A trackbar clamps a position to
// its current range, so the ranges have to be in place before that last step.
BOOL CCalendarStyle::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    AttachPreview();
    CVxCalendarParts& w = *Working();
    CalendarStyleBlock& s = w.style;
    for (int i = 0; i < 12; ++i) {
        m_textColours[i].SubclassDlgItem(kTextColourIds[i], this);
        m_textColours[i].m_color = *ColourField(w, kTextColourIds[i]);
    }
    for (int i = 0; i < 4; ++i) {
        m_backColours[i].SubclassDlgItem(kBackColourIds[i], this);
        m_backColours[i].m_color = *ColourField(w, kBackColourIds[i]);
    }
    SetupFaces(m_weekdayFace, *this, IDC_STYLE_WEEKDAY_FACE, s.weekdayFace);
    SetupFaces(m_dateFace, *this, IDC_STYLE_DATE_FACE, s.dateFace);
    m_weekdayBold = s.weekdayBold;
    m_weekdayUnderline = s.weekdayUnderline;
    m_weekdayItalic = s.weekdayItalic;
    m_dateBold = s.dateBold;
    m_dateUnderline = s.dateUnderline;
    m_dateItalic = s.dateItalic;
    for (const int id : {IDC_STYLE_WEEKDAY_SIZE, IDC_STYLE_DATE_SIZE}) {
        Slider(*this, id)->SetRange(0, 100);
        Slider(*this, id)->SetTicFreq(10);
    }
    for (const int id : {IDC_STYLE_WEEKDAY_ROW, IDC_STYLE_DATE_ROW}) {
        Slider(*this, id)->SetRange(30, 100);
        Slider(*this, id)->SetTicFreq(10);
    }
    Slider(*this, IDC_STYLE_WEEKDAY_LINE_WIDTH)->SetRange(0, 10);
    Slider(*this, IDC_STYLE_DATE_LINE_WIDTH)->SetRange(0, 10);
    // Opening the page can rewrite an old-form size in the working calendar; this happens without
    // a call to Notify.
    m_weekdaySize = SliderOfSize(s.weekdaySize);
    m_dateSize = SliderOfSize(s.dateSize);
    m_weekdayRow = w.style3.weekdayRowHeight;
    m_dateRow = w.style3.dateRowHeight;
    m_weekdayLine = w.style3.weekdayLineWidth;
    m_dateLine = s.dateLineWidth;
    // Comes before UpdateStyleControls because it may set a background kind back to 0, and the
    // buttons shown depend on the final kind.
    FillBackgroundLists();
    UpdateStyleControls();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CCalendarStyle::OnSetActive() {
    // The layout may have changed on the format page.
    FillBackgroundLists();
    UpdateStyleControls();
    return CPropertyPage::OnSetActive();
}

// Rebuilds both background lists for the current layout and brings the stored kinds within them.
// The order of the entries is the meaning of the stored number, for example 2 is 二色 for weekdays
// and 二色縦 for dates.
void CCalendarStyle::FillBackgroundLists() {
    CVxCalendarParts& w = *Working();
    CalendarStyleBlock& s = w.style;
    auto* weekday = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_WEEKDAY_BACK_KIND));
    auto* date = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_DATE_BACK_KIND));
    // Emptying the lists first keeps repeated activations from adding the entries again.
    weekday->ResetContent();
    date->ResetContent();
    for (const char* text : {"なし", "単色", "二色"}) {
        weekday->AddString(SJ(text));
    }
    for (const char* text : {"なし", "単色", "二色縦", "二色横", "二色交互"}) {
        date->AddString(SJ(text));
    }
    // The picture entry exists just for layout 0.
    if (s.layoutKind == 0) {
        // Without a picker a picture can only be kept, not chosen.
        const bool picker = GetFillPicturePicker() != nullptr;
        if (picker || w.GetWeekdayCellImage() != nullptr) {
            weekday->AddString(SJ("イメージ"));
        }
        if (picker || w.GetDateCellImage() != nullptr) {
            date->AddString(SJ("イメージ"));
        }
    }
    // A kind the list no longer offers falls back to なし. With a picture kind of 3 and a layout
    // other than 0 the weekday list has three entries, so 3 >= 3 resets it; a date kind of 5
    // against five entries goes the same way, while 4 survives.
    if (s.weekdayBackKind >= weekday->GetCount()) {
        s.weekdayBackKind = 0;
    }
    if (s.dateBackKind >= date->GetCount()) {
        s.dateBackKind = 0;
    }
    // Setting the selection from code sends no CBN_SELCHANGE, so the kind handlers do not run and
    // no picture is asked for here.
    weekday->SetCurSel(s.weekdayBackKind);
    date->SetCurSel(s.dateBackKind);
}

// Shows the buttons that fit the stored kinds; it changes no setting. Kind 1 has one colour,
// weekday kind 2 and date kinds 2 to 4 have two, and a picture kind shows the picture button
// instead.
void CCalendarStyle::UpdateStyleControls() {
    const CalendarStyleBlock& s = Working()->style;
    const int weekday = s.weekdayBackKind;
    const int date = s.dateBackKind;
    Show(*this, IDC_STYLE_WEEKDAY_BACK1, weekday == 1 || weekday == 2);
    Show(*this, IDC_STYLE_WEEKDAY_BACK2, weekday == 2);
    Show(*this, IDC_STYLE_WEEKDAY_IMAGE, weekday == kWeekdayImageKind);
    Show(*this, IDC_STYLE_DATE_BACK1, date >= 1 && date <= 4);
    Show(*this, IDC_STYLE_DATE_BACK2, date >= 2 && date <= 4);
    Show(*this, IDC_STYLE_DATE_IMAGE, date == kDateImageKind);
    EnablePictureButton(*this, IDC_STYLE_WEEKDAY_IMAGE);
    EnablePictureButton(*this, IDC_STYLE_DATE_IMAGE);
    // In a row or column every weekday label belongs to one date, which may be a holiday.
    const bool line = s.layoutKind != 0;
    Show(*this, IDC_STYLE_WEEKDAY_HOLIDAY, line);
    Show(*this, IDC_STYLE_WEEKDAY_DAY_OFF, line);
}

// Serves all six sliders: it does not look at which one moved but reads them together and stores
// whatever differs from the calendar.
void CCalendarStyle::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (Hidden()) {
        CPropertyPage::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    UpdateData(TRUE);
    CVxCalendarParts& w = *Working();
    // Fields and values are paired by index, so both arrays must keep the same order and length.
    std::int32_t* fields[] = {&w.style.weekdaySize,       &w.style.dateSize,
                              &w.style3.weekdayRowHeight, &w.style3.dateRowHeight,
                              &w.style3.weekdayLineWidth, &w.style.dateLineWidth};
    // The two sizes get their base back, so slider position 50 is stored as 150; the other four
    // are stored as shown.
    const int values[] = {m_weekdaySize + kSizeBase,
                          m_dateSize + kSizeBase,
                          m_weekdayRow,
                          m_dateRow,
                          m_weekdayLine,
                          m_dateLine};
    bool changed = false;
    for (size_t i = 0; i < std::size(values); ++i) {
        // Scroll messages also arrive when the position has not moved, for instance at the end of
        // a drag. Comparing first keeps those from causing a repaint and a Notify.
        if (*fields[i] != values[i]) {
            *fields[i] = values[i];
            changed = true;
        }
    }
    if (changed) {
        InvalidatePreview();
        Notify();
    }
}

// Stores the selected font name in the given face, which must be a whole CalendarFace array.
// Without a selected name the old face stays.
void CCalendarStyle::TakeFace(CFontComboBox& combo, char* face) {
    if (Hidden()) {
        return;
    }
    const char* name = combo.GetFontName(combo.GetCurSel());
    if (name == nullptr) {
        return;
    }
    // Clearing the array and copying at most its size less one byte leaves a terminating zero even
    // when a long name is cut, and no remains of a longer previous name.
    std::memset(face, 0, sizeof(CalendarFace));
    std::strncpy(face, name, sizeof(CalendarFace) - 1);
    InvalidatePreview();
    Notify();
}

void CCalendarStyle::OnWeekdayFace() {
    TakeFace(m_weekdayFace, Working()->style.weekdayFace);
}

void CCalendarStyle::OnDateFace() {
    TakeFace(m_dateFace, Working()->style.dateFace);
}

void CCalendarStyle::OnCheck() {
    if (Hidden()) {
        return;
    }
    UpdateData(TRUE);
    CalendarStyleBlock& s = Working()->style;
    // The comparison has to precede the assignments below; after them both sides would be equal
    // and Notify would not be called.
    const bool changed = s.weekdayBold != m_weekdayBold ||
                         s.weekdayUnderline != m_weekdayUnderline ||
                         s.weekdayItalic != m_weekdayItalic || s.dateBold != m_dateBold ||
                         s.dateUnderline != m_dateUnderline || s.dateItalic != m_dateItalic;
    s.weekdayBold = m_weekdayBold;
    s.weekdayUnderline = m_weekdayUnderline;
    s.weekdayItalic = m_weekdayItalic;
    s.dateBold = m_dateBold;
    s.dateUnderline = m_dateUnderline;
    s.dateItalic = m_dateItalic;
    if (changed) {
        Notify();
    }
    InvalidatePreview();
}

// Lets the user choose an anchor, starting from the current one. The anchor refers into the
// working calendar, so cancelling returns before anything is written, and picking the same anchor
// again causes no Notify.
void CCalendarStyle::PickAnchor(int id, std::int32_t& anchor) {
    CPositionDlg picker(GetDlgItem(id), this);
    picker.selectedAnchor = anchor;
    if (picker.DoModal() != IDOK) {
        return;
    }
    if (picker.selectedAnchor != anchor) {
        Notify();
    }
    anchor = picker.selectedAnchor;
    InvalidatePreview();
}

void CCalendarStyle::OnWeekdayAnchor() {
    PickAnchor(IDC_STYLE_WEEKDAY_ANCHOR, Working()->style.weekdayAnchor);
}

void CCalendarStyle::OnDateAnchor() {
    PickAnchor(IDC_STYLE_DATE_ANCHOR, Working()->style.dateAnchor);
}

void CCalendarStyle::OnColour(UINT id) {
    COLORREF* field = ColourField(*Working(), static_cast<int>(id));
    auto* button = static_cast<CButton*>(GetDlgItem(static_cast<int>(id)));
    if (field == nullptr || button == nullptr) {
        return;
    }
    // The picker works on a local copy, so the calendar keeps its colour when the choice is
    // cancelled.
    COLORREF colour = *field;
    if (!PickColour(*button, colour)) {
        return;
    }
    *field = colour;
    Notify();
    InvalidatePreview();
}

// Asks for an illustration and puts it into the weekday or date cells. False means the calendar
// still has the picture it had before, be it from a missing picker, a cancelled choice or an
// illustration that yields no cell picture; the kind handlers rely on this result.
bool CCalendarStyle::PickCellImage(bool weekday) {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return false;
    }
    std::unique_ptr<CVxParts> picked = picker->PickIllustration();
    if (!picked) {
        return false;
    }
    std::unique_ptr<CCellImageItem> item = CellImageFromIllustration(*picked);
    if (!item) {
        return false;
    }
    InvalidatePreview();
    CVxCalendarParts& w = *Working();
    if (weekday) {
        // The item is lent to the calendar as a plain pointer; this function still owns it and
        // destroys it on return.
        w.SetWeekdayCellImage(item.get());
    } else {
        w.SetDateCellImage(item.get());
    }
    Notify();
    return true;
}

bool CCalendarStyle::PickWeekdayCellImage() {
    return PickCellImage(true);
}

bool CCalendarStyle::PickDateCellImage() {
    return PickCellImage(false);
}

// The result can be ignored: when nothing is taken, the previous picture and the kind stay as they
// are.
void CCalendarStyle::OnWeekdayImage() {
    PickWeekdayCellImage();
}

void CCalendarStyle::OnDateImage() {
    PickDateCellImage();
}

// Stores the new kind and, for a picture kind, makes sure there is a picture. Choosing another
// kind does not remove the picture here.
void CCalendarStyle::OnWeekdayBackKind() {
    if (Hidden()) {
        return;
    }
    CVxCalendarParts& w = *Working();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_WEEKDAY_BACK_KIND));
    w.style.weekdayBackKind = combo->GetCurSel();
    // The picker opens just when the picture kind is chosen and no picture is held, as the tests
    // run left to right. If the user then takes none, both calendar and combo go back to 0, so
    // they stay in agreement.
    if (w.style.weekdayBackKind == kWeekdayImageKind && w.GetWeekdayCellImage() == nullptr &&
        !PickWeekdayCellImage()) {
        w.style.weekdayBackKind = 0;
        combo->SetCurSel(0);
    }
    UpdateStyleControls();
    InvalidatePreview();
    Notify();
}

void CCalendarStyle::OnDateBackKind() {
    if (Hidden()) {
        return;
    }
    CVxCalendarParts& w = *Working();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE_DATE_BACK_KIND));
    w.style.dateBackKind = combo->GetCurSel();
    // Same rule as for the weekdays, with the picture at position 5 of the longer date list.
    if (w.style.dateBackKind == kDateImageKind && w.GetDateCellImage() == nullptr &&
        !PickDateCellImage()) {
        w.style.dateBackKind = 0;
        combo->SetCurSel(0);
    }
    UpdateStyleControls();
    InvalidatePreview();
    Notify();
}

// Returning FALSE keeps the property sheet on this page. The weekday picture is tested first, so
// when both are absent the user is told about one at a time.
BOOL CCalendarStyle::OnKillActive() {
    UpdateData(TRUE);
    const CVxCalendarParts& w = *Working();
    if (w.style.weekdayBackKind == kWeekdayImageKind && w.GetWeekdayCellImage() == nullptr) {
        AfxMessageBox(SJ("曜日の背景色のイメージを指定して下さい。"), MB_OK);
        return FALSE;
    }
    if (w.style.dateBackKind == kDateImageKind && w.GetDateCellImage() == nullptr) {
        AfxMessageBox(SJ("日付の背景のイメージを指定して下さい。"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CCalendarStyle::PaintPreview(CDC& dc) {
    DrawWholeCalendar(dc);
}
