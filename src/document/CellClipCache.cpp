#include "document/CellClipCache.h"

#include "document/CellShapes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

namespace {

// Every cell of the largest forms at a few zooms or scroll positions; beyond that the oldest
// layouts are of no more use than memory.
constexpr size_t kMaxEntries = 256;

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

CellClipCache::CellClipCache() = default;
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

void CellClipCache::ClipSheetCell(const CSheetForm& form, int upright, CDC* dc,
                                  const LabelCell& label, int index, double x, double y,
                                  double width, double height, int shapeKind, int printMarginFlag) {
    if (!SameLayout(form, upright)) {
        m_entries.clear();
        m_kind = form.kind;
        m_width = form.width;
        m_height = form.height;
        m_upright = upright;
        m_items = form.items;
    }
    const Key key = KeyOf(dc, label, index, x, y, width, height, shapeKind, printMarginFlag);
    const Entry* found = nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.key == key) {
            found = &entry;
            break;
        }
    }
    if (!found) {
        if (m_entries.size() >= kMaxEntries) {
            m_entries.clear();
        }
        Entry entry{key, std::make_unique<CRgn>()};
        if (!CellShapes(form, upright)
                 .SheetCellClip(dc, entry.clip.get(), label, index, x, y, width, height, shapeKind,
                                printMarginFlag)) {
            entry.clip.reset();
        }
        m_entries.push_back(std::move(entry));
        found = &m_entries.back();
    }
    if (found->clip) {
        dc->SelectClipRgn(found->clip.get());
    }
}
