/*
 * Keeps finished clip regions for cells, so that a repaint under the same mapping selects one
 * instead of cutting it again. A request first compares the form with the kept layout and forgets
 * what belongs to another one, then looks the cell up by a key of its geometry and the state of
 * the device context, and builds the region on a miss. The label index and the two coverage maps
 * are shared by the cells of the layout. A drawing pass settles the layout comparison at its start
 * and remembers which cell is being drawn.
 */
#include "document/CellClipCache.h"

#include "document/CellShapes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <functional>

namespace {

// Every cell of a form at a couple of zooms or scroll positions, at least this many and at most
// the most; beyond that the oldest layouts are of no more use than memory.
constexpr size_t kLeastEntries = 256;
constexpr size_t kMostEntries = 65536;

bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

bool SameSize(SIZE a, SIZE b) {
    return a.cx == b.cx && a.cy == b.cy;
}

bool SameTransform(const XFORM& a, const XFORM& b) {
    return a.eM11 == b.eM11 && a.eM12 == b.eM12 && a.eM21 == b.eM21 && a.eM22 == b.eM22 &&
           a.eDx == b.eDx && a.eDy == b.eDy;
}

} // namespace

// Doubles are compared exactly, so a cell that moves by the smallest fraction gets an entry of its
// own. The decoration counts when both keys have one.
bool CellClipCache::Key::operator==(const Key& o) const {
    return index == o.index && x == o.x && y == o.y && width == o.width && height == o.height &&
           shapeKind == o.shapeKind && printMarginFlag == o.printMarginFlag &&
           printing == o.printing && mapMode == o.mapMode && graphicsMode == o.graphicsMode &&
           SamePoint(windowOrg, o.windowOrg) && SamePoint(viewportOrg, o.viewportOrg) &&
           SameSize(windowExt, o.windowExt) && SameSize(viewportExt, o.viewportExt) &&
           SameTransform(world, o.world) && dpiX == o.dpiX && dpiY == o.dpiY && plain == o.plain &&
           shape == o.shape && labelWidth == o.labelWidth && labelHeight == o.labelHeight &&
           radius == o.radius && holeDiameter == o.holeDiameter &&
           hasDecoration == o.hasDecoration && (!hasDecoration || decoration == o.decoration) &&
           window.left == o.window.left && window.top == o.window.top &&
           window.right == o.window.right && window.bottom == o.window.bottom;
}

// A subset of the key is enough: each field hashed here is also compared by operator==, so equal
// keys hash alike, and keys that differ elsewhere, say in dpiX or shape, collide and are told
// apart by the comparison.
std::size_t CellClipCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<int>()(key.index);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (double v : {key.x, key.y, key.width, key.height}) {
        mix(std::hash<double>()(v));
    }
    for (LONG v : {key.windowOrg.x, key.windowOrg.y, key.viewportOrg.x, key.viewportOrg.y,
                   key.windowExt.cx, key.windowExt.cy, key.viewportExt.cx, key.viewportExt.cy,
                   key.window.left, key.window.top, key.window.right, key.window.bottom}) {
        mix(std::hash<LONG>()(v));
    }
    return h;
}

CellClipCache::CellClipCache() = default;
// Defined here, where CRgn is a complete type; the header just declares it, and the map's pointers
// must be able to delete it.
CellClipCache::~CellClipCache() = default;

CellClipCache::Key CellClipCache::KeyOf(CDC* dc, const LabelCell& label, int index, double x,
                                        double y, double width, double height, int shapeKind,
                                        int printMarginFlag) {
    Key key{};
    key.index = index;
    key.x = x;
    key.y = y;
    key.width = width;
    key.height = height;
    key.shapeKind = shapeKind;
    key.printMarginFlag = printMarginFlag;
    key.printing = dc->IsPrinting();
    key.mapMode = dc->GetMapMode();
    key.graphicsMode = dc->GetGraphicsMode();
    key.windowOrg = dc->GetWindowOrg();
    key.viewportOrg = dc->GetViewportOrg();
    key.windowExt = dc->GetWindowExt();
    key.viewportExt = dc->GetViewportExt();
    key.world = XFORM{1, 0, 0, 1, 0, 0};
    dc->GetWorldTransform(&key.world);
    key.dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    key.dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    key.window = CellShapes::ClipWindow(dc);
    key.plain = label.plain;
    key.shape = label.shape;
    key.labelWidth = label.width;
    key.labelHeight = label.height;
    key.radius = label.radius;
    key.holeDiameter = label.holeDiameter;
    if (const FORMDATA_DECO* first = label.FirstDecoration()) {
        key.hasDecoration = true;
        key.decoration = *first;
    }
    return key;
}

bool CellClipCache::SameLayout(const CSheetForm& form, int upright) const {
    return m_kind == form.kind && m_width == form.width && m_height == form.height &&
           m_upright == upright && m_items == form.items;
}

void CellClipCache::Follow(const CSheetForm& form, int upright) {
    // Within a pass the address of the form settles the matter, and neither its contents nor
    // upright is looked at. Calls made during a pass must therefore give the upright value it
    // began with.
    if (&form == m_passForm || SameLayout(form, upright)) {
        return;
    }
    // The key holds nothing that names the form, so an old clip could answer for a cell of the new
    // layout with the same index and geometry. The coverage maps go too, as their keys tell
    // mappings apart, not layouts.
    m_entries.clear();
    m_labels.reset();
    m_coverage.reset();
    m_targetCoverage.reset();
    m_kind = form.kind;
    m_width = form.width;
    m_height = form.height;
    m_upright = upright;
    m_items = form.items;
}

const CellShapesIndex& CellClipCache::Labels(const CSheetForm& form, int upright) {
    Follow(form, upright);
    if (!m_labels) {
        m_labels = std::make_unique<CellShapesIndex>(form);
    }
    return *m_labels;
}

CellClipCache::Pass::Pass(CellClipCache& cache, const CSheetForm& form, int upright)
    : m_cache(cache), m_before(cache.m_passForm), m_beforePage(cache.m_passPage),
      m_beforeLabel(cache.m_passLabel) {
    cache.Follow(form, upright);
    cache.m_passForm = &form;
    cache.m_passPage = nullptr;
}

CellClipCache::Pass::~Pass() {
    // Once the outermost pass ends this is null again, and the next call compares layouts in full.
    m_cache.m_passForm = m_before;
    m_cache.m_passPage = m_beforePage;
    m_cache.m_passLabel = m_beforeLabel;
}

void CellClipCache::Pass::SetCell(const CVxPartsList* page, const LabelCell& label) {
    m_cache.m_passPage = page;
    // Copied, so DrawnLabel does not depend on the caller's object; the next SetCell overwrites
    // what it points to.
    m_cache.m_passLabel = label;
}

const LabelCell* CellClipCache::DrawnLabel(const CVxPartsList* page) const {
    return page && page == m_passPage ? &m_passLabel : nullptr;
}

void CellClipCache::ClipSheetCell(const CSheetForm& form, int upright, CDC* dc,
                                  const LabelCell& label, int index, double x, double y,
                                  double width, double height, int shapeKind, int printMarginFlag) {
    Follow(form, upright);
    const Key key = KeyOf(dc, label, index, x, y, width, height, shapeKind, printMarginFlag);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        const CellShapesIndex& labels = Labels(form, upright);
        // The limit is twice the label count, held between the two constants: 10 labels give 256,
        // 1000 give 2000 and 40000 give 65536. At the limit the whole map is emptied, which also
        // ends the validity of found until it is set again below.
        if (m_entries.size() >= std::clamp(2 * labels.Count(), kLeastEntries, kMostEntries)) {
            m_entries.clear();
        }
        auto clip = std::make_unique<CRgn>();
        const CellShapes shapes(form, upright, &labels);
        const auto coverage = [&]() -> const CellCoverage& {
            return CoverageOn(shapes, dc, labels);
        };
        if (!shapes.SheetCellClip(dc, clip.get(), label, index, x, y, width, height, shapeKind,
                                  printMarginFlag, nullptr, coverage)) {
            // The failure is stored as a null entry, so a repaint finds it and does not try the
            // same cell again.
            clip.reset();
        }
        found = m_entries.emplace(key, std::move(clip)).first;
    }
    if (found->second) {
        dc->SelectClipRgn(found->second.get());
    }
}

void CellClipCache::ClipCellAgainstNeighbours(const CSheetForm& form, int upright, CDC* dc,
                                              int index, int printMarginFlag) {
    // The clip itself is not kept on this path, just the index and the coverage map. Labels also
    // follows the layout, which must happen before either is used.
    const CellShapesIndex& labels = Labels(form, upright);
    const CellShapes shapes(form, upright, &labels);
    shapes.ClipCellAgainstNeighbours(dc, index, printMarginFlag, [&]() -> const CellCoverage& {
        return TargetCoverageOn(shapes, dc, labels, printMarginFlag);
    });
}

const CellCoverage& CellClipCache::CoverageOn(const CellShapes& shapes, CDC* dc,
                                              const CellShapesIndex& labels) {
    // With the cell fields the same on each call, the mapping, the device and the clip window
    // decide whether the map still fits.
    const Key key = KeyOf(dc, LabelCell{}, -1, 0, 0, 0, 0, 0, 0);
    if (!m_coverage || !(key == m_coverageKey)) {
        // The old map is freed first and the new key stored last. If building throws, the pointer
        // stays null and the next call starts over.
        m_coverage.reset();
        m_coverage = std::make_unique<CellCoverage>(
            labels, key.window, [&](const CellShapesIndex::Label& label, CRgn* out) {
                return shapes.CutRegion(dc, label, key.window, out) != 0;
            });
        m_coverageKey = key;
    }
    return *m_coverage;
}

const CellCoverage& CellClipCache::TargetCoverageOn(const CellShapes& shapes, CDC* dc,
                                                    const CellShapesIndex& labels,
                                                    int printMarginFlag) {
    // The flag is handed on to TargetCutRegion, so a map made with another value cannot be reused.
    // This map has a slot of its own and does not displace m_coverage.
    const Key key = KeyOf(dc, LabelCell{}, -1, 0, 0, 0, 0, 0, printMarginFlag);
    if (!m_targetCoverage || !(key == m_targetCoverageKey)) {
        m_targetCoverage.reset();
        m_targetCoverage = std::make_unique<CellCoverage>(
            labels, key.window, [&](const CellShapesIndex::Label& label, CRgn* out) {
                return shapes.TargetCutRegion(dc, label, printMarginFlag, key.window, out) != 0;
            });
        m_targetCoverageKey = key;
    }
    return *m_targetCoverage;
}

CellClipCache& KeptCellClips(std::unique_ptr<CellClipCache>& cache) {
    if (!cache) {
        cache = std::make_unique<CellClipCache>();
    }
    return *cache;
}
