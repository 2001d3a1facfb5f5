// The clips of a sheet's cells, each cut free of its neighbours, kept with the layout they were
// made for. Building one means a region per label of the form, many of them curved, while
// drawing a cell's parts costs far less; a repaint reuses them until the form, the zoom or the
// scroll changes.
#pragma once

#include "document/LabelCell.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "print/SheetForm.h"

#include <memory>
#include <vector>

class CDC;
class CRgn;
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
    struct Entry {
        Key key;
        // Null when no clip could be made: the cell is then drawn unclipped.
        std::unique_ptr<CRgn> clip;
    };

    static Key KeyOf(CDC* dc, const LabelCell& label, int index, double x, double y, double width,
                     double height, int shapeKind, int printMarginFlag);
    bool SameLayout(const CSheetForm& form, int upright) const;

    int m_kind = -1;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_upright = 0;
    std::vector<SheetFormEntry> m_items;
    std::vector<Entry> m_entries;
};
