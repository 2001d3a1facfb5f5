// The base of the editing tools: one small state machine per tool, fed by the tool set with the
// view's mouse and key events in document coordinates. Tools reach the view only through the
// editing environment and never switch tools inside their handlers: they ask the tool set.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

class CVxEventDefine;
class CVxParts;
class CVxPartsList;
class ToolSet;

class CVxTool {
public:
    CVxTool() = default;
    virtual ~CVxTool() = default;
    CVxTool(const CVxTool&) = delete;
    CVxTool& operator=(const CVxTool&) = delete;

    // flags are the message's mouse-key flags (MK_SHIFT, MK_CONTROL).
    virtual void OnButtonDown(CVxPartsList* /*page*/, UINT /*flags*/, const DPoint& /*point*/) {}
    virtual void OnMouseMove(CVxPartsList* /*page*/, UINT /*flags*/, const DPoint& /*point*/) {}
    virtual void OnButtonUp(CVxPartsList* /*page*/, UINT /*flags*/, const DPoint& /*point*/) {}
    virtual void OnDoubleClick(CVxPartsList* /*page*/, UINT /*flags*/, const DPoint& /*point*/) {}
    virtual void OnRightButtonDown(CVxPartsList* /*page*/, UINT /*flags*/,
                                   const DPoint& /*point*/) {}
    // Escape abandons the interaction; Page Up and Page Down scroll the view a line (with Ctrl
    // sideways), and the last point follows the scroll so that the feedback stays in place.
    virtual void OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags);
    // Commits a part that is being placed.
    virtual void FinishPart(CVxPartsList* /*page*/) {}
    // Abandons the interaction in progress; 1 when a drag was in progress. Tools that own their
    // pending part delete it when deletePart is set.
    virtual int EndTool(int deletePart, CVxPartsList* page, int requestSwitch);
    // The mouse was taken from the view in the middle of a drag: the drag ends as if it had not
    // begun, its feedback erased and the mouse let go, and no other tool is asked for. The
    // pending part stays the tool's.
    virtual void GiveUpDrag(CVxPartsList* page) { EndTool(0, page, 0); }

    int state = 0;
    CVxParts* part = nullptr;
    int handle = 0;
    DPoint startPoint;
    DPoint lastPoint;
    int firstMove = 0;
    CVxEventDefine* env = nullptr;
    ToolSet* toolSet = nullptr;
};
