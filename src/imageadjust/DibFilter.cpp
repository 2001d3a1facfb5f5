/*
 * Edits one picture effect with its size, transparency and colour in the sheet's workSettings, and
 * previews the result. KindTable drives the page: the chosen row decides which controls show,
 * which size range is accepted and which defaults load. A slider only writes its edit; the edit's
 * change handler checks the number, stores it and drops the filtered copy, so the next paint runs
 * the effect again. After a choice or a reset the settings change first, then ShowValues fills the
 * fields, then LayoutParameters reads those fields to place the sliders.
 */
#include "imageadjust/DibFilter.h"

#include "dataparts/DataPartColours.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/PageNumbers.h"
#include "imageadjust/PreviewPicture.h"
#include "images/DibResample.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibFilterPageTemplate.h"

IMPLEMENT_DYNAMIC(CDibFilter, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibFilter, CPropertyPage)
ON_LBN_SELCHANGE(IDC_FILTER_KIND, OnKind)
ON_BN_CLICKED(IDC_FILTER_COLOUR, OnColour)
ON_EN_CHANGE(IDC_FILTER_SIZE_EDIT, OnSizeText)
ON_EN_CHANGE(IDC_FILTER_TRANSPARENCY_EDIT, OnTransparencyText)
ON_BN_CLICKED(IDC_FILTER_RESET, OnResetButton)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxTransparency = 100;
// A size span below this gets a tick for each unit, a wider one every kWideTick: 2 to 16 spans 14
// and gets single ticks, 2 to 32 spans 30 and gets tens.
constexpr int kFineTicks = 16;
constexpr int kWideTick = 10;
constexpr int kResetTransparency = 50;
constexpr COLORREF kResetColour = 0x00FF00;
constexpr int kResetMosaic = 8;

constexpr const char* kSize = "サイズ(&S)";
constexpr const char* kPixels = "ピクセル";

constexpr int kSizeControls[] = {IDC_FILTER_SIZE_LABEL, IDC_FILTER_SIZE_SLIDER,
                                 IDC_FILTER_SIZE_EDIT, IDC_FILTER_SIZE_SPIN, IDC_FILTER_SIZE_RANGE};
constexpr int kTransparencyControls[] = {
    IDC_FILTER_TRANSPARENCY_LABEL, IDC_FILTER_TRANSPARENCY_SLIDER, IDC_FILTER_TRANSPARENCY_EDIT,
    IDC_FILTER_TRANSPARENCY_SPIN, IDC_FILTER_TRANSPARENCY_RANGE};

} // namespace

// The row number is the value stored in filterKind and the index taken from the page's list, so
// rows must stay in this order and モザイク must stay at kMosaic, row 10. Each row with a size or
// transparency also has a reset level, which keeps the enabling of the reset button in step with
// OnReset.
const std::array<FilterKindInfo, CDibFilter::kKinds>& CDibFilter::KindTable() {
    static const std::array<FilterKindInfo, kKinds> table = {{
        {"なし", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"淡色", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"油絵風", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"水彩風", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"ぼかし", kSize, kPixels, 1, 10, false, false, 4, -1, -1, 4},
        {"にじみ", kSize, kPixels, 1, 10, false, false, 2, -1, -1, 2},
        {"カラー", nullptr, "", 0, 0, true, true, -1, 50, -1, 3},
        {"レンズ", "直径(&D)", "% 画像比", 1, 100, true, true, 80, 50, -1, 80},
        {"ズーム", kSize, "%", 1, 100, false, false, 50, -1, -1, 50},
        {"エンボス", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"モザイク", kSize, kPixels, 2, 32, false, false, -1, -1, 8, 3},
        {"ネガティブ", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"ポスター風", kSize, "レベル", 2, 16, false, false, 8, -1, -1, 8},
        {"曇りガラス", kSize, kPixels, 1, 10, true, false, 5, 50, -1, 5},
        {"シャープネス", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"アウトライン", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
        {"ソラリゼーション", nullptr, "", 0, 0, false, false, -1, -1, -1, -1},
    }};
    return table;
}

// OnSizeText makes the same choice when it stores a size; if the two differed, the page would show
// another number than the one it changes.
int CDibFilter::SizeValue(const ImageAdjustSettings& settings) {
    return settings.filterKind == kMosaic ? settings.filterMosaicSize : settings.filterLevel;
}

CDibFilter::CDibFilter(CDibSheet& sheet) : CPropertyPage(IDD_DIB_FILTER), m_sheet(sheet) {
    RegisterDibFilterPageTemplate();
}

CDibFilter::~CDibFilter() = default;

// A stored kind outside 0 to 16 is read as row 0, which has no size, transparency or colour.
const FilterKindInfo& CDibFilter::Kind() const {
    const int kind = m_sheet.workSettings.filterKind;
    return KindTable()[kind >= 0 && kind < kKinds ? kind : 0];
}

void CDibFilter::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_LBIndex(pDX, IDC_FILTER_KIND, kindIndex);
    DDX_Text(pDX, IDC_FILTER_SIZE_EDIT, sizeText);
    DDX_Text(pDX, IDC_FILTER_TRANSPARENCY_EDIT, transparencyText);
}

BOOL CDibFilter::OnInitDialog() {
    // While this is false the edit handlers return at once, so filling the fields cannot store or
    // report anything. Both picture copies are dropped so that a page opened again starts from the
    // sheet's present picture.
    m_ready = false;
    m_reduced.Free();
    m_filtered.Free();
    CPropertyPage::OnInitDialog();
    m_colourButton.SubclassDlgItem(IDC_FILTER_COLOUR, this);
    m_preview.Attach(*this, IDC_FILTER_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FILTER_KIND));
    for (const FilterKindInfo& kind : KindTable()) {
        list->AddString(SJ(kind.name));
    }
    kindIndex = m_sheet.workSettings.filterKind;
    ShowValues();
    LayoutParameters();
    m_ready = true;
    return TRUE;
}

void CDibFilter::ShowValues() {
    const ImageAdjustSettings& s = m_sheet.workSettings;
    m_colourButton.m_color = s.filterColour;
    m_colourButton.Invalidate();
    sizeText.Format("%d", SizeValue(s));
    transparencyText.Format("%d", s.filterTransparency);
    UpdateData(FALSE);
}

// Needs sizeText and transparencyText already filled, since the sliders are placed from them.
// Controls of a parameter the kind lacks are hidden and keep their old range and position.
void CDibFilter::LayoutParameters() {
    const FilterKindInfo& kind = Kind();
    const bool size = kind.sizeLabel != nullptr;
    const auto show = [this](int id, bool visible) {
        GetDlgItem(id)->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    show(IDC_FILTER_GROUP, size || kind.transparency);
    show(IDC_FILTER_COLOUR_LABEL, kind.colour);
    show(IDC_FILTER_COLOUR, kind.colour);
    for (const int id : kSizeControls) {
        show(id, size);
    }
    for (const int id : kTransparencyControls) {
        show(id, kind.transparency);
    }
    int number = 0;
    if (size) {
        SetDlgItemText(IDC_FILTER_SIZE_LABEL, SJ(kind.sizeLabel));
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FILTER_SIZE_SPIN))
            ->SetRange32(kind.minimum, kind.maximum);
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_FILTER_SIZE_SLIDER));
        // The range goes in before the position, because a slider holds its position within the
        // range it has at that moment.
        slider->SetRange(kind.minimum, kind.maximum, TRUE);
        slider->SetTicFreq(kind.maximum - kind.minimum < kFineTicks ? 1 : kWideTick);
        if (ReadWholeNumber(sizeText, number)) {
            slider->SetPos(number);
        }
        CString range;
        range.Format(SJ("(%d～%d %s)"), kind.minimum, kind.maximum, SJ(kind.unit).c_str());
        SetDlgItemText(IDC_FILTER_SIZE_RANGE, range);
    }
    if (kind.transparency) {
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FILTER_TRANSPARENCY_SPIN))
            ->SetRange32(0, kMaxTransparency);
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_FILTER_TRANSPARENCY_SLIDER));
        slider->SetRange(0, kMaxTransparency, TRUE);
        slider->SetTicFreq(kWideTick);
        if (ReadWholeNumber(transparencyText, number)) {
            slider->SetPos(number);
        }
    }
    GetDlgItem(IDC_FILTER_RESET)->EnableWindow(size || kind.transparency ? TRUE : FALSE);
}

void CDibFilter::OnKind() {
    UpdateData(TRUE);
    ImageAdjustSettings& s = m_sheet.workSettings;
    // Defaults load only when the kind really changes, so choosing the same row again keeps the
    // user's numbers.
    if (kindIndex >= 0 && kindIndex < kKinds && kindIndex != s.filterKind) {
        s.filterKind = kindIndex;
        const FilterKindInfo& kind = KindTable()[kindIndex];
        // The sized kinds other than the mosaic share filterLevel, so it has to be brought into
        // the new range: going from レンズ at 80 to ぼかし, whose range is 1 to 10, stores 4. Choosing
        // モザイク leaves the level alone and sets its own size to 8.
        if (kind.levelOnChoice >= 0) {
            s.filterLevel = kind.levelOnChoice;
        }
        if (kind.transparencyOnChoice >= 0) {
            s.filterTransparency = kind.transparencyOnChoice;
        }
        if (kind.mosaicOnChoice >= 0) {
            s.filterMosaicSize = kind.mosaicOnChoice;
        }
    }
    ShowValues();
    LayoutParameters();
    PreviewChanged();
}

void CDibFilter::OnColour() {
    if (PickButtonColour(*this, m_colourButton)) {
        m_sheet.workSettings.filterColour = m_colourButton.m_color;
        PreviewChanged();
    }
}

void CDibFilter::ShowRangeMessage(int minimum, int maximum) {
    CString text;
    text.Format(SJ("%d～%d の数字を入力してください。"), minimum, maximum);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A number outside the kind's range is reported and not stored, so the setting and the preview
// keep the last good value while the edit shows the typed text.
void CDibFilter::OnSizeText() {
    if (!m_ready) {
        return;
    }
    UpdateData(TRUE);
    const FilterKindInfo& kind = Kind();
    if (kind.sizeLabel == nullptr) {
        return;
    }
    int number = 0;
    if (!ReadWholeNumber(sizeText, number) || number < kind.minimum || number > kind.maximum) {
        ShowRangeMessage(kind.minimum, kind.maximum);
        return;
    }
    ImageAdjustSettings& s = m_sheet.workSettings;
    (s.filterKind == kMosaic ? s.filterMosaicSize : s.filterLevel) = number;
    PreviewChanged();
    // Moving the slider from code sends no scroll message, so this does not come back through
    // OnHScroll.
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_FILTER_SIZE_SLIDER))->SetPos(number);
}

void CDibFilter::OnTransparencyText() {
    if (!m_ready) {
        return;
    }
    UpdateData(TRUE);
    if (!Kind().transparency) {
        return;
    }
    int number = 0;
    if (!ReadWholeNumber(transparencyText, number) || number < 0 || number > kMaxTransparency) {
        ShowRangeMessage(0, kMaxTransparency);
        return;
    }
    m_sheet.workSettings.filterTransparency = number;
    PreviewChanged();
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_FILTER_TRANSPARENCY_SLIDER))->SetPos(number);
}

// Both sliders are compared with their edits whichever one moved, and an edit is rewritten only
// when its number differs, so the untouched one raises no change. A hidden pair may be rewritten
// too, but its edit's handler returns before storing.
void CDibFilter::OnHScroll(UINT, UINT, CScrollBar*) {
    // A slider writes its number into its edit, whose handler stores it.
    const struct {
        int slider;
        int edit;
    } pairs[] = {{IDC_FILTER_SIZE_SLIDER, IDC_FILTER_SIZE_EDIT},
                 {IDC_FILTER_TRANSPARENCY_SLIDER, IDC_FILTER_TRANSPARENCY_EDIT}};
    for (const auto& pair : pairs) {
        const int position = static_cast<CSliderCtrl*>(GetDlgItem(pair.slider))->GetPos();
        CString text;
        GetDlgItemText(pair.edit, text);
        int number = 0;
        if (!ReadWholeNumber(text, number) || number != position) {
            text.Format("%d", position);
            SetDlgItemText(pair.edit, text);
        }
    }
}

void CDibFilter::OnResetButton() {
    OnReset();
}

// Values the kind does not show are set as well. For モザイク the level becomes 3, but the size on the
// page comes from filterMosaicSize and shows 8. Without a window only the settings change.
void CDibFilter::OnReset() {
    ImageAdjustSettings& s = m_sheet.workSettings;
    const int level = Kind().levelOnReset;
    if (level < 0) {
        return;
    }
    s.filterLevel = level;
    s.filterTransparency = kResetTransparency;
    s.filterColour = kResetColour;
    s.filterMosaicSize = kResetMosaic;
    if (GetSafeHwnd() != nullptr) {
        ShowValues();
        LayoutParameters();
        PreviewChanged();
    }
}

// Repeats the edit handlers' checks, because a refused text stays in its edit while the setting
// keeps an older value. Returning FALSE holds the user on the page with the focus in that field;
// parameters the kind lacks are not checked.
BOOL CDibFilter::OnKillActive() {
    UpdateData(TRUE);
    const FilterKindInfo& kind = Kind();
    int number = 0;
    if (kind.sizeLabel != nullptr &&
        (!ReadWholeNumber(sizeText, number) || number < kind.minimum || number > kind.maximum)) {
        ShowRangeMessage(kind.minimum, kind.maximum);
        GotoDlgCtrl(GetDlgItem(IDC_FILTER_SIZE_EDIT));
        return FALSE;
    }
    if (kind.transparency &&
        (!ReadWholeNumber(transparencyText, number) || number < 0 || number > kMaxTransparency)) {
        ShowRangeMessage(0, kMaxTransparency);
        GotoDlgCtrl(GetDlgItem(IDC_FILTER_TRANSPARENCY_EDIT));
        return FALSE;
    }
    return TRUE;
}

// Only the filtered copy depends on the settings, so the reduced picture is kept.
void CDibFilter::PreviewChanged() {
    m_filtered.Free();
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
}

void CDibFilter::DrawPreview(CDC& dc, const CRect& client) {
    PaintPreviewFrame(dc, client);
    const CDIB* picture = m_sheet.PreviewImage();
    if (picture == nullptr || picture->IsEmpty()) {
        return;
    }
    const CRect target = PreviewPictureRect(client, picture->GetWidth(), picture->GetHeight());
    if (m_reduced.IsEmpty() &&
        (picture->GetWidth() > target.Width() || picture->GetHeight() > target.Height())) {
        // If the reduction fails, the effect runs on the full picture instead, and the next paint
        // tries the reduction again.
        if (ResampleInto(m_reduced, *picture, target.Width(), target.Height()) == 0) {
            m_reduced.Free();
        }
    }
    // The effect is run again only after a change, not for every paint.
    if (m_filtered.IsEmpty()) {
        // The effect works on a copy, so neither the sheet's picture nor the reduced one is
        // altered. When the copy fails, only the frame is painted.
        if (m_filtered.CopyFrom(m_reduced.IsEmpty() ? *picture : m_reduced) == 0) {
            return;
        }
        m_filtered.ApplyFilter(m_sheet.workSettings);
    }
    m_filtered.DrawInRect(&dc, target, FALSE, FALSE);
}
