// The tools of one editing view: knows the current tool, routes the view's mouse and key events
// to it and switches tools, at once or after the event that asked for the switch.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"
#include "view/VxTool.h"

#include <array>
#include <memory>

class CVxEventDefine;
class CVxParts;
class CVxPartsList;
class EditingViewSite;

enum ToolId { toolSelect = 0, toolRect = 1, toolPoint = 2, toolRotate = 3, toolScroll = 4 };

class ToolSet {
public:
    static constexpr int kToolCount = 5;
    // The select, rectangle, point, rotate and scroll tools, in this order; none may be null.
    using Tools = std::array<std::unique_ptr<CVxTool>, kToolCount>;

    explicit ToolSet(Tools tools);
    ToolSet(const ToolSet&) = delete;
    ToolSet& operator=(const ToolSet&) = delete;

    // Wires the view, its environment and the tools together; until then every event is dropped.
    void Attach(EditingViewSite* view, CVxEventDefine* environment);

    // A switch requested while one of these four events was routed is applied after it.
    void OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point);
    void OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point);
    void OnDoubleClick(CVxPartsList* page, UINT flags, const DPoint& point);
    void OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point);
    void OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point);
    void OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags);

    // The mouse was taken from the view while a tool held it for a drag (a command, the view
    // hidden, a modal window): the drag is given up, nothing changes, its timers stop, and the
    // tool the user had when the press began is current again, so a turn the select tool
    // handed over ends in the select tool and the hand tool stays the hand tool.
    void GiveUpDrag(CVxPartsList* page);

    void RequestSwitch(int id);
    void ApplyPendingSwitch();
    // Switches at once, ending any in-place text editing of the page and the current tool's
    // interaction first. part is the pending part of the rectangle and point tools, which take
    // it over; any id outside 1 to 4 selects the select tool. The point tool given a point
    // places its part there, centred on it or, without centre, starting at it and sized from
    // extra (the part's natural size); the part then follows the mouse until a click.
    void SelectTool(int id, CVxPartsList* page, CVxParts* part, const DPoint* point = nullptr,
                    const void* extra = nullptr, int centre = 0);

    // Ends the in-place text editing of the page: an empty part is deleted, any other one is
    // selected when keep is set; the view becomes active again. False when nothing was edited.
    bool EndTextEditing(CVxPartsList* page, bool keep);

    int GetCurrentId() const { return currentId; }
    CVxTool* GetCurrent() const { return current; }
    CVxTool* GetTool(int id) const { return m_tools[static_cast<size_t>(ToolIndex(id))].get(); }
    EditingViewSite* GetView() const { return m_view; }

    int currentId = toolSelect;
    CVxTool* current = nullptr;
    CVxEventDefine* env = nullptr;
    int pendingSwitch = 0;
    int pendingId = 0;
    // The point tool is placing a ready-made part that follows the mouse.
    int placing = 0;

private:
    static int ToolIndex(int id) { return id >= toolRect && id <= toolScroll ? id : toolSelect; }
    void ApplyAfterEvent();
    void PlaceAt(const DPoint& point, const void* extra, int centre);

    Tools m_tools;
    EditingViewSite* m_view = nullptr;
    // The tool current when the last press began, before the press could hand it on.
    int m_pressId = toolSelect;
};
