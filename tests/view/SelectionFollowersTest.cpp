// What follows the block editor's selection, whatever changed it: the status bar's place and
// size and the object list's highlighted entries after a click on the canvas, select-all,
// delete, paste and a place typed on the position page; and the zoom choices, which keep the
// selection or the label in the window instead of scrolling to an empty part of the canvas.
#include "EditCommandsFixture.h"
#include "view/PartPropertyEdit.h"

namespace {

class SelectionFollowersTest : public EditCommandsTest {
protected:
    void SetUp() override {
        MakeView(640, 480);
        view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3); // 100 %
    }
    void Mouse(UINT message, double x, double y, UINT flags = 0) {
        const POINT p = ToDevice(x, y);
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }
    // The place the status bar shows, "(x, y)", or empty.
    CString Place() { return host.panes[2].Left(host.panes[2].Find(')') + 1); }
    // The document point in the middle of the window.
    DPoint Middle() {
        const RECT client = view->GetClientRect();
        DPoint p{client.right / 2.0, client.bottom / 2.0};
        view->GetEvent().DeviceToLogicalPoint(p);
        return p;
    }
};

// The A4 cell's corner is (-1050, -1485): a frame at (-1000, -1400) stands at (5.0, 8.5) mm.
TEST_F(SelectionFollowersTest, TheStatusBarAndTheListFollowEverySourceOfTheSelection) {
    CVxRectParts* part = AddFrame(-1000, -1400, -800, -1300, false);
    kinds.editors[part] = PropertyEditor::barcode;
    const struct {
        const char* source;
        std::function<void()> act;
        const char* place;
    } steps[] = {
        {"click on the canvas",
         [&] {
             Mouse(WM_LBUTTONDOWN, -900, -1350, MK_LBUTTON);
             Mouse(WM_LBUTTONUP, -900, -1350);
         },
         "(5.0, 8.5)"},
        {"place typed on the position page",
         [&] {
             kinds.propertySheet = [](PartPropertyEdit& edit) {
                 edit.values.x = "20";
                 edit.values.y = "30";
                 edit.BeginChange();
                 edit.ApplyPosition();
                 edit.EndChange();
             };
             Command(ID_PART_PROPERTIES);
             kinds.propertySheet = nullptr;
         },
         "(20.0, 30.0)"},
        {"copy and paste",
         [&] {
             Command(ID_EDIT_COPY_PARTS);
             Command(ID_EDIT_PASTE_PARTS);
         },
         "(23.0, 27.0)"},
        {"select all", [&] { Command(ID_EDIT_SELECT_ALL_PARTS); }, "(20.0, 27.0)"},
        {"delete", [&] { Command(ID_EDIT_DELETE_PARTS); }, ""},
    };
    for (const auto& step : steps) {
        const int syncs = host.syncs;
        step.act();
        EXPECT_EQ(Place(), CString(step.place)) << step.source;
        EXPECT_GT(host.syncs, syncs) << step.source << ": the list was not brought in step";
    }
}

// From 100 % with the cell in the middle, each zoom choice keeps the selection's centre, the
// point in the middle or the cell's centre in the window's middle.
TEST_F(SelectionFollowersTest, ZoomChoicesKeepTheLabelInTheWindow) {
    const DRect cell = view->GetCellRect();
    const auto inCell = [&](const DPoint& p) {
        return p.x >= cell.left && p.x <= cell.right && p.y >= cell.top && p.y <= cell.bottom;
    };
    ASSERT_TRUE(inCell(Middle()));
    const struct {
        const char* choice;
        std::function<void()> act;
        bool keepsMiddle;
    } choices[] = {
        {"400 %", [&] { view->SetZoomPreset(ID_ZOOM_PRESET_LAST); }, true},
        {"25 %", [&] { view->SetZoomPreset(ID_ZOOM_PRESET_FIRST); }, true},
        {"150 %", [&] { view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 4); }, true},
        {"zoom in", [&] { view->SendMessage(WM_COMMAND, ID_ZOOM_IN, 0); }, true},
        {"zoom out", [&] { view->SendMessage(WM_COMMAND, ID_ZOOM_OUT, 0); }, true},
        {"fit width", [&] { view->ZoomFitWidth(); }, false},
    };
    for (const auto& c : choices) {
        const DPoint before = Middle();
        c.act();
        const DPoint after = Middle();
        EXPECT_TRUE(inCell(after)) << c.choice;
        if (c.keepsMiddle) {
            EXPECT_NEAR(after.x, before.x, 10.0) << c.choice;
            EXPECT_NEAR(after.y, before.y, 10.0) << c.choice;
        }
    }
    // With a part selected, a preset brings the part's centre to the middle.
    CVxRectParts* part = AddFrame(600, 1000, 800, 1200);
    view->SetZoomPreset(ID_ZOOM_PRESET_LAST - 1); // 300 %
    EXPECT_NEAR(Middle().x, 700.0, 10.0);
    EXPECT_NEAR(Middle().y, 1100.0, 10.0);
    Block()->Deselect(part);
    // The fit centres the cell in the window as it was before its scroll bars changed.
    view->ZoomFitAll();
    EXPECT_NEAR(Middle().x, (cell.left + cell.right) / 2, 100.0) << "the fit shows the cell";
    EXPECT_NEAR(Middle().y, (cell.top + cell.bottom) / 2, 100.0) << "the fit shows the cell";
}

} // namespace
