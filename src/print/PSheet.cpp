/*
 * Resizes the standard buttons of a property sheet when it opens and spaces them out in one row.
 * The base class has to create the buttons first, then each is resized, then the row is lined up,
 * since the last step measures the new sizes. A derived sheet can add a button of its own once the
 * row stands, placed by the distance between OK and Cancel.
 */
#include "print/PSheet.h"

#include "platform/base/CRect.h"
#include "platform/ui/DialogButtons.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CPSheet, CPropertySheet)

namespace {

constexpr int kEdgeMargin = 7;
constexpr int kButtonGap = 6;

// Grown about their centres, the buttons of the row would overlap and the last would run past
// the sheet's right edge: they are lined up again from that edge, in the order they stand.
void LineUpButtons(CWnd* sheet, std::initializer_list<UINT> ids) {
    std::vector<std::pair<CWnd*, CRect>> row;
    for (const UINT id : ids) {
        if (CWnd* button = sheet->GetDlgItem(static_cast<int>(id))) {
            CRect r;
            button->GetWindowRect(&r);
            sheet->ScreenToClient(&r);
            row.emplace_back(button, r);
        }
    }
    // Rightmost first: each button placed gives the limit for the next one to its left.
    std::sort(row.begin(), row.end(),
              [](const auto& a, const auto& b) { return a.second.left > b.second.left; });
    CRect client;
    sheet->GetClientRect(&client);
    int right = client.right - kEdgeMargin;
    for (auto& [button, r] : row) {
        // Buttons only move left. In a client area 400 wide the limit is 393: a button at 322..410
        // moves by -17 to 305..393, and the next must end by 299.
        if (r.right > right) {
            r.OffsetRect(right - r.right, 0);
            button->MoveWindow(&r);
        }
        right = r.left - kButtonGap;
    }
}

} // namespace

CPSheet::CPSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CPSheet::CPSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

CPSheet::~CPSheet() {
    imageList.DeleteImageList();
}

BOOL CPSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    for (const UINT id : {UINT{IDOK}, UINT{IDCANCEL}, UINT{IDHELP}, UINT{ID_APPLY_NOW}}) {
        ResizeDialogButton(this, id);
    }
    LineUpButtons(this, {UINT{IDOK}, UINT{IDCANCEL}, UINT{IDHELP}, UINT{ID_APPLY_NOW}});
    return result;
}

void CPSheet::AddButtonLeftOfOk(CButton& button, LPCSTR text, UINT id) {
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (ok == nullptr || cancel == nullptr) {
        return;
    }
    CRect okRect;
    CRect cancelRect;
    ok->GetWindowRect(&okRect);
    cancel->GetWindowRect(&cancelRect);
    ScreenToClient(&okRect);
    ScreenToClient(&cancelRect);
    // The offset is negative while OK stands left of Cancel: OK at 200 and Cancel at 294 give -94,
    // so the new button starts at 106 with OK's size.
    okRect.OffsetRect(okRect.left - cancelRect.left, 0);
    button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, okRect, this, id);
}
