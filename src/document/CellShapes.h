// Device regions of label cells and the clips built from them: a cell drawn alone, a background
// clipped to its label, and a cell drawn inside a whole sheet, cut free of its neighbours.
// Regions are in device coordinates of the DC they were made for; the DC's logical space is the
// paper's, 0.1 mm with the paper centred on the origin, and cells are placed by moving the window
// origin so that the cell's centre becomes the logical origin.
#pragma once

#include "document/CellShapesIndex.h"
#include "document/LabelCell.h"
#include "engine/DRect.h"

#include <functional>
#include <memory>

class CDC;
class CellCoverage;
class CRgn;
class CSheetForm;

// Added around a cell when printing with the bleed option: 3 mm.
constexpr int kPrintMargin = 30;

class CellShapes {
public:
    // upright is the document's orientation flag; with it clear a decoration hole's horizontal
    // margin counts the other way. labels, when given, indexes the labels of form and outlives
    // the shapes; without it the shapes index the form themselves when a clip first needs it.
    CellShapes(const CSheetForm& form, int upright, const CellShapesIndex* labels = nullptr)
        : m_form(form), m_upright(upright), m_labels(labels) {}

    // The region of a width × height cell centred on the origin, grown by margin units. mode 0
    // uses the plain rectangle, other modes the shape; mode 1 answers non-zero only for a shape
    // that is no rectangle, and leaves any hole out. Non-zero = usable.
    int MakeCellRegion(CDC* dc, CRgn* out, int width, int height, int shapeKind, int margin,
                       int mode, const FORMDATA_DECO* hole, const double* holeDiameter) const;
    // As MakeCellRegion with the shape always used. On plain paper a current tile of tiled
    // printing (its rectangle in cell coordinates) replaces the cell.
    // Round shapes reaching past within (device pixels) are made only inside it.
    int MakeSheetCellRegion(CDC* dc, CRgn* out, int width, int height, int shapeKind, int margin,
                            const FORMDATA_DECO* hole, const double* holeDiameter,
                            const DRect* tile = nullptr, const RECT* within = nullptr) const;

    // Clip set-ups for a cell whose block is drawn with the cell centre at the origin. Both
    // answer 1 when a clip was set.
    int ClipToLabelShape(CDC* dc, const LabelCell& label) const;
    int ClipToCellShape(CDC* dc, const LabelCell& label, int* shapeKindOut, int printMarginFlag,
                        int mode) const;
    // Clip set-ups for label index (counted over the whole form) of a sheet: the cell at (x, y)
    // on the paper with size (width, height), less every other label of the form that meets it.
    // A negative index subtracts nothing.
    void ClipSheetCell(CDC* dc, const LabelCell& label, int index, double x, double y, double width,
                       double height, int shapeKind, int printMarginFlag,
                       const DRect* tile = nullptr) const;
    // The region ClipSheetCell selects, made into clip; 0 when none could be made. coverage,
    // when given, answers what the form's labels cover on dc as it is mapped now: a cell that
    // meets many labels is then told from it instead of being cut by each of them.
    int SheetCellClip(CDC* dc, CRgn* clip, const LabelCell& label, int index, double x, double y,
                      double width, double height, int shapeKind, int printMarginFlag,
                      const DRect* tile = nullptr,
                      const std::function<const CellCoverage&()>& coverage = {}) const;
    // The region label cuts from its neighbours' cells in a sheet clip, made only inside within;
    // 0 when none could be made.
    int CutRegion(CDC* dc, const CellShapesIndex::Label& label, const RECT& within,
                  CRgn* out) const;
    // The picture print's clip of label index on its target dc: the label's rectangle less every
    // other label that meets it, set only when one cuts it. coverage, when given, answers what
    // the labels cut there (as TargetCutRegion makes their cuts): a cell that meets many labels
    // is then told from it instead of being cut by each of them.
    void ClipCellAgainstNeighbours(CDC* dc, int index, int printMarginFlag,
                                   const std::function<const CellCoverage&()>& coverage = {}) const;
    // The region label cuts from its neighbours' pictures in the picture print, made only
    // inside within; 0 when none could be made.
    int TargetCutRegion(CDC* dc, const CellShapesIndex::Label& label, int printMarginFlag,
                        const RECT& within, CRgn* out) const;
    // The device pixels a clip made for dc can use, whatever clip and mapping it has now, in
    // device units: the sheet clips make their round shapes only there, so that a label far
    // larger than the page or band it is drawn on costs what they cost.
    static RECT ClipWindow(CDC* dc);

    // Moves the window origin so that the centre of a width × height cell at (x, y) on the
    // paper becomes the logical origin; answers the previous origin.
    POINT PlaceCell(CDC* dc, double x, double y, double width, double height) const;

private:
    // A box in device pixels that holds the region PlacedSheetRegion makes without a
    // decoration hole.
    RECT PlacedSheetBox(CDC* dc, DPoint position, DPoint size, int margin,
                        const double* holeDiameter) const;
    int PlacedSheetRegion(CDC* dc, CRgn* out, DPoint position, DPoint size, int shapeKind,
                          int margin, const FORMDATA_DECO* hole, const double* holeDiameter,
                          const DRect* tile, const RECT* within) const;
    // The cell's corners moved to whole device pixels, its size made even.
    void SnapToDevice(CDC* dc, DPoint& position, DPoint& size) const;
    // Where label lies as it cuts its neighbours' cells.
    struct CutPlace {
        DPoint at;
        DPoint size;
        int margin;
    };
    CutPlace CutPlaceOf(CDC* dc, const CellShapesIndex::Label& label) const;
    // Where label lies as it cuts its neighbours' pictures in the picture print: grown by its
    // margin, and by the print margin with margin.
    static CutPlace TargetCutPlaceOf(const CellShapesIndex::Label& label, bool margin);
    // The labels of the form, indexed here on first use when none was given.
    const CellShapesIndex& Labels() const;
    // The paper area that holds the reach of every label whose device box, as the clips place
    // it, can meet box (device pixels of dc).
    DRect MeetingArea(CDC* dc, const RECT& box) const;

    const CSheetForm& m_form;
    int m_upright;
    const CellShapesIndex* m_labels;
    mutable std::unique_ptr<CellShapesIndex> m_ownLabels;
};
