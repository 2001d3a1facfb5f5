/*
 * Arranges a property sheet with an extra column to the right of its pages, and keeps the sheet's
 * state in the user profile. PlaceOkAndCancel yields the measures, CreateSizeControls and
 * AnchorSizeControls build the slider column from them, and Finish then records the client area
 * and page rectangle. OnSize and FillMinMaxInfo compute from that record, so it has to be taken
 * while the sheet still has its starting size. The window rectangle travels as text between
 * SaveWindowRect and LoadWindowRect.
 */
#include "browser/BrowserSheetLayout.h"

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/Monitors.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/BrowserIds.h"

#include <cstdio>

namespace {

constexpr const char* kViewerSection = "Viewer";

} // namespace

// Position 0 gives 50, 25 gives 100 and 100 gives 250. The argument itself is rewritten as well: a
// caller passing 130 gets 50 and is left holding 0.
int ThumbnailEdgeFromSlider(int& position) {
    if (position < 0 || position > 100) {
        position = 0;
    }
    return 50 + 2 * position;
}

// GetWindowRect answers in screen coordinates, while MoveWindow on a child expects the parent's. A
// window without a parent keeps its screen rectangle.
CRect ChildRect(CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    if (CWnd* parent = child->GetParent()) {
        parent->ScreenToClient(&r);
    }
    return r;
}

bool BrowserSheetLayout::PlaceOkAndCancel(CPropertySheet& sheet, SheetMeasures& out) {
    CPropertyPage* page = sheet.GetActivePage();
    CWnd* ok = sheet.GetDlgItem(IDOK);
    CWnd* cancel = sheet.GetDlgItem(IDCANCEL);
    if (!page || !page->GetSafeHwnd() || !ok || !cancel) {
        return false;
    }
    // Both buttons are measured before either one moves, because the gap g exists only in their
    // first row. With OK ending at 275 and Cancel starting at 281, g is 6.
    out.P = ChildRect(page);
    out.K = ChildRect(ok);
    out.m = out.P.left;
    out.w = out.K.Width();
    out.h = out.K.Height();
    out.g = ChildRect(cancel).left - out.K.right;
    // The page's left margin is repeated on its right: a page from 7 to 307 gives m = 7 and x =
    // 314. The same m, not g, separates the stacked buttons.
    const int x = out.P.right + out.m;
    ok->MoveWindow(x, out.P.top, out.w, out.h);
    cancel->MoveWindow(x, out.P.top + out.h + out.m, out.w, out.h);
    if (CWnd* help = sheet.GetDlgItem(IDHELP)) {
        help->ShowWindow(SW_HIDE);
    }
    return true;
}

// On false, position keeps the caller's value.
bool BrowserSheetLayout::TakeSliderMove(int& position) {
    // Only the user's own moves count, not the programme's positioning of the slider.
    if (CWnd::GetFocus() != &slider) {
        return false;
    }
    position = slider.GetPos();
    return true;
}

void BrowserSheetLayout::SaveState(CPropertySheet& sheet, const CString& prefix,
                                   int sliderPosition) {
    if (!sheet.GetSafeHwnd()) {
        return;
    }
    CProfile& profile = GetUserProfile();
    profile.WriteProfileInt(kViewerSection, prefix + "ActivePage", sheet.GetActiveIndex());
    profile.WriteProfileInt(kViewerSection, prefix + "ThumbSizePos", sliderPosition);
    SaveWindowRect(sheet, prefix + "Wnd");
}

// Vertical places derive from the button height. With top = 100, h = 24 and m = 7 the group spans
// 100 to 179, the labels 116 to 132 and the slider 132 to 166, which leaves 13 pixels inside the
// frame.
void BrowserSheetLayout::CreateSizeControls(CWnd* sheet, int x, int top, int width, int h, int m,
                                            int position) {
    group.Create(SJ("サイズ"), WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                 CRect(x, top, x + width, top + 3 * h + m), sheet, IDC_VIEWER_SIZE_GROUP);
    const int labelTop = top + 2 * h / 3;
    const int labelHeight = 2 * h / 3;
    small.Create(SJ("小"), WS_CHILD | WS_VISIBLE | SS_LEFT,
                 CRect(x + 10, labelTop, x + width - 10, labelTop + labelHeight), sheet,
                 IDC_VIEWER_SMALL);
    large.Create(SJ("大"), WS_CHILD | WS_VISIBLE | SS_RIGHT,
                 CRect(x + width / 2, labelTop, x + width - 10, labelTop + labelHeight), sheet,
                 IDC_VIEWER_LARGE);
    const int sliderTop = labelTop + 2 * h / 3;
    slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_TOP,
                  CRect(x + 2, sliderTop, x + width - 2, sliderTop + h + 10), sheet,
                  IDC_VIEWER_SLIDER);
    // The range is set before the position, since a slider confines its position to the range it
    // has. A page step of 25 changes the thumbnail edge by 50 pixels.
    slider.SetRange(0, 100);
    slider.SetTicFreq(25);
    slider.SetPageSize(25);
    slider.SetPos(position);
}

void BrowserSheetLayout::AnchorSizeControls() {
    constexpr DWORD kRightTop = CArrangeItem::kRight | CArrangeItem::kTop;
    arrange.AddItem(&group, kRightTop);
    arrange.AddItem(&small, kRightTop);
    arrange.AddItem(&large, kRightTop);
    arrange.AddItem(&slider, kRightTop);
}

// Without a page window, initialPage stays as it was, while the client area is taken in either
// case.
void BrowserSheetLayout::Finish(CPropertySheet& sheet) {
    sheet.GetClientRect(&minClient);
    if (CPropertyPage* page = sheet.GetActivePage(); page && page->GetSafeHwnd()) {
        initialPage = ChildRect(page);
    }
}

void BrowserSheetLayout::OnSize(CPropertySheet& sheet) {
    if (!sheet.GetTabControl()) {
        return;
    }
    CRect client;
    sheet.GetClientRect(&client);
    // Growth is measured from the recorded start, not from the previous size, so repeated resizing
    // adds up no error. A client area grown from 500 to 560 gives dx = 60, and a page from 7 to
    // 307 then ends at 367.
    const int dx = client.Width() - minClient.Width();
    const int dy = client.Height() - minClient.Height();
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        CPropertyPage* page = sheet.GetPage(i);
        // A page gets its window when it is first shown; until then there is nothing to move.
        if (page && page->GetSafeHwnd()) {
            CRect r = initialPage;
            r.right += dx;
            r.bottom += dy;
            page->MoveWindow(&r, TRUE);
        }
    }
    arrange.Arrange(&sheet);
}

void BrowserSheetLayout::FillMinMaxInfo(CWnd& sheet, MINMAXINFO* info) const {
    CRect window;
    CRect client;
    sheet.GetWindowRect(&window);
    sheet.GetClientRect(&client);
    // The limit applies to the whole window, so the frame (window minus client) is added. A
    // smallest client width of 500 with a window of 616 around a client of 600 gives 516.
    info->ptMinTrackSize.x = minClient.Width() + window.Width() - client.Width();
    info->ptMinTrackSize.y = minClient.Height() + window.Height() - client.Height();
}

void BrowserSheetLayout::LoadWindowRect(CWnd& sheet, const CString& key) {
    const CString text = GetUserProfile().GetProfileString(kViewerSection, key, "");
    CRect r;
    char tail = 0;
    // The trailing %c detects leftovers: "1,2,3,4" converts 4 fields, but "1,2,3,4x" converts 5
    // and is refused. An empty string, as for a missing key, fails the same test.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.left, &r.top, &r.right, &r.bottom, &tail) !=
            4 ||
        r.Width() <= 0 || r.Height() <= 0) {
        return;
    }
    // A rectangle left from a screen that is gone would put the window out of reach.
    if (!MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) {
        return;
    }
    sheet.MoveWindow(&r, TRUE);
}

void BrowserSheetLayout::SaveWindowRect(CWnd& sheet, const CString& key) {
    CRect r;
    sheet.GetWindowRect(&r);
    CString text;
    // Stores the four edges in the order LoadWindowRect scans them; a change here needs the same
    // change there.
    text.Format("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    GetUserProfile().WriteProfileString(kViewerSection, key, text);
}
