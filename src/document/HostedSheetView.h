// What the sheet tabs and the main frame ask of the view the tabs host, the one that shows the
// current sheet whole, as it prints. That view is a CView that also implements this interface;
// the application installs its class, and until it does the tabs host no view.
#pragma once

struct CRuntimeClass;
class CVxPartsList;

class HostedSheetView {
public:
    virtual ~HostedSheetView() = default;

    // The sheet shown, counted from 0.
    virtual int GetSheetIndex() const = 0;
    virtual void SetSheetIndex(int index) = 0;
    // The index of the current label over the whole form.
    virtual int GetLabelIndex() const = 0;
    // The current label's page; the label index follows from the document. Null for none.
    virtual CVxPartsList* GetCurrentPage() const = 0;
    virtual void SetCurrentPage(CVxPartsList* page) = 0;
    // Scrolls so that the current label is in sight.
    virtual void ShowCurrentCell() = 0;
    // Switches the hand tool off when it is on.
    virtual void EndHandTool() = 0;
    // Zoom mode 0 is the fixed percent; 1 fits the width, 2 the height, 3 the whole paper.
    virtual int GetZoomMode() const = 0;
    virtual double GetZoomPercent() const = 0;
    virtual void SetZoom(int mode, double percent) = 0;
    // The scroll range after the paper changed.
    virtual void UpdateScrollSizes() = 0;
};

// The class of the hosted view, derived from CView and HostedSheetView; null when none is
// installed.
CRuntimeClass* GetHostedSheetViewClass();
void SetHostedSheetViewClass(CRuntimeClass* viewClass);
