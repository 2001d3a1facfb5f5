// Feeds arbitrary bytes to the table part's archive form, as a document read does. Malformed
// input must end in CArchiveException; a table that reads must survive its own editing (hit
// tests, a cell range merged and unmerged, a line dragged, a resize, turns and a mirror), be
// drawn, and store again.
#include "dataparts/VxTableParts.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <vector>

namespace {

void Draw(CVxHyouParts& table) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(64, 64, 1, 24, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    table.Draw(&dc, nullptr);
    dc.SelectObject(old);
}

void Exercise(CVxHyouParts& table) {
    CVxEventDefine env;
    const DPoint* pts = table.GetDrawPoints();
    const DPoint a = pts[0];
    const DPoint b = pts[1];
    const DPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    table.HitTest(mid.x, mid.y, &env);
    table.DrawHandleDragFeedback(&env, 0, b.x - mid.x, b.y - mid.y);
    table.MergeCells();
    HyouAttrRecord record;
    table.GetCellAttr(record);
    table.SetCellAttr(record);
    table.UnmergeCells();
    table.HitTest(a.x, mid.y, &env);
    table.HitTest(mid.x, a.y + (b.y - a.y) / 3, &env);
    HyouLineAttr line;
    table.GetSelectedLineAttr(line);
    table.SetSelectedLineAttr(line.style, line.width, line.colour);
    table.MoveBy(7.0, -3.0);
    table.HitTestInner(mid.x, mid.y, nullptr, &env);
    table.ClearSelection();
    Draw(table);
    table.RotateBy(33.0, nullptr);
    table.Flip(&env, 1);
    table.Resize(table.GetRows() + 1, table.GetCols() - 1);
    Draw(table);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    table.Serialize(ar);
    ar.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CVxHyouParts table;
    try {
        CArchive ar(&file, CArchive::load);
        table.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    Exercise(table);
    return 0;
}
