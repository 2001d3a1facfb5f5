#include "document/SheetInsertion.h"

#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/VexaroDoc.h"

void InsertSheetObject(CVexaroDoc& document, int index, const CString& name) {
    DocumentAppData& app = document.Host().AppData();
    if (index < 0 || index > static_cast<int>(app.sheets.size()) ||
        app.sheetViews.size() != app.sheets.size() || app.sheetNames.size() != app.sheets.size()) {
        AfxThrowInvalidArgException();
    }
    // The shown sheet keeps what was done to it since it was last stored, also when the new
    // sheet takes its place in the document.
    if (const int current = app.currentSheet - 1;
        current >= 0 && current < static_cast<int>(app.sheets.size())) {
        app.sheets[static_cast<size_t>(current)]->StoreFromDocument();
    }
    auto sheet = std::make_unique<CChildDoc>(&document);
    sheet->StorePaperForm();
    sheet->BuildPages(FALSE);
    app.sheets.insert(app.sheets.begin() + index, std::move(sheet));
    app.sheetViews.insert(app.sheetViews.begin() + index, std::make_unique<CChildView>());
    app.sheetNames.insert(app.sheetNames.begin() + index, name);
    app.sheetCount = static_cast<int>(app.sheets.size());
    if (index == app.currentSheet - 1) {
        // The new sheet takes the shown sheet's place and opens at its own first label, not at
        // the label shown of the sheet it pushed on.
        app.shownPageIndex = app.sheetViews[static_cast<size_t>(index)]->labelIndex;
        document.DeleteAllPages();
        app.sheets[static_cast<size_t>(index)]->LoadIntoDocument(TRUE);
    } else if (index < app.currentSheet - 1) {
        // The sheet the document shows moved one place on: its number follows it, so that it
        // is stored into itself and not over its neighbour.
        ++app.currentSheet;
        ++app.shownSheetIndex;
    }
    document.SetModifiedFlag();
}
