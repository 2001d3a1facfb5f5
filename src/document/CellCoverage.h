// What the labels of a sheet cover on one device and mapping, each as the shape it cuts from its
// neighbours' cells: the pixels at least one covers and those two or more cover, made once for
// the page. A cell's clip is its label less what the others cover; told from these two, a cell
// costs a few regions of its own size, however many labels lie on it, where cutting them one by
// one costs a region for every pair that meets.
#pragma once

#include "document/CellShapesIndex.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>

class CRgn;

class CellCoverage {
public:
    // Makes into out (a region not made yet) the shape label cuts from its neighbours' cells,
    // inside within at least; false when it cuts nothing.
    using CutOf = std::function<bool(const CellShapesIndex::Label& label, CRgn* out)>;

    // Every label of labels as cutOf makes its cut, inside within (device pixels).
    CellCoverage(const CellShapesIndex& labels, const RECT& within, const CutOf& cutOf);
    ~CellCoverage();
    CellCoverage(const CellCoverage&) = delete;
    CellCoverage& operator=(const CellCoverage&) = delete;

    // How much of a cell's pixels inside within the other labels cover.
    enum class Share { none, all, some, unknown };
    // own is the cell's region, cut the region its own label cuts from the others (none when
    // it cuts nothing). taken, when given, receives the pixels of own inside within that the
    // others cover, for a share of some.
    Share Covered(const CRgn& own, const CRgn* cut, CRgn* taken = nullptr) const;

private:
    // A layer of pixels split in halves, and those again, down to tiles: the part of it inside a
    // box is put together from the pieces the box holds.
    struct Piece;
    static std::unique_ptr<Piece> Split(std::unique_ptr<CRgn> region, const RECT& area);
    static void Collect(const Piece& piece, const RECT& box, CRgn& out);
    // The layer's pixels inside box.
    static bool Inside(const Piece* layer, const RECT& box, CRgn& out);

    RECT m_within;
    std::unique_ptr<Piece> m_once;
    std::unique_ptr<Piece> m_twice;
    bool m_made = false;
};
