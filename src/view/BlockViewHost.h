// What the block editor view needs of the application object and its main frame: the colours
// of the canvas, guides and grid, the printer's metrics and banner mode, the frame's options
// (ruler origin at the cell centre, rulers shown), its status bar panes, ruler marks, object
// list and text bar, and the frame's record of its layout view. The application installs the
// one implementation; without it (tests, exports) the view uses the first colour scheme, knows
// no printer and shows nothing outside its window. The sheet view uses the same printer metrics,
// print-frame value, status panes and ruler marks.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVexaroView;
class CVxPartsList;
class TextStyleOperations;

// The printer's page in 0.1 mm, as the application keeps it for the views.
struct ViewPrinterMetrics {
    int offsetX = 0;
    int offsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

class BlockViewHost {
public:
    virtual ~BlockViewHost() = default;

    virtual COLORREF GetMarginColor() = 0;
    virtual COLORREF GetGuideColor() = 0;
    virtual COLORREF GetGridColor() = 0;
    // The application keeps the print-frame value that the view reads from the profile.
    virtual void SetPrintFrame(int value) = 0;

    // False while the printer's metrics are not known.
    virtual bool GetPrinterMetrics(ViewPrinterMetrics& out) = 0;
    virtual bool IsBannerPrinting() = 0;

    // The main frame's layout view; null clears it.
    virtual void SetLayoutView(CVexaroView* view) = 0;
    virtual bool RulerOriginAtCentre() = 0;
    // Status bar panes 1 to 4.
    virtual void SetStatusText(int pane, const CString& text) = 0;
    virtual CString GetStatusText(int pane) = 0;
    virtual bool RulersShown() = 0;
    // Draws (or, drawn again at the same place, erases) the mouse mark on a ruler, at a client
    // coordinate of the view.
    virtual void DrawRulerMark(bool horizontal, int at) = 0;
    virtual void SyncObjectListSelection(CVxPartsList* page) = 0;
    virtual void UpdateTextBar() = 0;
    // The frame's text-style operations; null while there is no frame to carry them out.
    virtual TextStyleOperations* GetTextStyleOperations() { return nullptr; }
};

// The installed host, or null.
BlockViewHost* GetBlockViewHost();
void SetBlockViewHost(BlockViewHost* host);
