// The hand tool: dragging scrolls the view so that the content follows the pointer.
#pragma once

#include "view/VxTool.h"

class CVxScrollTool : public CVxTool {
public:
    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) override;
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override;

    int dragging = 0;
    // The pointer in view pixels at the last scroll step.
    DPoint anchor;
};
