/*
 * Shows the facts of one form in text fields. The caller fills form before the dialog opens;
 * OnInitDialog turns it into strings and DoDataExchange carries them to the controls.
 */
#include "print/SheetInfoDialog.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "resources/PaperFormResources.h"

#include <variant>

namespace {

CString UnitSuffix(int unit) {
    switch (unit) {
    case kFormUnitMillimetre:
        return "mm";
    case kFormUnitInch:
        return "inch";
    default:
        // Any other unit value is shown as tenths of a millimetre.
        return SJ(" ×0.1mm");
    }
}

} // namespace

CSheetInfoDialog::CSheetInfoDialog(CWnd* pParent) : CDialog(IDD_SHEET_INFO, pParent) {
    RegisterPaperFormResources();
}

void CSheetInfoDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHEETINFO_GROUP, groupText);
    DDX_Text(pDX, IDC_SHEETINFO_USE, useText);
    DDX_Text(pDX, IDC_SHEETINFO_MAKER, makerText);
    DDX_Text(pDX, IDC_SHEETINFO_MODEL, modelText);
    DDX_Text(pDX, IDC_SHEETINFO_SIZE, paperSizeText);
    DDX_Text(pDX, IDC_SHEETINFO_SURFACES, surfacesText);
    DDX_Text(pDX, IDC_SHEETINFO_LABELS, labelSizesText);
}

BOOL CSheetInfoDialog::OnInitDialog() {
    // The strings must be ready before CDialog::OnInitDialog at the end, because that call runs
    // the data exchange that fills the controls.
    groupText = form.groupName;
    useText = form.sheetUse;
    makerText = form.companyName;
    modelText = form.productName;
    surfacesText = form.sheetSurfaces;
    const CString suffix = UnitSuffix(form.unit);
    paperSizeText = FormatString(SJ("%s(%.1f×%.1f%s)"), PaperClassName(form.paperClass).c_str(),
                                 form.width, form.height, suffix.c_str());
    labelSizesText.Empty();
    int number = 0;
    for (const SheetFormEntry& e : form.items) {
        double w = 0.0;
        double h = 0.0;
        if (const auto* g = form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            w = g->labelWidth;
            h = g->labelHeight;
        } else if (const auto* f = form.IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
            w = f->labelWidth;
            h = f->labelHeight;
        } else {
            // Skipped before the number is raised, so labels are numbered from 1 without gaps, and
            // a plain sheet leaves the text empty.
            continue;
        }
        // One line for each grid group or free label, such as "ﾗﾍﾞﾙ1 : 50.0×30.0mm"; a group has
        // one size for all its labels.
        labelSizesText +=
            FormatString(SJ("ﾗﾍﾞﾙ%d : %.1f×%.1f%s\r\n"), ++number, w, h, suffix.c_str());
    }
    return CDialog::OnInitDialog();
}
