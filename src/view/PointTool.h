// The tool that creates parts click by click (a polyline, polygon or curve gets
// one point per click and is finished by a double click), places ready-made
// parts that follow the mouse until a click puts them down, and under which the
// view's click modes run.
#pragma once

#include "view/VxTool.h"

class CVxPointTool : public CVxTool {
public:
    ~CVxPointTool() override;

    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnDoubleClick(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
    void FinishPart(CVxPartsList* page) override;
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override;

private:
    bool Placing() const;
    // The placement offset from the start point, kept inside the world and
    // snapped.
    DPoint PlacementOffset(const DPoint& point);
};
