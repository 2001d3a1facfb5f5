// Where the paper lies on a printer page and on the screen, the same for both editing views:
// the printer mapping of a view's pages with the copies the view repeats itself, and the frame
// of the printer's printable area drawn over the paper on the screen.
#pragma once

#include "platform/base/WinTypes.h"
#include "view/DrawCounters.h"

class CDC;
class CPrintInfo;
class CVexaroDoc;

// The paper lands with its top-left corner on the sheet's, moved by the print offsets; banner
// pages follow each other along the paper. At the last page of a copy the copies count drops
// and the printer tallies restart; printing stops when no copy is left.
void MapPrinterPage(CDC* pDC, CPrintInfo* pInfo, CVexaroDoc* doc, int& copiesToRepeat,
                    DrawCounters& counters);

// The printable area in the colour, dotted; nothing while the printer's metrics are unknown.
void DrawPrintableArea(CDC* dc, CVexaroDoc* doc, COLORREF colour);
