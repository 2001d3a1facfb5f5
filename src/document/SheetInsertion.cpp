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
    auto sheet = std::make_unique<CChildDoc>(&document);
    sheet->StorePaperForm();
    sheet->BuildPages(FALSE);
    app.sheets.insert(app.sheets.begin() + index, std::move(sheet));
    app.sheetViews.insert(app.sheetViews.begin() + index, std::make_unique<CChildView>());
    app.sheetNames.insert(app.sheetNames.begin() + index, name);
    app.sheetCount = static_cast<int>(app.sheets.size());
    if (index == app.currentSheet - 1) {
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
