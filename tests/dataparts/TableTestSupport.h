// Tables as the tests make them: square cells of 100 units from the origin, selected and
// edited through the same calls the editing tools make, with an environment in point-edit
// mode (inner editing) or not.
#pragma once

#include "dataparts/VxTableParts.h"
#include "engine/VxEventDefine.h"

#include <memory>

class PlainEditEnv : public CVxEventDefine {
public:
    int IsPointEditMode(CVxParts* /*part*/) override { return 0; }
};

inline HyouAttrRecord TableRecord(int rows, int cols) {
    HyouAttrRecord record;
    CVxHyouParts::DefaultHeader(record);
    record.rows = rows;
    record.cols = cols;
    record.cellCount = rows * cols;
    return record;
}

inline std::unique_ptr<CVxHyouParts> MakeTable(int rows, int cols, double cell = 100.0) {
    auto table = std::make_unique<CVxHyouParts>();
    const DPoint origin[2] = {{0.0, 0.0}, {0.0, 0.0}};
    table->SetPoints(origin, 2);
    table->Create(TableRecord(rows, cols), {cell * cols, cell * rows});
    return table;
}

inline DPoint CellCentre(int row, int col, double cell = 100.0) {
    return {cell * col + cell / 2, cell * row + cell / 2};
}

// A click on the first cell and a drag to the second, as the select tool does it.
inline void SelectCells(CVxHyouParts& table, CVxEventDefine& env, int r0, int c0, int r1, int c1) {
    const DPoint from = CellCentre(r0, c0);
    const DPoint to = CellCentre(r1, c1);
    table.HitTest(from.x, from.y, &env);
    table.DrawHandleDragFeedback(&env, 0, to.x - from.x, to.y - from.y);
}
