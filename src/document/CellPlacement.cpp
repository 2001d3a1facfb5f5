/*
 * Subtracts the cell's centre, truncated toward zero, from the given point: 0 and 630.5 give
 * origin -630.
 */
#include "document/CellPlacement.h"

#include "platform/gdi/CDC.h"

#include <cmath>

CPoint OffsetOriginForCell(CDC* dc, CPoint point, DPoint a, DPoint b, DPoint size) {
    const int x = point.x - static_cast<int>(std::trunc(size.x / 2 + a.x + b.x));
    const int y = point.y - static_cast<int>(std::trunc(size.y / 2 + a.y + b.y));
    return dc->SetWindowOrg(x, y);
}
