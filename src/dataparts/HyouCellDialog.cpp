/*
 * Runs a modal dialog over an attribute record that the caller can set before DoModal and read
 * after OK. OnInitDialog loads the record into the shared fields, and the click and selection
 * handlers only forward to them. OnOK stores the fields back once the widths pass. Colours are the
 * exception: they enter the record as soon as they are picked.
 */
#include "dataparts/HyouCellDialog.h"

#include "dataparts/HyouInfoPage.h"
#include "platform/ui/DataExchange.h"
#include "resources/TableDialogTemplates.h"

// The colour range relies on the swatch ids lying between the line and fill colour ids; PickColour
// sorts out which one was clicked.
BEGIN_MESSAGE_MAP(CHyouCellDialog, CDialog)
ON_BN_CLICKED(IDC_HYOU_FILL, OnFillClicked)
ON_CBN_SELCHANGE(IDC_HYOU_FRAME_STYLE, OnStyleChanged)
ON_CBN_SELCHANGE(IDC_HYOU_LINE_STYLE, OnStyleChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_HYOU_LINE_COLOUR, IDC_HYOU_FILL_COLOUR, OnColour)
END_MESSAGE_MAP()

CHyouCellDialog::CHyouCellDialog(CWnd* pParent)
    : CDialog(IDD_HYOU_CELL, pParent), record(DefaultHyouAttrRecord()) {
    // The template must be registered before the dialog is created from its id.
    RegisterTableDialogTemplates();
    fields.fillCheck = 2;
}

void CHyouCellDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    fields.Exchange(pDX);
}

BOOL CHyouCellDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    fields.Load(record);
    fields.InitControls(*this);
    fields.Enable(*this);
    // This comes last, when the lists are filled and the fields hold the record's values.
    UpdateData(FALSE);
    return TRUE;
}

void CHyouCellDialog::OnFillClicked() {
    fields.OnFillClicked(*this);
}

void CHyouCellDialog::OnColour(UINT id) {
    fields.PickColour(*this, static_cast<int>(id), record);
}

void CHyouCellDialog::OnStyleChanged() {
    fields.OnStyleChanged(*this);
}

void CHyouCellDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    if (!fields.WidthsAllowed()) {
        ShowHyouWidthMessage();
        return;
    }
    // Passing true keeps an untouched mixed fill marked as mixed.
    fields.Store(record, true);
    EndDialog(IDOK);
}
