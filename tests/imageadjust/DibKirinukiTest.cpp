// The outline of a label cell as shapes, and the cut-out frame laid out over a preview box: what
// a plain page, a CD label with its hole and decorations give, how the label fits a box, and
// that lines and empty outlines neither shape anything nor divide by zero.
#include "imageadjust/DibKirinuki.h"

#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "images/ImageAdjustSettings.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// A grid form of one label of that shape, bleed and hole, with one line decoration.
void MakeLabelSheet(CVexaroDoc& doc, int shape, UINT bleed, double hole) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.shape = shape;
    group.labelWidth = 1160;
    group.labelHeight = 1160;
    group.columnPositions = {100};
    group.rowPositions = {100};
    group.bleed = bleed;
    group.holeDiameter = hole;
    FORMDATA_DECO line;
    line.shape = 2;
    line.x2 = 100;
    line.y2 = 100;
    group.decorations = {line};
    doc.form.items.emplace_back(group);
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
}

TEST(LabelShapes, FitKeepsTheAspectAndEmptyBoundsFitNothing) {
    struct Case {
        RECT source;
        RECT target;
        const char* fitted;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 40, 40}, "0,0,40,20"},
        {{0, 0, 50, 100}, {0, 0, 40, 40}, "0,0,20,40"},
        {{-580, -580, 580, 580}, {10, 10, 210, 110}, "0,0,100,100"},
        // Lines alone have bounds without area.
        {{0, 0, 0, 50}, {0, 0, 40, 40}, "0,0,0,0"},
        {{0, 0, 100, 0}, {0, 0, 40, 40}, "0,0,0,0"},
        {{0, 0, 100, 50}, {0, 0, 0, 40}, "0,0,0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(FitRectKeepAspect(c.source, c.target)), c.fitted) << Text(c.source);
    }
}

TEST(LabelShapes, PlainPageIsOneRectangleOfThePaperPlusItsDecorations) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    doc.form = CSheetForm();
    doc.form.width = 2100;
    doc.form.height = 2970;
    FORMDATA_DECO circle;
    circle.shape = 1;
    circle.x1 = 300;
    circle.y1 = 200;
    circle.x2 = 100;
    circle.y2 = 400;
    doc.form.items.emplace_back(circle);
    doc.BuildPages(FALSE);
    CDibKirinuki shapes;
    shapes.LoadLabelShapes(doc, doc.GetPage(0));
    ASSERT_EQ(shapes.Shapes().size(), 2u);
    EXPECT_EQ(shapes.Shapes()[0].kind, CDibKirinuki::kRectangle);
    EXPECT_EQ(Text(shapes.Shapes()[0].rect), "-1050,-1485,1050,1485");
    EXPECT_EQ(shapes.Shapes()[1].kind, CDibKirinuki::kEllipse);
    EXPECT_EQ(Text(shapes.Shapes()[1].rect), "-950,-1285,-750,-1085");
}

TEST(LabelShapes, CdLabelGivesTwoEllipsesOuterGrownHoleShrunkByTheBleed) {
    struct Case {
        int upright;
        const char* line;
    };
    // The line decoration loses the bleed again, sideways by the document's orientation.
    for (const Case c : {Case{1, "-578,-578,-482,-482"}, Case{0, "-582,-578,-478,-482"}}) {
        HeadlessDocumentHost host;
        CVexaroDoc doc;
        MakeLabelSheet(doc, 3, 250, 410);
        doc.upright = c.upright;
        CDibKirinuki shapes;
        shapes.LoadLabelShapes(doc, doc.GetPage(0));
        ASSERT_EQ(shapes.Shapes().size(), 3u);
        EXPECT_EQ(shapes.Shapes()[0].kind, CDibKirinuki::kEllipse);
        EXPECT_EQ(Text(shapes.Shapes()[0].rect), "-582,-582,582,582");
        EXPECT_EQ(shapes.Shapes()[1].kind, CDibKirinuki::kEllipse);
        EXPECT_EQ(Text(shapes.Shapes()[1].rect), "-203,-203,203,203");
        EXPECT_EQ(shapes.Shapes()[2].kind, CDibKirinuki::kLine);
        EXPECT_EQ(Text(shapes.Shapes()[2].rect), c.line) << "upright " << c.upright;
        // The line never widens the bounds; the region is the outline, out the hole.
        EXPECT_EQ(Text(shapes.GetShapesBounds()), "-582,-582,582,582");
        ImageAdjustSettings s;
        shapes.frameSettings = &s;
        shapes.LayoutPreview(CRect(0, 0, 220, 220));
        CRgn region;
        CRect out;
        ASSERT_TRUE(
            shapes.MakeShapeRegion(region, CRect(0, 0, 200, 200), shapes.GetShapesBounds(), out));
        CRect box;
        region.GetRgnBox(&box);
        EXPECT_EQ(Text(box), "10,10,210,210");
        EXPECT_EQ(Text(out), "75,75,145,145");
    }
}

TEST(LabelShapes, StoredKindsFollowTheFormKinds) {
    CDibKirinuki shapes;
    const int expected[] = {CDibKirinuki::kRectangle, CDibKirinuki::kEllipse,
                            CDibKirinuki::kLine,      CDibKirinuki::kEllipse,
                            CDibKirinuki::kCircleCut, CDibKirinuki::kRectWithHole,
                            CDibKirinuki::kRectangle, CDibKirinuki::kRoundRect};
    for (int formKind = 0; formKind < 8; ++formKind) {
        shapes.AddShape(formKind, 10, 20, -10, -20);
    }
    ASSERT_EQ(shapes.Shapes().size(), 8u);
    for (int formKind = 0; formKind < 8; ++formKind) {
        const CDibKirinuki::Shape& shape = shapes.Shapes()[static_cast<std::size_t>(formKind)];
        EXPECT_EQ(shape.kind, expected[formKind]) << formKind;
        // Ellipses and the two holed rectangles are normalised; the others kept.
        const bool normalised = formKind == 1 || formKind == 3 || formKind == 4 || formKind == 5;
        EXPECT_EQ(Text(shape.rect), normalised ? "-10,-20,10,20" : "10,20,-10,-20") << formKind;
    }
}

TEST(LabelShapes, LinesNeitherWidenTheBoundsNorShapeTheRegion) {
    CDibKirinuki shapes;
    shapes.AddShape(2, -2000, -2000, 2000, 2000);
    shapes.AddShape(0, -100, -50, 100, 50);
    EXPECT_EQ(Text(shapes.GetShapesBounds()), "-100,-50,100,50");
    ImageAdjustSettings s;
    shapes.frameSettings = &s;
    shapes.LayoutPreview(CRect(0, 0, 220, 120));
    CRgn region;
    CRect out;
    ASSERT_TRUE(
        shapes.MakeShapeRegion(region, CRect(0, 0, 200, 100), shapes.GetShapesBounds(), out));
    EXPECT_EQ(Text(out), "10,10,210,110");

    // Only lines: nothing to fit, no region, and no division by zero on the way.
    CDibKirinuki lines;
    lines.AddShape(2, 0, 0, 100, 100);
    lines.frameSettings = &s;
    lines.LayoutPreview(CRect(0, 0, 220, 120));
    EXPECT_TRUE(lines.cutFrame.IsRectEmpty());
    CRgn none;
    EXPECT_FALSE(lines.MakeShapeRegion(none, CRect(0, 0, 200, 100), lines.GetShapesBounds(), out));
    // A rectangle without width maps to nothing rather than dividing by its width.
    CDibKirinuki flat;
    flat.AddShape(0, 5, -50, 5, 50);
    EXPECT_TRUE(
        flat.MapShapeToPreview(0, CRect(0, 0, 40, 40), flat.GetShapesBounds()).IsRectEmpty());
}

TEST(LabelShapes, FrameIsScaledAndMovedByThePercentages) {
    CDibKirinuki shapes;
    shapes.AddShape(0, -100, -50, 100, 50);
    ImageAdjustSettings s;
    s.frameWidth = 50;
    s.frameHeight = 50;
    s.frameOffsetX = 10;
    s.frameOffsetY = -20;
    shapes.frameSettings = &s;
    shapes.LayoutPreview(CRect(0, 0, 220, 120));
    EXPECT_EQ(Text(shapes.pictureRect), "10,10,210,110");
    EXPECT_EQ(Text(shapes.referenceRect), "30,-10,230,90");
    EXPECT_EQ(Text(shapes.cutFrame), "80,15,180,65");
    EXPECT_EQ(shapes.startFrame, shapes.cutFrame);
}

} // namespace
