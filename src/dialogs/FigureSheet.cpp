/*
 * Runs the figure settings as a modal or modeless property sheet. InitPages copies the sheet's
 * values into the four pages before any window exists, and CollectPages gathers them back into
 * copies, which OK stores and the default button passes to registerDefaults. While a page paints,
 * DrawSamplePreview collects quietly, applies the result to a clone of the edited part and draws
 * that, so the part itself stays untouched. Pages, samples and adjustments are shared by plain
 * pointers into the sheet, which must therefore outlive their use.
 */
#include "dialogs/FigureSheet.h"

#include "engine/DRect.h"
#include "engine/Geometry.h"
#include "engine/PartDrawOptions.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFigureSheet, CPSheet)

namespace {

constexpr int kDefaultGap = 5;
const CString& kPictureDefaultRefusal = "図形の色がイメージの場合デフォルトとして設定できません"_sj;

} // namespace

CFigureSheet::CFigureSheet(LPCSTR caption, CWnd* parent, UINT firstPage)
    : CPSheet(caption, parent, firstPage) {
    RegisterFigureSheetTemplates();
    flags.Reset();
}

// The comma expression registers the templates before the base constructor runs with the resource
// id; the other constructor gets its caption as text and registers them in its body.
CFigureSheet::CFigureSheet(UINT captionId, CWnd* parent, UINT firstPage)
    : CPSheet((RegisterFigureSheetTemplates(), captionId), parent, firstPage) {
    flags.Reset();
}

CFigureSheet::~CFigureSheet() = default;

CString CFigureSheet::CaptionOf(int kinds, int figurePart) {
    // A palette part is named as such whatever its kinds are. Below, kinds is compared as a whole
    // value, so one that matches no case, such as 0 for the defaults, takes the caption from the
    // string table.
    if (figurePart != 0) {
        return "図形部品"_sj;
    }
    switch (kinds) {
    case kKindLine:
        return "直線"_sj;
    case kKindRectangle:
    case kKindRoundRect:
        return "四角形"_sj;
    case kKindPolygonFigure:
        return "多角形"_sj;
    case kKindEllipse:
        return "円"_sj;
    case kKindFan:
    case kKindBow:
    case kKindArc:
        return "扇形"_sj;
    case kKindFreehand:
        return "自由線"_sj;
    case kKindPolyline:
        return "連続直線"_sj;
    case kKindCurve:
        return "ベジェ曲線"_sj;
    default: {
        RegisterFigureSheetTemplates();
        CString caption;
        caption.LoadString(IDS_FIGURE_SETTINGS);
        return caption;
    }
    }
}

void CFigureSheet::AddLinePage() {
    AddPage(&m_linePage);
}

void CFigureSheet::AddPaintPage() {
    AddPage(&m_paintPage);
}

void CFigureSheet::AddShapePage() {
    AddPage(&m_shapePage);
}

void CFigureSheet::AddShadowPage() {
    AddPage(&m_shadowPage);
}

bool CFigureSheet::HasPage(const CPropertyPage& page) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i) == &page) {
            return true;
        }
    }
    return false;
}

// Stores a clone under the first class that matches, freeing an earlier clone in that slot;
// kSamples stands for no match. Call it before DoModal or Create: InitPages hands the fill page
// raw pointers to the polygon and curve clones, and replacing one later would leave the page with
// a dangling pointer.
void CFigureSheet::SetSamplePart(CVxParts& part) {
    Sample slot = kSamples;
    if (dynamic_cast<CVxLineParts*>(&part) != nullptr) {
        slot = kLineSample;
    } else if (dynamic_cast<CVxPolyParts*>(&part) != nullptr) {
        slot = kPolygonSample;
    } else if (dynamic_cast<CVxFigParts*>(&part) != nullptr) {
        slot = kFigureSample;
    } else if (dynamic_cast<CVxBezierParts*>(&part) != nullptr) {
        slot = kCurveSample;
    }
    if (slot != kSamples) {
        m_samples[slot].reset(part.Clone());
    }
}

void CFigureSheet::InitPages() {
    // A value whose flag is clear is undecided, for instance because the selected parts differ. It
    // goes to the page as -1 or as empty text. A decided width is stored in tenths and shown with
    // one decimal, so 5 becomes "0.5".
    m_linePage.style = flags.Has(FigPropFlags::kLineStyle) ? values.line.style : -1;
    m_linePage.colour =
        flags.Has(FigPropFlags::kLineColour) ? values.line.colour : static_cast<COLORREF>(-1);
    m_linePage.widthText = flags.Has(FigPropFlags::kLineWidth)
                               ? FormatString("%.1f", values.line.width / 10.0)
                               : CString();
    m_paintPage.Load(flags, values);
    m_paintPage.picture = fillImage;
    // The page works on the sheet's own adjustments through this pointer, and ShowPictureInSample
    // reads the same object.
    m_paintPage.adjust = &fillImageAdjust;
    m_paintPage.polygonSample = m_samples[kPolygonSample].get();
    m_paintPage.curveSample = m_samples[kCurveSample].get();
    m_paintPage.figurePart = figurePart;
    m_paintPage.transparency = transparency;
    m_shapePage.kinds = kinds;
    m_shapePage.half[0] = halfWidth;
    m_shapePage.half[1] = halfHeight;
    m_shapePage.Load(flags, values);
    m_shadowPage.Load(flags, values);
    // Comes last because it copies the style, width and colour just given to the line page.
    SyncLineToFillPage();
}

INT_PTR CFigureSheet::DoModal() {
    InitPages();
    return CPSheet::DoModal();
}

BOOL CFigureSheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    InitPages();
    return CPSheet::Create(pParentWnd, dwStyle, dwExStyle);
}

BOOL CFigureSheet::OnInitDialog() {
    CPSheet::OnInitDialog();
    if (!registerDefaults) {
        return TRUE;
    }
    CWnd* ok = GetDlgItem(IDOK);
    if (ok == nullptr) {
        return TRUE;
    }
    CRect okRect;
    ok->GetWindowRect(&okRect);
    ScreenToClient(&okRect);
    // The button has the size of OK and stands 5 pixels to its left: with OK at 200 and 80 wide,
    // it runs from 115 to 195.
    const CRect button(okRect.left - kDefaultGap - okRect.Width(), okRect.top,
                       okRect.left - kDefaultGap, okRect.bottom);
    m_defaultButton.Create("デフォルト"_sj, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           button, this, IDC_FIG_DEFAULT);
    return TRUE;
}

void CFigureSheet::SyncLineToFillPage() {
    m_paintPage.lineStyle = m_linePage.style;
    m_paintPage.lineWidthText = m_linePage.widthText;
    m_paintPage.lineColour = m_linePage.colour;
}

// Writes into the caller's copies page by page and stops at the first refusal. The earlier pages
// may have written their part by then, so after FALSE the copies have to be thrown away.
BOOL CFigureSheet::CollectPages(FigPropFlags& outFlags, FigPropValues& outValues, bool withShadow,
                                bool quiet) {
    for (CFigSheetPage* page : std::initializer_list<CFigSheetPage*>{&m_linePage, &m_paintPage,
                                                                     &m_shapePage, &m_shadowPage}) {
        // Only a page with filled controls can be read back; one not opened yet still holds what
        // InitPages gave it. A quiet collection runs during painting and leaves the controls
        // alone, so the pages answer from their members.
        if (!quiet && page->IsCreated() && HasPage(*page)) {
            page->UpdateData(TRUE);
        }
    }
    if (HasPage(m_linePage) && !m_linePage.Collect(outFlags, outValues.line, quiet)) {
        return FALSE;
    }
    if (HasPage(m_paintPage) && !m_paintPage.Collect(outFlags, outValues.fill, quiet)) {
        return FALSE;
    }
    if (HasPage(m_shapePage) && !m_shapePage.Collect(outFlags, outValues, quiet)) {
        return FALSE;
    }
    if (withShadow && HasPage(m_shadowPage)) {
        m_shadowPage.Collect(outFlags, outValues);
    }
    return TRUE;
}

BOOL CFigureSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDC_FIG_DEFAULT:
        OnRegisterDefault();
        return TRUE;
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        // The picture loaded on the fill page goes before the base class handles the cancel.
        m_paintPage.DropLoadedPicture();
        break;
    default:
        break;
    }
    return CPSheet::OnCommand(wParam, lParam);
}

void CFigureSheet::OnOK() {
    // The entries no page edits (arrows, sector kind, kinds met) keep what the merge found, so
    // that arrows the parts disagree on are not overwritten with the first part's.
    FigPropFlags collected = flags;
    FigPropValues collectedValues = values;
    if (!CollectPages(collected, collectedValues, true, false)) {
        return;
    }
    // The defaults hold no picture for new figures to take.
    if (kinds == 0 && collectedValues.fill.type == 4) {
        AfxMessageBox(kPictureDefaultRefusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Until here the work was done on copies, so a refused OK leaves the sheet's flags and values
    // as they were and the sheet open.
    flags = collected;
    values = collectedValues;
    if (HasPage(m_paintPage)) {
        transparency = m_paintPage.transparency;
    }
    // A loaded picture is handed on only if a picture fill was decided. With another fill type, or
    // with the fill still undecided, it is dropped, and fillImage keeps the caller's picture.
    if (values.fill.type == 4 && flags.Has(FigPropFlags::kFill)) {
        m_paintPage.TakeLoadedPicture();
        fillImage = m_paintPage.picture;
    } else {
        m_paintPage.DropLoadedPicture();
    }
    // The qualified call goes past this class's own OnCommand, which would otherwise lead straight
    // back here.
    CPSheet::OnCommand(IDOK, 0);
}

// Collects into copies without the shadow and leaves the sheet's own values alone, so the settings
// can be registered and the sheet then still be cancelled. A picture fill is refused here for any
// kinds, while OK refuses it just for the defaults.
void CFigureSheet::OnRegisterDefault() {
    FigPropFlags collected = flags;
    FigPropValues collectedValues = values;
    if (!CollectPages(collected, collectedValues, false, false)) {
        return;
    }
    if (collectedValues.fill.type == 4) {
        AfxMessageBox(kPictureDefaultRefusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // An empty function would throw when called; OnInitDialog makes the button that leads here
    // only when one is set.
    registerDefaults(collectedValues);
    AfxMessageBox("現在の設定をデフォルトとして登録しました"_sj, MB_OK | MB_ICONINFORMATION);
}

// Sets the mapping of dc so that the centre of the box falls on the centre of rect, and computes
// panRange for the bars. It changes the device's state for good, so the caller has to save and
// restore it.
void CFigureSheet::MapPreview(CDC* dc, const RECT& rect, double x0, double y0, double x1,
                              double y1) {
    const double w = x1 - x0;
    const double h = y1 - y0;
    const RECT r{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    const int rw = std::max(1, static_cast<int>(r.right - r.left));
    const int rh = std::max(1, static_cast<int>(r.bottom - r.top));
    const int dpiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
    const int dpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
    const double cx = x0 + w / 2.0;
    const double cy = y0 + h / 2.0;
    // The mode has to be set first, as Windows takes window and viewport extents only in the
    // isotropic and anisotropic modes.
    dc->SetMapMode(MM_ANISOTROPIC);
    if (actualSize != 0) {
        // Coordinates are in 0.1 mm, so 254 units make an inch and are mapped to one inch of
        // pixels: at 96 dpi, 254 units become 96 pixels. The pan moves the point shown at the
        // centre.
        dc->SetWindowExt(254, 254);
        dc->SetViewportExt(dpiX, dpiY);
        dc->SetWindowOrg(RoundHalfAway(cx + pan[0]), RoundHalfAway(cy + pan[1]));
        dc->SetViewportOrg((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else {
        const double rectAspect = static_cast<double>(rw) / rh;
        const double sampleAspect = h == 0.0 ? 1.0 : w / h;
        double ww = 0.0;
        double wh = 0.0;
        // The window takes the proportions of rect, which keeps the scale equal on both axes. A
        // square sample of 100 in a 200 by 100 rect has aspect 1 against 2, so the height rules:
        // the window is 120 high and 240 wide. At the limit of 1.1 the width rules, and the height
        // still gets 1.2 / 1.1, about 1.09 times the sample.
        if (rectAspect <= 1.1 * sampleAspect) {
            ww = 1.2 * w;
            wh = ww / rectAspect;
        } else {
            wh = 1.2 * h;
            ww = wh * rectAspect;
        }
        dc->SetWindowExt(std::max(1, RoundHalfAway(ww)), std::max(1, RoundHalfAway(wh)));
        dc->SetViewportExt(rw, rh);
        dc->SetWindowOrg(RoundHalfAway(cx), RoundHalfAway(cy));
        dc->SetViewportOrg((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The part of the sample visible at actual size, in 0.1 mm: 96 pixels at 96 dpi give 254. A
    // box 300 wide then gets the range 300 - 254 + 50 = 96, while one of 100, which fits, gets its
    // own width. The ranges are computed in both modes, though the pan is applied only at actual
    // size.
    const double spanX = rw * 254.0 / dpiX;
    const double spanY = rh * 254.0 / dpiY;
    panRange[0] = w >= spanX ? w - spanX + 50.0 : w;
    panRange[1] = h >= spanY ? h - spanY + 50.0 : h;
}

// Brings the fill page's transparency, adjustments and loaded picture into the sample. It runs at
// every preview drawing, so the picture is cloned again only when needed.
void CFigureSheet::ShowPictureInSample(CVxParts& sample) {
    if (!HasPage(m_paintPage)) {
        return;
    }
    sample.transparency = m_paintPage.transparency;
    auto* figure = dynamic_cast<CVxFigParts*>(&sample);
    auto* shape = dynamic_cast<CVxPointShapeParts*>(&sample);
    if (shape != nullptr) {
        shape->m_imageAdjust = fillImageAdjust;
    }
    CVxImageItem* held = figure != nullptr  ? figure->GetFillImage()
                         : shape != nullptr ? shape->GetFillImage()
                                            : nullptr;
    CVxImageItem* loaded = m_paintPage.picture;
    const int generation = m_paintPage.pictureGeneration;
    // There is nothing to replace while the page shows no picture or the caller's original.
    // Otherwise the clone is kept if the page's count has not moved and the sample still holds
    // that very clone; the held pointer is compared because the sample may have got another
    // picture meanwhile.
    if (loaded == nullptr || loaded == fillImage ||
        (generation == m_samplePictureGeneration && held != nullptr && held == m_samplePicture)) {
        return;
    }
    // The sample holds a clone: the page's picture stays the page's until OK decides.
    CVxImageItem* clone = loaded->Clone();
    if (clone == nullptr) {
        return;
    }
    m_samplePictureGeneration = generation;
    m_samplePicture = clone;
    if (figure != nullptr) {
        figure->SetFillImage(clone);
    } else if (shape != nullptr) {
        shape->SetFillImage(clone);
    } else {
        // A sample of neither class takes no picture, so the clone is freed here and its address
        // forgotten.
        delete clone;
        m_samplePicture = nullptr;
    }
}

BOOL CFigureSheet::DrawSamplePreview(CDC* dc, const RECT& rect) {
    CVxParts* sample = nullptr;
    // The slots are tried in the order of the Sample enum, and the first one filled is drawn.
    for (const auto& slot : m_samples) {
        if (slot != nullptr) {
            sample = slot.get();
            break;
        }
    }
    if (sample == nullptr) {
        return FALSE;
    }
    // The pages' current values into the sample, as OK would write them into the part.
    FigPropFlags current = flags;
    FigPropValues currentValues = values;
    // The shadow is left out, so its values stay those the sheet was opened with. A quiet
    // collection shows no message, which matters because this runs inside painting.
    CollectPages(current, currentValues, false, true);
    ShowPictureInSample(*sample);
    // Applying through a merge over this single part uses the same kind of flags and values that
    // OK returns.
    CFigPropMerge merge(nullptr, std::vector<CVxParts*>{sample});
    merge.flags = current;
    merge.kinds = kinds;
    merge.Apply(currentValues);
    if (auto* figure = dynamic_cast<CVxFigParts*>(sample)) {
        // The figure is previewed upright, whatever angle the part has, and the box below is
        // measured on it that way.
        figure->SetAngle(0.0);
    }
    // The box is measured from the draw points, so these have to follow the values just applied.
    sample->UpdateDrawPoints();
    DRect box;
    GetPointsBoundingBox(&box, sample->GetDrawPoints(), sample->GetPointCount());
    const int saved = dc->SaveDC();
    // The clip is given in the page's coordinates and has to be set before MapPreview changes the
    // mapping, which would give the same numbers another meaning.
    dc->IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    MapPreview(dc, rect, box.left, box.top, box.right, box.bottom);
    PartDrawOptions options;
    options.suppressGuides = 1;
    sample->Draw(dc, &options);
    dc->RestoreDC(saved);
    return TRUE;
}
