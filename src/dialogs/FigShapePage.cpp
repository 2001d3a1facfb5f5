/*
 * Edits the shape values of a figure and draws a schematic preview of them. Texts and radio
 * indexes are the page's state: Load fills them before the dialog is created, and Collect checks
 * them and writes those that are decided. The kinds and half members decide which groups work and
 * how radii convert, so both must be set before Load and before the dialog opens. Edits and
 * sliders drive each other: an edit change resets the sliders through SyncSliders, and a slider
 * move rewrites the edits, whose notifications refresh the preview.
 */
#include "dialogs/FigShapePage.h"

#include "dialogs/FigureSheet.h"
#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/FigPropMerge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CFigShapePage, CFigSheetPage)

BEGIN_MESSAGE_MAP(CFigShapePage, CFigSheetPage)
ON_EN_CHANGE(IDC_FIG_RADIUS_X, OnEditChange)
ON_EN_CHANGE(IDC_FIG_RADIUS_Y, OnEditChange)
ON_EN_CHANGE(IDC_FIG_CORNERS, OnEditChange)
ON_EN_CHANGE(IDC_FIG_RATIO, OnEditChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_FIG_RADIUS_X_SPIN, OnRadiusSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_FIG_RADIUS_Y_SPIN, OnRadiusSpin)
ON_BN_CLICKED(IDC_FIG_POLYGON, OnStarChoice)
ON_BN_CLICKED(IDC_FIG_STAR, OnStarChoice)
ON_BN_CLICKED(IDC_FIG_FAN, OnSectorChoice)
ON_BN_CLICKED(IDC_FIG_BOW, OnSectorChoice)
ON_BN_CLICKED(IDC_FIG_ARC, OnSectorChoice)
ON_BN_CLICKED(IDC_FIG_CLOSED, OnClosed)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Index 0 is X and 1 is Y, as in radiusText and half.
constexpr int kRadiusEdits[2] = {IDC_FIG_RADIUS_X, IDC_FIG_RADIUS_Y};
constexpr int kRadiusSpins[2] = {IDC_FIG_RADIUS_X_SPIN, IDC_FIG_RADIUS_Y_SPIN};
constexpr int kRadiusSliders[2] = {IDC_FIG_RADIUS_X_SLIDER, IDC_FIG_RADIUS_Y_SLIDER};
constexpr int kRadiusSpinStart = 500;

// Infinity and NaN become 0, so they cannot reach the conversions to int or the clamps, where NaN
// would pass through.
double TypedNumber(const CString& text) {
    const double value = crt::atof(text);
    return std::isfinite(value) ? value : 0.0;
}

CSliderCtrl* SliderOf(const CWnd& page, int id) {
    return dynamic_cast<CSliderCtrl*>(page.GetDlgItem(id));
}

} // namespace

// The comma expression registers the templates before the base class receives the template id.
CFigShapePage::CFigShapePage()
    : CFigSheetPage((RegisterFigureSheetTemplates(), IDD_FIG_SHAPE_PAGE)) {}

// The text is in millimetres and halfSize in tenths of one, hence the factor 10. With a half size
// of 1000, "25" gives 250 / 1000 = 25 percent, and "120" is held at 100. A half size of 0 or less
// gives 0 instead of a division by zero.
double CFigShapePage::RadiusPercent(const CString& text, double halfSize) {
    if (halfSize <= 0.0) {
        return 0.0;
    }
    return std::clamp(TypedNumber(text) * 10.0 / halfSize * 100.0, 0.0, 100.0);
}

// Starts at the top and runs clockwise on the screen. In a box from 0 to 100 the first point is
// (50, 0). A star of 5 corners at ratio 50 has 10 points, the odd ones at half the radius. A count
// of 0 or less gives an empty list.
std::vector<POINT> CFigShapePage::PolygonPoints(const RECT& box, int corners, bool starShape,
                                                int ratio) {
    const int n = starShape ? corners * 2 : corners;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const double t = i * 2.0 * std::numbers::pi / n;
        const double scale = starShape && i % 2 == 1 ? ratio / 100.0 : 1.0;
        // The offset is cut to whole pixels before it is applied to the centre, so points opposite
        // each other are cut by the same rule, towards the centre.
        points.push_back(POINT{static_cast<LONG>(cx + static_cast<int>(std::sin(t) * rx * scale)),
                               static_cast<LONG>(cy - static_cast<int>(std::cos(t) * ry * scale))});
    }
    return points;
}

// kinds 0 counts as having both radii and a polygon, so Collect then writes both groups.
bool CFigShapePage::HasRadii() const {
    return (kinds & kKindRoundRect) != 0 || kinds == 0;
}

bool CFigShapePage::HasPolygon() const {
    return (kinds & kKindPolygonFigure) != 0 || kinds == 0;
}

// Reverses RadiusPercent: 25 percent of a half size of 1000 is shown as "25.0" millimetres. A
// member whose flag is missing keeps what it had, which on a new page is empty or undecided.
void CFigShapePage::Load(const FigPropFlags& flags, const FigPropValues& values) {
    const SectorGeometry& g = values.shape;
    if (flags.Has(FigPropFlags::kRadiusX)) {
        radiusText[0] = FormatString("%.1f", g.point1.x * half[0] / 1000.0);
    }
    if (flags.Has(FigPropFlags::kRadiusY)) {
        radiusText[1] = FormatString("%.1f", g.point1.y * half[1] / 1000.0);
    }
    if (flags.Has(FigPropFlags::kStar)) {
        star = g.value != 0 ? 1 : 0;
    }
    if (flags.Has(FigPropFlags::kCorners)) {
        cornersText = FormatString("%d", g.count);
    }
    if (flags.Has(FigPropFlags::kStarRatio)) {
        ratioText = FormatString("%d", static_cast<int>(g.ratio));
    }
    if (flags.Has(FigPropFlags::kClosed)) {
        closed = values.closed != 0 ? 1 : 0;
    }
    if (flags.Has(FigPropFlags::kSectorKind)) {
        sector = values.sectorKind;
    }
}

// The refusals come before the first write, so a FALSE return leaves flags and values as they
// were. In quiet mode nothing is refused: a corner count or ratio out of range is left unflagged,
// and a negative radius is stored as 0.
BOOL CFigShapePage::Collect(FigPropFlags& flags, FigPropValues& values, bool quiet) {
    const bool radii = HasRadii();
    const bool polygon = HasPolygon();
    if (radii && !quiet) {
        for (int axis = 0; axis < 2; ++axis) {
            if (!radiusText[axis].IsEmpty() &&
                static_cast<int>(TypedNumber(radiusText[axis]) * 10.0) < 0) {
                Refuse("角丸長方形の半径は 0 以上 の値を指定してください。"_sj, kRadiusEdits[axis]);
                return FALSE;
            }
        }
    }
    const int corners = crt::atoi(cornersText);
    const int ratio = crt::atoi(ratioText);
    const bool cornersValid = corners >= kMinCorners && corners <= kMaxCorners;
    const bool ratioValid = ratio >= 0 && ratio <= 100;
    if (polygon && !quiet) {
        if (!cornersText.IsEmpty() && !cornersValid) {
            Refuse("多角形の角数は 3～60 の範囲で指定してください。"_sj, IDC_FIG_CORNERS);
            return FALSE;
        }
        // The ratio matters for a star and for an undecided choice (-1). For a plain polygon it is
        // neither checked nor written.
        if (star != 0 && !ratioText.IsEmpty() && !ratioValid) {
            Refuse("多角形の比率は 0～100% の範囲で指定してください。"_sj, IDC_FIG_RATIO);
            return FALSE;
        }
    }
    // Cleared as a range, so the entries from kRadiusX to kClosed must stay contiguous. The blocks
    // below set again what is decided.
    for (int e = FigPropFlags::kRadiusX; e <= FigPropFlags::kClosed; ++e) {
        flags.entry[e] = 0;
    }
    SectorGeometry& g = values.shape;
    if (radii) {
        // An empty text means the parts differ or the user cleared the field; each axis is flagged
        // separately, so one radius can be written without the other.
        if (!radiusText[0].IsEmpty()) {
            flags.entry[FigPropFlags::kRadiusX] = 1;
            g.point1.x = RadiusPercent(radiusText[0], half[0]);
        }
        if (!radiusText[1].IsEmpty()) {
            flags.entry[FigPropFlags::kRadiusY] = 1;
            g.point1.y = RadiusPercent(radiusText[1], half[1]);
        }
    }
    if (polygon) {
        if (star >= 0) {
            flags.entry[FigPropFlags::kStar] = 1;
            g.value = star == 1 ? 1 : 0;
        }
        if (!cornersText.IsEmpty() && cornersValid) {
            flags.entry[FigPropFlags::kCorners] = 1;
            g.count = corners;
        }
        if (star != 0 && !ratioText.IsEmpty() && ratioValid) {
            flags.entry[FigPropFlags::kStarRatio] = 1;
            g.ratio = TypedNumber(ratioText);
        }
    }
    if ((kinds & kKindsClosable) != 0 && closed != 2) {
        flags.entry[FigPropFlags::kClosed] = 1;
        values.closed = closed;
    }
    // Written without setting an entry, and -1 while undecided, so the caller has to check the
    // value itself.
    values.sectorKind = sector;
    return TRUE;
}

// DDX_Radio numbers the buttons of a group from the named one onwards and gives -1 when none is
// checked. The values of star and sector thus depend on the button order in the template.
void CFigShapePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIG_RADIUS_X, radiusText[0]);
    DDX_Text(pDX, IDC_FIG_RADIUS_Y, radiusText[1]);
    DDX_Radio(pDX, IDC_FIG_POLYGON, star);
    DDX_Text(pDX, IDC_FIG_CORNERS, cornersText);
    DDX_Text(pDX, IDC_FIG_RATIO, ratioText);
    DDX_Check(pDX, IDC_FIG_CLOSED, closed);
    DDX_Radio(pDX, IDC_FIG_FAN, sector);
}

void CFigShapePage::Enable(std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(enable);
        }
    }
}

BOOL CFigShapePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // With no kinds the box starts as open instead of in its undecided state.
    if (kinds == 0) {
        closed = 0;
    }
    for (int axis = 0; axis < 2; ++axis) {
        // Radius sliders and spin buttons count tenths of a millimetre up to half the part, so a
        // half size of 1000 means 0 to 100.0 mm.
        const int limit = static_cast<int>(half[axis]);
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kRadiusSpins[axis]))) {
            spin->SetRange32(0, limit);
            spin->SetPos(kRadiusSpinStart);
        }
        if (CSliderCtrl* slider = SliderOf(*this, kRadiusSliders[axis])) {
            slider->SetRange(0, limit);
            slider->SetPos(static_cast<int>(TypedNumber(radiusText[axis]) * 10.0));
            for (int i = 0; i <= 9; ++i) {
                // Marks tenths of the half size: for 1000 these are 0, 100 and so on up to 900.
                slider->SetTic(static_cast<int>(half[axis] / 10.0 * i));
            }
        }
    }
    // Tests the bit alone, unlike HasRadii: with kinds 0 the radius controls are disabled, though
    // Collect still writes their texts.
    const bool radii = (kinds & kKindRoundRect) != 0;
    Enable({IDC_FIG_RADIUS_X, IDC_FIG_RADIUS_Y, IDC_FIG_RADIUS_X_SPIN, IDC_FIG_RADIUS_Y_SPIN,
            IDC_FIG_RADIUS_X_SLIDER, IDC_FIG_RADIUS_Y_SLIDER},
           radii);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIG_CORNERS_SPIN))) {
        spin->SetRange32(kMinCorners, kMaxCorners);
        spin->SetPos(crt::atoi(cornersText));
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIG_RATIO_SPIN))) {
        spin->SetRange32(0, 100);
        spin->SetPos(crt::atoi(ratioText));
    }
    if (CSliderCtrl* slider = SliderOf(*this, IDC_FIG_CORNERS_SLIDER)) {
        slider->SetRange(kMinCorners, kMaxCorners);
        slider->SetTicFreq(10);
    }
    if (CSliderCtrl* slider = SliderOf(*this, IDC_FIG_RATIO_SLIDER)) {
        slider->SetRange(0, 100);
        slider->SetTicFreq(10);
    }
    Enable({IDC_FIG_POLYGON, IDC_FIG_STAR, IDC_FIG_CORNERS, IDC_FIG_RATIO, IDC_FIG_CORNERS_SPIN,
            IDC_FIG_RATIO_SPIN, IDC_FIG_CORNERS_SLIDER, IDC_FIG_RATIO_SLIDER},
           HasPolygon());
    Enable({IDC_FIG_CLOSED}, (kinds & kKindsClosable) != 0);
    Enable({IDC_FIG_FAN, IDC_FIG_BOW, IDC_FIG_ARC}, (kinds & kKindsSector) != 0);
    AttachPreview();
    UpdateData(FALSE);
    SyncSliders();
    // Has to come after the polygon group was enabled as a whole, since it disables the ratio
    // controls again for a plain polygon.
    ApplyRatioRule();
    // Set last: until then OnEditChange returns at once and cannot read half-filled controls back
    // into the members.
    m_created = 1;
    return TRUE;
}

// Radii are scaled by 10 to the sliders' tenths of a millimetre, so "12.5" gives position 125;
// corners and ratio are used as they are. An empty text counts as 0.
void CFigShapePage::SyncSliders() {
    const CString* texts[4] = {&radiusText[0], &radiusText[1], &cornersText, &ratioText};
    const int sliders[4] = {IDC_FIG_RADIUS_X_SLIDER, IDC_FIG_RADIUS_Y_SLIDER,
                            IDC_FIG_CORNERS_SLIDER, IDC_FIG_RATIO_SLIDER};
    for (int i = 0; i < 4; ++i) {
        if (CSliderCtrl* slider = SliderOf(*this, sliders[i])) {
            const double scale = i < 2 ? 10.0 : 1.0;
            slider->SetPos(RoundHalfAway(TypedNumber(*texts[i]) * scale));
        }
    }
}

// An undecided choice keeps the ratio editable, matching Collect, which writes it unless star is
// 0.
void CFigShapePage::ApplyRatioRule() {
    Enable({IDC_FIG_RATIO, IDC_FIG_RATIO_SPIN, IDC_FIG_RATIO_SLIDER}, HasPolygon() && star != 0);
}

// The members must be read first, because SyncSliders and the preview work from the texts and not
// from the controls.
void CFigShapePage::OnEditChange() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    SyncSliders();
    InvalidatePreview();
}

// Setting the result to 1 stops the spin button from moving by itself; the step is applied to the
// typed text instead. "2.5" is 25 tenths, and a step of 1 makes it "2.6". With a half size of
// 1000, "120" comes back as "100.0".
void CFigShapePage::OnRadiusSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    const int axis = static_cast<int>(pNMHDR->idFrom) == IDC_FIG_RADIUS_X_SPIN ? 0 : 1;
    CString text;
    GetDlgItemText(kRadiusEdits[axis], text);
    const int typed = RoundHalfAway(TypedNumber(text) * 10.0);
    const int value = std::clamp(typed + step->iDelta, 0, static_cast<int>(half[axis]));
    // The second condition covers an empty or zero field stepped downwards: the value stays 0, but
    // the text is still written as "0.0".
    if (value != typed || value == 0) {
        SetDlgItemText(kRadiusEdits[axis], FormatString("%.1f", value / 10.0));
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kRadiusSpins[axis]))) {
            spin->SetPos(value);
        }
        SyncSliders();
    }
}

void CFigShapePage::OnStarChoice() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    // Needs the star value that UpdateData has just read.
    ApplyRatioRule();
    InvalidatePreview();
}

void CFigShapePage::OnSectorChoice() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    InvalidatePreview();
}

void CFigShapePage::OnClosed() {
    if (!m_created) {
        return;
    }
    // Undecided turns into open.
    closed = closed == 0 ? 1 : 0;
    CheckDlgButton(IDC_FIG_CLOSED, closed);
    InvalidatePreview();
}

void CFigShapePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The preview's own scroll bars send the same message, so they are sorted out before the
    // sliders are read.
    if (ScrollPreview(pScrollBar, nSBCode, nPos)) {
        return;
    }
    // The comparison is needed, not just a saving. Writing an edit raises EN_CHANGE, and
    // OnEditChange then resets all four sliders from the texts. If an unchanged radius were
    // rewritten, a corner slider just dragged would jump back before it is read below.
    auto rewrite = [this](int editId, const CString& text) {
        CString current;
        GetDlgItemText(editId, current);
        if (current != text) {
            SetDlgItemText(editId, text);
        }
    };
    // The handler does not ask which slider moved: it compares the four in turn, and the one that
    // differs from its text is carried over.
    if (CSliderCtrl* s = SliderOf(*this, IDC_FIG_RADIUS_X_SLIDER)) {
        rewrite(IDC_FIG_RADIUS_X, FormatString("%.1f", std::max(0, s->GetPos()) / 10.0));
    }
    if (CSliderCtrl* s = SliderOf(*this, IDC_FIG_RADIUS_Y_SLIDER)) {
        rewrite(IDC_FIG_RADIUS_Y, FormatString("%.1f", std::max(0, s->GetPos()) / 10.0));
    }
    if (CSliderCtrl* s = SliderOf(*this, IDC_FIG_CORNERS_SLIDER)) {
        rewrite(IDC_FIG_CORNERS,
                FormatString("%d", std::clamp(s->GetPos(), kMinCorners, kMaxCorners)));
    }
    if (CSliderCtrl* s = SliderOf(*this, IDC_FIG_RATIO_SLIDER)) {
        rewrite(IDC_FIG_RATIO, FormatString("%d", std::clamp(s->GetPos(), 0, 100)));
    }
}

void CFigShapePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    ScrollPreview(pScrollBar, nSBCode, nPos);
}

void CFigShapePage::DrawOwnPreview(CDC& dc, const RECT& area) {
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    // Leaves a fifth free on each side, so an area 100 wide gives a box 60 wide.
    const RECT box{area.left + w / 5, area.top + h / 5, area.right - w / 5, area.bottom - h / 5};
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // Rounded rectangles take precedence when several kinds are edited; otherwise a polygon is
    // drawn, also for kinds 0. Empty, undecided or out-of-range input draws no shape.
    if ((kinds & kKindRoundRect) != 0) {
        const double rx = TypedNumber(radiusText[0]);
        const double ry = TypedNumber(radiusText[1]);
        if (!radiusText[0].IsEmpty() && !radiusText[1].IsEmpty() && rx >= 0.0 && ry >= 0.0) {
            const int bw = box.right - box.left;
            const int bh = box.bottom - box.top;
            // RoundRect expects the full width and height of the corner ellipse, so the whole box
            // size is used, not half. For 25 mm, a half size of 1000 and a box 60 wide this is 15,
            // a radius of 7.5 or 25 percent of half the box.
            dc.RoundRect(&box, CPoint(static_cast<int>(rx * bw * 10.0 / half[0]),
                                      static_cast<int>(ry * bh * 10.0 / half[1])));
        }
    } else {
        const int corners = crt::atoi(cornersText);
        const int ratio = crt::atoi(ratioText);
        const bool ratioOk = star != 1 || (!ratioText.IsEmpty() && ratio >= 0 && ratio <= 100);
        if (star >= 0 && corners >= kMinCorners && corners <= kMaxCorners && ratioOk) {
            const std::vector<POINT> points = PolygonPoints(box, corners, star == 1, ratio);
            dc.Polygon(points.data(), static_cast<int>(points.size()));
        }
    }
    // The old objects must be back in the device context before pen and brush are destroyed at the
    // end of the function, as GDI does not delete a selected object.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
