/*
 * Registers the form resources before the dialog is used and ties one radio group to scaleChoice
 * in both directions.
 */
#include "print/AskPaperChangeDlg.h"

#include "platform/ui/DataExchange.h"
#include "resources/PaperFormResources.h"

CAskPaperChangeDlg::CAskPaperChangeDlg(CWnd* pParent) : CDialog(IDD_ASK_PAPER_CHANGE, pParent) {
    RegisterPaperFormResources();
}

void CAskPaperChangeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ASKPAPER_SCALE, scaleChoice);
}
