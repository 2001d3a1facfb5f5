// An A4 sheet of many small labels: a square grid of side × side labels, rectangular or round,
// touching their neighbours or apart, as one group of a fixed form or as as many free labels.
// Every label shows its own page with one rectangle on it, so each label is drawn through its
// own clip.
#pragma once

#include "LabelSheetDesign.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

struct LabelGrid {
    int side = 10;
    bool round = false;
    bool apart = false;
    bool free = false;
};

inline void MakeLabelGridSheet(CVexaroDoc& doc, const LabelGrid& grid) {
    doc.form = CSheetForm();
    doc.form.kind = grid.free ? kFormKindFree : kFormKindFixed;
    doc.form.width = kLabelPaperWidth;
    doc.form.height = kLabelPaperHeight;
    const double pitchX = kLabelPaperWidth / grid.side;
    const double pitchY = kLabelPaperHeight / grid.side;
    // Apart, a fifth of the pitch lies between two labels.
    const double width = grid.apart ? pitchX * 0.8 : pitchX;
    const double height = grid.apart ? pitchY * 0.8 : pitchY;
    CSheetFormItem group;
    group.shape = grid.round ? 1 : 0;
    group.labelWidth = width;
    group.labelHeight = height;
    for (int k = 0; k < grid.side; ++k) {
        group.columnPositions.push_back(k * pitchX);
        group.rowPositions.push_back(k * pitchY);
    }
    if (grid.free) {
        for (double y : group.rowPositions) {
            for (double x : group.columnPositions) {
                CSheetFormFreeItem label;
                label.shape = group.shape;
                label.labelWidth = width;
                label.labelHeight = height;
                label.x = x;
                label.y = y;
                doc.form.items.emplace_back(std::move(label));
            }
        }
    } else {
        doc.form.items.emplace_back(std::move(group));
    }
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        auto* part = new CVxRectParts;
        const DPoint pts[2] = {{-width * 0.3, -height * 0.3}, {width * 0.3, height * 0.3}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        doc.GetPage(p)->AddPart(part);
    }
}
