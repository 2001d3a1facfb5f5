// The pointer mark on a ruler: a white dotted line drawn inverting, so that drawing it again
// at the same place takes it away.
#pragma once

class CWnd;

void DrawRulerMarkLine(CWnd& ruler, int x1, int y1, int x2, int y2);
