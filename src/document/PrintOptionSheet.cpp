// The document's side of the print sheet: it runs the sheet over the design and keeps what the
// user chose there.
#include "document/VexaroDoc.h"
#include "platform/ui/PropertySheet.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"

#include <algorithm>

BOOL CVexaroDoc::RunPrintOptionSheet(CPrintSheet* sheet) {
    sheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet->document = this;
    // The print offsets are kept in the document; the page that edits them joins the sheet
    // here once it exists, and until then the offsets stay as they are.
    const INT_PTR result = sheet->DoModal();
    if (result != IDOK && result != IDCONFIRM_PRINT) {
        return FALSE;
    }
    SplitPrintSettings& split = Host().AppData().splitPrint;
    split = SplitPrintSettings{};
    auto* options = dynamic_cast<COptionPrint*>(sheet->GetPage(0));
    if (options && options->splitPrinting && (options->rows > 1 || options->columns > 1)) {
        split.on = 1;
        split.column = -1;
        split.row = -1;
        split.columns = options->columns;
        split.rows = options->rows;
        split.frame = options->printFrame;
        split.cropMarks = options->cropMarks;
        split.overlap = options->overlap;
        std::copy(std::begin(options->tileSelection), std::end(options->tileSelection),
                  std::begin(split.tiles));
    }
    return result == IDOK;
}
