#include "print/PSheet.h"

#include "platform/ui/DialogButtons.h"

IMPLEMENT_DYNAMIC(CPSheet, CPropertySheet)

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
    return result;
}
