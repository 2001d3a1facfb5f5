// The tool that is current most of the time: selects by click and rubber band, moves the
// selection or a copy of it, resizes and reshapes by the handles, hands presses on a rotation
// handle to the rotate tool, drags guide lines, nudges the selection with the arrow keys and
// enters the inner editing of tables.
#pragma once

#include "view/VxTool.h"

class CVxSelectTool : public CVxTool {
public:
    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnDoubleClick(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) override;
    void OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) override;
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override;
    void GiveUpDrag(CVxPartsList* page) override;

    // The guide-line drag the press started, or null.
    void* viewDrag = nullptr;
    // The handle feedback on screen was drawn after a proportion or axis rule changed it.
    int ratioApplied = 0;

private:
    void PressPart(CVxPartsList* page, UINT flags, const DPoint& point, CVxParts* hit);
    void PressEmpty(CVxPartsList* page);
    void MoveHandle(UINT flags, DPoint point);
    void MoveSelection(CVxPartsList* page, UINT flags, DPoint point);
    void ReleaseHandle();
    void ReleaseMove(CVxPartsList* page, UINT flags, DPoint point);
    void CopySelection(CVxPartsList* page, const DPoint& d);
    void ReleaseBand(CVxPartsList* page, UINT flags);
    void Nudge(CVxPartsList* page, DPoint d);
    // The handle drag's feedback for the offset from the start point (drawing twice erases).
    void DrawHandleFeedback(const DPoint& offset);
    // The part that turns on the spot instead of moving: immovable and the only one selected.
    bool TurnsOnSpot(CVxPartsList* page) const;
    double TurnFor(const DPoint& p) const;
    // The only selected part when it is a table in inner editing.
    CVxParts* InnerTable(CVxPartsList* page) const;
    // Erases the feedback of the drag in progress; 1 when there was some.
    int EraseDrag(CVxPartsList* page);
    // Ends the tool's state after a release or an abandoned drag.
    void Reset();
};
