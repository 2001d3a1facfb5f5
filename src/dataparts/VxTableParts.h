// The table part: a frame divided into rows and columns by ruled lines that can be dragged to
// uneven positions, whose cells can be merged into blocks and whose every cell edge has its own
// line. Cells hold no text. While the editing view edits its points the table is in inner-edit
// mode: a click selects one inner ruled line, to drag it, or a range of cells, to merge them or
// to give them lines and fills through the table dialogs.
//
// Every edge between two cells is kept twice, as the bottom (right) of one cell and the top
// (left) of the other, and every setter writes both copies.
#pragma once

#include "dataparts/TableRecords.h"
#include "engine/VxRectParts.h"

#include <vector>

class CDC;

class CVxHyouParts : public CVxRectParts {
    DECLARE_SERIAL(CVxHyouParts)

public:
    // An empty 1 x 1 table of 254 x 254 units, without line or cell arrays.
    CVxHyouParts();
    // A copy without selection; its smallest line gap is the default whatever the source held.
    CVxHyouParts(const CVxHyouParts& other);
    ~CVxHyouParts() override;

    // --- Structure ---
    // A new table of the record's counts and looks, size x size units.
    void Create(const HyouAttrRecord& record, const DPoint& size);
    // The header takes the record. New counts (or force) rebuild the arrays and reset the
    // cells; otherwise the record's lines and fill go to the whole table.
    void ApplyHeader(const HyouAttrRecord& record, int force);
    // New counts: the lines are spaced evenly again and every cell that still exists keeps its
    // record; the others take the default look.
    void Resize(int rows, int cols);
    // Evenly spaced lines over the frame, which takes the table's width and height.
    virtual void LayoutLines();
    void ResetCells();
    static void DefaultHeader(HyouHeader& header);
    void AllocateArrays(int rows, int cols);
    void FreeArrays();

    int GetRows() const { return m_header.rows; }
    int GetCols() const { return m_header.cols; }
    const HyouHeader& GetHeader() const { return m_header; }
    const HyouCellRecord& GetCell(int row, int col) const { return m_cells[Index(row, col)]; }
    const std::vector<HyouLineRecord>& GetHLines() const { return m_hLines; }
    const std::vector<HyouLineRecord>& GetVLines() const { return m_vLines; }
    DPoint GetTableSize() const { return {m_tableWidth, m_tableHeight}; }
    double GetMinLineGap() const { return m_minLineGap; }

    // --- The part's operations ---
    void Serialize(CArchive& ar) override;
    void ClearGeometry() override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int MoveBy(double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool HitTestHandle(double x, double y, int* handle, CVxEventDefine* env, int spare) override;
    bool HitTestRect(const DRect& r, CVxEventDefine* env, int whole) override;
    // In inner-edit mode a hit also selects: an inner ruled line, else the cell under the point.
    bool HitTest(double x, double y, CVxEventDefine* env) override;
    bool CanEditPoints() override { return m_selectedKind != kNoLine; }
    bool CanRestoreRatio() override { return false; }
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawHandles(CDC* dc, CVxEventDefine* env, int a, int b) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    bool CanEditFreely(CVxEventDefine* /*env*/) override { return true; }
    void ScalePoints(double ax, double ay, DPoint* pts, double sx, double sy) override;
    void UpdateDrawPoints() override;
    int CommitDrawPoints(int rebuild) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    bool IsInnerEditMode(CVxEventDefine* env) override;
    bool IsInnerDragActive() override { return m_cellSelectionActive != 0; }
    // True when a ruled line other than the selected one lies under the point.
    bool HitTestInner(double x, double y, int* out, CVxEventDefine* env) override;

    // Turns a segment (kind 0 horizontal, 1 vertical) by the part's angle about the centre,
    // snapped exactly axis-parallel when the angle rounds to a multiple of 90 degrees.
    virtual void RotateLineSegment(int kind, const DPoint& centre, DPoint seg[2]);
    // The unturned rectangle of a cell; false when the cell has no fill.
    virtual BOOL GetCellRect(int row, int col, DRect& out);
    // Fills, then ruled lines; in inner-edit mode edges without a line show as grey guides.
    virtual void DrawContents(CDC* dc, bool inner);

    // --- Inner editing ---
    // The part's own hit test, selecting nothing.
    bool HitTestWhole(double x, double y, CVxEventDefine* env);
    bool HitVertLine(CVxEventDefine* env, const DPoint& p);
    bool HitHorzLine(CVxEventDefine* env, const DPoint& p);
    bool HitInnerLine(CVxEventDefine* env, const DPoint& p);
    bool IsSelectedLineVertical() const;
    bool HasSelectedLine() const { return m_selectedKind != kNoLine; }
    // True when hitPoint moved by the offset lies in another cell than the anchor cell.
    bool HitNewCell(double dx, double dy);
    // Ends the selection as the editing view leaves the table; the guides of inner-edit mode
    // are no longer drawn until the table is asked about the mode again.
    int ClearSelection();
    // The index of the clicked cell, or -1; multiple tells whether the range has more cells.
    int GetCellSelection(bool* multiple) const;
    // True when the point lies in a cell of the selected range (merged blocks included).
    bool RangeHolds(double x, double y) const;
    int MergeCells();
    bool HasMergedCell() const;
    int UnmergeCells();
    // The attributes of the selected range (the whole table without one), with the mixed
    // markers; answers the range's first column.
    int GetCellAttr(HyouAttrRecord& record) const;
    void SetCellAttr(const HyouAttrRecord& record);
    void GetSelectedLineAttr(HyouLineAttr& attr) const;
    void SetSelectedLineAttr(std::int32_t style, double width, COLORREF colour);

private:
    enum LineKind { kNoLine = -1, kHorizontal = 0, kVertical = 1 };
    struct CellPos {
        int col = -1;
        int row = -1;
        bool operator==(const CellPos&) const = default;
    };
    struct Range {
        int top = 0;
        int left = 0;
        int bottom = 0; // inclusive
        int right = 0;  // inclusive
    };

    void ResetSelection();
    int Index(int row, int col) const { return row * m_header.cols + col; }
    HyouCellRecord& Cell(int row, int col) { return m_cells[Index(row, col)]; }
    std::vector<HyouLineRecord>& Lines(int kind) { return kind == kVertical ? m_vLines : m_hLines; }
    bool SameBlock(int r1, int c1, int r2, int c2) const;

    DPoint FrameCentre() const;
    DPoint DrawCentre();
    static void TurnSegment(int kind, double angle, const DPoint& centre, DPoint seg[2]);
    // Orders each array from top to bottom (left to right) after the segments were edited.
    void NormaliseLayout();
    // Moves the layout of the lines from one frame box to another, proportionally.
    void MapLayout(const DRect& from, const DRect& to);

    bool HitLine(CVxEventDefine* env, const HyouLineRecord& line, const DPoint& p) const;
    void SelectLine(int kind, int index);
    void DragLine(double dx, double dy, DPoint seg[2]) const;
    bool HitCell(const DPoint& p, CellPos& cell) const;
    Range GetSelectionRange() const;
    // The device rectangle of the range's cells (a turned table: their bounding box).
    RECT RangeDeviceRect(CVxEventDefine* env, const Range& r);
    void DrawInnerBand(CDC* dc, CVxEventDefine* env);
    // Applies the record's values that are not markers to an edge.
    static void ApplyEdge(HyouLineAttr& edge, const HyouLineAttr& from);
    void ApplyAttrToRange(const HyouAttrRecord& record, const Range& range);

    double m_tableWidth = 254.0;
    double m_tableHeight = 254.0;
    HyouHeader m_header;
    std::vector<HyouLineRecord> m_hLines;
    std::vector<HyouLineRecord> m_vLines;
    std::vector<HyouCellRecord> m_cells;
    double m_minLineGap = 1.0;

    // The selection of inner-edit mode; never saved.
    int m_selectedKind = kNoLine;
    int m_selectedIndex = -1;
    int m_lowerNeighbour = -1;
    int m_upperNeighbour = -1;
    int m_cellSelectionActive = 0;
    DPoint m_hitPoint;
    CellPos m_currentCell;
    CellPos m_anchorCell;
    // Whether the table was last seen in inner-edit mode: drawing has no environment to ask,
    // and shows the guides of lineless edges while it is set.
    bool m_ruleLineMode = false;
};
