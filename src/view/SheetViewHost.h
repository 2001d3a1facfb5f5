// What the sheet view needs of the main frame beyond what the block editor view needs of it
// (status panes, rulers, printer metrics: BlockViewHost): the switch to the block editor view.
// The application installs the one implementation; without it (tests) a double click opens no
// other view.
#pragma once

class SheetViewHost {
public:
    virtual ~SheetViewHost() = default;

    // The frame shows the block editor view in place of the sheet view.
    virtual void ShowBlockEditor() = 0;
};

// The installed host, or null.
SheetViewHost* GetSheetViewHost();
void SetSheetViewHost(SheetViewHost* host);
