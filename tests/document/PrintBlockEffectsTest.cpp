// Which sheets a print takes, and whether a part printed there carries a block effect: a
// transparency or an edge blur of its own or of a part inside it, the page background included.
#include "DesignBuilder.h"
#include "document/ChildDoc.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "engine/BlockEffects.h"
#include "engine/VxGroupParts.h"

#include <gtest/gtest.h>

namespace {

CVxGroupParts* GroupOf(CVxParts* child) {
    auto* group = new CVxGroupParts;
    CVxPartsPtrList children;
    children.AddTail(child);
    group->AddParts(children);
    return group;
}

TEST(BlockEffects, APartCarriesOneByItsOwnWordsOrByAPartInsideIt) {
    const struct {
        const char* name;
        int transparency;
        int edgeBlur;
        bool carries;
    } cases[] = {
        {"plain", 0, 0, false}, {"half transparent", 50, 0, true}, {"blurred", 0, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVxRectParts* part = RectPart(0, 0, 10, 10);
        part->transparency = c.transparency;
        part->edgeBlur = c.edgeBlur;
        EXPECT_EQ(CarriesBlockEffect(*part), c.carries);
        std::unique_ptr<CVxGroupParts> outer(GroupOf(GroupOf(part)));
        EXPECT_EQ(CarriesBlockEffect(*outer), c.carries) << "inside two groups";
    }
}

TEST(BlockEffects, ThePrintLooksAtTheSheetsItTakes) {
    DesignFixture f;
    f.NewDesign(GridForm({{500.0, 300.0, {100.0}, {100.0}}}));
    CVexaroDoc& doc = *f.document;
    InsertSheetObject(doc, 1, "S2");
    DocumentAppData& app = f.host.data;
    CVxRectParts* part = RectPart(0, 0, 10, 10);
    part->transparency = 50;
    app.sheets[1]->pages[0]->AddPart(GroupOf(part));
    // Choice 1 is the current sheet, 0 every sheet, 2 the marked ones.
    EXPECT_FALSE(doc.PrintsBlockEffects(1));
    EXPECT_TRUE(doc.PrintsBlockEffects(0));
    EXPECT_FALSE(doc.PrintsBlockEffects(2));
    app.sheets[1]->printMark = 1;
    EXPECT_TRUE(doc.PrintsBlockEffects(2));
    // The current sheet counts by the document's pages, which its record may not have yet.
    app.sheets[1]->printMark = 0;
    app.sheets[0]->printMark = 1;
    CVxRectParts* blurred = RectPart(0, 0, 10, 10);
    blurred->edgeBlur = 2;
    doc.GetPage(0)->AddPart(blurred);
    EXPECT_TRUE(doc.PrintsBlockEffects(2));
    EXPECT_TRUE(doc.PrintsBlockEffects(1));
}

} // namespace
