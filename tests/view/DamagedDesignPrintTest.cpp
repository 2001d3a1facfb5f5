// A design damaged in one byte opened beside the sheet view: the sheet of ten business cards
// designed as one group, its group-design flag cleared so that its ten labels stand over one
// page. Opening refuses it with the message of any design it cannot read, and the sheet view
// then paints and prints the design it showed; the design whole opens, paints and prints.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/VxPartsList.h"
#include "platform/base/Profile.h"
#include "support/TempDir.h"

#include <functional>
#include <string>

namespace {

class DamagedDesignPrintTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }
    static std::string Fixture(const char* name) {
        return TempDir::Read(std::string(VX_FIXTURES_DIR) + "/browser/designs/" + name);
    }
    // The business cards as a file among the test's, with its group-design flag as given.
    std::string Cards(char groupDesign) {
        std::string bytes = Fixture("名刺10面.zn5");
        bytes[58861] = groupDesign;
        return m_out.Write("cards.zn5", bytes);
    }
    // The pages of the PDF file the sheet prints to as pictures and directly.
    void ExpectPaintAndPrints(int pages) {
        Repaint();
        for (int direct = 0; direct < 2; ++direct) {
            SCOPED_TRACE(direct ? "printed directly" : "printed as pictures");
            GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
            const std::string pdf = m_out / ("sheet" + std::to_string(direct) + ".pdf");
            PrintToPdfFile(pdf);
            const std::function<void(COptionPrint&)> asTheyAre = [](COptionPrint&) {};
            ASSERT_TRUE(PrintFromView(view, asTheyAre));
            EXPECT_EQ(PdfPages(pdf), pages);
        }
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
};

TEST_F(DamagedDesignPrintTest, ACardSheetWithoutItsGroupFlagIsRefusedAndTheViewGoesOn) {
    MakeView(320, 240);
    Doc().GetPage(3)->AddPart(RectPart(-100.0, -100.0, 100.0, 100.0));
    AnsweringBoxes boxes({IDOK, IDOK});
    // The message a design cut short gets under the same name.
    EXPECT_FALSE(
        Doc().OnOpenDocument(m_out.Write("cards.zn5", Fixture("途中で切れた.zn5")).c_str()));
    EXPECT_FALSE(Doc().OnOpenDocument(Cards(0).c_str()));
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], boxes.texts[0]);
    ASSERT_EQ(Doc().GetPageCount(), 6);
    EXPECT_EQ(Doc().groupDesign, 0);
    EXPECT_EQ(Doc().GetPage(3)->GetParts().GetCount(), 1);
    ExpectPaintAndPrints(1);
}

TEST_F(DamagedDesignPrintTest, TheCardSheetWholeOpensPaintsAndPrints) {
    MakeView(320, 240);
    AnsweringBoxes boxes({});
    ASSERT_TRUE(Doc().OnOpenDocument(Cards(1).c_str()));
    EXPECT_TRUE(boxes.texts.empty());
    view->OnInitialUpdate();
    EXPECT_EQ(Doc().GetPageCount(), 1);
    EXPECT_EQ(Doc().groupDesign, 1);
    ExpectPaintAndPrints(1);
}

} // namespace
