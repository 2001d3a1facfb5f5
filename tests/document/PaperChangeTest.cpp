// A design put on another paper: label grids of opposite orientation transpose the labels so
// that a change there and back gives every label its own design again, the pages of a smaller
// paper that would lose a design are counted first, and the parts are scaled to the new label
// or keep their size.
#include "document/PaperChange.h"

#include "DesignBuilder.h"
#include "document/ChildDoc.h"
#include "document/VexaroDoc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Two columns and three rows of 60 x 40 mm labels on A4, designed label by label.
CSheetForm TwoByThree() {
    CSheetForm form = GridForm({{600.0, 400.0, {300.0, 1000.0}, {300.0, 800.0, 1300.0}}});
    form.width = 2100.0;
    form.height = 2970.0;
    return form;
}

class PaperChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.NewDesign(TwoByThree(), 1, 0);
        ASSERT_EQ(f.document->GetPageCount(), 6);
    }
    // Page i holds one part whose left edge is 10 × (i + 1).
    void MarkEveryPage() {
        for (int i = 0; i < f.document->GetPageCount(); ++i) {
            f.document->GetPage(i)->AddPart(RectPart(10.0 * (i + 1), 0, 100, 50));
        }
    }
    // The mark of each page, 0 for an empty one.
    std::vector<int> Marks() const {
        std::vector<int> marks;
        for (int i = 0; i < f.document->GetPageCount(); ++i) {
            const CVxPartsPtrList& parts = f.document->GetPage(i)->GetParts();
            marks.push_back(parts.IsEmpty()
                                ? 0
                                : static_cast<int>(parts.GetHead()->GetPoints()[0].x / 10.0 + 0.5));
        }
        return marks;
    }
    DesignFixture f;
};

TEST_F(PaperChangeTest, TurningTheGridTransposesTheLabelsAndTurningBackRestoresThem) {
    MarkEveryPage();
    PaperChange sideways(*f.document, TwoByThree(), 0, 0);
    EXPECT_EQ(sideways.SourcePages(), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    EXPECT_EQ(sideways.LostPages(), 0);
    sideways.Apply(false);
    EXPECT_EQ(f.document->upright, 0);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 3, 5, 2, 4, 6}));

    PaperChange upright(*f.document, TwoByThree(), 1, 0);
    EXPECT_EQ(upright.SourcePages(), (std::vector<int>{0, 3, 1, 4, 2, 5}));
    upright.Apply(false);
    EXPECT_EQ(Marks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PaperChangeTest, AllLabelsAlikeAreNotTransposed) {
    f.NewDesign(TwoByThree(), 1, 1);
    MarkEveryPage();
    PaperChange change(*f.document, TwoByThree(), 0, 1);
    for (int i = 0; i < static_cast<int>(change.SourcePages().size()); ++i) {
        EXPECT_EQ(change.SourcePages()[static_cast<size_t>(i)], i);
    }
}

TEST_F(PaperChangeTest, OnlyPagesWithADesignCountAsLost) {
    // Four labels of the same size: pages 4 and 5 have no place.
    CSheetForm four = GridForm({{600.0, 400.0, {300.0, 1000.0}, {300.0, 800.0}}});
    four.width = 2100.0;
    four.height = 2970.0;
    f.document->GetPage(3)->AddPart(RectPart(0, 0, 10, 10));
    EXPECT_EQ(PaperChange(*f.document, four, 1, 0).LostPages(), 0);
    f.document->GetPage(5)->AddPart(RectPart(0, 0, 10, 10));
    EXPECT_EQ(PaperChange(*f.document, four, 1, 0).LostPages(), 1);

    PaperChange change(*f.document, four, 1, 0);
    change.Apply(false);
    EXPECT_EQ(f.document->GetPageCount(), 4);
    EXPECT_EQ(f.document->printFlags, std::vector<UINT>(4, 1));
    EXPECT_FALSE(f.document->GetPage(3)->GetParts().IsEmpty());
    EXPECT_TRUE(f.document->IsModified());
    // The sheet object holds the new paper: choosing another sheet and back keeps it.
    EXPECT_EQ(f.host.data.sheets[0]->GetPageCount(), 4);
}

TEST_F(PaperChangeTest, PartsAreScaledToTheNewLabelOrKeepTheirSize) {
    CSheetForm wide = GridForm({{1200.0, 200.0, {300.0, 1600.0}, {300.0, 600.0, 900.0}}});
    wide.width = 2100.0;
    wide.height = 2970.0;
    for (const bool scale : {true, false}) {
        f.NewDesign(TwoByThree(), 1, 0);
        f.document->GetPage(0)->AddPart(RectPart(-100, -100, 100, 100));
        PaperChange(*f.document, wide, 1, 0).Apply(scale);
        const DPoint* p = f.document->GetPage(0)->GetParts().GetHead()->GetPoints();
        const double sx = scale ? 2.0 : 1.0;
        const double sy = scale ? 0.5 : 1.0;
        EXPECT_DOUBLE_EQ(p[0].x, -100 * sx) << scale;
        EXPECT_DOUBLE_EQ(p[0].y, -100 * sy) << scale;
        EXPECT_DOUBLE_EQ(p[1].x, 100 * sx) << scale;
        EXPECT_DOUBLE_EQ(p[1].y, 100 * sy) << scale;
    }
}

} // namespace
