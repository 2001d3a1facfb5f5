// The main frame's side of the text bar: showing the selected texts' face, size, colour and
// style, and applying what the user picks in the bar.
#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "controls/PaletteDialog.h"
#include "document/VexaroDoc.h"
#include "engine/FontList.h"
#include "engine/PartParams.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "resources/ShellIds.h"
#include "resources/ToolBarResources.h"
#include "text/SelectionTextAttributes.h"
#include "text/VexaTextParts.h"
#include "view/VexaroView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The place in this array is the member number used for text styles throughout: 0 bold, 1 italic,
// 2 underline, 3 shadow. It also indexes the four values of kParamTextStyle, so the order must not
// change.
constexpr UINT kStyleButtons[4] = {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_SHADOW};
// The place in this array is the alignment value itself, from 0 for left to 3 for justify;
// ApplyAlignment compares the two directly.
constexpr UINT kAlignButtons[4] = {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT,
                                   ID_ALIGN_JUSTIFY};
// Text sizes are held in tenths of a point, so these limits stand for 1.0 and 999.0 points.
constexpr int kMinTenths = 10;
constexpr int kMaxTenths = 9990;

bool HasDecoratedText(const CVxPartsList* page) {
    if (!page) {
        return false;
    }
    const CVxPartsPtrList& selection = page->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = selection.GetNext(pos);
        // Locked texts do not count: with nothing but locked texts selected, UpdateTextBar turns
        // to the document's defaults.
        if (dynamic_cast<CVexaTextParts*>(part) && !part->IsLocked()) {
            return true;
        }
    }
    return false;
}

// Over the selected parts that answer the parameter: TRUE and the value when all agree.
BOOL CommonIntParam(CVxPartsList* page, int id, int* value) {
    if (!page) {
        return FALSE;
    }
    bool found = false;
    std::int32_t common = 0;
    const CVxPartsPtrList& selection = page->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        std::int32_t v = 0;
        // A result of 0 means that the part does not answer this parameter. Such a part neither
        // agrees nor disagrees and is passed over.
        if (selection.GetNext(pos)->GetParam(id, &v, 0) == 0) {
            continue;
        }
        if (found && v != common) {
            return FALSE;
        }
        found = true;
        common = v;
    }
    // The caller's value is written only on success. Parts with 2 and 2 give 2; parts with 2 and 3
    // return FALSE above and leave the value as it was.
    if (found) {
        *value = common;
    }
    return found ? TRUE : FALSE;
}

// The state a style button stands for: the selected texts' common style (on when they differ),
// or the last applied state when no selected part answers.
int ShownStyle(CVxPartsList* page, int member, int last) {
    std::int32_t style[4] = {};
    // GetCommonStyle settles only the member asked for, so no other entry of the array may be used
    // here.
    return CMainFrame::GetCommonStyle(page, style, member) ? style[member] : last;
}

// A plain function, so that OnLineColor and OnFillColor can pass it to ApplyBarColour as a
// pointer.
bool HoldsLineParts(const CVexaroView& view) {
    return view.SelectionHasLineParts();
}

} // namespace

// Whole sizes are written without a decimal: 105 gives "10.5" and 120 gives "12". UpdateTextBar
// looks this text up in the size list by exact match, so its form matters.
CString CMainFrame::FormatTextSize(int tenths) {
    char text[32];
    if (tenths % 10 != 0) {
        std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
    } else {
        std::snprintf(text, sizeof text, "%d", tenths / 10);
    }
    return CString(text);
}

BOOL CMainFrame::ParseTextSize(const CString& text, int* tenths) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double points = std::strtod(begin, &end);
    // strtod leaves the end at the beginning when it finds no number, and it also accepts words
    // for infinity and NaN, which are refused here. Text after the number is ignored, so "12pt"
    // counts as 12.
    if (end == begin || !std::isfinite(points)) {
        return FALSE;
    }
    // Digits beyond the tenths are cut off, not rounded: 10.59 becomes 105. The range is tested
    // while the value is still a double, so that a huge number is refused before the conversion to
    // int could overflow.
    const double scaled = std::trunc(points * 10.0);
    if (scaled < kMinTenths || scaled > kMaxTenths) {
        return FALSE;
    }
    *tenths = static_cast<int>(scaled);
    return TRUE;
}

CVxPartsList* CMainFrame::ShownPage() const {
    return m_pLayoutView ? m_pLayoutView->GetCurrentBlock() : nullptr;
}

// Fills the bar from one of two sources, the selected decorated texts or the document's defaults,
// and then lets selected art texts adjust or replace the result. The controls are set only at the
// end, from the three collected values.
void CMainFrame::UpdateTextBar() {
    CDecoBar& bar = m_wndDecoBar;
    if (!bar.GetSafeHwnd()) {
        return;
    }
    CVxPartsList* page = ShownPage();
    TextDecorationBlock block;
    SelectionTextAttributes attributes(m_pLayoutView ? &m_pLayoutView->GetEvent() : nullptr, page);
    attributes.Reset();
    const bool decorated = HasDecoratedText(page);
    if (decorated) {
        attributes.Collect(block);
    } else if (CVexaroDoc* doc = m_pLayoutView ? m_pLayoutView->GetDocument() : nullptr) {
        // These are the same defaults that the bar's handlers change when no selected text takes
        // the choice.
        block = doc->textDefaults.decoration;
    } else {
        attributes.SetAll(0);
    }

    // What the texts do not share is shown empty (no colour: -1).
    CString face;
    if (attributes.m_sameFace) {
        // A name that fills the whole array has no closing zero, so the length is bounded by the
        // array's size.
        face = CString(block.faceName,
                       static_cast<int>(strnlen(block.faceName, sizeof block.faceName)));
    }
    CString size = attributes.m_sameSize ? FormatTextSize(block.size) : CString();
    COLORREF colour =
        attributes.m_sameColour ? block.letterFill.colour1 : static_cast<COLORREF>(-1);
    if (m_pLayoutView && m_pLayoutView->SelectionHasText(0, 0, 1, 0, 0)) {
        // Without decorated texts the values so far come from the defaults and not from the
        // selection, so they are emptied before the art texts are asked.
        if (!decorated) {
            face.Empty();
            size.Empty();
            colour = static_cast<COLORREF>(-1);
        }
        m_pLayoutView->GetCommonArtTextFontName(face);
        m_pLayoutView->GetCommonArtTextSize(size);
        m_pLayoutView->GetCommonArtTextColor(colour);
    }

    bar.m_wndFontName.SetCurSel(face.IsEmpty() ? -1 : bar.m_wndFontName.FindFont(face));
    // The list's choice goes with the shown text, so that Enter takes what the box shows and
    // not an item chosen before.
    bar.m_wndFontSize.SetCurSel(size.IsEmpty() ? -1 : bar.m_wndFontSize.FindStringExact(-1, size));
    // Written after the selection is set, because selecting -1 in a combo box clears its edit
    // field. This way a size missing from the list, such as 10.7, is shown as well.
    bar.m_wndFontSize.SetWindowText(size);
    bar.m_btnTextColor.m_color = colour;
    bar.m_btnTextColor.Invalidate(FALSE);
}

// Toggles one style for the selection; member must be 0 to 3, as it indexes the arrays below. A
// mixed selection counts as on, so the first click turns the style off for all the texts and the
// next one turns it on.
BOOL CMainFrame::ApplyStyleMember(int member, CVxPartsList* page, CVxEventDefine* env, int* state) {
    if (!page) {
        return FALSE;
    }
    const UINT id = kStyleButtons[member];
    // The texts decide what the click turns to, whatever the button shows at the moment.
    const int newState = ShownStyle(page, member, state ? *state : 0) != 0 ? 0 : 1;
    // Four values, then four masks: only this member is taken.
    std::int32_t values[8] = {};
    values[member] = newState;
    // For italic, member 1, the new state is in values[1] and its mask in values[5]. The other
    // masks stay 0, so the texts keep their remaining styles.
    values[4 + member] = 1;
    const BOOL result = page->ApplyParamToSelection(1, kParamTextStyle, values, 0, env, nullptr);
    m_wndDecoBar.SetButtonCheck(id, newState);
    // Kept for ShownStyle to fall back on when no selected part answers. A caller may pass null if
    // it keeps no state.
    if (state) {
        *state = newState;
    }
    return result;
}

BOOL CMainFrame::ApplyBold(CVxPartsList* page, CVxEventDefine* env, int* state) {
    return ApplyStyleMember(0, page, env, state);
}
BOOL CMainFrame::ApplyItalic(CVxPartsList* page, CVxEventDefine* env, int* state) {
    return ApplyStyleMember(1, page, env, state);
}
BOOL CMainFrame::ApplyUnderline(CVxPartsList* page, CVxEventDefine* env, int* state) {
    return ApplyStyleMember(2, page, env, state);
}
BOOL CMainFrame::ApplyShadow(CVxPartsList* page, CVxEventDefine* env, int* state) {
    return ApplyStyleMember(3, page, env, state);
}

// The first part that answers fills all four entries; after that only the given member is
// compared. Bold values 0 and 1 give 1 in either order, while the other three entries remain those
// of the first part.
BOOL CMainFrame::GetCommonStyle(CVxPartsList* page, std::int32_t style[4], int member) {
    if (!page) {
        return FALSE;
    }
    bool found = false;
    const CVxPartsPtrList& selection = page->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        std::int32_t flags[4] = {};
        if (selection.GetNext(pos)->GetParam(kParamTextStyle, flags, 0) == 0) {
            continue;
        }
        if (!found) {
            // The size is taken from the local array: style is a pointer here, and its size is not
            // that of four values.
            std::memcpy(style, flags, sizeof flags);
            found = true;
        } else if (flags[member] != style[member]) {
            style[member] = 1;
        }
    }
    return found ? TRUE : FALSE;
}

void CMainFrame::UpdateStyleButton(int member, CVxPartsList* page, int* state) {
    *state = ShownStyle(page, member, *state);
    m_wndDecoBar.SetButtonCheck(kStyleButtons[member], *state);
}

void CMainFrame::UpdateBoldButton(CVxPartsList* page, int* state) {
    UpdateStyleButton(0, page, state);
}
void CMainFrame::UpdateItalicButton(CVxPartsList* page, int* state) {
    UpdateStyleButton(1, page, state);
}
void CMainFrame::UpdateUnderlineButton(CVxPartsList* page, int* state) {
    UpdateStyleButton(2, page, state);
}
void CMainFrame::UpdateShadowButton(CVxPartsList* page, int* state) {
    UpdateStyleButton(3, page, state);
}

BOOL CMainFrame::GetCommonAlignment(CVxPartsList* page, int* value) {
    return CommonIntParam(page, kParamAlignment, value);
}

BOOL CMainFrame::GetCommonVerticalFlag(CVxPartsList* page, int* value) {
    return CommonIntParam(page, kParamVertical, value);
}

// Passes the alignment to the selection and sets the four buttons as a group: the one whose index
// equals the value is checked, the others are not. Without a page all four are unchecked.
BOOL CMainFrame::ApplyAlignment(int extra, CVxPartsList* page, CVxEventDefine* env, int value) {
    BOOL result = FALSE;
    if (page) {
        const std::int32_t alignment = value;
        result = page->ApplyParamToSelection(1, kParamAlignment, &alignment, extra, env, nullptr);
    }
    for (int i = 0; i < 4; ++i) {
        m_wndDecoBar.SetButtonCheck(kAlignButtons[i], page && i == value);
    }
    return result;
}

void CMainFrame::OnFontNameSelected() {
    CFontComboBox& names = m_wndDecoBar.m_wndFontName;
    const char* chosen = names.GetFontName(names.GetCurSel());
    if (!chosen) {
        return;
    }
    const CString face(chosen);
    // The face counts as recently used even when there is no layout view to apply it to.
    AddRecentFont(face);
    CVexaroView* view = m_pLayoutView;
    if (!view) {
        return;
    }
    if (view->SelectionHasText(1, 0, 1, 0, 0)) {
        view->SetSelectionFontName(face);
    } else if (CVexaroDoc* doc = view->GetDocument()) {
        char* target = doc->textDefaults.decoration.faceName;
        // The whole field is cleared and the copy stops one byte short of its end, so the name
        // keeps a closing zero even when it is cut. The size is taken from the array itself, since
        // target is only a pointer.
        std::memset(target, 0, sizeof doc->textDefaults.decoration.faceName);
        std::strncpy(target, face.c_str(), sizeof doc->textDefaults.decoration.faceName - 1);
    }
}

void CMainFrame::OnFontNameDropDown() {
    CFontComboBox& names = m_wndDecoBar.m_wndFontName;
    const char* shown = names.GetFontName(names.GetCurSel());
    // Copied before the fonts are reloaded, so that the name does not depend on the list it was
    // read from.
    const CString current = shown ? CString(shown) : CString();
    {
        // The inner block gives the device context back as soon as the fonts have been read.
        CClientDC dc(this);
        names.ReloadFonts(&dc);
    }
    names.FillFontList(current.IsEmpty() ? nullptr : &current, CFontComboBox::kJapaneseFirst,
                       nullptr);
    names.SetCurSel(0);
}

void CMainFrame::OnFontSizeSelected() {
    CComboBox& sizes = m_wndDecoBar.m_wndFontSize;
    CString text;
    // While an item is being picked, the edit field can still hold the earlier text, so the list's
    // choice comes first. The typed text counts only when no item is chosen.
    if (sizes.GetCurSel() >= 0) {
        sizes.GetLBText(sizes.GetCurSel(), text);
    } else {
        sizes.GetWindowText(text);
    }
    int tenths = 0;
    if (!ParseTextSize(text, &tenths)) {
        AfxMessageBox(
            FormatString(SJ("フォントサイズは %.1f ～ %.1f の間で指定してください").c_str(),
                         kMinTenths / 10.0, kMaxTenths / 10.0),
            MB_OK);
        // Puts the size in force back into the box in place of the refused entry; nothing is
        // applied.
        UpdateTextBar();
        return;
    }
    CVexaroView* view = m_pLayoutView;
    if (!view) {
        return;
    }
    if (view->SelectionHasText(1, 0, 1, 0, 0)) {
        // The view takes points and the defaults take tenths: 10.5 goes to the view as 10.5, but
        // would be stored below as 105. The upper limit of 9990 fits the 16 bits of that field.
        view->SetSelectionTextSize(tenths / 10.0);
    } else if (CVexaroDoc* doc = view->GetDocument()) {
        doc->textDefaults.decoration.size = static_cast<std::uint16_t>(tenths);
    }
    // Gives the keyboard back to the design after the choice in the box.
    view->SetFocus();
}

void CMainFrame::OnUpdateTextBarList(CCmdUI* pCmdUI) {
    const bool locked = m_pLayoutView && m_pLayoutView->SelectionHasLocked();
    // The lists belong to the layout view, and a single locked part in the selection is enough to
    // disable them.
    pCmdUI->Enable(!m_bSheetView && !locked);
}

void CMainFrame::OnTextBarEnter() {
    // The bar passes on Enter only from the size box's edit field.
    OnFontSizeSelected();
}

// The common course of the three colour buttons. The first function tells whether the selection
// takes the colour, the view's method applies it, and the last function stores it as the
// document's default when the selection does not take it. The lambdas passed in may capture
// nothing, as they are turned into plain function pointers.
void CMainFrame::ApplyBarColour(CColorToolButton& button, bool (*takes)(const CVexaroView&),
                                void (CVexaroView::*apply)(COLORREF),
                                void (*storeDefault)(CVexaroDoc&, COLORREF)) {
    CPaletteDialog picker(&button, this);
    picker.m_color = button.m_color;
    // Picking the colour already shown counts as no change. When the selected texts differ in
    // colour, UpdateTextBar has left -1 in the text button, so a picked colour differs from it and
    // is applied.
    if (picker.DoModal() != IDOK || picker.m_color == button.m_color) {
        return;
    }
    const COLORREF colour = picker.m_color;
    button.m_color = colour;
    button.Invalidate(FALSE);
    CVexaroView* view = m_pLayoutView;
    if (!view) {
        return;
    }
    if (takes(*view)) {
        (view->*apply)(colour);
    } else if (CVexaroDoc* doc = view->GetDocument()) {
        storeDefault(*doc, colour);
    }
}

void CMainFrame::OnTextColor() {
    ApplyBarColour(
        m_wndDecoBar.m_btnTextColor,
        [](const CVexaroView& view) { return view.SelectionHasText(1, 0, 1, 0, 0); },
        &CVexaroView::SetSelectionTextColor,
        [](CVexaroDoc& doc, COLORREF c) { doc.textDefaults.decoration.letterFill.colour1 = c; });
}

void CMainFrame::OnLineColor() {
    ApplyBarColour(m_wndDecoBar.m_btnLineColor, HoldsLineParts, &CVexaroView::SetSelectionLineColor,
                   [](CVexaroDoc& doc, COLORREF c) { doc.figureDefaults.line.colour = c; });
}

void CMainFrame::OnFillColor() {
    // A new figure's fill shows the colour whichever kind it is: its first colour, and the
    // gradient's stop at the start.
    ApplyBarColour(m_wndDecoBar.m_btnFillColor, HoldsLineParts, &CVexaroView::SetSelectionFillColor,
                   [](CVexaroDoc& doc, COLORREF c) {
                       FillAttr& fill = doc.figureDefaults.fill;
                       fill.colour1 = c;
                       GradientAttr& gradient = fill.gradient;
                       // Bounds the loop whatever count the document holds; a negative one gives
                       // no turns at all.
                       const int stops = std::clamp(gradient.stopCount, 0, 8);
                       for (int i = 0; i < stops; ++i) {
                           // Only the first stop at position 0 takes the colour. With stops at 0,
                           // 50 and 100, just the first changes; without one at 0, the gradient
                           // stays as it is.
                           if (gradient.positions[i] == 0) {
                               gradient.colours[i] = c;
                               break;
                           }
                       }
                   });
}

void CMainFrame::OnFontChange() {
    CSDIFrameWnd::OnFontChange();
    CFontComboBox& names = m_wndDecoBar.m_wndFontName;
    if (CDC* dc = GetDC()) {
        if (CVexaroApp* app = GetVexaroApp()) {
            // The application's list of installed fonts and the bar's own are read anew from the
            // same device context, which is released only after both.
            app->Sheets().installedFonts.Enumerate(*dc);
        }
        names.ResetContent();
        names.ReloadFonts(dc);
        ReleaseDC(dc);
    }
    // Both lists are filled again even if no device context was to be had. No shown name is passed
    // on here, unlike in OnFontNameDropDown.
    names.FillFontList(nullptr, CFontComboBox::kJapaneseFirst, nullptr);
    FontList::FillSizeCombo(m_wndDecoBar.m_wndFontSize);
}

void CMainFrame::OnCtrlL() {
    // One key serves two commands. In the layout view the lock command is posted and runs after
    // the current message; from elsewhere the switch to the layout view is sent and carried out at
    // once.
    if (m_pLayoutView && GetActiveView() == m_pLayoutView) {
        m_pLayoutView->PostMessage(WM_COMMAND, ID_LOCK, 0);
    } else {
        SendMessage(WM_COMMAND, ID_VIEW_LAYOUT, 0);
    }
}
