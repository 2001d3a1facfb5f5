/*
 * Builds the background sheet from three pages made by an installed factory and adds a button that
 * ends it without a background. The constructor asks the factory for the pages, so the factory has
 * to be installed before a sheet is built.
 */
#include "imageadjust/BackGroundSheet.h"

#include "imageadjust/SlotPage.h"
#include "platform/base/CodePage.h"
#include "shapes/VxBackGround.h"

IMPLEMENT_DYNAMIC(CBackGroundSheet, CPSheet)

namespace {

BackgroundSheetPageKinds* g_pageKinds = nullptr;

constexpr const char* kCaptions[kBackgroundPageCount] = {" 塗り色 ", " 枠線 ", " 背景確認 "};

} // namespace

BackgroundSheetPageKinds* GetBackgroundSheetPageKinds() {
    return g_pageKinds;
}

void SetBackgroundSheetPageKinds(BackgroundSheetPageKinds* kinds) {
    g_pageKinds = kinds;
}

CBackGroundSheet::CBackGroundSheet(LPCSTR caption, int labelShapeKind, CWnd* parent,
                                   UINT selectPage)
    : CPSheet(caption, parent, selectPage), m_labelShapeKind(labelShapeKind) {
    for (int i = 0; i < kBackgroundPageCount; ++i) {
        std::unique_ptr<CPropertyPage> made;
        if (g_pageKinds != nullptr) {
            // The caller sets backgroundPart only after construction, so a page must not reach for
            // the part in its own constructor.
            made = g_pageKinds->CreatePage(static_cast<BackgroundPage>(i), *this);
        }
        m_pages[i] = PageOrBlank(std::move(made), kCaptions[i]);
        // The sheet is handed a plain pointer; m_pages keeps the ownership.
        AddPage(m_pages[i].get());
    }
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CBackGroundSheet::~CBackGroundSheet() = default;

BOOL CBackGroundSheet::OnInitDialog() {
    const BOOL result = CPSheet::OnInitDialog();
    AddButtonLeftOfOk(m_none, SJ("背景無し"), IDC_BACKGROUND_NONE);
    if (backgroundPart != nullptr) {
        backgroundPart->m_previewScale = 0;
    }
    return result;
}

BOOL CBackGroundSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_BACKGROUND_NONE) {
        noBackground = 1;
        EndDialog(IDOK);
        return TRUE;
    }
    return CPSheet::OnCommand(wParam, lParam);
}
