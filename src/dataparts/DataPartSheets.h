// The sheets in which a barcode, numbering or QR code part is made or edited: each runs its
// pages over copies of the part's values, followed by the caller's own pages (the view's
// position page for an existing part). On OK it calls beforeChange, where the view invalidates
// the part and takes its undo snapshot, then writes the values into the part and answers true;
// on Cancel the part stays as it was. Measuring and placing the part again is the caller's.
#pragma once

#include <functional>
#include <span>

class CPropertyPage;
class CVxBarcodeParts;
class CVxNumberingParts;
class CVxQRcodeParts;
class CWnd;

using SheetPages = std::span<CPropertyPage* const>;

bool EditBarcodeInSheet(CVxBarcodeParts& part, SheetPages extraPages,
                        const std::function<void()>& beforeChange, CWnd* parent = nullptr);
// The numbering page, then the barcode page in numbering mode. A new part (existing false)
// starts from the pages' defaults, an existing one from its own values. sheetLabels: the
// labels one sheet numbers, whose last numbers must still fit a barcode kind.
bool EditNumberingInSheet(CVxNumberingParts& part, bool existing, SheetPages extraPages,
                          const std::function<void()>& beforeChange, CWnd* parent = nullptr,
                          int sheetLabels = 1);
bool EditQRCodeInSheet(CVxQRcodeParts& part, SheetPages extraPages,
                       const std::function<void()>& beforeChange, CWnd* parent = nullptr);
