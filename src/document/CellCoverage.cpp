/*
 * Adds up the shapes that labels cut into two pixel layers, one for pixels under at least one
 * label and one for pixels under two or more, and tells from them how much of a cell the other
 * labels hide. The constructor merges the cuts by halves and splits each layer into a tree of
 * pieces; a query then gathers the pieces that meet its cell's box. The layers are not altered
 * after construction, so another layout or mapping needs a new object.
 */
#include "document/CellCoverage.h"

#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A piece no wider and no taller than this many pixels is split no further.
constexpr int kTilePixels = 256;

using Region = std::unique_ptr<CRgn>;

Region EmptyRegion() {
    auto region = std::make_unique<CRgn>();
    region->CreateRectRgn(0, 0, 0, 0);
    return region;
}

// Edges are half open: a box ending at 10 and one starting at 10 share no pixel and do not meet.
bool Meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Holds(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// region's pixels inside r.
Region Within(const CRgn& region, const RECT& r) {
    CRgn box;
    box.CreateRectRgn(r.left, r.top, r.right, r.bottom);
    Region out = EmptyRegion();
    out->CombineRgn(&region, &box, RGN_AND);
    return out;
}

struct Cut {
    RECT box;
    Region region;
};

// once := the pixels of cuts[first, last), twice := those two or more of them cover. Halves
// of the cuts, which lie close together when sorted by place, are put together: each pixel is
// counted once at every level instead of once for every cut that meets it.
void Cover(std::vector<Cut>& cuts, std::size_t first, std::size_t last, Region& once,
           Region& twice) {
    // Takes the region out of cuts, so the list serves a single run. The range must hold at least
    // one cut, as an empty one would recurse without end.
    if (last - first == 1) {
        once = std::move(cuts[first].region);
        twice = EmptyRegion();
        return;
    }
    const std::size_t middle = first + (last - first) / 2;
    Region otherOnce;
    Region otherTwice;
    Cover(cuts, first, middle, once, twice);
    Cover(cuts, middle, last, otherOnce, otherTwice);
    RECT a{};
    RECT b{};
    // The overlap must be taken before once absorbs the other half below. With one half covering x
    // 0 to 10 and the other 5 to 15, once ends as 0 to 15 and twice gains 5 to 10. Halves whose
    // boxes stay apart skip this step.
    if (once->GetRgnBox(&a) != NULLREGION && otherOnce->GetRgnBox(&b) != NULLREGION &&
        Meets(a, b)) {
        CRgn both;
        both.CreateRectRgn(0, 0, 0, 0);
        both.CombineRgn(once.get(), otherOnce.get(), RGN_AND);
        twice->CombineRgn(twice.get(), &both, RGN_OR);
    }
    twice->CombineRgn(twice.get(), otherTwice.get(), RGN_OR);
    once->CombineRgn(once.get(), otherOnce.get(), RGN_OR);
}

} // namespace

struct CellCoverage::Piece {
    // The box of the piece's pixels.
    RECT box;
    // The pixels of both halves together, kept beside them so that a query whose box holds the
    // whole piece adds one region. A half without pixels is null.
    Region region;
    std::unique_ptr<Piece> low;
    std::unique_ptr<Piece> high;
};

CellCoverage::CellCoverage(const CellShapesIndex& labels, const RECT& within, const CutOf& cutOf)
    : m_within(within) {
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < labels.Count(); ++i) {
        const CellShapesIndex::Label* label = labels.Find(static_cast<int>(i));
        Cut cut{RECT{}, std::make_unique<CRgn>()};
        // The order matters: the region is made by cutOf, and its box, filled in by the last test,
        // is what the sort goes by.
        if (label && cutOf(*label, cut.region.get()) &&
            cut.region->GetRgnBox(&cut.box) != NULLREGION) {
            cuts.push_back(std::move(cut));
        }
    }
    if (cuts.empty()) {
        // No label cutting anything is a full answer, not a failure: the layers stay null and read
        // as empty.
        m_made = true;
        return;
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    Region once;
    Region twice;
    Cover(cuts, 0, cuts.size(), once, twice);
    m_once = Split(std::move(once), within);
    m_twice = Split(std::move(twice), within);
    m_made = true;
}

CellCoverage::~CellCoverage() = default;

std::unique_ptr<CellCoverage::Piece> CellCoverage::Split(std::unique_ptr<CRgn> region,
                                                         const RECT& area) {
    RECT box{};
    const int kind = region->GetRgnBox(&box);
    if (kind == NULLREGION || kind == ERROR) {
        return nullptr;
    }
    box = RECT{std::max(box.left, area.left), std::max(box.top, area.top),
               std::min(box.right, area.right), std::min(box.bottom, area.bottom)};
    if (box.left >= box.right || box.top >= box.bottom) {
        return nullptr;
    }
    auto piece = std::make_unique<Piece>();
    piece->box = box;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // A single rectangle gains nothing from splitting. A more complex region of 600 by 300 pixels
    // is halved across its longer side to 300 by 300, then 150 by 300, then 150 by 150, as long as
    // its pixels fill those boxes.
    if (kind != SIMPLEREGION && (width > kTilePixels || height > kTilePixels)) {
        RECT low = box;
        RECT high = box;
        if (width >= height) {
            low.right = high.left = box.left + width / 2;
        } else {
            low.bottom = high.top = box.top + height / 2;
        }
        piece->low = Split(Within(*region, low), low);
        piece->high = Split(Within(*region, high), high);
    }
    piece->region = std::move(region);
    return piece;
}

void CellCoverage::Collect(const Piece& piece, const RECT& box, CRgn& out) {
    if (!Meets(piece.box, box)) {
        return;
    }
    // A leaf is added whole even where it reaches past box; Inside trims the sum afterwards.
    if (Holds(box, piece.box) || (!piece.low && !piece.high)) {
        out.CombineRgn(&out, piece.region.get(), RGN_OR);
        return;
    }
    if (piece.low) {
        Collect(*piece.low, box, out);
    }
    if (piece.high) {
        Collect(*piece.high, box, out);
    }
}

bool CellCoverage::Inside(const Piece* layer, const RECT& box, CRgn& out) {
    if (!out.CreateRectRgn(0, 0, 0, 0)) {
        return false;
    }
    if (layer) {
        Collect(*layer, box, out);
    }
    CRgn whole;
    return whole.CreateRectRgn(box.left, box.top, box.right, box.bottom) &&
           out.CombineRgn(&out, &whole, RGN_AND) != ERROR;
}

CellCoverage::Share CellCoverage::Covered(const CRgn& own, const CRgn* cut, CRgn* taken) const {
    if (!m_made) {
        return Share::unknown;
    }
    RECT box{};
    if (own.GetRgnBox(&box) == NULLREGION) {
        return Share::all;
    }
    box = RECT{std::max(box.left, m_within.left), std::max(box.top, m_within.top),
               std::min(box.right, m_within.right), std::min(box.bottom, m_within.bottom)};
    // Nothing of the cell lies on the device, so nothing of it can show there.
    if (box.left >= box.right || box.top >= box.bottom) {
        return Share::all;
    }
    CRgn shown;
    CRgn once;
    CRgn twice;
    if (!Inside(m_once.get(), box, once) || !Inside(m_twice.get(), box, twice) ||
        !shown.CreateRectRgn(box.left, box.top, box.right, box.bottom) ||
        shown.CombineRgn(&shown, &own, RGN_AND) == ERROR) {
        return Share::unknown;
    }
    // The others cover what two labels cover, and what one covers outside the cell's own cut.
    if (cut) {
        // A pixel under this label alone leaves once here and counts as free; one under this label
        // and another leaves once too, but twice brings it back below. cut must match what cutOf
        // made for this label, or the label would count as its own neighbour.
        once.CombineRgn(&once, cut, RGN_DIFF);
    }
    once.CombineRgn(&once, &twice, RGN_OR);
    CRgn others;
    CRgn* const covered = taken ? taken : &others;
    if (!covered->CreateRectRgn(0, 0, 0, 0)) {
        return Share::unknown;
    }
    const int kind = covered->CombineRgn(&shown, &once, RGN_AND);
    if (kind == ERROR) {
        return Share::unknown;
    }
    if (kind == NULLREGION) {
        return Share::none;
    }
    // covered is a subset of shown, so equality means that nothing of the cell is left.
    return covered->EqualRgn(&shown) ? Share::all : Share::some;
}
