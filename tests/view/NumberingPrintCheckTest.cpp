// Before a print job: a numbering part whose barcode kind could not show the number of a label
// the job numbers makes the views ask, since that label would print without its code.
#include "dataparts/VxNumberingParts.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "engine/VxGroupParts.h"
#include "support/MessageRecorder.h"
#include "view/PrintJobSetup.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Three columns by two rows of labels.
CSheetForm SixLabels() {
    return GridForm({{600.0, 400.0, {100.0, 800.0, 1500.0}, {100.0, 600.0}}});
}

CVxNumberingParts* Jan13Numbering(const char* start) {
    auto* part = new CVxNumberingParts;
    part->formatText = "0############";
    part->startText = start;
    part->incrementText = "1";
    part->barcodePart.kind = kBarcodeJan13;
    return part;
}

class NumberingPrintCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        design.NewDesign(SixLabels());
        ASSERT_EQ(design.document->NumberedLabelsPerSheet(), 6);
    }
    // The first page of the design holds the parts.
    CVxPartsList& Page() { return *design.document->GetPage(0); }
    // Asks, answering with answer, and tells whether the job may go on and whether it was asked.
    std::pair<bool, bool> Check(int copiesToRepeat, int answer = IDYES) {
        bool asked = false;
        const MessageBoxAnswerer old = AfxSetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
            asked = true;
            EXPECT_EQ(r.type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
            return answer;
        });
        const bool go = ConfirmNumberingFits(design.document.get(), copiesToRepeat);
        AfxSetMessageBoxAnswerer(old);
        return {go, asked};
    }

    DesignFixture design;
};

TEST_F(NumberingPrintCheckTest, TheJobsLabelsDecideWhetherTheUserIsAsked) {
    // 999999999994 + 5 is the last twelve-digit number: six labels fit, a seventh would not.
    Page().AddPart(Jan13Numbering("999999999994"));
    EXPECT_EQ(Check(1), std::make_pair(true, false)) << "one sheet fits";
    EXPECT_EQ(Check(2), std::make_pair(true, true)) << "a repeated copy counts on: Yes prints";
    EXPECT_EQ(Check(2, IDNO), std::make_pair(false, true)) << "No prints nothing";

    design.document->keepCounting = 0;
    EXPECT_EQ(Check(2), std::make_pair(true, false)) << "every copy starts afresh";
    design.document->keepCounting = 1;

    design.document->labelTally = 0;
    EXPECT_EQ(Check(2), std::make_pair(true, false)) << "every label shows the start value";
}

TEST_F(NumberingPrintCheckTest, OnlyTheLabelsThatPrintAreNumbered) {
    Page().AddPart(Jan13Numbering("999999999997"));
    EXPECT_TRUE(Check(1).second) << "six labels from ...997 outgrow at the fourth";
    CVexaroDoc& doc = *design.document;
    doc.selectedLabels = 1;
    std::fill(doc.printFlags.begin(), doc.printFlags.end(), 0u);
    doc.printFlags[0] = doc.printFlags[4] = doc.printFlags[5] = 1;
    EXPECT_EQ(doc.NumberedLabelsPerSheet(), 3);
    EXPECT_EQ(Check(1), std::make_pair(true, false)) << "three marked labels fit";
}

TEST_F(NumberingPrintCheckTest, ANumberingPartInsideAGroupIsFound) {
    auto* group = new CVxGroupParts;
    CVxPartsPtrList children;
    children.AddTail(RectPart(0, 0, 100, 100));
    children.AddTail(Jan13Numbering("999999999999"));
    group->AddParts(children);
    Page().AddPart(group);
    EXPECT_TRUE(Check(1).second);
}

} // namespace
