/*
 * Keeps the ruled lines and cells of a table in step with the frame that holds them. Each line has
 * two forms: layout, its place in the unturned frame, and drawn, the same line turned by m_angle.
 * UpdateDrawPoints derives drawn from layout, and CommitDrawPoints goes the other way after an
 * edit of the drawn points. The overrides for moving, scaling, turning and flipping carry the
 * lines along with the base class's frame points. Cells lie row by row in one array, whose size
 * has to match the header's rows and columns.
 */
#include "dataparts/VxTableParts.h"

#include "engine/Geometry.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

IMPLEMENT_SERIAL(CVxHyouParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kDefaultSide = 254.0;
constexpr double kDefaultLineGap = 1.0;
// Table sizes a file may give: twice the canvas, so that a damaged file cannot lay out lines
// that take ages to draw.
constexpr double kMaxTableSide = 32000.0;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The angle rounded half away from zero, folded into 0..359.
int RoundedDegrees(double angle) {
    // The remainder can be negative, so 360 is added before the second fold: -90 becomes 270,
    // while 359.6 rounds to 360 and becomes 0.
    return ((RoundHalfAway(angle) % 360) + 360) % 360;
}

DRect BoxOf(const DPoint* pts, int count) {
    DRect box;
    GetPointsBoundingBox(&box, pts, count);
    return box;
}

double ReadSide(CArchive& ar) {
    double v = 0.0;
    ar >> v;
    // Comparisons with NaN are false, so the size limit alone would let one through. Negative
    // values within the limit are accepted.
    if (!std::isfinite(v) || std::abs(v) > kMaxTableSide) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    return v;
}

} // namespace

CVxHyouParts::CVxHyouParts() {
    DefaultHeader(m_header);
    // The table always holds its arrays, so that every operation and the file form find the
    // records the header promises.
    AllocateArrays(1, 1);
    LayoutLines();
    ResetCells();
    ResetSelection();
}

CVxHyouParts::CVxHyouParts(const CVxHyouParts& other)
    : CVxRectParts(other), m_tableWidth(other.m_tableWidth), m_tableHeight(other.m_tableHeight),
      m_header(other.m_header), m_hLines(other.m_hLines), m_vLines(other.m_vLines),
      m_cells(other.m_cells), m_minLineGap(kDefaultLineGap) {
    // The copy starts with nothing selected, and its drawn lines are derived afresh from the
    // copied layout.
    ResetSelection();
    UpdateDrawPoints();
}

CVxHyouParts::~CVxHyouParts() {
    FreeArrays();
}

CVxParts* CVxHyouParts::Clone() const {
    return new CVxHyouParts(*this);
}

void CVxHyouParts::DefaultHeader(HyouHeader& header) {
    header = HyouHeader{};
    DefaultAttributeRecords(&header.outerLine, nullptr, &header.defaultFill);
    header.innerLine = header.outerLine;
}

// A table of 3 rows and 2 columns takes 4 horizontal lines, 3 vertical ones and 6 cells. Clearing
// first gives each record its default values, where resizing alone would keep old ones. The caller
// still has to lay out the lines and reset the cells.
void CVxHyouParts::AllocateArrays(int rows, int cols) {
    FreeArrays();
    m_hLines.resize(static_cast<size_t>(rows) + 1);
    m_vLines.resize(static_cast<size_t>(cols) + 1);
    m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
}

void CVxHyouParts::FreeArrays() {
    m_hLines.clear();
    m_vLines.clear();
    m_cells.clear();
}

// The arrays go with the geometry, so code that wants to keep the table across this call has to
// hold it elsewhere, as Serialize does when reading.
void CVxHyouParts::ClearGeometry() {
    CVxRectParts::ClearGeometry();
    FreeArrays();
}

// The size goes in first, because the forced rebuild in ApplyHeader lays out the lines from it.
void CVxHyouParts::Create(const HyouAttrRecord& record, const DPoint& size) {
    m_tableWidth = size.x;
    m_tableHeight = size.y;
    ApplyHeader(record, 1);
}

// Rebuilds the table when the counts change, when forced, or when the cell array does not match
// the counts; this spaces the lines evenly and drops merges. Otherwise the lines keep their places
// and only the attributes are applied to the whole range.
void CVxHyouParts::ApplyHeader(const HyouAttrRecord& record, int force) {
    const int rows = std::clamp(record.rows, 1, kHyouMaxCount);
    const int cols = std::clamp(record.cols, 1, kHyouMaxCount);
    // Compared before the header takes the new counts, as the difference could not be seen
    // afterwards.
    const bool counts = rows != m_header.rows || cols != m_header.cols;
    // The header is what reset cells take: a mixed marker in the record stays out of it.
    ApplyEdge(m_header.outerLine, record.outerLine);
    ApplyEdge(m_header.innerLine, record.innerLine);
    if (record.defaultFill.type != kHyouMixedFill) {
        m_header.defaultFill.type = record.defaultFill.type;
    }
    if (record.defaultFill.colour1 != kHyouMixedColour) {
        m_header.defaultFill.colour1 = record.defaultFill.colour1;
    }
    if (record.defaultFill.colour2 != kHyouMixedColour) {
        m_header.defaultFill.colour2 = record.defaultFill.colour2;
    }
    m_header.rows = rows;
    m_header.cols = cols;
    m_header.cellCount = rows * cols;
    if (counts || force != 0 || m_cells.size() != static_cast<size_t>(rows * cols)) {
        AllocateArrays(rows, cols);
        LayoutLines();
        ResetSelection();
        ResetCells();
        return;
    }
    // The record is passed on as it came, so its mixed markers are still in it, unlike in the
    // header.
    ApplyAttrToRange(record, Range{0, 0, rows - 1, cols - 1});
}

// Sets the second frame point from the table size and spaces the lines evenly: a height of 200
// with 4 rows puts them 0, 50, 100, 150 and 200 below the top. The counts come from the arrays,
// which must be allocated first. Working from the bounding box keeps the lines in ascending order
// even for a negative size.
void CVxHyouParts::LayoutLines() {
    if (m_pointCount < 2) {
        return;
    }
    m_points[1] = {m_points[0].x + m_tableWidth, m_points[0].y + m_tableHeight};
    const DRect box = BoxOf(m_points.get(), 2);
    const int rows = static_cast<int>(m_hLines.size()) - 1;
    const int cols = static_cast<int>(m_vLines.size()) - 1;
    for (int i = 0; i <= rows && rows > 0; ++i) {
        const double y = box.top + (box.bottom - box.top) * i / rows;
        m_hLines[static_cast<size_t>(i)].layout[0] = {box.left, y};
        m_hLines[static_cast<size_t>(i)].layout[1] = {box.right, y};
    }
    for (int j = 0; j <= cols && cols > 0; ++j) {
        const double x = box.left + (box.right - box.left) * j / cols;
        m_vLines[static_cast<size_t>(j)].layout[0] = {x, box.top};
        m_vLines[static_cast<size_t>(j)].layout[1] = {x, box.bottom};
    }
    UpdateDrawPoints();
}

void CVxHyouParts::ResetCells() {
    const int rows = m_header.rows;
    const int cols = m_header.cols;
    // Array and header must agree before cells are addressed by row and column; otherwise nothing
    // is reset.
    if (m_cells.size() != static_cast<size_t>(rows * cols)) {
        return;
    }
    for (HyouCellRecord& cell : m_cells) {
        cell.mergeId = 0;
        cell.fill = m_header.defaultFill;
        cell.top = cell.right = cell.bottom = cell.left = m_header.innerLine;
    }
    // The border overwrites the inner line set above, so it has to come second. In a table of 1 by
    // 1 the only cell gets the outer line on all four sides.
    for (int c = 0; c < cols; ++c) {
        Cell(0, c).top = m_header.outerLine;
        Cell(rows - 1, c).bottom = m_header.outerLine;
    }
    for (int r = 0; r < rows; ++r) {
        Cell(r, 0).left = m_header.outerLine;
        Cell(r, cols - 1).right = m_header.outerLine;
    }
}

void CVxHyouParts::Resize(int rows, int cols) {
    rows = std::clamp(rows, 1, kHyouMaxCount);
    cols = std::clamp(cols, 1, kHyouMaxCount);
    const int oldRows = m_header.rows;
    const int oldCols = m_header.cols;
    // Taken out before AllocateArrays, which would clear the cells.
    std::vector<HyouCellRecord> old = std::move(m_cells);
    AllocateArrays(rows, cols);
    const HyouHeader kept = m_header;
    // New cells take the default look, not the table's.
    DefaultHeader(m_header);
    m_header.rows = rows;
    m_header.cols = cols;
    m_header.cellCount = rows * cols;
    ResetCells();
    // ResetCells has used the defaults by now, so the table's own attributes return, with only the
    // counts changed.
    m_header = kept;
    m_header.rows = rows;
    m_header.cols = cols;
    m_header.cellCount = rows * cols;
    // Spaces the lines evenly over the unchanged table size; earlier uneven row heights and column
    // widths are not kept.
    LayoutLines();
    ResetSelection();
    // Old cells are found with the old column count: with 3 columns, row 1, column 2 was index 1 *
    // 3 + 2 = 5. They are copied whole, merge id and edges included, and those outside the new
    // size are dropped. An old array that did not match its header is ignored.
    if (old.size() == static_cast<size_t>(oldRows * oldCols)) {
        for (int r = 0; r < std::min(rows, oldRows); ++r) {
            for (int c = 0; c < std::min(cols, oldCols); ++c) {
                Cell(r, c) = old[static_cast<size_t>(r * oldCols + c)];
            }
        }
    }
    UpdateDrawPoints();
}

void CVxHyouParts::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_tableWidth << m_tableHeight << m_minLineGap;
        WriteHyouHeader(ar, m_header);
        // Exactly the records the header promises, whatever state the arrays are in.
        const auto lineAt = [](const std::vector<HyouLineRecord>& lines, int i) {
            return i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)]
                                                      : HyouLineRecord{};
        };
        for (int i = 0; i <= m_header.rows; ++i) {
            WriteHyouLineRecord(ar, lineAt(m_hLines, i));
        }
        for (int j = 0; j <= m_header.cols; ++j) {
            WriteHyouLineRecord(ar, lineAt(m_vLines, j));
        }
        // Writing counts rows times columns while reading sizes the array by cellCount, so code
        // that changes the counts has to set cellCount as well.
        for (int k = 0; k < m_header.rows * m_header.cols; ++k) {
            WriteHyouCellRecord(ar, k < static_cast<int>(m_cells.size())
                                        ? m_cells[static_cast<size_t>(k)]
                                        : HyouCellRecord{});
        }
        // The frame follows the table in the file, and reading keeps the same order.
        CVxRectParts::Serialize(ar);
        return;
    }
    // Read aside, so that a damaged table leaves this one whole.
    const double width = ReadSide(ar);
    const double height = ReadSide(ar);
    const double gap = ReadSide(ar);
    HyouHeader header;
    ReadHyouHeader(ar, header);
    std::vector<HyouLineRecord> hLines(static_cast<size_t>(header.rows) + 1);
    std::vector<HyouLineRecord> vLines(static_cast<size_t>(header.cols) + 1);
    std::vector<HyouCellRecord> cells(static_cast<size_t>(header.cellCount));
    for (HyouLineRecord& line : hLines) {
        ReadHyouLineRecord(ar, line);
    }
    for (HyouLineRecord& line : vLines) {
        ReadHyouLineRecord(ar, line);
    }
    for (HyouCellRecord& cell : cells) {
        ReadHyouCellRecord(ar, cell);
    }
    // The frame's reading starts by clearing the geometry, arrays included: the table is
    // adopted once the frame is read.
    CVxRectParts::Serialize(ar);
    m_tableWidth = width;
    m_tableHeight = height;
    m_minLineGap = gap;
    m_header = header;
    m_hLines = std::move(hLines);
    m_vLines = std::move(vLines);
    m_cells = std::move(cells);
    // The old selection could name a line or cell that the table just read does not have.
    ResetSelection();
    UpdateDrawPoints();
}

// --- Geometry -----------------------------------------------------------------------------

DPoint CVxHyouParts::FrameCentre() const {
    return CenterOfDRect(BoxOf(m_points.get(), m_pointCount));
}

// CommitDrawPoints turns the lines back about this centre rather than FrameCentre, since the drawn
// points are the ones an edit has moved.
DPoint CVxHyouParts::DrawCentre() {
    return CenterOfDRect(BoxOf(GetDrawPoints(), m_pointCount));
}

// Expects seg in its unturned position. The ends are aligned only when the angle rounds to a
// multiple of 90: a horizontal line gets one y for both ends at 0 or 180 and one x at 90 or 270, a
// vertical line the reverse. At other angles the rotated points stay as they are.
void CVxHyouParts::TurnSegment(int kind, double angle, const DPoint& centre, DPoint seg[2]) {
    RotatePoints(Radians(angle), centre.x, centre.y, seg, 2);
    const int e = RoundedDegrees(angle);
    const bool upright = e == 0 || e == 180;
    if (!upright && e != 90 && e != 270) {
        return;
    }
    // The line keeps its direction on screen exactly, so that no turned table shows a stair.
    if ((kind == kHorizontal) == upright) {
        seg[1].y = seg[0].y;
    } else {
        seg[1].x = seg[0].x;
    }
}

// At angle 0 the points are left alone, so drawn remains an exact copy of layout.
void CVxHyouParts::RotateLineSegment(int kind, const DPoint& centre, DPoint seg[2]) {
    if (m_angle == 0.0) {
        return;
    }
    TurnSegment(kind, m_angle, centre, seg);
}

// Overwrites drawn from layout, so an edit made to drawn alone is lost unless CommitDrawPoints has
// taken it over first.
void CVxHyouParts::UpdateDrawPoints() {
    CVxRectParts::UpdateDrawPoints();
    if (m_pointCount < 2) {
        return;
    }
    const DPoint c = FrameCentre();
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            line.drawn[0] = line.layout[0];
            line.drawn[1] = line.layout[1];
            RotateLineSegment(kind, c, line.drawn);
        }
    }
}

// Restores the order other methods build on: horizontal lines level and running left to right,
// vertical ones upright and running top to bottom, both arrays ascending. The first two lines are
// enough to detect a mirror, as it reverses the whole array; lines out of order in another way are
// not sorted.
void CVxHyouParts::NormaliseLayout() {
    for (HyouLineRecord& line : m_hLines) {
        line.layout[1].y = line.layout[0].y;
        if (line.layout[1].x < line.layout[0].x) {
            std::swap(line.layout[0], line.layout[1]);
        }
    }
    for (HyouLineRecord& line : m_vLines) {
        line.layout[1].x = line.layout[0].x;
        if (line.layout[1].y < line.layout[0].y) {
            std::swap(line.layout[0], line.layout[1]);
        }
    }
    // A mirror leaves the lines in reverse order; the cells keep their rows and columns.
    if (m_hLines.size() > 1 && m_hLines[0].layout[0].y > m_hLines[1].layout[0].y) {
        std::reverse(m_hLines.begin(), m_hLines.end());
    }
    if (m_vLines.size() > 1 && m_vLines[0].layout[0].x > m_vLines[1].layout[0].x) {
        std::reverse(m_vLines.begin(), m_vLines.end());
    }
}

int CVxHyouParts::CommitDrawPoints(int rebuild) {
    if (m_pointCount < 2) {
        return 1;
    }
    const DPoint c = DrawCentre();
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            line.layout[0] = line.drawn[0];
            line.layout[1] = line.drawn[1];
            if (m_angle != 0.0) {
                RotatePoints(-Radians(m_angle), c.x, c.y, line.layout, 2);
            }
        }
    }
    // Turning back leaves small rounding errors, which are removed here by giving both ends of a
    // line the same coordinate.
    NormaliseLayout();
    return CVxRectParts::CommitDrawPoints(rebuild);
}

void CVxHyouParts::MapLayout(const DRect& from, const DRect& to) {
    const double fw = from.right - from.left;
    const double fh = from.bottom - from.top;
    const auto mapX = [&](double x, size_t j) {
        if (fw > 1e-9) {
            return to.left + (x - from.left) * (to.right - to.left) / fw;
        }
        return to.left + (to.right - to.left) * static_cast<double>(j) /
                             static_cast<double>(std::max<size_t>(m_vLines.size() - 1, 1));
    };
    const auto mapY = [&](double y, size_t i) {
        if (fh > 1e-9) {
            return to.top + (y - from.top) * (to.bottom - to.top) / fh;
        }
        return to.top + (to.bottom - to.top) * static_cast<double>(i) /
                            static_cast<double>(std::max<size_t>(m_hLines.size() - 1, 1));
    };
    for (size_t i = 0; i < m_hLines.size(); ++i) {
        const double y = mapY(m_hLines[i].layout[0].y, i);
        m_hLines[i].layout[0] = {to.left, y};
        m_hLines[i].layout[1] = {to.right, y};
    }
    for (size_t j = 0; j < m_vLines.size(); ++j) {
        const double x = mapX(m_vLines[j].layout[0].x, j);
        m_vLines[j].layout[0] = {x, to.top};
        m_vLines[j].layout[1] = {x, to.bottom};
    }
}

// A selected line moves alone, an active cell selection blocks the move, and otherwise the lines
// shift together with the frame. Only the drawn form is shifted here; the layout is derived from
// it in CommitDrawPoints.
int CVxHyouParts::MoveBy(double dx, double dy) {
    if (IsLocked()) {
        return 0;
    }
    if (m_selectedKind != kNoLine) {
        // The index must stay valid for the line array, which is why Resize, Serialize and Flip
        // reset the selection.
        HyouLineRecord& line = Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)];
        DragLine(dx, dy, line.drawn);
        return CommitDrawPoints(1);
    }
    if (m_cellSelectionActive != 0) {
        return 0;
    }
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            for (DPoint& p : line.drawn) {
                p.x += dx;
                p.y += dy;
            }
        }
    }
    return CVxParts::MoveBy(dx, dy);
}

void CVxHyouParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    if (m_selectedKind != kNoLine) {
        HyouLineRecord& line = Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)];
        DragLine(dx, dy, line.drawn);
        CommitDrawPoints(1);
        return;
    }
    // The frame's resize does not know the lines: they keep their places in the frame.
    const DRect before = BoxOf(m_points.get(), m_pointCount);
    const std::vector<HyouLineRecord> hLines = m_hLines;
    const std::vector<HyouLineRecord> vLines = m_vLines;
    CVxRectParts::ResizeByHandle(env, handle, dx, dy);
    // Undoes whatever the base resize did to the lines, so that the mapping starts from their
    // places in the old box.
    m_hLines = hLines;
    m_vLines = vLines;
    MapLayout(before, BoxOf(m_points.get(), m_pointCount));
    UpdateDrawPoints();
    // Keeps the table size in step with the frame for the next LayoutLines. The absolute value
    // gives positive sides even when the two points have changed places.
    m_tableWidth = std::abs(m_points[1].x - m_points[0].x);
    m_tableHeight = std::abs(m_points[1].y - m_points[0].y);
}

void CVxHyouParts::ScalePoints(double ax, double ay, DPoint* pts, double sx, double sy) {
    CVxParts::ScalePoints(ax, ay, pts, sx, sy);
    // The lines follow only when the part's own drawn points are being scaled; for another array
    // the base class's work is all that is wanted.
    if (pts != GetDrawPoints()) {
        return;
    }
    const double turn = Radians(m_angle);
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            // Turning back, scaling and turning again makes the factors act along the table's own
            // sides instead of the screen's. With ax 10 and sx 2, a turned-back point at x 30
            // moves to 10 + 2 * 20 = 50.
            RotatePoints(-turn, ax, ay, line.drawn, 2);
            for (DPoint& p : line.drawn) {
                p = {ax + sx * (p.x - ax), ay + sy * (p.y - ay)};
            }
            RotatePoints(turn, ax, ay, line.drawn, 2);
        }
    }
}

int CVxHyouParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked() || m_pointCount < 2) {
        return 0;
    }
    const DPoint q = centre != nullptr ? *centre : FrameCentre();
    const double angle = NormalizeAngle360(m_angle + degrees);
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            // The line is turned back by the old angle and then by the whole new one, as
            // TurnSegment needs the total angle to align the ends: 80 degrees plus 10 makes 90.
            // This has to run before the base call, while m_angle still holds the old angle.
            RotatePoints(-Radians(m_angle), q.x, q.y, line.drawn, 2);
            TurnSegment(kind, angle, q, line.drawn);
        }
    }
    return CVxRectParts::RotateBy(degrees, centre);
}

void CVxHyouParts::Flip(CVxEventDefine* env, int horizontal) {
    if (IsLocked()) {
        return;
    }
    CVxRectParts::Flip(env, horizontal);
    // The lines are mirrored within the frame along the axis that lies horizontal (vertical)
    // on screen; the frame itself stays where it is.
    const bool frameX = (RoundedDegrees(m_angle) % 180 == 0) == (horizontal != 0);
    const DPoint c = FrameCentre();
    for (int kind : {kHorizontal, kVertical}) {
        for (HyouLineRecord& line : Lines(kind)) {
            for (DPoint& p : line.layout) {
                if (frameX) {
                    // With the centre at 100, a line at 30 goes to 170.
                    p.x = 2.0 * c.x - p.x;
                } else {
                    p.y = 2.0 * c.y - p.y;
                }
            }
        }
    }
    // NormaliseLayout may reverse the arrays, after which a selected index would name a different
    // line.
    ResetSelection();
    NormaliseLayout();
    UpdateDrawPoints();
}

void CVxHyouParts::GetPaintCorners(DPoint out[4], double margin) {
    // A line centred on the frame's edge reaches half its width beyond it, so the margin grows by
    // that half. The width is the header's outer line, not that of single cells.
    GetFrameCorners(out, margin + HyouPointsToUnits(m_header.outerLine.width) / 2.0);
}

bool CVxHyouParts::SameBlock(int r1, int c1, int r2, int c2) const {
    const std::int32_t id = GetCell(r1, c1).mergeId;
    // Id 0 means the cell belongs to no merged block, so two such cells do not count as sharing
    // one.
    return id != 0 && id == GetCell(r2, c2).mergeId;
}
