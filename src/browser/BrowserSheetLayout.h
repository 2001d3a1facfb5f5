// What the material browser and the open browser sheets share: the thumbnail size column (a
// group box with "小" and "大" over a slider), the anchoring of their controls, the pages that
// grow with the window, the smallest size the user can drag the sheet to, and the window
// rectangle kept in the profile.
#pragma once

#include "controls/ArrangeItem.h"
#include "platform/base/CRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/Static.h"

class CPropertySheet;
struct MINMAXINFO;

// The thumbnail edge for a slider position: 50 + 2 × position pixels. A position outside
// 0..100 is reset to 0 first.
int ThumbnailEdgeFromSlider(int& position);

// The measures the sheets lay their added controls out by: the active page's rectangle P, the
// page's margin m (P.left), the OK button's size w × h and its first rectangle K, and the gap g
// between OK and Cancel in the sheet's own row.
struct SheetMeasures {
    CRect P;
    CRect K;
    int m = 0;
    int w = 0;
    int h = 0;
    int g = 0;
};

class BrowserSheetLayout {
public:
    // Takes the measures, puts OK right of the page and Cancel under it and hides Help; false
    // when the sheet has no page or buttons yet.
    static bool PlaceOkAndCancel(CPropertySheet& sheet, SheetMeasures& out);
    // The slider's position when the user moved it (it has the focus), else false.
    bool TakeSliderMove(int& position);
    // The active page, the slider position and the window rectangle under the prefix.
    static void SaveState(CPropertySheet& sheet, const CString& prefix, int sliderPosition);

    // The group box, the two labels and the slider, in a column x..x + width starting at top;
    // h is a button's height and m the page's margin.
    void CreateSizeControls(CWnd* sheet, int x, int top, int width, int h, int m, int position);
    // Registers the size column's controls with the anchor flags right and top.
    void AnchorSizeControls();
    // Keeps the client area as the smallest size and the active page's rectangle as the one
    // the pages grow from.
    void Finish(CPropertySheet& sheet);
    // The pages grown by the change of the client size, then the anchored controls moved.
    void OnSize(CPropertySheet& sheet);
    void FillMinMaxInfo(CWnd& sheet, MINMAXINFO* info) const;

    // The sheet's window to the rectangle stored under the key ("%d,%d,%d,%d"), when it holds
    // four numbers and lies on a screen.
    static void LoadWindowRect(CWnd& sheet, const CString& key);
    static void SaveWindowRect(CWnd& sheet, const CString& key);

    CArrangeItem arrange;
    CButton group;
    CStatic small;
    CStatic large;
    CSliderCtrl slider;
    CRect minClient;
    CRect initialPage;
};

// The rectangle of a child window in its parent's client coordinates.
CRect ChildRect(CWnd* child);
