// What the whole-sheet pass needs of the editing view it draws for: the view's current page and
// label, the quick-mark request left by a click that only moved the current label, the bleed
// print option, the view's editing environment and its drawing tallies. The sheet view and the
// block editor view implement it; tests use a fake.
#pragma once

class CDC;
class CVxEventDefine;
class CVxPartsList;

class SheetDrawSite {
public:
    virtual ~SheetDrawSite() = default;

    virtual CVxPartsList* GetCurrentPage() = 0;
    // The label shown as current (whole-form index). Only the sheet view's pass asks for it and
    // for the quick marks below; the block editor's pass marks the label of its current page.
    virtual int GetCurrentLabelIndex() = 0;
    // True once after a click changed the current label, and the request is cleared: the next
    // screen pass then redraws the outlines of the old and the new current label only.
    virtual bool TakeQuickMark() = 0;
    // The label that was current before that click.
    virtual int GetPreviousLabelIndex() = 0;
    // The print option that adds 3 mm around every cell.
    virtual int GetBleed() = 0;
    virtual CVxEventDefine* GetEnvironment() = 0;
    // The tallies of the pass, kept by the view in one triple for screen passes and one for
    // printer passes (chosen by whether dc prints). A pass starts by clearing the cell count of
    // the printer triple and counts every cell it draws: printed is 0 for a label left out of a
    // selection. A printed cell takes a number when the document's label tally is on, a cell
    // left out only when the tally's extension is on as well.
    virtual void ClearPrintedCellCount() = 0;
    virtual void CountDrawnCell(CDC* dc, int printed) = 0;
};
