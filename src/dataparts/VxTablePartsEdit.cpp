// The table's inner editing: selecting a ruled line or a range of cells, dragging the line,
// merging and unmerging cells, and the attributes the table dialogs read and write.
#include "dataparts/VxTableParts.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Multiplying by ten, adding a half and truncating turns each value into a count of tenths, and
// the counts are compared. 12.26 and 12.34 both give 123 and agree, while 12.34 and 12.36 give 123
// and 124 and do not, although they lie closer together.
bool AgreeToATenth(double a, double b) {
    return std::trunc(10.0 * a + 0.5) == std::trunc(10.0 * b + 0.5);
}

bool IsLineVertical(const DPoint seg[2]) {
    return AgreeToATenth(seg[0].x, seg[1].x);
}

// Sets the mixed markers where an edge differs from what the record holds.
void MarkDifferences(HyouLineAttr& into, const HyouLineAttr& edge) {
    // A marker stays once it is set: a later edge either differs from it, which sets it again, or
    // equals it. The markers therefore survive however many edges are folded into the same record.
    if (into.style != edge.style) {
        into.style = kHyouMixedStyle;
    }
    if (into.width != edge.width) {
        into.width = kHyouMixedWidth;
    }
    if (into.colour != edge.colour) {
        into.colour = kHyouMixedColour;
    }
}

} // namespace

// The answer is also stored in m_ruleLineMode, so asking changes the object. Without an
// environment the mode counts as off.
bool CVxHyouParts::IsInnerEditMode(CVxEventDefine* env) {
    m_ruleLineMode = env != nullptr && env->IsPointEditMode(this) != 0;
    return m_ruleLineMode;
}

int CVxHyouParts::ClearSelection() {
    ResetSelection();
    m_ruleLineMode = false;
    return -1;
}

// Puts both kinds of selection, the ruled line and the cells, back to none. m_ruleLineMode is left
// as it is; ClearSelection is the one that turns that off too.
void CVxHyouParts::ResetSelection() {
    m_selectedKind = kNoLine;
    m_selectedIndex = -1;
    m_lowerNeighbour = -1;
    m_upperNeighbour = -1;
    m_cellSelectionActive = 0;
    m_currentCell = CellPos{};
    m_anchorCell = CellPos{};
}

// Tests p against the box around the line's two drawn ends, widened on each side by the handle
// size plus 1. A straight line's box has no thickness, so without the margin it could hardly be
// hit. With a handle size of 3, a vertical line at x = 50 is hit from 46 up to, but not including,
// 54.
bool CVxHyouParts::HitLine(CVxEventDefine* env, const HyouLineRecord& line, const DPoint& p) const {
    DPoint half{0.0, 0.0};
    if (env != nullptr) {
        env->GetHandleSize(&half, const_cast<CVxHyouParts*>(this));
    }
    DRect r{line.drawn[0].x, line.drawn[0].y, line.drawn[1].x, line.drawn[1].y};
    // The ends may be stored in either order; the comparisons below need left <= right and top <=
    // bottom.
    r.NormalizeRect();
    const double mx = half.x + 1.0;
    const double my = half.y + 1.0;
    return r.left - mx <= p.x && p.x < r.right + mx && r.top - my <= p.y && p.y < r.bottom + my;
}

bool CVxHyouParts::HitVertLine(CVxEventDefine* env, const DPoint& p) {
    // The first and last lines are the table's borders and are skipped. The bound is written as j
    // + 1 < size because size() - 1 would wrap round to a huge number for an empty list.
    for (size_t j = 1; j + 1 < m_vLines.size(); ++j) {
        if (HitLine(env, m_vLines[j], p)) {
            return true;
        }
    }
    return false;
}

bool CVxHyouParts::HitHorzLine(CVxEventDefine* env, const DPoint& p) {
    for (size_t i = 1; i + 1 < m_hLines.size(); ++i) {
        if (HitLine(env, m_hLines[i], p)) {
            return true;
        }
    }
    return false;
}

bool CVxHyouParts::HitInnerLine(CVxEventDefine* env, const DPoint& p) {
    return HitVertLine(env, p) || HitHorzLine(env, p);
}

// Direction is judged from the drawn ends, not from the kind, which here only says which list
// holds the line. The kNoLine test has to come first, since the index is then -1 and would be cast
// to an enormous size_t.
bool CVxHyouParts::IsSelectedLineVertical() const {
    if (m_selectedKind == kNoLine) {
        return false;
    }
    const std::vector<HyouLineRecord>& lines = m_selectedKind == kVertical ? m_vLines : m_hLines;
    return IsLineVertical(lines[static_cast<size_t>(m_selectedIndex)].drawn);
}

// Stores the line and finds the two lines that limit its dragging. Neighbours are only written,
// not cleared, so ResetSelection has to run first, as it does in HitTest; otherwise a neighbour of
// an earlier selection could remain.
void CVxHyouParts::SelectLine(int kind, int index) {
    const std::vector<HyouLineRecord>& lines = Lines(kind);
    m_selectedKind = kind;
    m_selectedIndex = index;
    const bool vertical = IsLineVertical(lines[static_cast<size_t>(index)].drawn);
    const auto coord = [&](int i) {
        const DPoint& p = lines[static_cast<size_t>(i)].drawn[0];
        return vertical ? p.x : p.y;
    };
    const double at = coord(index);
    if (index > 0) {
        (coord(index - 1) < at ? m_lowerNeighbour : m_upperNeighbour) = index - 1;
    }
    if (index < static_cast<int>(lines.size()) - 1) {
        (coord(index + 1) > at ? m_upperNeighbour : m_lowerNeighbour) = index + 1;
    }
}

// Shifts the caller's segment across its own direction and holds it between the selected line's
// neighbours; the table itself is not changed. Only the delta of that one axis counts. With
// neighbours at 20 and 100 and a gap of 5, a line at 60 dragged by 70 stops at 95 instead of
// reaching 130.
void CVxHyouParts::DragLine(double dx, double dy, DPoint seg[2]) const {
    const DPoint* pts = const_cast<CVxHyouParts*>(this)->GetDrawPoints();
    DRect limits;
    GetPointsBoundingBox(&limits, pts, m_pointCount);
    // A negative inflation shrinks the box, so a line without a neighbour on one side still keeps
    // the minimum gap from the table's edge.
    limits.InflateRect(-m_minLineGap, -m_minLineGap);
    const std::vector<HyouLineRecord>& lines = m_selectedKind == kVertical ? m_vLines : m_hLines;
    const auto neighbour = [&](int i) -> const DPoint& {
        return lines[static_cast<size_t>(i)].drawn[0];
    };
    if (IsLineVertical(seg)) {
        const double low =
            m_lowerNeighbour >= 0 ? neighbour(m_lowerNeighbour).x + m_minLineGap : limits.left;
        const double high =
            m_upperNeighbour >= 0 ? neighbour(m_upperNeighbour).x - m_minLineGap : limits.right;
        // The upper limit is applied last, so it wins if the neighbours are too close together to
        // leave room for both gaps.
        seg[0].x = std::min(std::max(seg[0].x + dx, low), high);
        // Both ends receive the same coordinate, which also removes the small difference that
        // IsLineVertical tolerates.
        seg[1].x = seg[0].x;
    } else {
        const double low =
            m_lowerNeighbour >= 0 ? neighbour(m_lowerNeighbour).y + m_minLineGap : limits.top;
        const double high =
            m_upperNeighbour >= 0 ? neighbour(m_upperNeighbour).y - m_minLineGap : limits.bottom;
        seg[0].y = std::min(std::max(seg[0].y + dy, low), high);
        seg[1].y = seg[0].y;
    }
}

// Finds the cell by counting the inner lines at or before the point, so the lines must run in
// ascending order. With vertical lines at 0, 40, 80 and 120, x = 85 gives column 2. The borders
// are not tested: x = -5 gives column 0 and x = 300 gives column 2. It fails only when there are
// too few lines to form a cell.
bool CVxHyouParts::HitCell(const DPoint& p, CellPos& cell) const {
    if (m_hLines.size() < 2 || m_vLines.size() < 2) {
        return false;
    }
    int row = 0;
    for (size_t i = 1; i + 1 < m_hLines.size() && m_hLines[i].drawn[1].y <= p.y; ++i) {
        row = static_cast<int>(i);
    }
    int col = 0;
    for (size_t j = 1; j + 1 < m_vLines.size() && m_vLines[j].drawn[1].x <= p.x; ++j) {
        col = static_cast<int>(j);
    }
    // CellPos takes the column first, whereas Range and GetCell take the row first.
    cell = CellPos{col, row};
    return true;
}

bool CVxHyouParts::HitTestWhole(double x, double y, CVxEventDefine* env) {
    return CVxParts::HitTest(x, y, env);
}

// The base class decides whether the table is hit at all. Outside inner editing its answer is
// passed on and the selection stays untouched; inside it, each hit starts a new selection of
// either one ruled line or one cell.
bool CVxHyouParts::HitTest(double x, double y, CVxEventDefine* env) {
    const bool hit = CVxParts::HitTest(x, y, env);
    if (!hit || !IsInnerEditMode(env)) {
        return hit;
    }
    ResetSelection();
    const DPoint p{x, y};
    // Lines are tried before cells, since a point near a line also lies in a cell. Horizontal
    // lines come first and therefore win where two lines cross.
    for (int kind : {kHorizontal, kVertical}) {
        const std::vector<HyouLineRecord>& lines = Lines(kind);
        // Leaving out the borders means that a line selected here has a cell on both sides.
        // GetSelectedLineAttr and SetSelectedLineAttr depend on this when they use index - 1 and
        // index.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            if (HitLine(env, lines[i], p)) {
                SelectLine(kind, static_cast<int>(i));
                return true;
            }
        }
    }
    CellPos cell;
    if (HitCell(p, cell)) {
        // Current and anchor cell start out equal, which means a single cell. The point is kept
        // because HitNewCell measures its offsets from it.
        m_currentCell = m_anchorCell = cell;
        m_hitPoint = p;
        m_cellSelectionActive = 1;
    }
    return true;
}

// A hit test by rectangle ends any inner selection, whether or not the rectangle hits the table.
bool CVxHyouParts::HitTestRect(const DRect& r, CVxEventDefine* env, int whole) {
    ResetSelection();
    return CVxParts::HitTestRect(r, env, whole);
}

bool CVxHyouParts::HitTestInner(double x, double y, int* /*out*/, CVxEventDefine* env) {
    // Every ruled line counts, the right and bottom borders as much as the left and top.
    const DPoint p{x, y};
    for (int kind : {kHorizontal, kVertical}) {
        const std::vector<HyouLineRecord>& lines = Lines(kind);
        for (size_t i = 0; i < lines.size(); ++i) {
            // The selected line does not answer for itself, so a point on it counts only when
            // another line is within reach as well.
            if (kind == m_selectedKind && static_cast<int>(i) == m_selectedIndex) {
                continue;
            }
            if (HitLine(env, lines[i], p)) {
                return true;
            }
        }
    }
    return false;
}

// Tells whether the offset from the stored hit point leads to a cell other than the anchor. It
// only reports; the current cell is not moved. Moving back into the anchor cell gives false again.
bool CVxHyouParts::HitNewCell(double dx, double dy) {
    CellPos cell;
    if (!HitCell({m_hitPoint.x + dx, m_hitPoint.y + dy}, cell)) {
        return false;
    }
    return !(cell == m_anchorCell);
}

// Gives the index of the current cell, or -1 when no cell selection is active or the cell lies
// outside the header's rows and columns. The multiple flag compares only current and anchor, so
// one cell of a merged block still counts as single.
int CVxHyouParts::GetCellSelection(bool* multiple) const {
    const bool valid = m_cellSelectionActive != 0 && m_currentCell.row >= 0 &&
                       m_currentCell.col >= 0 && m_currentCell.row < m_header.rows &&
                       m_currentCell.col < m_header.cols;
    if (multiple != nullptr) {
        *multiple = valid && !(m_currentCell == m_anchorCell);
    }
    return valid ? Index(m_currentCell.row, m_currentCell.col) : -1;
}

// HitCell assigns points beyond the borders to the nearest edge cell, so such a point is inside
// the range whenever that edge cell is.
bool CVxHyouParts::RangeHolds(double x, double y) const {
    CellPos cell;
    if (GetCellSelection(nullptr) < 0 || !HitCell({x, y}, cell)) {
        return false;
    }
    const Range range = GetSelectionRange();
    return range.top <= cell.row && cell.row <= range.bottom && range.left <= cell.col &&
           cell.col <= range.right;
}

// Returns the rectangle spanned by current and anchor cell, in whichever order they lie, widened
// until it cuts through no merged block.
CVxHyouParts::Range CVxHyouParts::GetSelectionRange() const {
    const int last = m_header.rows - 1;
    const int lastCol = m_header.cols - 1;
    // std::clamp is undefined when its upper bound is below its lower one, so the table must have
    // at least one row and one column here.
    const auto row = [&](int r) { return std::clamp(r, 0, last); };
    const auto col = [&](int c) { return std::clamp(c, 0, lastCol); };
    Range range{row(std::min(m_currentCell.row, m_anchorCell.row)),
                col(std::min(m_currentCell.col, m_anchorCell.col)),
                row(std::max(m_currentCell.row, m_anchorCell.row)),
                col(std::max(m_currentCell.col, m_anchorCell.col))};
    // Each merged block's extent in the table.
    std::map<std::int32_t, Range> blocks;
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            // Cells of a block share one non-zero id, and 0 means unmerged. Each block's extent
            // starts as its first cell and is stretched by every further cell with that id.
            const std::int32_t id = GetCell(r, c).mergeId;
            if (id == 0) {
                continue;
            }
            auto [it, added] = blocks.try_emplace(id, Range{r, c, r, c});
            if (!added) {
                Range& b = it->second;
                b = {std::min(b.top, r), std::min(b.left, c), std::max(b.bottom, r),
                     std::max(b.right, c)};
            }
        }
    }
    // A block that the range touches joins it whole; the wider range can touch further blocks,
    // so the range grows until no block sticks out of it.
    for (bool grown = true; grown;) {
        // Suppose the range is row 1, columns 1 to 2. A block over rows 1 to 2, columns 2 to 3
        // widens it to rows 1 to 2, columns 1 to 3. That takes in row 2, column 1, and if a block
        // over rows 2 to 3 starts there, the range grows down to row 3. Another pass is needed
        // after growth because cells above or to the left of the current position were not
        // visited.
        grown = false;
        for (int r = range.top; r <= range.bottom; ++r) {
            for (int c = range.left; c <= range.right; ++c) {
                const std::int32_t id = GetCell(r, c).mergeId;
                if (id == 0) {
                    continue;
                }
                const Range& b = blocks[id];
                if (b.top < range.top || b.left < range.left || b.bottom > range.bottom ||
                    b.right > range.right) {
                    range = {std::min(b.top, range.top), std::min(b.left, range.left),
                             std::max(b.bottom, range.bottom), std::max(b.right, range.right)};
                    grown = true;
                }
            }
        }
    }
    return range;
}

// Gives every cell of the range one new merge id and the top left cell's fill, and blanks the
// edges between them. The result is 0 in every case, so it does not tell whether anything was
// merged.
int CVxHyouParts::MergeCells() {
    if (m_cellSelectionActive == 0 || m_currentCell == m_anchorCell || m_cells.empty()) {
        return 0;
    }
    // One entry more than the highest id, so that an id can be used directly as the index. Ids
    // outside the valid range are ignored rather than used as an index.
    std::vector<bool> used(kHyouMaxMergeId + 1, false);
    for (const HyouCellRecord& cell : m_cells) {
        if (cell.mergeId > 0 && cell.mergeId <= kHyouMaxMergeId) {
            used[static_cast<size_t>(cell.mergeId)] = true;
        }
    }
    // Takes the lowest free id: with 1, 2 and 4 in use the new block gets 3. When all ids are
    // taken the table is left as it was.
    std::int32_t id = 1;
    while (id <= kHyouMaxMergeId && used[static_cast<size_t>(id)]) {
        ++id;
    }
    if (id > kHyouMaxMergeId) {
        return 0;
    }
    const Range range = GetSelectionRange();
    const FillAttr fill = GetCell(range.top, range.left).fill;
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            HyouCellRecord& cell = Cell(r, c);
            cell.mergeId = id;
            cell.fill = fill;
            // Only edges facing another cell of the block lose their style; the block's outline
            // stays. In a block of two by two cells the top left one loses its bottom and right
            // edges.
            if (r > range.top) {
                cell.top.style = 0;
            }
            if (r < range.bottom) {
                cell.bottom.style = 0;
            }
            if (c > range.left) {
                cell.left.style = 0;
            }
            if (c < range.right) {
                cell.right.style = 0;
            }
        }
    }
    return 0;
}

bool CVxHyouParts::HasMergedCell() const {
    if (m_cellSelectionActive == 0 || m_cells.empty()) {
        return false;
    }
    const Range range = GetSelectionRange();
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            if (GetCell(r, c).mergeId != 0) {
                return true;
            }
        }
    }
    return false;
}

// Works from a single selected cell too, since the range already covers its whole block. Every
// cell in the range goes back to the header's fill and lines, including cells that were not
// merged.
int CVxHyouParts::UnmergeCells() {
    if (m_cellSelectionActive == 0 || m_cells.empty()) {
        return 0;
    }
    const Range range = GetSelectionRange();
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            HyouCellRecord& cell = Cell(r, c);
            cell.mergeId = 0;
            cell.fill = m_header.defaultFill;
            cell.top = cell.right = cell.bottom = cell.left = m_header.innerLine;
            // The border tests come after the inner line is set, so that they override it. They
            // are independent of each other: in a table of one row a cell gets the outer line at
            // both top and bottom.
            if (r == 0) {
                cell.top = m_header.outerLine;
            }
            if (r == m_header.rows - 1) {
                cell.bottom = m_header.outerLine;
            }
            if (c == 0) {
                cell.left = m_header.outerLine;
            }
            if (c == m_header.cols - 1) {
                cell.right = m_header.outerLine;
            }
        }
    }
    return 0;
}

// Starts from the header and replaces its lines and fill with what the selected range, or without
// a selection the whole table, really shows. Values that vary come back as mixed markers, which
// the setters take as "leave alone". The result is the range's first column, or 0 without cells.
int CVxHyouParts::GetCellAttr(HyouAttrRecord& record) const {
    record = m_header;
    if (m_cells.empty()) {
        return 0;
    }
    const Range range = m_cellSelectionActive != 0
                            ? GetSelectionRange()
                            : Range{0, 0, m_header.rows - 1, m_header.cols - 1};
    const HyouCellRecord& first = GetCell(range.top, range.left);
    // The top left cell supplies the starting values. Its top edge also stands in for the inner
    // line when the range has no inner edge at all, as with a single cell; the first real inner
    // edge replaces it.
    record.outerLine = first.top;
    record.innerLine = first.top;
    record.defaultFill = first.fill;
    bool innerSeen = false;
    bool coloursSeen = false;
    const auto inner = [&](const HyouLineAttr& edge) {
        if (innerSeen) {
            MarkDifferences(record.innerLine, edge);
        } else {
            record.innerLine = edge;
            innerSeen = true;
        }
    };
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            const HyouCellRecord& cell = GetCell(r, c);
            if (r == range.top) {
                MarkDifferences(record.outerLine, cell.top);
            }
            if (c == range.left) {
                MarkDifferences(record.outerLine, cell.left);
            }
            // An edge between two cells is stored in both. At the range's right and bottom sides
            // the neighbour's copy is read, and the cell's own only at the table's border, where
            // there is no neighbour.
            if (c == range.right) {
                MarkDifferences(record.outerLine,
                                c == m_header.cols - 1 ? cell.right : GetCell(r, c + 1).left);
            }
            if (r == range.bottom) {
                MarkDifferences(record.outerLine,
                                r == m_header.rows - 1 ? cell.bottom : GetCell(r + 1, c).top);
            }
            // Edges inside a merged block are blanked and would make the inner line look mixed.
            // Looking only left and up visits each inner edge once.
            if (c > range.left && !SameBlock(r, c, r, c - 1)) {
                inner(cell.left);
            }
            if (r > range.top && !SameBlock(r, c, r - 1, c)) {
                inner(cell.top);
            }
            FillAttr& fill = record.defaultFill;
            if (fill.type != cell.fill.type) {
                fill.type = kHyouMixedFill;
            }
            // Colours count only for cells of fill type 1. The first such cell replaces the
            // starting colours, so that colours left in a cell of another type do not turn the
            // result mixed.
            if (cell.fill.type == 1) {
                if (!coloursSeen) {
                    fill.colour1 = cell.fill.colour1;
                    fill.colour2 = cell.fill.colour2;
                    coloursSeen = true;
                } else {
                    if (fill.colour1 != cell.fill.colour1) {
                        fill.colour1 = kHyouMixedColour;
                    }
                    if (fill.colour2 != cell.fill.colour2) {
                        fill.colour2 = kHyouMixedColour;
                    }
                }
            }
        }
    }
    return range.left;
}

void CVxHyouParts::SetCellAttr(const HyouAttrRecord& record) {
    if (m_cells.empty()) {
        return;
    }
    if (m_cellSelectionActive != 0) {
        ApplyAttrToRange(record, GetSelectionRange());
        return;
    }
    // Without a selection the record becomes the whole table's header. The row and column counts
    // are taken from the table, so whatever counts the record carries have no effect.
    HyouAttrRecord whole = record;
    whole.rows = m_header.rows;
    whole.cols = m_header.cols;
    ApplyHeader(whole, 0);
}

// Mixed values leave the edge's own value in place. An edge that ends up with style 0 keeps its
// old width and colour: a mixed style with width 2 changes a visible edge to width 2 and passes
// over a blank one.
void CVxHyouParts::ApplyEdge(HyouLineAttr& edge, const HyouLineAttr& from) {
    if (from.style != kHyouMixedStyle) {
        edge.style = from.style;
    }
    if (edge.style == 0) {
        return;
    }
    if (from.width != kHyouMixedWidth) {
        edge.width = from.width;
    }
    if (from.colour != kHyouMixedColour) {
        edge.colour = from.colour;
    }
}

// Writes the fills first, then the outline of the range, then the edges within it. Each shared
// edge is written in both cells that hold it, so that the two copies agree.
void CVxHyouParts::ApplyAttrToRange(const HyouAttrRecord& record, const Range& range) {
    const int rows = m_header.rows;
    const int cols = m_header.cols;
    const FillAttr& fill = record.defaultFill;
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            FillAttr& into = Cell(r, c).fill;
            if (fill.type != kHyouMixedFill) {
                into.type = fill.type;
            }
            // The test looks at the type the cell has now, after the assignment above. With a
            // mixed type, cells already of type 1 take the new colours and the others keep theirs.
            if (into.type == 1) {
                if (fill.colour2 != kHyouMixedColour) {
                    into.colour2 = fill.colour2;
                }
                if (fill.colour1 != kHyouMixedColour) {
                    into.colour1 = fill.colour1;
                }
            }
        }
    }
    const HyouLineAttr& outer = record.outerLine;
    for (int c = range.left; c <= range.right; ++c) {
        ApplyEdge(Cell(range.top, c).top, outer);
        // The outline is shared with cells just outside the range; their copies are updated too,
        // unless the range touches the table's border.
        if (range.top > 0) {
            ApplyEdge(Cell(range.top - 1, c).bottom, outer);
        }
        ApplyEdge(Cell(range.bottom, c).bottom, outer);
        if (range.bottom < rows - 1) {
            ApplyEdge(Cell(range.bottom + 1, c).top, outer);
        }
    }
    for (int r = range.top; r <= range.bottom; ++r) {
        ApplyEdge(Cell(r, range.left).left, outer);
        if (range.left > 0) {
            ApplyEdge(Cell(r, range.left - 1).right, outer);
        }
        ApplyEdge(Cell(r, range.right).right, outer);
        if (range.right < cols - 1) {
            ApplyEdge(Cell(r, range.right + 1).left, outer);
        }
    }
    const HyouLineAttr& inner = record.innerLine;
    for (int r = range.top; r <= range.bottom; ++r) {
        for (int c = range.left; c <= range.right; ++c) {
            // Edges within a merged block must stay blank, or lines would appear across the block.
            if (r < range.bottom && !SameBlock(r, c, r + 1, c)) {
                ApplyEdge(Cell(r, c).bottom, inner);
                ApplyEdge(Cell(r + 1, c).top, inner);
            }
            if (c < range.right && !SameBlock(r, c, r, c + 1)) {
                ApplyEdge(Cell(r, c).right, inner);
                ApplyEdge(Cell(r, c + 1).left, inner);
            }
        }
    }
}

// Line i runs between row or column i - 1 and i. Stretches covered by a merged block are skipped;
// if nothing else remains, the header's inner line is the answer. The first visible stretch sets
// the values and the later ones can only turn them mixed.
void CVxHyouParts::GetSelectedLineAttr(HyouLineAttr& attr) const {
    attr = m_header.innerLine;
    if (m_selectedKind == kNoLine || m_cells.empty()) {
        return;
    }
    const int i = m_selectedIndex;
    bool first = true;
    const auto take = [&](const HyouLineAttr& copyFrom, const HyouLineAttr& compare) {
        if (first) {
            attr = copyFrom;
            first = false;
        } else {
            MarkDifferences(attr, compare);
        }
    };
    if (m_selectedKind == kHorizontal) {
        for (int c = 0; c < m_header.cols; ++c) {
            if (!SameBlock(i - 1, c, i, c)) {
                take(GetCell(i - 1, c).bottom, GetCell(i, c).top);
            }
        }
    } else {
        for (int r = 0; r < m_header.rows; ++r) {
            if (!SameBlock(r, i - 1, r, i)) {
                take(GetCell(r, i - 1).right, GetCell(r, i).left);
            }
        }
    }
}

// Mixed values are left alone, as in ApplyEdge, but here width and colour are written even when
// the style is 0. Both copies of each visible stretch are set.
void CVxHyouParts::SetSelectedLineAttr(std::int32_t style, double width, COLORREF colour) {
    if (m_selectedKind == kNoLine || m_cells.empty()) {
        return;
    }
    const auto set = [&](HyouLineAttr& edge) {
        if (style != kHyouMixedStyle) {
            edge.style = style;
        }
        if (width != kHyouMixedWidth) {
            edge.width = width;
        }
        if (colour != kHyouMixedColour) {
            edge.colour = colour;
        }
    };
    const int i = m_selectedIndex;
    if (m_selectedKind == kHorizontal) {
        for (int c = 0; c < m_header.cols; ++c) {
            if (!SameBlock(i - 1, c, i, c)) {
                set(Cell(i - 1, c).bottom);
                set(Cell(i, c).top);
            }
        }
    } else {
        for (int r = 0; r < m_header.rows; ++r) {
            if (!SameBlock(r, i - 1, r, i)) {
                set(Cell(r, i - 1).right);
                set(Cell(r, i).left);
            }
        }
    }
}
