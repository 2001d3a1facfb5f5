// The tool that turns one selected part about the centre of its frame by
// dragging its rotation handle; the select tool hands presses on that handle
// over to it.
#pragma once

#include "view/VxTool.h"

class CVxRotateTool : public CVxTool {
public:
    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override;

    // The turn in degrees that brings the grabbed handle to the point.
    double TurnFor(const DPoint& point);
};
