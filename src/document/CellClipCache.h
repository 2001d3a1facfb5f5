// The clips of a sheet's cells, each cut free of its neighbours, kept with the layout they were
// made for, and the index of the layout's labels they are cut with. Building a clip means a
// region for each label that meets the cell, many of them curved, while drawing a cell's parts
// costs far less; a repaint reuses them until the form, the zoom or the scroll changes.
#pragma once

#include "document/CellCoverage.h"
#include "document/CellShapesIndex.h"
#include "document/LabelCell.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "print/SheetForm.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class CDC;
class CRgn;
class CVxPartsList;
class CellShapes;

class CellClipCache {
public:
    CellClipCache();
    ~CellClipCache();
    CellClipCache(const CellClipCache&) = delete;
    CellClipCache& operator=(const CellClipCache&) = delete;

    // Selects into dc the clip shapes.ClipSheetCell would (shapes made of form and upright),
    // built on the first call for this cell, layout, mapping and device size.
    void ClipSheetCell(const CSheetForm& form, int upright, CDC* dc, const LabelCell& label,
                       int index, double x, double y, double width, double height, int shapeKind,
                       int printMarginFlag);
    // Sets on dc the picture print's clip of label index that
    // shapes.ClipCellAgainstNeighbours would, told from what the labels cut on dc when the cell
    // meets many of them.
    void ClipCellAgainstNeighbours(const CSheetForm& form, int upright, CDC* dc, int index,
                                   int printMarginFlag);
    // The labels of form, indexed again when the layout has changed.
    const CellShapesIndex& Labels(const CSheetForm& form, int upright);

    // A drawing pass over the cells of form: the layout is compared with the kept one once, at
    // the start, not for every cell, which for a form of thousands of free labels would cost
    // the square of them. The form must not change while the pass lasts.
    class Pass {
    public:
        Pass(CellClipCache& cache, const CSheetForm& form, int upright);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        // The cell the pass draws now: page shows label.
        void SetCell(const CVxPartsList* page, const LabelCell& label);

    private:
        CellClipCache& m_cache;
        const CSheetForm* m_before;
        const CVxPartsList* m_beforePage;
        LabelCell m_beforeLabel;
    };
    // The label of page while a pass draws its cell, else null: found from the page, it costs
    // a walk of the pages and the labels for every cell of the sheet.
    const LabelCell* DrawnLabel(const CVxPartsList* page) const;

private:
    struct Key {
        int index;
        double x, y, width, height;
        int shapeKind;
        int printMarginFlag;
        BOOL printing;
        int mapMode;
        int graphicsMode;
        POINT windowOrg, viewportOrg;
        SIZE windowExt, viewportExt;
        XFORM world;
        int dpiX, dpiY;
        bool plain;
        int shape;
        double labelWidth, labelHeight;
        UINT radius;
        double holeDiameter;
        bool hasDecoration;
        FORMDATA_DECO decoration;
        // The device pixels the clip was made for: round shapes are made only there.
        RECT window;

        bool operator==(const Key& other) const;
    };
    // Mixes the fields a cell's place and the mapping tell apart most.
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static Key KeyOf(CDC* dc, const LabelCell& label, int index, double x, double y, double width,
                     double height, int shapeKind, int printMarginFlag);
    bool SameLayout(const CSheetForm& form, int upright) const;
    // What the labels cover on dc as it is mapped now, made when the mapping has changed.
    const CellCoverage& CoverageOn(const CellShapes& shapes, CDC* dc,
                                   const CellShapesIndex& labels);
    // What the labels cut from the picture print's cells on dc as it is mapped now, made when
    // the mapping or printMarginFlag has changed.
    const CellCoverage& TargetCoverageOn(const CellShapes& shapes, CDC* dc,
                                         const CellShapesIndex& labels, int printMarginFlag);
    // Forgets everything made for another layout than form's.
    void Follow(const CSheetForm& form, int upright);

    int m_kind = -1;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_upright = 0;
    std::vector<SheetFormEntry> m_items;
    std::unique_ptr<CellShapesIndex> m_labels;
    // The form of the pass under way, whose layout is known to be the kept one.
    const CSheetForm* m_passForm = nullptr;
    // The cell the pass draws now.
    const CVxPartsList* m_passPage = nullptr;
    LabelCell m_passLabel;
    // What the labels cover on the device and mapping of coverageKey (its cell fields unset):
    // made for the first cell that meets many labels, kept for the cells after it.
    std::unique_ptr<CellCoverage> m_coverage;
    Key m_coverageKey{};
    // The same for the picture print's cells.
    std::unique_ptr<CellCoverage> m_targetCoverage;
    Key m_targetCoverageKey{};
    // A clip is null when none could be made: the cell is then drawn unclipped.
    std::unordered_map<Key, std::unique_ptr<CRgn>, KeyHash> m_entries;
};

// The document's cache, made on first use.
CellClipCache& KeptCellClips(std::unique_ptr<CellClipCache>& cache);
