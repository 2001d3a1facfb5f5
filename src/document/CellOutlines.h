// Painters of label cells: the label shapes, the outline of a cell with its margin and hole,
// the decorations printed on the labels, and the frame of one label of a sheet. Cells are drawn
// centred on the logical origin, in the caller's logical units (0.1 mm).
#pragma once

#include "document/LabelCell.h"
#include "engine/DPoint.h"

class CBrush;
class CDC;
class CSheetForm;

class CellOutlines {
public:
    CellOutlines(const CSheetForm& form, int upright) : m_form(form), m_upright(upright) {}

    // Draws a label shape with the current pen and fill (null = hollow). Style 3 draws round
    // shapes dotted and a rectangle as its eight corner marks.
    void DrawLabelShape(CDC* dc, int left, int top, int right, int bottom, int shapeKind, int style,
                        CBrush* fill) const;
    // The cell's outline: the label, its margin and its hole. width is a pen width in device
    // pixels, negative for a white pen; style 0 draws nothing, style 2 draws every line dotted.
    void DrawCellOutlines(CDC* dc, const LabelCell& label, int width, int style,
                          CBrush* fill) const;
    // Label index's rectangle on the paper, as its shape; grid and free forms only.
    void DrawLabelFrame(CDC* dc, int labelIndex, CBrush* fill) const;
    void DrawCellDecorations(CDC* dc, const LabelCell& label, DPoint cellSize, CBrush* fill) const;
    // The thin outline (filled white when asked) and then the decorations.
    void DrawCellBase(CDC* dc, const LabelCell& label, int whiteFill) const;

private:
    const CSheetForm& m_form;
    int m_upright;
};
