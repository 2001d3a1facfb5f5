// The cached clips of sheet cells: the same clip the cell shapes make, made again whenever the
// form, the zoom or the scroll has changed since. One unit maps to one pixel with the paper
// centred on the origin.
#include "document/CellClipCache.h"

#include "document/CellShapes.h"
#include "platform/gdi/GdiTestSupport.h"
#include "print/SheetForm.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPaperW = 1000;
constexpr int kPaperH = 600;

class Paper : public MemoryCanvas {
public:
    Paper() : MemoryCanvas(kPaperW, kPaperH) { dc.SetViewportOrg(kPaperW / 2, kPaperH / 2); }
    // Clears, then paints the whole canvas black through the current clip.
    void Paint() {
        const int saved = dc.SaveDC();
        dc.SelectClipRgn(nullptr);
        dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, kPaperW, kPaperH, RGB(255, 255, 255));
        dc.RestoreDC(saved);
        const CPoint org = dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, kPaperW, kPaperH, RGB(0, 0, 0));
        dc.SetViewportOrg(org);
    }
    // The last painted column of row y, -1 when none.
    int LastPainted(int y) const {
        for (int x = kPaperW - 1; x >= 0; --x) {
            if (At(x, y) == 0) {
                return x;
            }
        }
        return -1;
    }
};

CSheetForm TwoLabels(double second, int shape = 0) {
    CSheetForm form;
    form.width = kPaperW;
    form.height = kPaperH;
    form.kind = kFormKindFixed;
    CSheetFormItem group;
    group.shape = shape;
    group.labelWidth = 500;
    group.labelHeight = 300;
    group.columnPositions = {0, second};
    group.rowPositions = {0};
    form.items.emplace_back(group);
    return form;
}

LabelCell FirstLabel(const CSheetForm& form) {
    return LabelCell::Of(std::get<CSheetFormItem>(form.items.front()));
}

} // namespace

TEST(CellClipCacheTest, GivesTheShapesClipAndFollowsTheFormAndTheScroll) {
    CellClipCache cache;
    Paper paper;
    const auto clip = [&](const CSheetForm& form) {
        paper.dc.SelectClipRgn(nullptr);
        cache.ClipSheetCell(form, 1, &paper.dc, FirstLabel(form), 0, 0, 0, 500, 300,
                            FirstLabel(form).shape, 0);
        paper.Paint();
    };
    const auto expected = [&](const CSheetForm& form) {
        Paper plain;
        CellShapes(form, 1).ClipSheetCell(&plain.dc, FirstLabel(form), 0, 0, 0, 500, 300,
                                          FirstLabel(form).shape, 0);
        plain.Paint();
        return plain.LastPainted(150);
    };

    const CSheetForm touching = TwoLabels(500);
    clip(touching);
    EXPECT_EQ(paper.LastPainted(150), expected(touching));
    EXPECT_EQ(paper.LastPainted(150), 499);
    clip(touching); // from the cache
    EXPECT_EQ(paper.LastPainted(150), 499);

    const CSheetForm overlapped = TwoLabels(400);
    clip(overlapped);
    EXPECT_EQ(paper.LastPainted(150), expected(overlapped));
    EXPECT_EQ(paper.LastPainted(150), 400);

    // Scrolled by 50 pixels: the clip moves with the paper.
    paper.dc.SetViewportOrg(kPaperW / 2 - 50, kPaperH / 2);
    clip(overlapped);
    EXPECT_EQ(paper.LastPainted(150), 350);
    paper.dc.SetViewportOrg(kPaperW / 2, kPaperH / 2);
    clip(overlapped);
    EXPECT_EQ(paper.LastPainted(150), 400);

    // An elliptic label: the same form otherwise.
    const CSheetForm round = TwoLabels(500, 1);
    clip(round);
    EXPECT_EQ(paper.LastPainted(150), expected(round));
    EXPECT_NE(paper.At(0, 0), 0u); // the corner lies outside the ellipse
}
