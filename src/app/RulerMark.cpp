/*
 * Draws one dotted XOR line straight on the ruler's window, and nothing without a window; the old
 * pen goes back before the local one is destroyed.
 */
#include "app/RulerMark.h"

#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"

void DrawRulerMarkLine(CWnd& ruler, int x1, int y1, int x2, int y2) {
    if (!ruler.GetSafeHwnd()) {
        return;
    }
    CClientDC dc(&ruler);
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    const int rop = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SetROP2(rop);
    dc.SelectObject(old);
}
