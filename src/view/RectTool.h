// The tool that creates a part by dragging: it owns the pending part (the
// template of the kind and settings to create), shows the frame between the
// press and the pointer, and at the release puts a selected clone of the
// pending part into the page. Parts that need more clicks and parts that grow
// point by point go through the same steps.
#pragma once

#include "view/VxTool.h"

class CVxRectTool : public CVxTool {
public:
    ~CVxRectTool() override;

    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override;

    // The handle a drag by d moves, from the part's handle count.
    static int DragHandle(int handleCount, const DPoint& d);

private:
    bool FreeCreation();
    // Asked with the environment, which only queries; asked with null it counts a
    // click.
    bool NeedsMoreClicks();
    // The feedback for the offset (or, for a new point, at the absolute point).
    void DrawFeedback(const DPoint& offsetOrPoint);
    void Complete(CVxPartsList* page, bool more);
};
