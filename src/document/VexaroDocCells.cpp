// The document's label-cell services: the label of a page and thin forwards to the clips and
// painters of CellShapes and CellOutlines.
#include "document/CellClipCache.h"
#include "document/CellOutlines.h"
#include "document/CellShapes.h"
#include "document/VexaroDoc.h"

// Tries the sources in a fixed order and returns the first that answers: the label kept as drawn,
// the page's label record, its free-form record, then the paper. All the services below except
// ClipCellAgainstNeighbours take their cell from here, so changing the order moves clips and
// outlines together.
LabelCell CVexaroDoc::GetLabelCell(const CVxPartsList* page) const {
    // The kept clips may be absent, hence the null test before asking. A drawn label wins over the
    // records and is handed back as a copy.
    if (const LabelCell* drawn = m_cellClips ? m_cellClips->DrawnLabel(page) : nullptr) {
        return *drawn;
    }
    if (const CSheetFormItem* group = GetLabelRecord(page)) {
        return LabelCell::Of(*group);
    }
    if (const CSheetFormFreeItem* label = GetGridCellRecord(page)) {
        return LabelCell::Of(*label);
    }
    // With neither record there is still a cell to return: one built from the paper's size, so
    // callers need no failure case.
    const DPoint paper = GetPaperSize(FALSE);
    return LabelCell::Paper(paper.x, paper.y);
}

int CVexaroDoc::ClipToLabelShape(CDC* dc, const CVxPartsList* page) const {
    return CellShapes(form, upright).ClipToLabelShape(dc, GetLabelCell(page));
}

int CVexaroDoc::ClipToCellShape(CDC* dc, const CVxPartsList* page, int* shapeKindOut,
                                int printMarginFlag, int mode) const {
    return CellShapes(form, upright)
        .ClipToCellShape(dc, GetLabelCell(page), shapeKindOut, printMarginFlag, mode);
}

void CVexaroDoc::ClipSheetCell(CDC* dc, const CVxPartsList* page, int index, double x, double y,
                               double width, double height, int shapeKind,
                               int printMarginFlag) const {
    // Plain paper printed in tiles shows only the current tile.
    DRect tile;
    // GetTileRect runs only for a plain form, and the tile is used only when it answers true. This
    // path leaves the kept clips out, and the return stops a second clip from being applied below.
    if (form.IsPlain() && GetTileRect(dc, &tile)) {
        CellShapes(form, upright)
            .ClipSheetCell(dc, GetLabelCell(page), index, x, y, width, height, shapeKind,
                           printMarginFlag, &tile);
        return;
    }
    KeptCellClips(m_cellClips)
        .ClipSheetCell(form, upright, dc, GetLabelCell(page), index, x, y, width, height, shapeKind,
                       printMarginFlag);
}

void CVexaroDoc::ClipCellAgainstNeighbours(CDC* dc, const CVxPartsList* /*page*/, int index,
                                           int printMarginFlag) const {
    // Works from the index alone; the page is ignored and no label cell is looked up.
    KeptCellClips(m_cellClips).ClipCellAgainstNeighbours(form, upright, dc, index, printMarginFlag);
}

void CVexaroDoc::DrawCellOutlines(CDC* dc, const CVxPartsList* page, int width, int style,
                                  CBrush* fill) const {
    CellOutlines(form, upright).DrawCellOutlines(dc, GetLabelCell(page), width, style, fill);
}

void CVexaroDoc::DrawCellDecorations(CDC* dc, const CVxPartsList* page, const DPoint* cellSize,
                                     CBrush* fill) const {
    // A null size means the page's own cell size; a given one replaces just the size, while the
    // label still comes from the page.
    const DPoint size = cellSize ? *cellSize : GetCellSize(page);
    CellOutlines(form, upright).DrawCellDecorations(dc, GetLabelCell(page), size, fill);
}

void CVexaroDoc::DrawCellBase(CDC* dc, const CVxPartsList* page, int whiteFill) const {
    CellOutlines(form, upright).DrawCellBase(dc, GetLabelCell(page), whiteFill);
}
