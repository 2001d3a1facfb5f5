/*
 * Runs a property sheet whose pages edit one shared set of picture settings, and writes those
 * settings to an image part or takes them back. The constructor makes the pages through the
 * registered factory, and OnInitDialog prepares the preview and records the opening state. Apply
 * copies the live fields into a snapshot, and ApplyToPart writes that to the part; PutBack sends
 * the opening state through the same method. DoModal calls PutBack when the sheet closes without
 * okPressed. Decorative frames change hands only in InstallFrame, which matches them by address
 * and keeps the replaced ones alive.
 */
#include "imageadjust/DibSheet.h"

#include "dialogs/PositionPage.h"
#include "engine/DRect.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "imageadjust/DibStyle.h"
#include "imageadjust/SlotPage.h"
#include "images/DibResample.h"
#include "images/FilterWorkScope.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <span>

IMPLEMENT_DYNAMIC(CDibSheet, CPSheet)

namespace {

// Borrowed, not owned. It must be set before a sheet is constructed, as the constructor is the
// place that asks it for pages.
ImageSheetPageKinds* g_pageKinds = nullptr;

constexpr int kPreviewSide = 256;
constexpr int kResizeHandleBottomRight = 4;
// The Windows virtual-key codes of left, up, right and down are consecutive, so one range test
// covers the four arrows.
constexpr int kFirstArrowKey = 0x25;
constexpr int kLastArrowKey = 0x28;
constexpr int kButtonGap = 8;

// The tab captions of the pages, in the order of DibPage.
constexpr const char* kCaptions[kDibPageCount] = {
    " 枠 ",       " 透明 ",     " 型抜き ", "画質調整 ",      "特殊効果", " イメージ確認 ",
    " 切り抜き ", " 切り抜き ", "効果",     "パターンぼかし", "色指定 ",  "色調補正",
};

using P = DibPage;

// The order within each list is the order in which the constructor adds the tabs.
constexpr DibPage kType0[] = {P::style,  P::trans,  P::frame,   P::toneCurve, P::bright,
                              P::effect, P::filter, P::bokashi, P::check};
constexpr DibPage kType1[] = {P::trans, P::kirinuki, P::bright};
constexpr DibPage kType2[] = {P::trimming};
constexpr DibPage kType3[] = {P::style,  P::frame,   P::bright, P::effect,
                              P::filter, P::bokashi, P::check};
constexpr DibPage kType4[] = {P::trans, P::check};
constexpr DibPage kColourOnly[] = {P::color};

// Types 5, 6 and 7 have no case of their own and get the colour page alone. The spans point at
// static arrays, so they stay valid after the return.
std::span<const DibPage> PagesOfType(int type) {
    switch (type) {
    case 0:
        return kType0;
    case 1:
        return kType1;
    case 2:
        return kType2;
    case 3:
        return kType3;
    case 4:
        return kType4;
    default:
        return kColourOnly;
    }
}

bool IsArrowKey(WPARAM key) {
    return key >= kFirstArrowKey && key <= kLastArrowKey;
}

CString OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return CString(text);
}

} // namespace

ImageSheetPageKinds* GetImageSheetPageKinds() {
    return g_pageKinds;
}

void SetImageSheetPageKinds(ImageSheetPageKinds* kinds) {
    g_pageKinds = kinds;
}

// Down and up of one key arrive with the same code: the first finds m_lastKey at -1, moves and
// stores the code, the second matches it and sets -1 again. Both return true, so the caller
// swallows the message even when nothing moved.
bool ImageSheetKeyHook::OnKey(int key, SoftEdgeKeys& page) {
    if (key == m_lastKey) {
        m_lastKey = -1;
    } else {
        page.MoveSelection(key);
        m_lastKey = key;
    }
    return true;
}

CDibSheet::CDibSheet(LPCSTR caption, int type, CWnd* parent, UINT selectPage)
    : CPSheet(caption, parent, selectPage), m_type(type) {
    // A page is made for each DibPage, whatever the type, so Page() can look up kinds this sheet
    // doesn't show. Such a page gets no window, which is why users of Page() test GetSafeHwnd
    // first. The factory runs before the opener has filled the public fields, so a page has to
    // read those in its OnInitDialog, not in its constructor.
    for (int i = 0; i < kDibPageCount; ++i) {
        std::unique_ptr<CPropertyPage> made;
        if (g_pageKinds != nullptr) {
            made = g_pageKinds->CreatePage(static_cast<DibPage>(i), *this);
        }
        m_pages[i] = PageOrBlank(std::move(made), kCaptions[i]);
    }
    for (const DibPage page : PagesOfType(type)) {
        AddPage(Page(page));
    }
}

// Defined here because the header only forward-declares the frame and picture item classes, and
// the unique_ptr members need the complete types to delete them.
CDibSheet::~CDibSheet() = default;

// 1024 x 768 gives a scale of 4 and becomes 256 x 192; 600 x 100 stays as it is because its height
// is within 256. The added 0.5 rounds the shorter side to the nearest pixel.
CSize CDibSheet::PreviewSize(int width, int height) {
    // Only a picture larger than the preview both ways is reduced; a narrow one is shown as it
    // is, its pages scrolling or scaling it themselves.
    if (width <= kPreviewSide || height <= kPreviewSide) {
        return {width, height};
    }
    if (width >= height) {
        const double scale = width / static_cast<double>(kPreviewSide);
        return {kPreviewSide, static_cast<int>(height / scale + 0.5)};
    }
    const double scale = height / static_cast<double>(kPreviewSide);
    return {static_cast<int>(width / scale + 0.5), kPreviewSide};
}

// "30" gives 300 tenths, 3300 after the subtraction, and so 330.0; "-90" gives 90.0. The remainder
// turns the 3600 of a typed 0 into 0. Digits after the first decimal are dropped, and text that is
// no number counts as 0.
double CDibSheet::PartAngleOfText(const CString& text) {
    // The remainder keeps the dividend's sign, as the turn of the part expects.
    const long tenths = static_cast<long>(std::trunc(std::atof(text.c_str()) * 10.0));
    return static_cast<double>((3600 - tenths) % 3600) / 10.0;
}

// Valid once OnInitDialog has tried the reduction. A failed reduction leaves the source in use,
// and without a source the result is null.
CDIB* CDibSheet::PreviewImage() {
    return m_previewReduced ? &m_previewImage : sourceImage;
}

int CDibSheet::PositionFlags() const {
    return positionPage != nullptr ? positionPage->noPrint : 0;
}

INT_PTR CDibSheet::DoModal() {
    // Every 適用 rebuilds the part's picture with its effect: the passes reuse one work block
    // while the sheet is open, made ready while the sheet opens when it offers the effects.
    const auto pages = PagesOfType(m_type);
    const bool filters = std::find(pages.begin(), pages.end(), DibPage::filter) != pages.end();
    // As a local of DoModal the scope outlives the PutBack below, so the rebuild that a put-back
    // causes still falls inside it.
    const FilterWorkScope work(filters && imagePart != nullptr ? sourceImage : nullptr);
    const INT_PTR result = CPSheet::DoModal();
    // Cancel and the window's close both come here without OK: an applied part goes back.
    if (okPressed == 0) {
        PutBack();
    }
    return result;
}

// Clearing applied makes a second call do nothing. OK leaves applied set, so an opener can still
// call this after the sheet has closed.
void CDibSheet::PutBack() {
    if (imagePart == nullptr || applied == 0) {
        return;
    }
    m_applySnapshot = m_saved;
    ApplyToPart(true);
    applied = 0;
}

// The preview, the resets and the opening state come before the base call, so that a page
// initialised from there finds them ready: CDibStyle reads decoFrame and the tone curve page reads
// PreviewImage.
BOOL CDibSheet::OnInitDialog() {
    m_previewReduced = false;
    if (sourceImage != nullptr) {
        const CSize size = PreviewSize(sourceImage->GetWidth(), sourceImage->GetHeight());
        if (size.cx != sourceImage->GetWidth() || size.cy != sourceImage->GetHeight()) {
            m_previewReduced = ResampleInto(m_previewImage, *sourceImage, size.cx, size.cy) != 0;
        }
    }
    if (m_type != 0 && m_type != 3) {
        // Only the openers of a picture and of an image frame hand these over: theirs are the
        // sheets with the effect page that edits them.
        partTransparency = 0;
        partBlur = 0;
        shadow.shadowOn = 0;
        shadow.shadowColour = 0;
        shadow.shadowOffsetX = 0;
        shadow.shadowOffsetY = 0;
    }
    m_openingFrame = decoFrame;
    m_partFrame = decoFrame;
    if (imagePart != nullptr) {
        // The values come from the sheet's own fields, not from the part, so the opener must have
        // copied the part's values in before DoModal for a put-back to restore them.
        m_saved = {workSettings, partTransparency, partBlur, shadow, PositionFlags()};
        m_savedAngle = imagePart->GetAngle();
        m_savedCorners[0] = imagePart->GetPoints()[0];
        m_savedCorners[1] = imagePart->GetPoints()[1];
    }
    const BOOL result = CPSheet::OnInitDialog();
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        apply->EnableWindow(imagePart != nullptr);
        // Type 7 is the sheet CDibStyle::OnFrameDetails opens to edit a frame. It sets no
        // imagePart, so Apply would have nothing to act on.
        if (m_type == 7) {
            apply->ShowWindow(SW_HIDE);
        }
    }
    if (m_type == 7) {
        // The frame of a border page has no print flag of its own.
        CPropertyPage* colour = Page(DibPage::color);
        if (CWnd* check =
                colour->GetSafeHwnd() != nullptr ? colour->GetDlgItem(IDC_DIB_NO_PRINT) : nullptr) {
            check->ShowWindow(SW_HIDE);
        }
    }
    if (m_type == 6) {
        CreateFrameButtons();
    }
    return result;
}

// The buttons line up to the left of OK at its size. With OK from 300 to 375 the step is 83: the
// first button spans 217 to 292, the second 134 to 209. The rectangle is turned into client
// coordinates because child windows are placed in those.
void CDibSheet::CreateFrameButtons() {
    CWnd* ok = GetDlgItem(IDOK);
    if (ok == nullptr) {
        return;
    }
    CRect r;
    ok->GetWindowRect(&r);
    ScreenToClient(&r);
    r.NormalizeRect();
    const int step = r.Width() + kButtonGap;
    r.OffsetRect(-step, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    m_frameSelect.Create(SJ("枠選択"), style, r, this, IDC_DIB_FRAME_SELECT);
    r.OffsetRect(-step, 0);
    m_frameNone.Create(SJ("枠なし"), style, r, this, IDC_DIB_FRAME_NONE);
}

// Tenths of a millimetre become text in millimetres: left 100 and right 1334 give "123.4". The
// strings are set even while the page has no window; UpdateData needs one, so it waits for the
// check.
void CDibSheet::UpdatePositionSize(const double rect[4]) {
    if (positionPage == nullptr) {
        return;
    }
    positionPage->widthText = OneDecimal((rect[2] - rect[0]) / 10.0);
    positionPage->heightText = OneDecimal((rect[3] - rect[1]) / 10.0);
    if (positionPage->GetSafeHwnd() != nullptr) {
        positionPage->UpdateData(FALSE);
    }
}

std::unique_ptr<CVxImageFrameParts> CDibSheet::TakeChosenFrame() {
    // The cast yields null when the factory supplied no CDibStyle for this slot, and the sheet
    // then has no chosen frame to offer.
    auto* style = dynamic_cast<CDibStyle*>(Page(DibPage::style));
    return style != nullptr ? style->TakeChosenFrame() : nullptr;
}

void CDibSheet::InstallDecoFrame() {
    InstallFrame(decoFrame);
}

// Say the part opened with A and the user applies B: B comes from the border page, and A joins
// m_removedFrames. Cancel then asks for A, finds it in that list and swaps it in, while B takes
// its place there. A null target leaves next empty, which removes the part's frame.
void CDibSheet::InstallFrame(CVxImageFrameParts* target) {
    if (!swapPartFrame || target == m_partFrame) {
        return;
    }
    std::unique_ptr<CVxImageFrameParts> next;
    if (target != nullptr) {
        const auto kept = std::find_if(m_removedFrames.begin(), m_removedFrames.end(),
                                       [target](const auto& f) { return f.get() == target; });
        if (kept != m_removedFrames.end()) {
            // Ownership moves out before the erase, so the erase destroys an empty pointer and not
            // the frame.
            next = std::move(*kept);
            m_removedFrames.erase(kept);
        } else {
            next = TakeChosenFrame();
        }
        if (next.get() != target) {
            // Nobody holds it to hand over: the part keeps what it has.
            if (next != nullptr) {
                m_removedFrames.push_back(std::move(next));
            }
            return;
        }
    }
    std::unique_ptr<CVxImageFrameParts> old = swapPartFrame(std::move(next));
    if (old != nullptr) {
        // The old frame isn't freed, because m_openingFrame or the border page's pointers may
        // still refer to it.
        m_removedFrames.push_back(std::move(old));
    }
    m_partFrame = target;
}

BOOL CDibSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    auto* style = dynamic_cast<CDibStyle*>(Page(DibPage::style));
    // Without a window the page hasn't run OnInitDialog and its current frame is still null;
    // copying that would lose the frame the opener passed in.
    if (style != nullptr && style->GetSafeHwnd() != nullptr) {
        decoFrame = style->CurrentFrame();
    }
    if (id == IDC_DIB_FRAME_SELECT || id == IDC_DIB_FRAME_NONE) {
        // This way out leaves okPressed at 0, so DoModal returns IDOK and still puts back a part
        // that Apply had changed.
        frameChoice = id == IDC_DIB_FRAME_SELECT ? 1 : 2;
        EndDialog(IDOK);
        return TRUE;
    }
    if (id == IDOK) {
        CPropertyPage* active = GetActivePage();
        // The active page may refuse its input, as CDibStyle does for a width out of range.
        // Returning TRUE then marks the command as handled and the sheet stays open.
        if (active != nullptr && active->GetSafeHwnd() != nullptr && !active->OnKillActive()) {
            return TRUE;
        }
        if (applied != 0 && imagePart != nullptr) {
            // The opener sizes and turns the part from the position page itself.
            imagePart->SetPoints(m_savedCorners, 2);
            imagePart->SetAngle(m_savedAngle);
            imagePart->UpdateDrawPoints();
        }
        // Set before the base class closes the sheet, since DoModal reads it right afterwards to
        // decide on the put-back.
        okPressed = 1;
        return CPSheet::OnCommand(wParam, lParam);
    }
    if (id == ID_APPLY_NOW && imagePart != nullptr) {
        // The position page is checked only once it is initialised and has a window. If it
        // refuses, nothing has been written to the part yet.
        if (positionPage != nullptr && positionPage->initialised &&
            positionPage->GetSafeHwnd() != nullptr &&
            !static_cast<CPropertyPage*>(positionPage)->OnKillActive()) {
            return TRUE;
        }
        m_applySnapshot = {workSettings, partTransparency, partBlur, shadow, PositionFlags()};
        ApplyToPart(false);
        applied = 1;
        return TRUE;
    }
    return CPSheet::OnCommand(wParam, lParam);
}

BOOL CDibSheet::PreTranslateMessage(MSG* pMsg) {
    // Key-down and key-up both have to reach the hook, as it pairs them. Arrows pressed while no
    // pattern button has the focus go on to the base class.
    if (m_type == 0 && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        IsArrowKey(pMsg->wParam)) {
        auto* softEdge = dynamic_cast<SoftEdgeKeys*>(Page(DibPage::bokashi));
        if (softEdge != nullptr && softEdge->PatternHasFocus()) {
            return m_keyHook.OnKey(static_cast<int>(pMsg->wParam), *softEdge) ? TRUE : FALSE;
        }
    }
    return CPSheet::PreTranslateMessage(pMsg);
}

// Callers make sure that imagePart is set and m_applySnapshot filled. The part is invalidated
// before and after the change, so that both the area it leaves and the one it takes are redrawn.
void CDibSheet::ApplyToPart(bool restore) {
    imagePart->Invalidate(ownerEvent, TRUE);
    imagePart->transparency = m_applySnapshot.transparency;
    imagePart->edgeBlur = m_applySnapshot.blur;
    imagePart->m_photoLayout = m_applySnapshot.shadow;
    imagePart->noPrint = m_applySnapshot.flags;
    imagePart->SetParam(kParamImageAdjust, &m_applySnapshot.settings, 0);
    InstallFrame(restore ? m_openingFrame : decoFrame);
    if (!restore && positionPage != nullptr) {
        // The size goes first because ResizeToPositionPage works with the angle the part has now;
        // the typed angle follows, and placement comes last, on the final size and angle.
        ResizeToPositionPage();
        imagePart->SetAngle(PartAngleOfText(positionPage->angleText));
        if (placePart) {
            placePart(*imagePart, positionPage->leftText, positionPage->topText);
        }
    } else {
        imagePart->SetPoints(m_savedCorners, 2);
        imagePart->SetAngle(m_savedAngle);
        imagePart->UpdateDrawPoints();
    }
    imagePart->Invalidate(ownerEvent, TRUE);
}

// Turns the typed size into a drag of the bottom-right handle. The texts are in millimetres and
// the part in tenths: "120.0" on a box 1000 wide gives dw = 200.
void CDibSheet::ResizeToPositionPage() {
    DRect box;
    GetPointsBoundingBox(&box, imagePart->GetPoints(), 2);
    const double angle = imagePart->GetAngle();
    const double width = std::atof(positionPage->widthText.c_str()) * 10.0;
    const double height = std::atof(positionPage->heightText.c_str()) * 10.0;
    const double dw = width - (box.right - box.left);
    const double dh = height - (box.bottom - box.top);
    if (dw == 0.0 && dh == 0.0) {
        return;
    }
    if (angle == 0.0) {
        imagePart->ResizeByHandle(ownerEvent, kResizeHandleBottomRight, dw, dh);
        return;
    }
    // The bottom-right corner moves as the turned part shows it.
    const double radians = angle * std::numbers::pi / 180.0;
    // Both sets of corners turn about the centre of the old box, so the centre drops out of the
    // difference and what remains is (dw, dh) turned by the angle. At 90 degrees a dw of 200
    // becomes a vertical move of 200.
    const DPoint centre = CenterOfDRect(box);
    DPoint before[4];
    DPoint after[4];
    RectToCorners(box.left, box.top, box.right, box.bottom, before);
    RectToCorners(box.left, box.top, box.right + dw, box.bottom + dh, after);
    RotatePoints(radians, centre.x, centre.y, before, 4);
    RotatePoints(radians, centre.x, centre.y, after, 4);
    imagePart->ResizeByHandle(ownerEvent, kResizeHandleBottomRight, after[2].x - before[2].x,
                              after[2].y - before[2].y);
}
