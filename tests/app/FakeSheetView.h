// A stand-in for the view the sheet tabs host: it remembers what the tabs and the frame told it
// and paints its sheet index and page number, nothing else.
#pragma once

#include "document/HostedSheetView.h"
#include "document/VexaroDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/View.h"

// Dynamic creation passes no arguments, so each field has its starting value in the class. The
// fields are public so that tests can read back what was set and set up what the getters return.
class FakeSheetView : public CView, public HostedSheetView {
    DECLARE_DYNCREATE(FakeSheetView)

public:
    void OnDraw(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(170, 200, 255));
        const CString text = FormatString("sheet %d, label %d", sheetIndex, GetLabelIndex());
        pDC->TextOut(8, 8, text, text.GetLength());
    }
    int GetSheetIndex() const override { return sheetIndex; }
    void SetSheetIndex(int index) override { sheetIndex = index; }
    int GetLabelIndex() const override {
        auto* doc = dynamic_cast<CVexaroDoc*>(GetDocument());
        // Looked up in the document on each call and not stored, so it follows the page when the
        // order of pages changes. Without a document of this type or without a page it is 0.
        return doc && page ? doc->GetPageIndex(page) : 0;
    }
    CVxPartsList* GetCurrentPage() const override { return page; }
    void SetCurrentPage(CVxPartsList* p) override { page = p; }
    void ShowCurrentCell() override { ++cellsShown; }
    void EndHandTool() override { ++handToolEnded; }
    int GetZoomMode() const override { return zoomMode; }
    double GetZoomPercent() const override { return zoomPercent; }
    void SetZoom(int mode, double percent) override {
        zoomMode = mode;
        zoomPercent = percent;
    }
    void UpdateScrollSizes() override {}

    // -1 until a sheet index has been given.
    int sheetIndex = -1;
    // Borrowed: the view never deletes the page.
    CVxPartsList* page = nullptr;
    // Counts calls, so a test can tell one call from repeated ones.
    int cellsShown = 0;
    int handToolEnded = 0;
    int zoomMode = 3;
    double zoomPercent = 100.0;
};
