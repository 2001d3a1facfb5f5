// The print options page, the first page of the print sheet: the printer's name, the copies,
// the bleed choice, split printing of a poster over up to 4 x 4 sheets with its frame, crop
// marks and overlap, the split pages to print with a clickable preview of the tiles, and, for
// designs of several sheets, which sheets to print. Before a print it checks that the printer's
// paper matches the paper form.
#pragma once

#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

class CPrintDialog;
class CVexaroDoc;

class COptionPrint : public CPropertyPage {
    DECLARE_DYNAMIC(COptionPrint)

public:
    static constexpr int kMaxTiles = 4;

    COptionPrint();
    ~COptionPrint() override;

    // Fills the job's print dialog with the application's printer defaults; FALSE (after its
    // message) when there are none.
    BOOL LoadPrinterDefaults();
    void OnPrinterSetup();
    BOOL CheckPaper();

    void UpdateControls();
    void UpdatePageRanges();
    void UpdateTiles();
    void ClampPageRange();
    // The rectangles of the preview, in the page's client pixels: the painted area and the
    // grid of rows x columns cells of the paper's shape.
    CRect PreviewArea() const;
    CRect TileCell(int row, int column) const;
    // Toggles the tile under the point (page client pixels) while single tiles are chosen.
    void ClickPreview(CPoint point);

    CString printerName;
    int copies = 1;
    int splitPrinting = 0;
    CString rowsText = "1";
    CString columnsText = "1";
    int printFrame = 0;
    int cropMarks = 0;
    int overlap = 0;
    int rangeKind = 0;
    CString fromPageText = "1";
    CString toPageText = "1";
    int sheetChoice = -1;
    int bleed = 0;
    int printCheck = 1;
    CVexaroDoc* document = nullptr;
    CPrintDialog* printDialog = nullptr;
    int pageCount = 1;
    int rows = 1;
    int columns = 1;
    // Tile (row r, column c) at c * 4 + r; non-zero: print it.
    int tileSelection[kMaxTiles * kMaxTiles] = {};
    int fromPage = 1;
    int toPage = 1;
    int maxColumns = kMaxTiles;
    int maxRows = kMaxTiles;
    int showSheetChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnPreviewClicked();
    afx_msg void OnSplitClicked();
    afx_msg void OnTakeValues();
    afx_msg void OnRangeAllOrSelected();
    afx_msg void OnRangePages();
    afx_msg void OnRowsChanged();
    afx_msg void OnColumnsChanged();
    afx_msg void OnPageEditChanged();
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnSheetChoiceChanged();

private:
    void RepaintPreview();
    void DrawPreview(CDC& dc);
    // The rows or columns edit changed: a count in 1..limit takes effect, any other is rewritten.
    void CountChanged(CString& text, int limit, bool rowsEdit);
    bool Visible() const;

    DECLARE_MESSAGE_MAP()
};
