/*
 * Builds a packed tree of boxes over the labels of a fixed-grid or free form and answers rectangle
 * queries against it. The constructor does all the building: it lists the labels in form order,
 * works out the reach of each, sorts the reaches into packed order and then stacks levels of nodes
 * until a single root is left. Queries are const and go through Walk, which goes down from the
 * root and skips a node whose box misses the area. Label indexes follow form order, while m_reach
 * and m_reachLabel are parallel arrays in packed order, so a position in one order must not be
 * used in the other.
 */
#include "document/CellShapesIndex.h"

#include "print/SheetForm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <variant>

namespace {

// Children a node of the tree holds.
constexpr std::size_t kFanOut = 16;

bool Meets(const DRect& a, const DRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

DRect Union(const DRect& a, const DRect& b) {
    return DRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

// Where a label can reach on the paper: its rectangle, with a hole wider than it, grown by its
// margin. A label of numbers no paper holds reaches everywhere.
DRect Reach(DPoint at, const LabelCell& cell) {
    // The min and max put the corners in order even when a width or height is negative; Meets
    // relies on left <= right and top <= bottom.
    DRect r{std::min(at.x, at.x + cell.width), std::min(at.y, at.y + cell.height),
            std::max(at.x, at.x + cell.width), std::max(at.y, at.y + cell.height)};
    if (cell.holeDiameter > 0) {
        const double cx = at.x + cell.width / 2;
        const double cy = at.y + cell.height / 2;
        const double d = cell.holeDiameter / 2;
        r = Union(r, DRect{cx - d, cy - d, cx + d, cy + d});
    }
    const double margin = cell.Margin();
    r.InflateRect(margin, margin);
    // Huge numbers can overflow to infinity in the sums above. Such a label gets the largest
    // finite box, so it is found by a query anywhere instead of being lost.
    if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) ||
        !std::isfinite(r.bottom)) {
        constexpr double kAll = std::numeric_limits<double>::max();
        return DRect{-kAll, -kAll, kAll, kAll};
    }
    return r;
}

// Orders items so that each run of kFanOut lies close together on the paper: slices side by
// side by the centres' x, each slice from top to bottom by the centres' y.
template <class T, class BoxOf>
void PackOrder(std::vector<T>& items, BoxOf boxOf) {
    // Rounding slices to whole runs keeps a run from straddling two of them. With 100 items there
    // are 7 runs, the root 2.65 rounds up to 3 slices, and perSlice is 48, so the slices hold 48,
    // 48 and 4 items.
    const std::size_t runs = (items.size() + kFanOut - 1) / kFanOut;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(runs))));
    const std::size_t perSlice = std::max<std::size_t>(1, slices) * kFanOut;
    // Each edge is halved before adding, since the sum of two edges near the largest double would
    // overflow to infinity.
    const auto centreX = [&](const T& a, const T& b) {
        return boxOf(a).left / 2 + boxOf(a).right / 2 < boxOf(b).left / 2 + boxOf(b).right / 2;
    };
    const auto centreY = [&](const T& a, const T& b) {
        return boxOf(a).top / 2 + boxOf(a).bottom / 2 < boxOf(b).top / 2 + boxOf(b).bottom / 2;
    };
    std::sort(items.begin(), items.end(), centreX);
    for (std::size_t first = 0; first < items.size(); first += perSlice) {
        const std::size_t last = std::min(items.size(), first + perSlice);
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                  items.begin() + static_cast<std::ptrdiff_t>(last), centreY);
    }
}

} // namespace

CellShapesIndex::CellShapesIndex(const CSheetForm& form) {
    // The index is the count of labels so far, so labels are numbered in the order they are added.
    // In a first group of 3 columns, the label at row 1, column 0 gets index 3.
    const auto add = [&](DPoint position, LabelCell cell) {
        cell.decorations = nullptr;
        m_labels.push_back(Label{static_cast<int>(m_labels.size()), position, cell});
    };
    // An entry that doesn't match the kind of form is passed over, and a form neither fixed nor
    // free leaves the index empty.
    for (const SheetFormEntry& entry : form.items) {
        if (const auto* group =
                form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&entry) : nullptr) {
            const LabelCell cell = LabelCell::Of(*group);
            for (double row : group->rowPositions) {
                for (double column : group->columnPositions) {
                    add(DPoint{column, row}, cell);
                }
            }
        } else if (const auto* label =
                       form.IsFree() ? std::get_if<CSheetFormFreeItem>(&entry) : nullptr) {
            add(DPoint{label->x, label->y}, LabelCell::Of(*label));
        }
    }
    if (m_labels.empty()) {
        return;
    }
    std::vector<std::size_t> order(m_labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<DRect> reach;
    reach.reserve(m_labels.size());
    for (const Label& label : m_labels) {
        reach.push_back(Reach(label.position, label.cell));
    }
    // Only the positions are sorted; m_labels stays in form order so that Find can index it
    // directly. After this, m_reach[k] is the reach of label m_reachLabel[k].
    PackOrder(order, [&](std::size_t i) -> const DRect& { return reach[i]; });
    m_reachLabel = order;
    m_reach.reserve(order.size());
    for (std::size_t i : order) {
        m_reach.push_back(reach[i]);
    }
    // Each level's nodes are made over runs of the level below, which is first put in packed
    // order; a node keeps the range of its own children, so the reordering leaves it whole.
    const auto levelOver = [](std::size_t count, const auto& boxOf) {
        std::vector<Node> level;
        for (std::size_t first = 0; first < count; first += kFanOut) {
            const std::size_t last = std::min(count, first + kFanOut);
            DRect box = boxOf(first);
            for (std::size_t k = first + 1; k < last; ++k) {
                box = Union(box, boxOf(k));
            }
            level.push_back(Node{box, first, last});
        }
        return level;
    };
    m_levels.push_back(levelOver(m_reach.size(), [&](std::size_t k) { return m_reach[k]; }));
    // Each round divides the node count by 16, rounding up, so the loop ends at one root: 100
    // labels give 7 nodes, then 1. Up to 16 labels need a single level.
    while (m_levels.back().size() > 1) {
        std::vector<Node>& below = m_levels.back();
        PackOrder(below, [](const Node& node) -> const DRect& { return node.box; });
        // The new level is finished before push_back, which may move the vectors and leave the
        // reference below dangling.
        std::vector<Node> level =
            levelOver(below.size(), [&](std::size_t k) { return below[k].box; });
        m_levels.push_back(std::move(level));
    }
}

const CellShapesIndex::Label* CellShapesIndex::Find(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_labels.size()) {
        return nullptr;
    }
    return &m_labels[static_cast<std::size_t>(index)];
}

void CellShapesIndex::Walk(const DRect& area,
                           const std::function<bool(std::size_t label)>& take) const {
    // Without labels there is no root, and size() - 1 below would wrap round.
    if (m_levels.empty()) {
        return;
    }
    // Pairs of level and node still to be looked at, used as a stack and starting from the root.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{m_levels.size() - 1, 0}};
    while (!pending.empty()) {
        const auto [level, k] = pending.back();
        pending.pop_back();
        const Node& node = m_levels[level][k];
        if (!Meets(node.box, area)) {
            continue;
        }
        // Above level 0 the range points into the level below; at level 0 it points into m_reach.
        // A node's box may meet the area where a child's doesn't, so each reach is tested again
        // before take is called.
        for (std::size_t child = node.first; child < node.last; ++child) {
            if (level > 0) {
                pending.emplace_back(level - 1, child);
            } else if (Meets(m_reach[child], area) && !take(m_reachLabel[child])) {
                return;
            }
        }
    }
}

void CellShapesIndex::ForEachMeeting(const DRect& area,
                                     const std::function<void(const Label&)>& visit) const {
    std::vector<std::size_t> found;
    Walk(area, [&found](std::size_t label) {
        found.push_back(label);
        return true;
    });
    // Walk hands labels over in tree order; sorting the indexes brings back form order before
    // anything is visited.
    std::sort(found.begin(), found.end());
    for (std::size_t i : found) {
        visit(m_labels[i]);
    }
}

std::size_t CellShapesIndex::CountMeeting(const DRect& area, std::size_t limit) const {
    std::size_t count = 0;
    // The walk stops on the label that brings the count to limit. With a limit of 3 the third hit
    // ends it, so a result of 3 means three or more.
    Walk(area, [&count, limit](std::size_t) { return ++count < limit; });
    return count;
}
