// An A4 sheet of many small labels: a square grid of side × side labels, rectangular or round,
// touching their neighbours or apart, as one group of a fixed form or as as many free labels.
// A grid of a pitch and a label size of its own overlaps or stacks its labels on the A4 paper,
// or with its paper of the grid's size reaches far past any printer's page. Every label shows
// its own page with one rectangle on it, so each label is drawn through its own clip.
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
    // Rows of the grid; 0 for side.
    int rows = 0;
    // Label size and pitch in 0.1 mm, both taken when size is set: the paper is then A4 for
    // paperOfGrid false, else as large as the grid.
    double size = 0;
    double pitch = 0;
    bool paperOfGrid = false;
};

inline void MakeLabelGridSheet(CVexaroDoc& doc, const LabelGrid& grid) {
    doc.form = CSheetForm();
    doc.form.kind = grid.free ? kFormKindFree : kFormKindFixed;
    const int rows = grid.rows > 0 ? grid.rows : grid.side;
    const bool sized = grid.size > 0;
    doc.form.width = sized && grid.paperOfGrid ? grid.pitch * grid.side : kLabelPaperWidth;
    doc.form.height = sized && grid.paperOfGrid ? grid.pitch * rows : kLabelPaperHeight;
    const double pitchX = sized ? grid.pitch : kLabelPaperWidth / grid.side;
    const double pitchY = sized ? grid.pitch : kLabelPaperHeight / rows;
    // Apart, a fifth of the pitch lies between two labels.
    const double share = grid.apart ? 0.8 : 1.0;
    const double width = sized ? grid.size : pitchX * share;
    const double height = sized ? grid.size : pitchY * share;
    CSheetFormItem group;
    group.shape = grid.round ? 1 : 0;
    group.labelWidth = width;
    group.labelHeight = height;
    for (int k = 0; k < grid.side; ++k) {
        group.columnPositions.push_back(k * pitchX);
    }
    for (int k = 0; k < rows; ++k) {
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
