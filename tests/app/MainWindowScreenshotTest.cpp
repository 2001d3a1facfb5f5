// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the main window with a few parts in the block, listed in the object list with one
// of them chosen, and the rulers over the cell, is photographed there. Skipped otherwise.
#include "AppFixture.h"
#include "document/DesignBuilder.h"
#include "engine/VxPartsList.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "view/VexaroView.h"

#include <cstdlib>
#include <string>

#include <QtWidgets/QWidget>

TEST_F(AppFixture, MainWindowWithTheObjectListAndRulers) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    const DRect cell = view->GetCellRect();
    const auto place = [&cell](CVxParts* part, double l, double t, double r, double b) {
        const DPoint pts[2] = {{cell.left + l, cell.top + t}, {cell.left + r, cell.top + b}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        return part;
    };
    auto* line = new CVxLineParts;
    block->AddPart(place(line, 200, 300, 1500, 900));
    for (const int kind : {CVxFigParts::kRectangle, CVxFigParts::kEllipse, CVxFigParts::kFan}) {
        auto* figure = new CVxFigParts;
        figure->m_kind = kind;
        const double at = 300.0 + 500.0 * kind;
        block->AddPart(place(figure, at, at, at + 600, at + 450));
    }
    Frame()->RefreshObjectList();
    Frame()->ObjectList().List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    QWidget* window = Frame()->GetWidget();
    window->resize(1100, 720);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    Frame()->OnIdleUpdateCmdUI();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(window->grab().save(QString::fromStdString(std::string(dir) + "/main-window.png")));
}
