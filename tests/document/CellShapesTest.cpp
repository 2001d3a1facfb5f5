// Label cell regions and the clips of cells drawn alone or inside a sheet. The canvas maps one
// unit to one pixel with the paper centred on the origin, so paper coordinates are pixels.
#include "document/CellShapes.h"

#include "document/CellClipCache.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPaperW = 1000;
constexpr int kPaperH = 600;

class Paper : public MemoryCanvas {
public:
    Paper() : MemoryCanvas(kPaperW, kPaperH) { dc.SetViewportOrg(kPaperW / 2, kPaperH / 2); }
    // Paints the whole canvas black through the current clip.
    void Paint() {
        const CPoint org = dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, kPaperW, kPaperH, RGB(0, 0, 0));
        dc.SetViewportOrg(org);
    }
    bool Painted(int x, int y) const { return At(x, y) == 0; }
};

CSheetForm GridForm(std::vector<double> columns, double labelW, UINT radius = 0) {
    CSheetForm form;
    form.width = kPaperW;
    form.height = kPaperH;
    form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.labelWidth = labelW;
    group.labelHeight = 300;
    group.columnPositions = std::move(columns);
    group.rowPositions = {0};
    group.bleed = radius;
    form.items.emplace_back(group);
    return form;
}

LabelCell FirstLabel(const CSheetForm& form) {
    return LabelCell::Of(std::get<CSheetFormItem>(form.items.front()));
}

} // namespace

TEST(CellShapesTest, SheetCellClipKeepsTheEdgeANeighbourTouchesAndLosesWhatOneOverlaps) {
    struct Case {
        const char* name;
        std::vector<double> columns;
        double width;
        int index;
        int lastInside; // last painted column of the cell's row
    };
    const Case cases[] = {
        {"touching", {0, 500}, 500, 0, 499},
        // An odd width is made even, so the cell reaches one pixel into its neighbour; that
        // neighbour is shrunk and leaves the pixel to the cell.
        {"touching with an odd width", {0, 301}, 301, 0, 301},
        {"overlapping", {0, 400}, 500, 0, 400},
        {"no neighbour subtracted for a negative index", {0, 400}, 500, -1, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSheetForm form = GridForm(c.columns, c.width);
        Paper paper;
        CellShapes(form, 1).ClipSheetCell(&paper.dc, FirstLabel(form), c.index, 0, 0, c.width, 300,
                                          0, 0);
        paper.Paint();
        EXPECT_TRUE(paper.Painted(0, 0));
        EXPECT_TRUE(paper.Painted(c.lastInside, 299));
        EXPECT_FALSE(paper.Painted(c.lastInside + 1, 150));
        EXPECT_FALSE(paper.Painted(0, 300));
    }
}

TEST(CellShapesTest, NeighbourClipIsSetOnlyWhenANeighbourCutsTheCell) {
    struct Case {
        const char* name;
        std::vector<double> columns;
        int index;
        bool printing;
        bool clipped;
    };
    const Case cases[] = {
        {"touching neighbours leave the cell whole", {0, 500}, 0, false, false},
        {"a negative index sets no clip", {0, 400}, -1, false, false},
        {"an overlapping neighbour cuts", {0, 400}, 0, false, true},
        {"the print margin reaches into a touching neighbour", {0, 500}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSheetForm form = GridForm(c.columns, 500);
        Paper paper;
        paper.dc.SetPrinting(c.printing);
        CellShapes(form, 1).ClipCellAgainstNeighbours(&paper.dc, c.index, 1);
        paper.Paint();
        EXPECT_EQ(paper.Painted(kPaperW - 1, kPaperH - 1), !c.clipped);
    }
}

TEST(CellShapesTest, PrintMarginGrowsTheCellButEveryNeighbourIsRemovedWhole) {
    const CSheetForm form = GridForm({100, 420}, 300);
    Paper paper;
    paper.dc.SetPrinting(TRUE);
    CellShapes(form, 1).ClipCellAgainstNeighbours(&paper.dc, 0, 1);
    paper.Paint();
    const std::string row =
        paper.Row(150, 60, 80) + "|" + paper.Row(150, 410, 430) + "|" + paper.Row(150, 590, 610);
    EXPECT_EQ(row, "..........##########|##########..........|....................");
    EXPECT_TRUE(paper.Painted(200, 0));
    EXPECT_FALSE(paper.Painted(200, 331));
}

TEST(CellShapesTest, CellRegionByShapeModeAndHole) {
    CSheetForm form = GridForm({0}, 400);
    const FORMDATA_DECO holeDeco{1, {}, 150, 50, 250, 150}; // 100 wide around the centre
    const FORMDATA_DECO squareDeco{0, {}, 150, 50, 250, 150};
    struct Case {
        const char* name;
        int shape;
        int mode;
        int margin;
        const FORMDATA_DECO* hole;
        double diameter;
        int result;
        std::vector<POINT> inside;
        std::vector<POINT> outside;
    };
    const Case cases[] = {
        {"a rectangle gives no clip in mode 1", 0, 1, 0, nullptr, 0, 0, {}, {}},
        {"an ellipse does in mode 1", 1, 1, 0, nullptr, 0, 1, {{0, 0}}, {{-199, -99}}},
        {"mode 1 leaves the hole out", 3, 1, 0, nullptr, 100, 1, {{0, 0}}, {{-199, -99}}},
        {"mode 0 is the plain rectangle", 1, 0, 0, nullptr, 0, SIMPLEREGION, {{-200, -100}}, {}},
        {"a hole shrinks by the margin",
         3,
         2,
         10,
         nullptr,
         100,
         1,
         {{45, 0}, {-205, 0}},
         {{30, 0}, {0, 0}, {-211, 0}}},
        {"a CD label's hole from its decoration",
         3,
         2,
         0,
         &holeDeco,
         0,
         1,
         {{60, 0}},
         {{0, 0}, {-199, -99}}},
        {"only an elliptic decoration is a hole",
         3,
         2,
         0,
         &squareDeco,
         0,
         COMPLEXREGION,
         {{0, 0}},
         {}},
        {"a circle cuts the rectangle's corners",
         4,
         2,
         0,
         nullptr,
         0,
         COMPLEXREGION,
         {{0, 0}, {-195, 0}, {0, -99}},
         {{-199, -99}}},
        {"a rounded rectangle",
         7,
         2,
         0,
         nullptr,
         0,
         COMPLEXREGION,
         {{0, 0}, {-199, 0}},
         {{-199, -99}}},
    };
    Paper paper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRgn region;
        const int result = CellShapes(form, 1).MakeCellRegion(
            &paper.dc, &region, 400, 200, c.shape, c.margin, c.mode, c.hole, &c.diameter);
        EXPECT_EQ(result, c.result);
        for (POINT p : c.inside) {
            EXPECT_TRUE(region.PtInRegion(p.x + 500, p.y + 300)) << p.x << "," << p.y;
        }
        for (POINT p : c.outside) {
            EXPECT_FALSE(region.PtInRegion(p.x + 500, p.y + 300)) << p.x << "," << p.y;
        }
    }
    form.kind = kFormKindPlain;
    CRgn region;
    EXPECT_EQ(
        CellShapes(form, 1).MakeCellRegion(&paper.dc, &region, 400, 200, 1, 0, 1, nullptr, nullptr),
        1);
    EXPECT_TRUE(region.PtInRegion(300, 200));
}

TEST(CellShapesTest, LabelClipUsesTheRadiusAndThePrintMarginReplacesIt) {
    const CSheetForm form = GridForm({0}, 400, 1000); // radius 10 units
    LabelCell label = FirstLabel(form);
    label.shape = 1;
    struct Case {
        bool printing;
        int flag;
        int reach; // units beyond the label still inside the clip
    };
    const Case cases[] = {{false, 0, 10}, {true, 0, 10}, {true, 1, 30}, {false, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reach);
        Paper paper;
        paper.dc.SetPrinting(c.printing);
        int shape = -1;
        EXPECT_EQ(CellShapes(form, 1).ClipToCellShape(&paper.dc, label, &shape, c.flag, 2), 1);
        EXPECT_EQ(shape, 1);
        paper.Paint();
        EXPECT_TRUE(paper.Painted(500 - 200 - c.reach + 1, 300));
        EXPECT_FALSE(paper.Painted(500 - 200 - c.reach - 2, 300));
        EXPECT_FALSE(paper.Painted(500 - 200, 300 - 150)); // the ellipse's corner
    }
}

// The clips a sheet keeps for its cells: the same the shapes make, made again whenever the form,
// the zoom or the scroll has changed since.
TEST(CellShapesTest, KeptClipsFollowTheFormAndTheScroll) {
    CellClipCache cache;
    const auto lastPainted = [](const Paper& paper) {
        for (int x = kPaperW - 1; x >= 0; --x) {
            if (paper.Painted(x, 150)) {
                return x;
            }
        }
        return -1;
    };
    // The last painted column of the first cell's row with its clip taken from the cache, and
    // as the shapes make it; the scroll moves the paper to the left.
    const auto kept = [&](const CSheetForm& form, int scroll) {
        Paper paper;
        paper.dc.SetViewportOrg(kPaperW / 2 - scroll, kPaperH / 2);
        const LabelCell label = FirstLabel(form);
        cache.ClipSheetCell(form, 1, &paper.dc, label, 0, 0, 0, 500, 300, label.shape, 0);
        paper.Paint();
        return lastPainted(paper);
    };
    const auto made = [&](const CSheetForm& form) {
        Paper paper;
        const LabelCell label = FirstLabel(form);
        CellShapes(form, 1).ClipSheetCell(&paper.dc, label, 0, 0, 0, 500, 300, label.shape, 0);
        paper.Paint();
        return lastPainted(paper);
    };
    const CSheetForm touching = GridForm({0, 500}, 500);
    EXPECT_EQ(kept(touching, 0), made(touching));
    EXPECT_EQ(kept(touching, 0), 499);
    const CSheetForm overlapped = GridForm({0, 400}, 500);
    EXPECT_EQ(kept(overlapped, 0), made(overlapped));
    EXPECT_EQ(kept(overlapped, 0), 400);
    EXPECT_EQ(kept(overlapped, 50), 350);
    EXPECT_EQ(kept(overlapped, 0), 400);
    CSheetForm round = touching;
    std::get<CSheetFormItem>(round.items.front()).shape = 1;
    EXPECT_EQ(kept(round, 0), made(round));
}
