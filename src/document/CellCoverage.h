// What the labels of a sheet cover on one device and mapping, each as the shape it cuts from its
// neighbours' cells: the pixels at least one covers and those two or more cover, made once for
// the page. A cell's clip is its label less what the others cover; told from these two, a cell
// whose label the others take whole or leave alone costs a few regions of its own size, however
// many labels lie on it, where cutting them one by one costs a region for every pair that meets.
#pragma once

#include "document/CellShapesIndex.h"
#include "platform/base/WinTypes.h"

#include <memory>

class CDC;
class CRgn;
class CellShapes;

class CellCoverage {
public:
    // Every label of labels as shapes cuts it from its neighbours on dc as it is mapped now,
    // inside within (device pixels).
    CellCoverage(const CellShapes& shapes, CDC* dc, const CellShapesIndex& labels,
                 const RECT& within);
    ~CellCoverage();
    CellCoverage(const CellCoverage&) = delete;
    CellCoverage& operator=(const CellCoverage&) = delete;

    // How much of a cell's pixels inside within the other labels cover.
    enum class Share { none, all, some, unknown };
    // own is the cell's region, cut the region its own label cuts from the others (none when
    // it cuts nothing).
    Share Covered(const CRgn& own, const CRgn* cut) const;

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
