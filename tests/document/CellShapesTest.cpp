// Label cell regions and the clips of cells drawn alone or inside a sheet. The canvas maps one
// unit to one pixel with the paper centred on the origin, so paper coordinates are pixels.
#include "document/CellShapes.h"

#include "document/CellClipCache.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"

#include <functional>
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

// A label of a sheet by its rectangle on the paper, its shape and its margin.
struct PaperLabel {
    int x, y, width, height;
    int shape = 0;
    UINT radius = 0;
};

CSheetForm FreeForm(const std::vector<PaperLabel>& labels) {
    CSheetForm form;
    form.width = kPaperW;
    form.height = kPaperH;
    form.kind = kFormKindFree;
    for (const PaperLabel& l : labels) {
        CSheetFormFreeItem item;
        item.x = l.x;
        item.y = l.y;
        item.labelWidth = l.width;
        item.labelHeight = l.height;
        item.shape = l.shape;
        item.bleed = l.radius;
        form.items.emplace_back(item);
    }
    return form;
}

// columns × rows labels of width × height, pitch apart.
CSheetForm GridOf(int columns, int rows, int width, int height, int pitchX, int pitchY, int shape) {
    CSheetForm form = GridForm({}, width);
    auto& group = std::get<CSheetFormItem>(form.items.front());
    group.labelHeight = height;
    group.shape = shape;
    group.rowPositions.clear();
    for (int c = 0; c < columns; ++c) {
        group.columnPositions.push_back(20 + c * pitchX);
    }
    for (int r = 0; r < rows; ++r) {
        group.rowPositions.push_back(20 + r * pitchY);
    }
    return form;
}

// The labels of a form in the order of their index: a group's rows, each row's columns.
std::vector<PaperLabel> LabelsOf(const CSheetForm& form) {
    std::vector<PaperLabel> labels;
    for (const SheetFormEntry& entry : form.items) {
        if (const auto* group = std::get_if<CSheetFormItem>(&entry)) {
            for (double y : group->rowPositions) {
                for (double x : group->columnPositions) {
                    labels.push_back({static_cast<int>(x), static_cast<int>(y),
                                      static_cast<int>(group->labelWidth),
                                      static_cast<int>(group->labelHeight), group->shape,
                                      group->bleed});
                }
            }
        } else if (const auto* label = std::get_if<CSheetFormFreeItem>(&entry)) {
            labels.push_back({static_cast<int>(label->x), static_cast<int>(label->y),
                              static_cast<int>(label->labelWidth),
                              static_cast<int>(label->labelHeight), label->shape, label->bleed});
        }
    }
    return labels;
}

// The cell of a label as its sheet draws it.
LabelCell CellOf(const PaperLabel& l) {
    LabelCell cell;
    cell.plain = false;
    cell.shape = l.shape;
    cell.width = l.width;
    cell.height = l.height;
    cell.radius = l.radius;
    return cell;
}

// The region of a rectangle or ellipse over a paper rectangle grown by grow units.
void ShapeOver(CRgn* out, const PaperLabel& l, int grow, int inset) {
    const int left = l.x - grow + inset;
    const int top = l.y - grow + inset;
    const int right = l.x + l.width + grow - inset;
    const int bottom = l.y + l.height + grow - inset;
    if (l.shape == 1) {
        out->CreateEllipticRgn(left, top, right, bottom);
    } else {
        out->CreateRectRgn(left, top, right, bottom);
    }
}

// The pixels of a label's clip on a sheet as they should be: the label's shape grown by its
// own margin, less every other label of the form, each a unit inside its edges (so that a label
// touching exactly takes nothing) and grown by its margin on a free form. The picture print's
// target keeps the plain rectangle of the label instead of its shape, and every other label
// takes its margin. A paper scrolled by scroll pixels to the left moves the clip with it.
void PaintExpectedClip(Paper& paper, const CSheetForm& form, size_t index, bool rectangle,
                       int scroll = 0) {
    const std::vector<PaperLabel> labels = LabelsOf(form);
    PaperLabel own = labels[index];
    if (rectangle) {
        own.shape = 0;
    }
    CRgn clip;
    ShapeOver(&clip, own, rectangle ? 0 : static_cast<int>(own.radius / 100), 0);
    for (size_t k = 0; k < labels.size(); ++k) {
        if (k != index) {
            const bool grown = form.IsFree() || rectangle;
            const int margin = grown ? static_cast<int>(labels[k].radius / 100) : 0;
            CRgn cut;
            ShapeOver(&cut, labels[k], margin, 1);
            clip.CombineRgn(&clip, &cut, RGN_DIFF);
        }
    }
    clip.OffsetRgn(-scroll, 0);
    CRgn whole;
    ShapeOver(&whole, own, 0, 0);
    whole.OffsetRgn(-scroll, 0);
    // The picture print sets no clip for a label nothing cuts.
    if (!rectangle || !clip.EqualRgn(&whole)) {
        paper.dc.SelectClipRgn(&clip);
    }
    paper.Paint();
}

// Sets the clip of label index on dc: l is the label, cell its cell as the sheet draws it.
using SetClip = std::function<void(CDC& dc, const PaperLabel& l, const LabelCell& cell, int index)>;

// Every label of form clipped by clip on a paper scrolled by scroll pixels, pixel by pixel
// against the label less every other label (as the picture print's target keeps it when
// rectangle).
void ExpectEveryClipIsTheLabelLessTheOthers(const CSheetForm& form, const SetClip& clip,
                                            bool rectangle = false, int scroll = 0) {
    const std::vector<PaperLabel> labels = LabelsOf(form);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        Paper sheet;
        sheet.dc.SetViewportOrg(kPaperW / 2 - scroll, kPaperH / 2);
        clip(sheet.dc, labels[i], CellOf(labels[i]), static_cast<int>(i));
        sheet.Paint();
        Paper expected;
        PaintExpectedClip(expected, form, i, rectangle, scroll);
        EXPECT_TRUE(sheet.Image() == expected.Image());
    }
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

// The clip of every label of a sheet, as the sheet is drawn and as the picture print sets its
// target, pixel by pixel against the label less all the others, whichever of them come near.
TEST(CellShapesTest, EveryLabelsClipIsTheLabelLessEveryOtherLabel) {
    struct Case {
        const char* name;
        CSheetForm form;
    };
    const Case cases[] = {
        {"touching rectangles", GridOf(4, 3, 240, 180, 240, 180, 0)},
        {"rectangles apart", GridOf(4, 3, 200, 150, 240, 180, 0)},
        {"overlapping rectangles", GridOf(4, 3, 260, 200, 230, 170, 0)},
        {"touching round labels", GridOf(4, 3, 240, 180, 240, 180, 1)},
        {"overlapping round labels", GridOf(5, 4, 220, 160, 190, 130, 1)},
        {"a large label under small ones", FreeForm({{100, 100, 700, 400},
                                                     {80, 80, 60, 60},
                                                     {400, 250, 40, 40, 1},
                                                     {780, 480, 100, 100, 1},
                                                     {900, 20, 60, 60}})},
        {"margins reaching past neighbours apart", FreeForm({{100, 100, 200, 150, 0, 6000},
                                                             {340, 100, 200, 150, 1},
                                                             {100, 290, 200, 150, 1, 4000},
                                                             {580, 100, 200, 150, 0, 2000},
                                                             {340, 400, 100, 100}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CellShapes shapes(c.form, 1);
        ExpectEveryClipIsTheLabelLessTheOthers(
            c.form, [&](CDC& dc, const PaperLabel& l, const LabelCell& cell, int index) {
                shapes.ClipSheetCell(&dc, cell, index, l.x, l.y, l.width, l.height, l.shape, 0);
            });
        ExpectEveryClipIsTheLabelLessTheOthers(
            c.form,
            [&](CDC& dc, const PaperLabel&, const LabelCell&, int index) {
                shapes.ClipCellAgainstNeighbours(&dc, index, 0);
            },
            true);
    }
}

// A label over most of the paper under a row of thirteen labels, round and rectangular by turns,
// each overlapping the next, and a small one apart.
namespace {
CSheetForm SmallLabelsOnALargeOne() {
    std::vector<PaperLabel> labels{{20, 20, 900, 500}};
    const int tops[3] = {100, 150, 120};
    for (int k = 0; k < 13; ++k) {
        labels.push_back({100 + 50 * k, tops[k % 3], k == 12 ? 200 : 300, 300, k % 2 == 0 ? 1 : 0});
    }
    labels.push_back({100, 400, 100, 100});
    return FreeForm(labels);
}
} // namespace

// Where a cell meets many labels, the kept clip is told from what the labels cover on the page,
// as sheets are drawn and as the picture print sets its target: pixel by pixel it is still the
// label less all the others, for labels the others take whole, leave alone or take in part,
// labels reaching past the canvas, and a canvas scrolled so that some labels lie partly or
// wholly off it.
TEST(CellShapesTest, KeptClipsOfLabelsMeetingManyOthersAreTheLabelLessTheOthers) {
    struct Case {
        const char* name;
        CSheetForm form;
        int scroll;
    };
    const Case cases[] = {
        {"stacked rectangles", GridOf(4, 4, 400, 300, 3, 3, 0), 0},
        {"stacked round labels", GridOf(4, 4, 400, 300, 4, 2, 1), 0},
        {"overlapping round labels", GridOf(6, 5, 160, 120, 40, 30, 1), 0},
        {"overlapping rectangles scrolled", GridOf(6, 4, 160, 120, 40, 30, 0), 150},
        {"overlapping round labels past the paper", GridOf(5, 4, 240, 200, 110, 90, 1), -200},
        {"small labels on a large one", SmallLabelsOnALargeOne(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellClipCache cache;
        ExpectEveryClipIsTheLabelLessTheOthers(
            c.form,
            [&](CDC& dc, const PaperLabel& l, const LabelCell& cell, int index) {
                cache.ClipSheetCell(c.form, 1, &dc, cell, index, l.x, l.y, l.width, l.height,
                                    l.shape, 0);
            },
            false, c.scroll);
        ExpectEveryClipIsTheLabelLessTheOthers(
            c.form,
            [&](CDC& dc, const PaperLabel&, const LabelCell&, int index) {
                cache.ClipCellAgainstNeighbours(c.form, 1, &dc, index, 0);
            },
            true, c.scroll);
    }
}
