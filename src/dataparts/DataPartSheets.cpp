/*
 * Runs modal property sheets over local page objects and carries their values between the pages
 * and a part. Each edit function prepares its pages, hands them to RunSheet and returns early
 * unless the sheet ended with OK. After OK the change callback runs first and the part is written
 * second, so the callback still sees the old values. The numbering sheet also links its two pages
 * to each other, because they share the barcode kind.
 */
#include "dataparts/DataPartSheets.h"

#include "dataparts/BarcodePage.h"
#include "dataparts/BarcodeQRpage.h"
#include "dataparts/NumberingPage.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/DataPartStrings.h"

namespace {

// The sheet of the pages given, without an Apply button; true on OK.
bool RunSheet(const CString& caption, std::initializer_list<CPropertyPage*> pages,
              SheetPages extraPages, CWnd* parent) {
    // The sheet receives only page pointers, so the pages must outlive this modal call; the
    // callers hold theirs as locals.
    CPropertySheet sheet(caption, parent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (CPropertyPage* page : pages) {
        sheet.AddPage(page);
    }
    for (CPropertyPage* page : extraPages) {
        sheet.AddPage(page);
    }
    return sheet.DoModal() == IDOK;
}

void Notify(const std::function<void()>& beforeChange) {
    // Calling an empty std::function would throw, so a caller may pass one that does nothing.
    if (beforeChange) {
        beforeChange();
    }
}

} // namespace

bool EditBarcodeInSheet(CVxBarcodeParts& part, SheetPages extraPages,
                        const std::function<void()>& beforeChange, CWnd* parent) {
    CBarcodePage page;
    page.LoadFromPart(part);
    if (!RunSheet(DataPartString(IDS_BARCODE_CAPTION), {&page}, extraPages, parent)) {
        return false;
    }
    Notify(beforeChange);
    page.StoreToPart(part);
    return true;
}

bool EditNumberingInSheet(CVxNumberingParts& part, bool existing, SheetPages extraPages,
                          const std::function<void()>& beforeChange, CWnd* parent,
                          int sheetLabels) {
    CNumberingPage numbering;
    numbering.sheetLabels = sheetLabels;
    CBarcodePage barcode(&numbering);
    // Both links must be set before the sheet runs, since the numbering page uses its own when it
    // is left.
    numbering.barcodePage = &barcode;
    barcode.numberingPage = &numbering;
    if (existing) {
        numbering.LoadFromPart(part);
        barcode.LoadFromPart(part.barcodePart);
    }
    if (!RunSheet(DataPartString(IDS_NUMBERING_CAPTION), {&numbering, &barcode}, extraPages,
                  parent)) {
        return false;
    }
    Notify(beforeChange);
    // The kind is the numbering page's: the barcode page may not have been shown since it
    // last changed.
    barcode.StoreToPart(part.barcodePart);
    // This must come last, because it overwrites barcodePart.kind.
    numbering.StoreToPart(part);
    return true;
}

bool EditQRCodeInSheet(CVxQRcodeParts& part, SheetPages extraPages,
                       const std::function<void()>& beforeChange, CWnd* parent) {
    // The QR page edits these copies through pointers, so on Cancel they are simply dropped and
    // the part needs no restoring.
    QRCodeSettings settings = part.qrSettings;
    QRCodeData data = part.qrData;
    CBarcodeQRpage page;
    page.partSettings = &settings;
    page.partData = &data;
    if (!RunSheet("QRｺｰﾄﾞ"_sj, {&page}, extraPages, parent)) {
        return false;
    }
    Notify(beforeChange);
    part.qrSettings = settings;
    part.qrData = data;
    return true;
}
