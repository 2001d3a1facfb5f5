// What the sheet view needs of the main frame beyond what the block editor view needs of it
// (status panes, rulers, printer metrics: BlockViewHost): the frame's record of its sheet view
// and the switch to the block editor view. The application installs the one implementation;
// without it (tests) the view is recorded nowhere and a double click opens no other view.
#pragma once

class CVexaSheetView;

class SheetViewHost {
public:
    virtual ~SheetViewHost() = default;

    // The frame's sheet view; null clears it.
    virtual void SetSheetView(CVexaSheetView* view) = 0;
    // The frame shows the block editor view in place of the sheet view.
    virtual void ShowBlockEditor() = 0;
};

// The installed host, or null.
SheetViewHost* GetSheetViewHost();
void SetSheetViewHost(SheetViewHost* host);
