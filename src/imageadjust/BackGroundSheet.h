// The background sheet of a label cell: its fill, its frame line and a preview cut to the
// label's outline, each page built by the subsystem that owns it (a blank page under its tab
// caption until then). It edits a background part the caller owns and has already copied; the
// pages write into it as the user works, so Cancel is the caller discarding its copy.
// "背景無し" ends the sheet with IDOK and noBackground set.
#pragma once

#include "platform/ui/Button.h"
#include "print/PSheet.h"

#include <array>
#include <memory>

class CBackGroundSheet;
class CVxBackGround;

enum class BackgroundPage { fill, frame, preview };
inline constexpr int kBackgroundPageCount = 3;
enum : UINT { IDC_BACKGROUND_NONE = 1428 };

class BackgroundSheetPageKinds {
public:
    virtual ~BackgroundSheetPageKinds() = default;
    // The page, working on the sheet's part; null when this kind has none yet.
    virtual std::unique_ptr<CPropertyPage> CreatePage(BackgroundPage page,
                                                      CBackGroundSheet& sheet) = 0;
};

// Null when none is installed.
BackgroundSheetPageKinds* GetBackgroundSheetPageKinds();
void SetBackgroundSheetPageKinds(BackgroundSheetPageKinds* kinds);

class CBackGroundSheet : public CPSheet {
    DECLARE_DYNAMIC(CBackGroundSheet)

public:
    // labelShapeKind: the outline kind of the cell, -1 for a plain page.
    CBackGroundSheet(LPCSTR caption, int labelShapeKind, CWnd* parent = nullptr,
                     UINT selectPage = 0);
    ~CBackGroundSheet() override;

    BOOL OnInitDialog() override;

    int LabelShapeKind() const { return m_labelShapeKind; }
    CPropertyPage* Page(BackgroundPage page) const { return m_pages[static_cast<int>(page)].get(); }

    // Set by the caller before DoModal; not owned.
    CVxBackGround* backgroundPart = nullptr;
    // Set when the user ended the sheet with "背景無し".
    int noBackground = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_labelShapeKind;
    std::array<std::unique_ptr<CPropertyPage>, kBackgroundPageCount> m_pages;
    CButton m_none;
};
