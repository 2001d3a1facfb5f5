// The document's side of the print sheet: it runs the sheet over the design and keeps what the
// user chose there.
#include "document/ChildDoc.h"
#include "document/VexaroDoc.h"
#include "engine/BlockEffects.h"
#include "engine/VxPartsList.h"
#include "platform/ui/PropertySheet.h"
#include "print/OptionOffset.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"

#include <algorithm>

BOOL CVexaroDoc::RunPrintOptionSheet(CPrintSheet* sheet) {
    sheet->m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet->document = this;
    COptionOffset offsets;
    offsets.offsetX = printOffsetX;
    offsets.offsetY = printOffsetY;
    sheet->AddPage(&offsets);
    const INT_PTR result = sheet->DoModal();
    // The page is the function's own: the sheet must not keep it past the return.
    sheet->RemovePage(&offsets);
    if (result != IDOK && result != IDCONFIRM_PRINT) {
        return FALSE;
    }
    printOffsetX = offsets.offsetX;
    printOffsetY = offsets.offsetY;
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

namespace {

template <typename Pages>
bool AnyPageCarries(const Pages& pages) {
    return std::any_of(pages.begin(), pages.end(), [](const auto& page) {
        return page != nullptr && PageCarriesBlockEffect(*page);
    });
}

} // namespace

bool CVexaroDoc::PrintsBlockEffects(int sheetChoice) const {
    const DocumentAppData& app = Host().AppData();
    const int current = app.currentSheet - 1;
    const int count = static_cast<int>(app.sheets.size());
    if (sheetChoice != 0 && sheetChoice != 2) {
        return AnyPageCarries(m_pages);
    }
    for (int i = 0; i < count; ++i) {
        const CChildDoc* sheet = app.sheets[static_cast<size_t>(i)].get();
        if (sheetChoice == 2 && (sheet == nullptr || sheet->printMark == 0)) {
            continue;
        }
        // The current sheet's record may be behind the document until the print stores it.
        if (i == current ? AnyPageCarries(m_pages) : sheet && AnyPageCarries(sheet->pages)) {
            return true;
        }
    }
    return count == 0 && AnyPageCarries(m_pages);
}
