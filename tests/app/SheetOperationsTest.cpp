// The frame's sheet operations on a design of three sheets told apart by their contents: the
// names proposed for new sheets and copies, and choosing, copying, deleting and moving sheets,
// each leaving the sheets, records and names in step and the document showing the current one.
#include "app/SheetOperations.h"

#include "document/ChildDoc.h"
#include "document/DesignBuilder.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the functions that edit a design's sheet list: the name proposal on plain lists of names,
// then the operations on a real document. The fixture reduces the state to two short strings, the
// sheet names in order and the current sheet's name followed by its part count, so contents that
// land under the wrong name show up at once. The document's pages show only the current sheet, so
// a test has to select another sheet to read what that one holds.
TEST(MakeSheetName, TheSmallestFreeNumberAfterTheBase) {
    const struct {
        const char* what;
        const char* base;
        std::vector<const char*> names;
        const char* proposed;
    } cases[] = {
        {"1, 3 and a number with a letter", "ｼｰﾄ", {"ｼｰﾄ1", "ｼｰﾄ3", "ｼｰﾄ12a"}, "ｼｰﾄ2"},
        {"no sheets", "ｼｰﾄ", {}, "ｼｰﾄ1"},
        {"the base alone counts as 0", "ｼｰﾄ", {"ｼｰﾄ", "ｼｰﾄ2"}, "ｼｰﾄ1"},
        {"a first copy exists", "表紙のｺﾋﾟｰ", {"表紙", "表紙のｺﾋﾟｰ1"}, "表紙のｺﾋﾟｰ2"},
        {"leading zeros", "ｼｰﾄ", {"ｼｰﾄ01", "ｼｰﾄ002"}, "ｼｰﾄ3"},
        {"numbers above 50 and far too long ones take nothing",
         "ｼｰﾄ",
         {"ｼｰﾄ51", "ｼｰﾄ99999999999999999999999999", "ｼｰﾄ1"},
         "ｼｰﾄ2"},
        {"another base", "ｼｰﾄ", {"表紙1", "1"}, "ｼｰﾄ1"},
    };
    // Digits are compared as numbers: 01 and 002 take 1 and 2, which leaves 3. In the row after
    // that, 51 and the overlong number are ignored and only 1 is taken, which gives 2.
    for (const auto& c : cases) {
        std::vector<CString> names;
        for (const char* name : c.names) {
            names.push_back(SJ(name));
        }
        EXPECT_EQ(MakeSheetName(SJ(c.base), names), SJ(c.proposed)) << c.what;
    }
    // With 1 to 50 all taken the proposal is 51, so a full list still gets an unused name.
    std::vector<CString> all;
    for (int i = 1; i <= 50; ++i) {
        all.push_back(SJ("ｼｰﾄ") + FormatString("%d", i));
    }
    EXPECT_EQ(MakeSheetName(SJ("ｼｰﾄ"), all), SJ("ｼｰﾄ51"));
}

// Sheets "A", "B" and "C", holding one, two and three parts on their first page.
class SheetOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.NewDesign(GridForm({{1000.0, 1000.0, {100.0}, {100.0}}}));
        InsertSheetObject(*f.document, 1, "B");
        InsertSheetObject(*f.document, 2, "C");
        f.host.data.sheetNames[0] = "A";
        for (int sheet = 0; sheet < 3; ++sheet) {
            // Parts go onto the document's page, which belongs to the current sheet, so each sheet
            // is selected before it is filled.
            SelectSheet(*f.document, sheet, false);
            for (int i = 0; i <= sheet; ++i) {
                f.document->GetPage(0)->AddPart(RectPart(10, 10, 50, 50));
            }
        }
        // Leaves "A" current and the design unmodified, so a modified flag seen later comes from
        // the operation under test.
        SelectSheet(*f.document, 0, false);
        f.document->SetModifiedFlag(FALSE);
    }
    // The names in order, and the current sheet's name with the number of parts it shows.
    std::string Order() const {
        std::string order;
        for (const CString& name : f.host.data.sheetNames) {
            order += name.c_str();
        }
        return order;
    }
    // currentSheet counts from 1 while sheetNames is indexed from 0. Sheet "C" with three parts
    // reads "C3", and a sheet named "B2" with two parts reads "B22".
    std::string Shown() const {
        const DocumentAppData& app = f.host.data;
        return std::string(app.sheetNames[static_cast<size_t>(app.currentSheet - 1)].c_str()) +
               std::to_string(f.document->GetPage(0)->GetParts().GetCount());
    }
    // The count is stored apart from the three parallel lists, so an operation that changes one
    // must change all four.
    void ExpectInStep() const {
        const DocumentAppData& app = f.host.data;
        EXPECT_EQ(app.sheetCount, static_cast<int>(app.sheets.size()));
        EXPECT_EQ(app.sheetViews.size(), app.sheets.size());
        EXPECT_EQ(app.sheetNames.size(), app.sheets.size());
    }
    DesignFixture f;
};

TEST_F(SheetOperationsTest, ChoosingASheetShowsItAndKeepsTheModifiedFlag) {
    SelectSheet(*f.document, 2, true);
    EXPECT_EQ(Shown(), "C3");
    EXPECT_FALSE(f.document->IsModified());
    SelectSheet(*f.document, 1, true);
    EXPECT_EQ(Shown(), "B2");
    SelectSheet(*f.document, 2, true);
    EXPECT_EQ(Shown(), "C3") << "what a sheet showed is stored when another is chosen";
}

TEST_F(SheetOperationsTest, MovingTheFirstOfThreeToTheEndGivesTwoThreeOne) {
    MoveCurrentSheet(*f.document, 2);
    EXPECT_EQ(Order(), "BCA");
    EXPECT_EQ(Shown(), "A1");
    EXPECT_TRUE(f.document->IsModified());
    ExpectInStep();

    MoveCurrentSheet(*f.document, 0);
    EXPECT_EQ(Order(), "ABC");
    // "A" is at 0 again; place 7 is cut to the last index, 2, so it lands behind "B" and "C".
    MoveCurrentSheet(*f.document, 7);
    EXPECT_EQ(Order(), "BCA") << "a place past the end is the last one";
    // "B" comes first and still has its two parts: the contents moved along with the names.
    SelectSheet(*f.document, 0, false);
    EXPECT_EQ(Shown(), "B2");
}

TEST_F(SheetOperationsTest, DeletingShowsTheNextSheetOrThePreviousOneAtTheEnd) {
    SelectSheet(*f.document, 2, false);
    DeleteCurrentSheet(*f.document);
    EXPECT_EQ(Order(), "AB");
    EXPECT_EQ(Shown(), "B2");
    ExpectInStep();

    // Deleting "A" at index 0 brings "B" down to that index, so currentSheet stays 1 although
    // another sheet is shown.
    SelectSheet(*f.document, 0, false);
    DeleteCurrentSheet(*f.document);
    EXPECT_EQ(Order(), "B");
    EXPECT_EQ(Shown(), "B2");
    EXPECT_EQ(f.host.data.currentSheet, 1);

    DeleteCurrentSheet(*f.document);
    EXPECT_EQ(Order(), "B") << "the last sheet stays";
    ExpectInStep();
}

TEST_F(SheetOperationsTest, ACopyTakesTheCurrentSheetsContents) {
    SelectSheet(*f.document, 1, false);
    CopySheet(*f.document, 3, "B2");
    EXPECT_EQ(Order(), "ABCB2");
    EXPECT_EQ(Shown(), "B2") << "a copy placed elsewhere leaves the current sheet shown";
    SelectSheet(*f.document, 3, false);
    EXPECT_EQ(Shown(), "B22");

    // The unnamed copy goes in at 3 and pushes "B2" to 4. The joined names read the same as
    // before, so the name at index 3 is checked by itself.
    CopySheet(*f.document, 3, "");
    EXPECT_EQ(Order(), "ABCB2") << "an empty name stays empty";
    EXPECT_EQ(f.host.data.sheetNames[3], CString(""));
    EXPECT_EQ(f.document->GetPage(0)->GetParts().GetCount(), 2);
    ExpectInStep();
}

TEST_F(SheetOperationsTest, ASheetPutBeforeTheCurrentOneLeavesEverySheetItsOwnContents) {
    // The current sheet moves one place on; storing it must not write over its new neighbour.
    SelectSheet(*f.document, 2, false);
    CopySheet(*f.document, 0, "C2");
    EXPECT_EQ(Order(), "C2ABC");
    EXPECT_EQ(Shown(), "C3");
    // "C" moved from index 2 to 3 with the copy and moves to 4 here; the order is now C2, N, A, B,
    // C.
    InsertSheetObject(*f.document, 1, "N");
    EXPECT_EQ(Order(), "C2NABC");
    EXPECT_EQ(Shown(), "C3");
    ExpectInStep();
    // The first selection stores "C" from the document. Written to an outdated index 2 or 3, its
    // three parts would replace those of "A" or "B", and the counts below would differ.
    for (const auto& [index, shown] :
         std::vector<std::pair<int, std::string>>{{3, "B2"}, {2, "A1"}, {0, "C23"}, {1, "N0"}}) {
        SelectSheet(*f.document, index, false);
        EXPECT_EQ(Shown(), shown);
    }
}

} // namespace
