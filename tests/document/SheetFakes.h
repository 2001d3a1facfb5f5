// What the whole-sheet tests draw on: a view site that answers what the test sets and records
// the cells counted, a canvas that maps one unit to one pixel with the paper's top-left corner
// on pixel (0, 0), so that paper coordinates are pixels, and paper as a 300 dpi printer takes it.
#pragma once

#include "document/SheetDrawSite.h"
#include "platform/gdi/GdiTestSupport.h"

#include <utility>
#include <vector>

class FakeSheetSite : public SheetDrawSite {
public:
    CVxPartsList* GetCurrentPage() override { return currentPage; }
    int GetCurrentLabelIndex() override { return currentLabel; }
    bool TakeQuickMark() override { return std::exchange(quickMark, false); }
    int GetPreviousLabelIndex() override { return previousLabel; }
    int GetBleed() override { return bleed; }
    CVxEventDefine* GetEnvironment() override { return env; }
    void ClearPrintedCellCount() override { ++clears; }
    void CountDrawnCell(CDC* dc, int printed) override {
        (dc->IsPrinting() ? printedCells : screenCells).push_back(printed);
    }

    CVxPartsList* currentPage = nullptr;
    int currentLabel = -1;
    bool quickMark = false;
    int previousLabel = -1;
    int bleed = 0;
    CVxEventDefine* env = nullptr;
    int clears = 0;
    // The printed argument of every cell counted, by the kind of pass.
    std::vector<int> screenCells;
    std::vector<int> printedCells;
};

class PaperCanvas : public MemoryCanvas {
public:
    PaperCanvas(int width, int height, bool printing = false) : MemoryCanvas(width, height) {
        dc.SetViewportOrg(width / 2, height / 2);
        dc.SetPrinting(printing);
    }
    bool IsWhite(int x, int y) const { return At(x, y) == RGB(255, 255, 255); }
};

// Paper of width x height units (tenths of a millimetre) as a printer of 300 dpi takes it: a
// bitmap drawn for the printer, with the paper's middle at its centre.
class PrinterPaper : public MemoryCanvas {
public:
    PrinterPaper(int width, int height) : MemoryCanvas(Pixels(width), Pixels(height)) {
        dc.SetPrinting(TRUE);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        dc.SetViewportOrg(Pixels(width) / 2, Pixels(height) / 2);
    }

private:
    static int Pixels(int units) { return units * 300 / 254; }
};
