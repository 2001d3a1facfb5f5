/*
 * Checks how a ToolSet passes mouse and key events to its current tool and how it changes from one
 * tool to another. The tests build a FakeEditingView, whose tools note the calls they get, drive
 * its ToolSet and then compare the notes. SelectTool changes the tool at once, while RequestSwitch
 * leaves a pending switch that the next button event carries out. The rest covers what a change
 * takes with it: the pending part, the placing flag and a text part still being edited.
 */
#include "FakeEditingView.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(ToolSet, DropsEventsUntilAttached) {
    // This set is built straight from MakeTools, with no view behind it, so the same events that
    // reach a tool in the next test must leave no trace here.
    ToolSet tools(FakeEditingView::MakeTools());
    auto& select = static_cast<RecordingTool&>(*tools.GetTool(toolSelect));
    tools.OnButtonDown(nullptr, 0, {});
    tools.OnMouseMove(nullptr, 0, {});
    tools.OnKeyDown(nullptr, VK_ESCAPE, 1, 0);
    EXPECT_TRUE(select.calls.empty());
}

TEST(ToolSet, RoutesToTheCurrentTool) {
    FakeEditingView view;
    view.tools.SelectTool(toolRect, nullptr, nullptr);
    view.tools.OnButtonDown(nullptr, MK_SHIFT, {1.0, 2.0});
    view.tools.OnMouseMove(nullptr, 0, {});
    view.tools.OnButtonUp(nullptr, 0, {});
    view.tools.OnDoubleClick(nullptr, 0, {});
    view.tools.OnRightButtonDown(nullptr, 0, {});
    EXPECT_EQ(view.Tool(toolRect).calls, (Calls{"down", "move", "up", "dbl", "right"}));
    // A new view starts with the select tool, so the change to the rectangle tool ends that one
    // first, and none of the five events reaches it.
    EXPECT_EQ(view.Tool(toolSelect).calls, (Calls{"EndTool(1,0)"}));
    EXPECT_EQ(view.Tool(toolRect).env, &view.event);
    EXPECT_EQ(view.event.GetView(), &view.window);
}

TEST(ToolSet, ChoosingTheCurrentToolStillEndsIt) {
    FakeEditingView view;
    view.tools.SelectTool(toolSelect, nullptr, nullptr);
    EXPECT_EQ(view.Tool(toolSelect).calls, (Calls{"EndTool(1,0)"}));
    EXPECT_EQ(view.tools.currentId, toolSelect);
}

TEST(ToolSet, PendingPartGoesOnlyToRectangleAndPointTools) {
    FakeEditingView view;
    CVxParts part;
    for (const int id : {toolRect, toolPoint, toolRotate, toolScroll, toolSelect}) {
        view.tools.SelectTool(id, nullptr, &part);
        EXPECT_EQ(view.tools.GetCurrent()->part,
                  (id == toolRect || id == toolPoint) ? &part : nullptr)
            << id;
        // The part is declared after the view and so is destroyed before it; clearing the pointer
        // keeps a tool from holding a dead part.
        view.tools.GetCurrent()->part = nullptr;
    }
}

TEST(ToolSet, RequestedSwitchWaitsForAButtonEvent) {
    FakeEditingView view;
    // The select tool asks for the rotate tool when it handles the move, but a move or a key
    // leaves the request pending.
    view.Tool(toolSelect).switchOnEvent = toolRotate;
    view.tools.OnMouseMove(nullptr, 0, {});
    view.tools.OnKeyDown(nullptr, 'A', 1, 0);
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_EQ(view.tools.pendingSwitch, 1);

    // With its own asking turned off, the change below can come only from the request left by the
    // move. The button event still goes to the old tool, hence "up" before "EndTool(1,0)".
    view.Tool(toolSelect).switchOnEvent = -1;
    view.tools.OnButtonUp(nullptr, 0, {});
    EXPECT_EQ(view.tools.currentId, toolRotate);
    EXPECT_EQ(view.tools.GetCurrent(), &view.Tool(toolRotate));
    EXPECT_EQ(view.tools.pendingSwitch, 0);
    EXPECT_EQ(view.Tool(toolSelect).calls, (Calls{"move", "up", "EndTool(1,0)"}));
}

TEST(ToolSet, UnknownIdsMeanTheSelectTool) {
    FakeEditingView view;
    view.tools.SelectTool(9, nullptr, nullptr);
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_EQ(view.tools.GetCurrent(), &view.Tool(toolSelect));

    view.tools.SelectTool(toolScroll, nullptr, nullptr);
    // Set by hand, to show that a change made through a pending request clears it too.
    view.tools.placing = 1;
    view.tools.RequestSwitch(-3);
    view.tools.OnButtonDown(nullptr, 0, {});
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_EQ(view.tools.GetCurrent(), &view.Tool(toolSelect));
    EXPECT_EQ(view.tools.placing, 0);
}

// A text part under in-place editing: empty when it holds no points.
class EditedTextPart : public CVxParts {
public:
    bool IsTextPart() override { return true; }
    bool IsEmpty() override { return GetPointCount() == 0; }
};

TEST(ToolSet, ChoosingAToolEndsTextEditing) {
    for (const bool empty : {true, false}) {
        FakeEditingView view;
        CVxPartsList page;
        auto* text = new EditedTextPart;
        if (!empty) {
            const DPoint points[2] = {{0.0, 0.0}, {100.0, 50.0}};
            text->SetPoints(points, 2);
        }
        page.AddPart(text);
        page.editingPart = text;
        view.tools.SelectTool(toolRect, &page, nullptr);
        // An empty text part is dropped from the page, so the pointer must not be used from here
        // on; a part with points stays and becomes the selection.
        EXPECT_EQ(page.editingPart, nullptr);
        EXPECT_EQ(page.GetParts().GetCount(), empty ? 0 : 1);
        EXPECT_EQ(page.GetSelection().GetCount(), empty ? 0 : 1);
        EXPECT_EQ(view.activations, 1);
    }
}

TEST(ToolSetKeys, EscapeEndsTheToolAskingForASwitch) {
    FakeEditingView view;
    view.tools.OnKeyDown(nullptr, VK_ESCAPE, 1, 0);
    view.tools.RequestSwitch(toolRect);
    view.tools.OnKeyDown(nullptr, VK_ESCAPE, 1, 0);
    // The first argument tells whether a switch was pending: 0 for the first Escape, 1 after
    // RequestSwitch. The second is 1 for Escape and 0 where SelectTool ends the tool.
    EXPECT_EQ(view.Tool(toolSelect).calls, (Calls{"EndTool(0,1)", "EndTool(1,1)"}));
}

TEST(ToolSetKeys, PageKeysScrollAndTheLastPointStaysOnThePage) {
    FakeEditingView view;
    view.Tool(toolSelect).lastPoint = {10.0, 20.0};
    // A page key scrolls by a single line, one message for each key press.
    view.tools.OnKeyDown(nullptr, VK_NEXT, 1, 0);
    view.tools.OnKeyDown(nullptr, VK_PRIOR, 1, 0);
    view.tools.OnKeyDown(nullptr, VK_PRIOR, 1, 0);
    const std::vector<std::pair<UINT, UINT>> expected = {
        {WM_VSCROLL, SB_LINEDOWN}, {WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_LINEUP}};
    EXPECT_EQ(view.scrolls, expected);
    // The outline drawn for the last point scrolls with the page: the point stays where it is
    // in the document, so that the outline is taken away where it went.
    EXPECT_DOUBLE_EQ(view.Tool(toolSelect).lastPoint.x, 10.0);
    EXPECT_DOUBLE_EQ(view.Tool(toolSelect).lastPoint.y, 20.0);

    view.tools.OnKeyDown(nullptr, 'A', 1, 0);
    EXPECT_EQ(view.scrolls.size(), 3u);
}

} // namespace
