/*
 * Edits how a picture is placed in a label: frame size, offsets and angle, held as values in the
 * block behind m_settings. The same frame also exists as the rectangle m_shapes.cutFrame;
 * LayoutPreview is run after the values change, and SettingsFromFrame turns a dragged rectangle
 * back into values. The controls and the mouse handlers change one form, bring the other into step
 * and then invalidate the two painted areas. Those areas draw through DrawLeftBox and
 * DrawResultBox in page coordinates, and the right one uses its own settings copy, so the user's
 * frame does not affect its layout.
 */
#include "imageadjust/DibKirinuki1.h"

#include "controls/PageFunctions.h"
#include "document/DocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/OffscreenRender.h"
#include "engine/Screen.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/FrameTracker.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibCutOutPageTemplates.h"
#include "resources/SheetViewResources.h"
#include "shapes/VxBackGround.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CDibKirinuki1, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibKirinuki1, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_KIRINUKI_FIT_HEIGHT, IDC_KIRINUKI_FIT_BOTH, OnFitType)
ON_BN_CLICKED(IDC_KIRINUKI_CUT, OnCutOut)
ON_BN_CLICKED(IDC_CUTOUT_RESET, OnResetFrame)
ON_EN_CHANGE(IDC_KIRINUKI_ANGLE_EDIT, OnAngleText)
ON_WM_HSCROLL()
ON_CONTROL_RANGE(BN_CLICKED, IDC_KIRINUKI_ALIGN_TOP, IDC_KIRINUKI_ALIGN_BOTTOM, OnAlign)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr int kFullTurn = 360;
constexpr int kAngleTicks = 30;
// Used when the frame is moved, not when it is resized; resizing limits the mouse point to the box
// instead.
constexpr int kMinOverlap = 10;
constexpr int kFadePercent = 50;
constexpr int kBlurPasses = 50;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Enabled with the alignment buttons; the page never shows them.
constexpr int kSnapIds[] = {IDC_KIRINUKI_ALIGN_TOP,
                            IDC_KIRINUKI_ALIGN_LEFT,
                            IDC_KIRINUKI_ALIGN_CENTRE,
                            IDC_KIRINUKI_ALIGN_RIGHT,
                            IDC_KIRINUKI_ALIGN_BOTTOM,
                            IDC_KIRINUKI_CORNER_FIRST,
                            IDC_KIRINUKI_CORNER_FIRST + 1,
                            IDC_KIRINUKI_CORNER_FIRST + 2,
                            IDC_KIRINUKI_CORNER_FIRST + 3,
                            IDC_KIRINUKI_UP,
                            IDC_KIRINUKI_DOWN,
                            IDC_KIRINUKI_LEFT,
                            IDC_KIRINUKI_RIGHT};

void Enable(CWnd& page, int id, bool enable) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->EnableWindow(enable ? TRUE : FALSE);
    }
}

// The circle whose diameter is the rectangle's longer side, on its centre.
CRect CircleOnLongerSide(const CRect& r) {
    // Integer halving can lose a pixel: a side of 101 gives radius 50 and a circle 100 across.
    const int radius = std::max(r.Width(), r.Height()) / 2;
    const CPoint c = r.CenterPoint();
    return {c.x - radius, c.y - radius, c.x + radius, c.y + radius};
}

// Regions are made in the page's coordinates, which the box's contexts map by moving their
// origin alone.
void ClipTo(CDC& dc, CRgn& region) {
    // Clip regions are in device units, so the region is shifted by where the logical origin
    // lands; with the viewport origin at (-40, -30) it moves by that much. The caller's region
    // itself is moved and no longer holds page coordinates afterwards. RGN_AND narrows the clip
    // already set, so successive calls intersect.
    POINT origin{0, 0};
    dc.LPtoDP(&origin, 1);
    region.OffsetRgn(origin.x, origin.y);
    dc.SelectClipRgn(&region, RGN_AND);
}

// The square of a box: its longer side shrunk equally at both ends.
CRect SquareOf(CRect r) {
    const int side = std::min(r.Width(), r.Height());
    // A box of 200 by 120 loses 40 at the left and right and becomes 120 by 120. An odd difference
    // leaves one side a pixel longer.
    r.DeflateRect((r.Width() - side) / 2, (r.Height() - side) / 2);
    return r;
}

} // namespace

// m_settings starts at the sheet's own block; OnInitDialog points it at the background part's
// block if there is one.
CDibKirinuki1::CDibKirinuki1(CDibSheet& sheet)
    : CPropertyPage(IDD_DIB_KIRINUKI), m_sheet(sheet), m_settings(&sheet.workSettings) {
    RegisterDibCutOutPageTemplates();
    RegisterSheetViewResources();
    // The label comes from the page the block editor edits.
    if (IDocumentHost* host = GetDocumentHost()) {
        m_doc = host->AppData().document;
        m_page = m_doc != nullptr ? m_doc->GetCurrentPage() : nullptr;
    }
}

CDibKirinuki1::~CDibKirinuki1() = default;

// Creates region from the kind, but edge mode 0 gives a plain rectangle whatever the kind. The
// hole is a separate step that applies to kinds 3, 4 and 5 in modes other than 1, so mode 0 still
// gets it. The result tells only whether the outer shape was made: if the hole's ellipse cannot be
// created, the region stays whole and the result is still TRUE.
BOOL CDibKirinuki1::MakeLabelRegion(CRgn& region, const CRect& r, int kind, int edgeMode,
                                    const CRect& hole) {
    BOOL made = FALSE;
    if (edgeMode == 0) {
        made = region.CreateRectRgnIndirect(&r);
    } else if (kind == 1 || kind == 3) {
        made = region.CreateEllipticRgnIndirect(&r);
    } else if (kind == 4) {
        const CRect circle = CircleOnLongerSide(r);
        CRgn box;
        CRgn round;
        // CombineRgn needs a destination that already exists, hence the empty rectangle first. For
        // 300 by 200 the circle is 300 across, so the top and bottom stay straight while the sides
        // become arcs.
        made = region.CreateRectRgn(0, 0, 0, 0) && box.CreateRectRgnIndirect(&r) &&
               round.CreateEllipticRgnIndirect(&circle) &&
               region.CombineRgn(&box, &round, RGN_AND) != ERROR;
    } else if (kind == 7) {
        made = region.CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.Width() / 5,
                                         r.Height() / 5);
    } else {
        made = region.CreateRectRgnIndirect(&r);
    }
    if (made && edgeMode != 1 && (kind == 3 || kind == 4 || kind == 5)) {
        CRgn cut;
        if (cut.CreateEllipticRgnIndirect(&hole)) {
            // XOR removes the ellipse only where it overlaps the region; a part of the hole
            // reaching outside would be added instead.
            region.CombineRgn(&region, &cut, RGN_XOR);
        }
    }
    return made;
}

// The radio exchange stores the index of the checked button, so the order of the buttons in the
// group has to match the PasteType values.
void CDibKirinuki1::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KIRINUKI_ANGLE_EDIT, angleText);
    DDX_Radio(pDX, IDC_KIRINUKI_FIT_HEIGHT, pasteType);
}

CRect CDibKirinuki1::LeftBox() const {
    CRect r = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
    r.DeflateRect(1, 1);
    return r;
}

// The C++ remainder keeps the sign, so a negative angle needs a full turn added: -30 becomes 330,
// while 725 becomes 5.
int CDibKirinuki1::Angle() const {
    const int a = static_cast<int>(m_settings->frameAngle) % kFullTurn;
    return a < 0 ? a + kFullTurn : a;
}

BOOL CDibKirinuki1::OnInitDialog() {
    // A background part of a label cell: the page places its picture, editing the part itself.
    m_shapeKind = m_sheet.labelShapeKind;
    // The cast gives null when the owner is of another type, and the page then keeps editing the
    // sheet's block. This has to happen before the base OnInitDialog, which moves pasteType into
    // the radio buttons. The values kept here are what OnReset puts back.
    m_part = dynamic_cast<CVxBackGround*>(m_sheet.labelShapeOwner);
    if (m_part != nullptr) {
        m_settings = &m_part->m_adjust;
        pasteType = m_part->m_fitMode;
        m_openedFrame = FramePlacement::Of(m_part->m_adjust);
        m_openedCutOut = m_part->m_cutOut;
        m_openedPasteType = m_part->m_fitMode;
    }
    CPropertyPage::OnInitDialog();
    m_leftArea.Attach(*this, IDC_CUTOUT_PREVIEW, [this](CDC& dc, const CRect&) {
        const CRect control = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
        // Shifts the origin so that the drawing code can use page coordinates: for a control at
        // (40, 30), page point (40, 30) lands on the area's top left pixel.
        dc.SetViewportOrg(-control.left, -control.top);
        DrawLeftBox(dc);
    });
    m_resultArea.Attach(*this, IDC_KIRINUKI_RESULT, [this](CDC& dc, const CRect&) {
        const CRect control = GetDlgItemRect(IDC_KIRINUKI_RESULT);
        dc.SetViewportOrg(-control.left, -control.top);
        DrawResultBox(dc);
    });
    CDIB* picture = m_sheet.PreviewImage();
    if (picture != nullptr && !picture->IsEmpty()) {
        CDIB work;
        if (work.CopyFrom(*picture) != 0 && work.ConvertTo24() != 0) {
            HGLOBAL faded = work.MakeFadedCopy(work.GetHandle(), kFadePercent, TRUE);
            // A nonzero result from Attach means the block was not taken over, so it is freed
            // here. If any step fails, m_faded stays empty and DrawLeftBox shows no picture.
            if (faded != nullptr && m_faded.Attach(faded) != 0) {
                GlobalFree(faded);
            }
        }
    }
    m_shapes.frameSettings = m_settings;
    m_shapes.picture = picture;
    if (m_doc != nullptr) {
        m_shapes.LoadLabelShapes(*m_doc, m_page);
        const int a = Angle();
        angleText.Format("%d", a);
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SPIN));
        spin->SetRange32(0, kFullTurn - 1);
        spin->SetPos(a);
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER));
        slider->SetRange(0, kFullTurn - 1);
        slider->SetPos(a);
        slider->SetTicFreq(kAngleTicks);
        slider->SetPageSize(kAngleTicks);
        UpdateData(FALSE);
        // The right box shows the label at 100 %, unturned.
        m_resultSettings = *m_settings;
        FramePlacement{}.Into(m_resultSettings);
        m_result.frameSettings = &m_resultSettings;
        m_result.LoadLabelShapes(*m_doc, m_page);
    }
    m_shapes.LayoutPreview(LeftBox());
    CRect box = GetDlgItemRect(IDC_KIRINUKI_RESULT);
    box.DeflateRect(1, 1);
    // A box of 210 by 160 becomes a square of 160, and a tenth taken off each side leaves 128 by
    // 128 for the label.
    CRect target = SquareOf(box);
    target.DeflateRect(target.Width() / 10, target.Height() / 10);
    target.NormalizeRect();
    m_targetRect = target;
    m_result.LayoutPreview(m_targetRect);
    UpdateControlStates();
    return TRUE;
}

// The edit and radio values are read first, because the choice decides what happens to the
// placement. Leaving the page with a fit chosen puts the placement back to its defaults, so no
// earlier frame or angle stays in the settings.
BOOL CDibKirinuki1::OnKillActive() {
    UpdateData(TRUE);
    if (pasteType == kCutOut) {
        // The part remembers its last cut-out even when a fit is chosen later.
        if (m_part != nullptr) {
            m_part->m_cutOut = FramePlacement::Of(*m_settings);
        }
    } else {
        FramePlacement{}.Into(*m_settings);
    }
    return TRUE;
}

void CDibKirinuki1::OnOK() {
    UpdateData(TRUE);
    if (pasteType != kCutOut) {
        FramePlacement{}.Into(*m_settings);
    }
    // Without a part m_settings already is the sheet's block, and nothing needs copying.
    if (m_part != nullptr) {
        m_part->m_fitMode = pasteType;
        // Only the placement: the sheet's block holds the other pages' edits.
        FramePlacement::Of(m_part->m_adjust).Into(m_sheet.workSettings);
    }
    CPropertyPage::OnOK();
}

// Undoes the edits made directly in the part while the page was open. With no part, this page
// restores nothing itself.
void CDibKirinuki1::OnReset() {
    if (m_part != nullptr) {
        m_openedFrame.Into(m_part->m_adjust);
        m_part->m_cutOut = m_openedCutOut;
        m_part->m_fitMode = m_openedPasteType;
    }
    CPropertyPage::OnReset();
}

void CDibKirinuki1::UpdateControlStates() {
    const bool cut = pasteType == kCutOut;
    for (const int id : {IDC_KIRINUKI_ANGLE_SLIDER, IDC_KIRINUKI_ANGLE_EDIT,
                         IDC_KIRINUKI_ANGLE_SPIN, IDC_CUTOUT_RESET}) {
        Enable(*this, id, cut);
    }
    // The state follows the slider, not the settings, so a caller that changes the angle must move
    // the slider first. Alignment is offered only at 0, 90, 180 and 270 degrees, where the turned
    // picture's edges are level or upright, as OnAlign assumes.
    const int position = static_cast<CSliderCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER))->GetPos();
    const bool square = position % 90 == 0;
    for (const int id : kSnapIds) {
        Enable(*this, id, cut && square);
    }
}

void CDibKirinuki1::InvalidateBoxes(BOOL erase) {
    // The areas have no window until OnInitDialog attaches them; both are attached there together,
    // so testing one is enough.
    if (m_leftArea.GetSafeHwnd() != nullptr) {
        m_leftArea.Invalidate(erase);
        m_resultArea.Invalidate(TRUE);
    }
}

void CDibKirinuki1::OnFitType(UINT) {
    if (!IsWindowVisible()) {
        return;
    }
    // The new choice must be read before Reset, which writes pasteType back to the buttons and
    // would otherwise bring the previous choice back.
    UpdateData(TRUE);
    if (m_part != nullptr) {
        m_part->m_fitMode = pasteType;
    }
    Reset();
    UpdateControlStates();
    InvalidateBoxes(TRUE);
}

void CDibKirinuki1::OnCutOut() {
    if (!IsWindowVisible()) {
        return;
    }
    // Unlike OnFitType this leaves the placement alone, so the cut-out begins from the values now
    // in the settings.
    UpdateData(TRUE);
    if (m_part != nullptr) {
        m_part->m_fitMode = pasteType;
    }
    UpdateControlStates();
    InvalidateBoxes(TRUE);
}

void CDibKirinuki1::OnResetFrame() {
    Reset();
}

void CDibKirinuki1::Reset() {
    if (m_doc == nullptr) {
        return;
    }
    FramePlacement{}.Into(*m_settings);
    m_shapes.LayoutPreview(LeftBox());
    angleText = "0";
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SPIN))->SetPos(0);
    static_cast<CSliderCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER))->SetPos(0);
    UpdateData(FALSE);
    UpdateControlStates();
    InvalidateBoxes(TRUE);
}

// Stores the angle and updates the spin button only; the callers have already set the slider,
// which UpdateControlStates reads. The angle is stored first so that a text change caused by the
// spin button finds no difference in OnAngleText.
void CDibKirinuki1::TakeAngle(int angle) {
    m_settings->frameAngle = angle;
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SPIN))->SetPos(angle);
    UpdateControlStates();
    InvalidateBoxes(TRUE);
}

void CDibKirinuki1::OnAngleText() {
    if (!IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, text);
    // Rounds to a whole degree, 44.6 to 45; empty or non-numeric text counts as 0. Out-of-range
    // entries are limited, 400 to 359, and writing the limited text sends another change notice.
    // That nested call takes the angle, and the comparison below then stops the outer one from
    // doing it again.
    int v = static_cast<int>(std::atof(text.c_str()) + 0.5);
    if (v < 0) {
        v = 0;
        SetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, "0");
    } else if (v >= kFullTurn) {
        v = kFullTurn - 1;
        SetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, "359");
    }
    if (v != Angle()) {
        static_cast<CSliderCtrl*>(GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER))->SetPos(v);
        TakeAngle(v);
    }
}

void CDibKirinuki1::OnHScroll(UINT, UINT, CScrollBar*) {
    CWnd* slider = GetDlgItem(IDC_KIRINUKI_ANGLE_SLIDER);
    // Scroll messages count only while the slider has the focus.
    if (slider == nullptr || GetFocus() != slider) {
        return;
    }
    const int position = static_cast<CSliderCtrl*>(slider)->GetPos();
    if (position == Angle()) {
        return;
    }
    // The angle is taken before the text changes, so the text's own notice finds it in step.
    m_settings->frameAngle = position;
    angleText.Format("%d", position);
    SetDlgItemText(IDC_KIRINUKI_ANGLE_EDIT, angleText);
    TakeAngle(position);
}

void CDibKirinuki1::OnAlign(UINT id) {
    if (m_doc == nullptr) {
        return;
    }
    ImageAdjustSettings& s = *m_settings;
    // The offsets are cleared and the layout redone first, so the distances below are measured
    // from a frame centred on the picture and not from its last position.
    s.frameOffsetX = 0;
    s.frameOffsetY = 0;
    m_shapes.LayoutPreview(LeftBox());
    const CRect& picture = m_shapes.pictureRect;
    const CRect& frame = m_shapes.cutFrame;
    // Rounded down to even numbers so that half of each reaches equally far on both sides of the
    // centre: 301 by 201 is treated as 300 by 200. At 90 degrees that picture reaches 150 up and
    // down but 100 left and right.
    const int w = picture.Width() / 2 * 2;
    const int h = picture.Height() / 2 * 2;
    const CPoint c = picture.CenterPoint();
    // At 90 and 270 degrees the turned picture's edges lie where its other side reaches.
    const bool turned = Angle() == 90 || Angle() == 270;
    const int bottom = turned ? c.y + w / 2 : picture.bottom;
    const int right = turned ? c.x + h / 2 : picture.right;
    const int left = turned ? c.x - h / 2 : picture.left;
    // Offsets are percentages of the unturned picture's size, as in SettingsFromFrame, so the
    // height still divides the vertical distance when the picture is turned.
    const int divisorY = turned ? h : picture.Height();
    const int divisorX = turned ? w : picture.Width();
    switch (id) {
    case IDC_KIRINUKI_ALIGN_TOP:
        // With the frame centred, the gap at the bottom equals the gap at the top. For a picture
        // from 0 to 200 and a frame from 50 to 150 this gives 100 * (150 - 200) / 200 = -25, which
        // moves the frame up 50 pixels to the top edge.
        s.frameOffsetY = MulDiv(100, frame.bottom - bottom, divisorY);
        break;
    case IDC_KIRINUKI_ALIGN_BOTTOM:
        s.frameOffsetY = MulDiv(100, bottom - frame.bottom, divisorY);
        break;
    case IDC_KIRINUKI_ALIGN_LEFT:
        s.frameOffsetX = MulDiv(100, frame.right - right, divisorX);
        break;
    case IDC_KIRINUKI_ALIGN_RIGHT:
        s.frameOffsetX = MulDiv(100, frame.left - left, divisorX);
        break;
    // Centring comes here: the offsets cleared above are already the answer.
    default:
        break;
    }
    m_shapes.LayoutPreview(LeftBox());
    InvalidateBoxes(TRUE);
}

void CDibKirinuki1::SettingsFromFrame() {
    ImageAdjustSettings& s = *m_settings;
    const CRect& frame = m_shapes.cutFrame;
    const CRect& reference = m_shapes.referenceRect;
    const CRect& picture = m_shapes.pictureRect;
    // Size is measured against the reference rectangle, offsets against the picture between the
    // two centres. A frame 150 wide on a reference of 200 gives 75; a centre 30 to the right on a
    // picture 300 wide gives 10. The size never drops below 1, and whole percentages mean that
    // small pixel differences can be lost.
    s.frameWidth = std::max(1, MulDiv(100, frame.Width(), reference.Width()));
    s.frameHeight = std::max(1, MulDiv(100, frame.Height(), reference.Height()));
    s.frameOffsetX = MulDiv(100, frame.CenterPoint().x - picture.CenterPoint().x, picture.Width());
    s.frameOffsetY = MulDiv(100, frame.CenterPoint().y - picture.CenterPoint().y, picture.Height());
}

void CDibKirinuki1::DrawTracker(const CRect& frame, bool withHandles) {
    if (m_leftArea.GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect control = GetDlgItemRect(IDC_CUTOUT_PREVIEW);
    CClientDC dc(&m_leftArea);
    dc.SetViewportOrg(-control.left, -control.top);
    DrawFrameTracker(dc, frame, LeftBox(), withHandles);
}

void CDibKirinuki1::OnLButtonDown(UINT, CPoint point) {
    // A second press during a drag is ignored, since it would overwrite the starting frame and
    // values that GiveUpDrag needs.
    if (pasteType != kCutOut || Dragging()) {
        return;
    }
    const CRect& frame = m_shapes.cutFrame;
    const int handle = HitTestFrameHandles(frame, point);
    if (handle >= 0) {
        SetCursor(LoadHandleCursor(handle + 1));
    } else if (frame.PtInRect(point)) {
        SetCursor(AfxLoadCursor(IDC_VX_LABEL_MOVE));
        m_dragStart = point;
    } else {
        return;
    }
    // Minus one stands for moving the whole frame; zero and above is the handle being dragged. The
    // start state is copied before the drag begins.
    m_handle = handle;
    m_shapes.startFrame = frame;
    m_startValues = FramePlacement::Of(*m_settings);
    m_mouse.Begin(*this);
    DrawTracker(frame, true);
    DrawTracker(frame, false);
}

void CDibKirinuki1::OnMouseMove(UINT, CPoint point) {
    if (pasteType != kCutOut) {
        return;
    }
    if (!Dragging()) {
        const int handle = HitTestFrameHandles(m_shapes.cutFrame, point);
        SetCursor(handle >= 0 ? LoadHandleCursor(handle + 1) : LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    CRect next;
    if (m_handle < 0) {
        // Each step is worked out from the frame at the press, so rounding and limits do not add
        // up over many moves. Pressed at (80, 80) and now at (95, 70), the frame lies 15 right of
        // and 10 above its start.
        next = m_shapes.startFrame;
        next.OffsetRect(point.x - m_dragStart.x, point.y - m_dragStart.y);
        next = KeepFrameOverlapping(next, m_shapes.pictureRect, kMinOverlap);
    } else {
        const CRect box = LeftBox();
        const CPoint p(std::clamp(point.x, box.left, box.right),
                       std::clamp(point.y, box.top, box.bottom));
        next = ResizeFrameKeepAspect(m_shapes.startFrame, m_handle, p);
        next.NormalizeRect();
    }
    if (next == m_shapes.cutFrame) {
        return;
    }
    // cutFrame must stay the rectangle last drawn until the tracker has been drawn there again, so
    // it changes only after both calls. The settings follow at every step, but the boxes are
    // repainted only when the drag ends.
    DrawTracker(m_shapes.cutFrame, false);
    DrawTracker(next, false);
    m_shapes.cutFrame = next;
    SettingsFromFrame();
}

void CDibKirinuki1::ShowDropped(const CRect& frame) {
    DrawTracker(m_shapes.cutFrame, false);
    m_shapes.cutFrame = frame;
    DrawTracker(frame, true);
    SettingsFromFrame();
    m_leftArea.Invalidate(FALSE);
    m_resultArea.Invalidate(TRUE);
}

void CDibKirinuki1::GiveUpDrag() {
    ShowDropped(m_shapes.startFrame);
    // Must follow ShowDropped, which recalculates the settings from the rectangle in whole
    // percentages and would overwrite the saved values.
    m_startValues.Into(*m_settings);
}

void CDibKirinuki1::OnLButtonUp(UINT, CPoint) {
    if (m_mouse.End()) {
        ShowDropped(m_shapes.cutFrame);
    }
}

void CDibKirinuki1::OnRButtonDown(UINT, CPoint) {
    if (m_mouse.End()) {
        GiveUpDrag();
    }
}

void CDibKirinuki1::OnCaptureChanged(CWnd* pWnd) {
    // Windows also sends this message when a window releases the capture itself, so the drag is
    // given up only if Taken reports a loss.
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
    CPropertyPage::OnCaptureChanged(pWnd);
}

CRect CDibKirinuki1::ShownPictureRect() const {
    const CRect& r = m_shapes.pictureRect;
    if (Angle() != 0 || pasteType == kCutOut) {
        return r;
    }
    const CRect fit = FitRectKeepAspect(m_shapes.GetShapesBounds(), r);
    if (fit.IsRectEmpty()) {
        // No label outline to place the picture by.
        return r;
    }
    // The label is fitted into the picture's rectangle, scaled to the frame's percentage and moved
    // to the frame's corner; the picture is then laid over that place.
    CRect shown = m_shapes.ScaleByFramePercent(fit);
    shown.OffsetRect(m_shapes.cutFrame.TopLeft());
    const CDIB* picture = m_sheet.PreviewImage();
    const int pw = picture != nullptr ? picture->GetWidth() : 0;
    const int ph = picture != nullptr ? picture->GetHeight() : 0;
    if (pw <= 0 || ph <= 0) {
        return shown;
    }
    const CPoint c = shown.CenterPoint();
    if (pasteType == kFitHeight) {
        // The height is kept and the width follows the picture: for a 200 by 100 label and a 400
        // by 300 picture it is 133, centred on the label. Fitting both changes neither side, so
        // the picture takes the label's proportions.
        const int w = MulDiv(shown.Height(), pw, ph);
        shown.left = c.x - w / 2;
        shown.right = shown.left + w;
    } else if (pasteType == kFitWidth) {
        const int h = MulDiv(shown.Width(), ph, pw);
        shown.top = c.y - h / 2;
        shown.bottom = shown.top + h;
    }
    return shown;
}

void CDibKirinuki1::DrawShownPicture(CDC& dc, CDIB& picture, const CRect& shown) {
    if (Angle() != 0) {
        picture.Draw(&dc, shown, nullptr, 0, Angle(), FALSE, FALSE, FALSE, 0, FALSE, FALSE);
    } else {
        picture.DrawInRect(&dc, shown, FALSE, FALSE);
    }
}

// Paints in layers: white, the faded picture, the full-strength picture clipped to the label's
// shape, then the outline and trackers. Later layers cover earlier ones, so the order matters.
void CDibKirinuki1::DrawLeftBox(CDC& dc) {
    const int saved = dc.SaveDC();
    const CRect box = LeftBox();
    dc.IntersectClipRect(&box);
    dc.FillSolidRect(&box, kWhite);
    const bool cut = pasteType == kCutOut;
    CDIB* picture = m_sheet.PreviewImage();
    const bool hasPicture = picture != nullptr && !picture->IsEmpty() && !m_faded.IsEmpty();
    const CRect shown = ShownPictureRect();
    if (hasPicture) {
        DrawShownPicture(dc, m_faded, shown);
    }
    if (m_doc == nullptr) {
        DrawFrameTracker(dc, m_shapes.cutFrame, box, cut);
        dc.RestoreDC(saved);
        return;
    }
    // The label frame in the placement of the paste type, at the frame's size and offsets.
    const CRect bounds = m_shapes.GetShapesBounds();
    CRect label;
    // The reverse of ShownPictureRect: the label's size is derived from the picture's. With label
    // bounds of 200 by 100 and a picture shown 300 wide, the label becomes 300 by 150.
    if (pasteType == kFitWidth && bounds.Width() > 0) {
        label =
            CRect(0, 0, shown.Width(),
                  static_cast<int>(
                      shown.Width() * bounds.Height() / static_cast<double>(bounds.Width()) + 0.5));
    } else if (pasteType == kFitHeight && bounds.Height() > 0) {
        label =
            CRect(0, 0,
                  static_cast<int>(
                      shown.Height() * bounds.Width() / static_cast<double>(bounds.Height()) + 0.5),
                  shown.Height());
    } else {
        label = FitRectKeepAspect(bounds, shown);
    }
    const CRect scaled = m_shapes.ScaleByFramePercent(label);
    const CRect frame = m_shapes.ApplyFrameOffset(scaled);
    CRect outline;
    outline.IntersectRect(frame, box);
    CRgn region;
    CRect hole;
    if (hasPicture && m_shapes.MakeShapeRegion(region, scaled, bounds, hole)) {
        ClipTo(dc, region);
        DrawShownPicture(dc, *picture, shown);
        // Selecting no region drops the box's clip as well, so that one is set again before the
        // outline is drawn.
        dc.SelectClipRgn(nullptr);
        dc.IntersectClipRect(&box);
    }
    CBrush black(kBlack);
    dc.FrameRect(&outline, &black);
    DrawFrameTracker(dc, outline, box, cut);
    DrawFrameTracker(dc, m_shapes.cutFrame, box, false);
    dc.RestoreDC(saved);
}

void CDibKirinuki1::DrawSoftEdged(CDC& dc, const CRect& target, const CRect& hole) {
    // Rendered on white and on black, the label's pixels are those both agree on; their edge
    // is then faded as the cell's soft edge fades it.
    const COffscreenRender render(&dc, target);
    if (render.IsEmpty()) {
        return;
    }
    const int edgeMode = m_part->m_edgeShape;
    std::unique_ptr<CScreen> image = render.Render(
        [&](CDC* band, COffscreenRender::Pass) {
            // The clip is saved and restored around each call, so that one call's label region
            // does not narrow the next one's. m_part must not be null; DrawResultBox checks that
            // before calling.
            const int saved = band->SaveDC();
            CRgn label;
            if (MakeLabelRegion(label, target, m_shapeKind, edgeMode, hole)) {
                ClipTo(*band, label);
            }
            m_part->DrawBackground(band, nullptr, &target, m_shapeKind, 0);
            band->RestoreDC(saved);
        },
        m_part->transparency, false);
    if (image == nullptr) {
        return;
    }
    image->BlurMaskEdge(kBlurPasses, m_part->edgeBlur, edgeMode);
    render.Compose(*image, true);
}

void CDibKirinuki1::DrawResultBox(CDC& dc) {
    const int saved = dc.SaveDC();
    CRect box = GetDlgItemRect(IDC_KIRINUKI_RESULT);
    box.DeflateRect(1, 1);
    CBrush hatch(HS_DIAGCROSS, kBlack);
    dc.FillRect(&box, &hatch);
    const CRect bounds = m_result.GetShapesBounds();
    const CRect fit = FitRectKeepAspect(bounds, m_targetRect);
    CRect target = fit;
    // Centres the fitted label: 128 by 64 in a square of 128 at (40, 30) moves to (40, 62).
    target.OffsetRect(m_targetRect.left + (m_targetRect.Width() - fit.Width()) / 2,
                      m_targetRect.top + (m_targetRect.Height() - fit.Height()) / 2);
    CRgn region;
    CRect hole;
    // Also fills in hole, which the outlines below use. If it fails, only the hatching is shown.
    if (!m_result.MakeShapeRegion(region, fit, bounds, hole)) {
        dc.RestoreDC(saved);
        return;
    }
    ClipTo(dc, region);
    dc.FillSolidRect(&target, kWhite);
    const bool soft = m_part != nullptr && m_part->edgeBlur != 0;
    if (soft) {
        DrawSoftEdged(dc, target, hole);
    } else if (m_part != nullptr) {
        CRgn label;
        if (MakeLabelRegion(label, target, m_shapeKind, m_part->m_edgeShape, hole)) {
            ClipTo(dc, label);
        }
        m_part->DrawBackground(&dc, nullptr, &target, m_shapeKind, 0);
    }
    // The clip is lifted so that the outline's pen is not cut off at the region's edge. The empty
    // brush keeps the closed shapes from painting over the background.
    dc.SelectClipRgn(nullptr);
    CPen pen(PS_SOLID, soft ? 2 : 1, kBlack);
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    switch (m_shapeKind) {
    case 1:
        dc.Ellipse(&hole);
        break;
    case 2:
        dc.MoveTo(hole.left, hole.top);
        dc.LineTo(hole.right, hole.bottom);
        break;
    case 3:
        dc.Ellipse(&hole);
        dc.Ellipse(&target);
        break;
    case 4: {
        // The outline is drawn in two parts: the rectangle's sides only inside the circle, then
        // the circle only inside the rectangle. The inner restore removes the round clip before
        // the second part.
        const CRect circle = CircleOnLongerSide(hole);
        const int inner = dc.SaveDC();
        CRgn round;
        round.CreateEllipticRgnIndirect(&circle);
        ClipTo(dc, round);
        dc.Rectangle(&hole);
        dc.RestoreDC(inner);
        dc.IntersectClipRect(&hole);
        dc.Ellipse(&circle);
        break;
    }
    case 5:
        dc.Rectangle(&target);
        dc.Ellipse(&hole);
        break;
    case 7:
        dc.RoundRect(&hole, CPoint(hole.Width() / 5, hole.Height() / 5));
        break;
    default:
        dc.Rectangle(&hole);
        break;
    }
    // Also takes the pen out of the context before the local object is destroyed.
    dc.RestoreDC(saved);
}
