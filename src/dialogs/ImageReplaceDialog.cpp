/*
 * Exchanges fitMode with a radio group that starts at the fit-height button, so the checked
 * button's index is the value.
 */
#include "dialogs/ImageReplaceDialog.h"

#include "platform/ui/DataExchange.h"
#include "resources/ImageReplaceDialogTemplate.h"

CImageReplaceDialog::CImageReplaceDialog(CWnd* pParent) : CDialog(IDD_IMAGE_REPLACE, pParent) {
    RegisterImageReplaceDialogTemplate();
}

void CImageReplaceDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_IMAGE_REPLACE_FIT_HEIGHT, fitMode);
}
