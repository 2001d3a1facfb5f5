/*
 * Checks how a CChildDoc holds one sheet of a design: its starting form, the page copies it
 * exchanges with the document, and the archive record it writes and reads back. The record tests
 * pass a sheet through WriteRecord into a memory file and read it into a second CChildDoc, so the
 * values compared have been through the record. Offsets or page counts that don't fit must end in
 * a CArchiveException.
 */
#include "DesignBuilder.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/Profile.h"
#include "support/TempDir.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The sheet's record written into file, which is then ready to be read back.
void WriteRecord(CChildDoc& sheet, CMemFile& file) {
    // Close comes before the rewind: the archive buffers its output, and bytes not yet flushed
    // would be missing when the file is read.
    CArchive ar(&file, CArchive::store);
    sheet.Serialize(ar);
    ar.Close();
    file.SeekToBegin();
}

TEST(ChildDocTest, ANewSheetHoldsOneLabelOnA4) {
    DesignFixture f;
    CChildDoc sheet(f.document.get());
    EXPECT_EQ(sheet.form.kind, kFormKindFixed);
    // Lengths count tenths of a millimetre, so A4's 210 by 297 mm reads 2100 by 2970.
    EXPECT_EQ(sheet.form.width, 2100.0);
    EXPECT_EQ(sheet.form.height, 2970.0);
    EXPECT_TRUE(sheet.form.groupName.IsEmpty());
    EXPECT_TRUE(sheet.form.productName.IsEmpty());
    ASSERT_EQ(sheet.form.items.size(), 1u);
    const auto& group = std::get<CSheetFormItem>(sheet.form.items[0]);
    EXPECT_EQ(group.labelWidth, 1160.0);
    EXPECT_EQ(group.columnPositions, std::vector<double>{160.0});
    EXPECT_EQ(group.rowPositions, std::vector<double>{100.0});
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_TRUE(sheet.printFlags.empty());
    EXPECT_EQ(sheet.headerFooter.headerValue2, 150);
    EXPECT_EQ(sheet.headerFooter.faceName, SJ("ＭＳ ゴシック"));
    EXPECT_EQ(sheet.headerFooter.value2, 120);
}

TEST(ChildDocTest, StoredPagesAreCopiesOfTheDocumentsPages) {
    DesignFixture f;
    // Two columns by one row make two labels and so two pages; the part below goes on the second,
    // index 1.
    f.NewDesign(GridForm({{500.0, 300.0, {100.0, 700.0}, {100.0}}}), 1, 0);
    CVexaroDoc& doc = *f.document;
    CVxRectParts* part = RectPart(0, 0, 40, 30);
    doc.GetPage(1)->AddPart(part);
    doc.printOffsetX = 25;
    CChildDoc& sheet = *f.host.data.sheets[0];
    sheet.StoreFromDocument();
    ASSERT_EQ(sheet.GetPageCount(), 2);
    CVxParts* copy = sheet.GetPage(1)->GetParts().GetHead();
    EXPECT_NE(copy, part);
    EXPECT_EQ(copy->GetPoints()[1].x, 40.0);
    EXPECT_EQ(sheet.printOffsetX, 25);
    EXPECT_EQ(sheet.printFlags.size(), 2u);

    // If the copy shared its points with the original, this move would take its 40 to 140.
    part->MoveBy(100.0, 0.0);
    EXPECT_EQ(copy->GetPoints()[1].x, 40.0);

    // The document is emptied first, so the two pages counted afterwards must have come out of the
    // sheet.
    doc.DeleteAllPages();
    sheet.LoadIntoDocument(FALSE);
    ASSERT_EQ(doc.GetPageCount(), 2);
    CVxParts* loaded = doc.GetPage(1)->GetParts().GetHead();
    EXPECT_NE(loaded, copy);
    EXPECT_EQ(loaded->GetPoints()[1].x, 40.0);
    EXPECT_EQ(doc.printOffsetX, 25);
}

TEST(ChildDocTest, SwitchingSheetsKeepsThePageIndex) {
    DesignFixture f;
    f.host.editorView = true;
    // Five columns by one row give five pages. The second sheet is inserted while the document
    // still has this form and gets five too; the third follows the change to two columns and gets
    // two.
    f.NewDesign(GridForm({{100.0, 100.0, {0, 200, 400, 600, 800}, {100.0}}}), 1, 0);
    InsertSheetObject(*f.document, 1, SJ("二"));
    f.document->form = GridForm({{100.0, 100.0, {0, 200}, {100.0}}});
    InsertSheetObject(*f.document, 2, SJ("三"));
    ASSERT_EQ(f.host.data.sheets[1]->GetPageCount(), 5);
    ASSERT_EQ(f.host.data.sheets[2]->GetPageCount(), 2);

    // Index 4 is the fifth page. Sheet 1 has it; sheet 2 ends at index 1, and the editor is then
    // left with no page instead of one moved into range.
    f.host.data.shownPageIndex = 4;
    f.SwitchToSheet(1);
    EXPECT_EQ(f.host.editorPage, f.document->GetPage(4));
    f.SwitchToSheet(2);
    EXPECT_EQ(f.host.editorPage, nullptr); // the third sheet has only two pages
}

TEST(ChildDocTest, StoringDropsTheSheetBackgroundAndReadingClearsTheSelection) {
    DesignFixture f;
    f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
    CChildDoc& sheet = *f.host.data.sheets[0];
    // Both values start away from 0 to tell the outcomes apart: reading resets the selection,
    // while sheetValue comes back as 9 and drops to 0 only at StoreFromDocument.
    sheet.selectedLabels = 1;
    sheet.sheetValue = 9;
    sheet.headerFooter.footerText = "kept";

    CMemFile file;
    WriteRecord(sheet, file);
    CChildDoc read(f.document.get());
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.selectedLabels, 0);
    EXPECT_EQ(read.sheetValue, 9);
    EXPECT_EQ(read.headerFooter.footerText, CString("kept"));
    EXPECT_EQ(read.printFlags, std::vector<UINT>(1, 1));

    read.StoreFromDocument();
    EXPECT_EQ(read.sheetValue, 0);
    EXPECT_EQ(read.backgroundFlag, 0);
}

// Reading takes the print offsets the print sheet's offset page can set and refuses any other.
TEST(ChildDocTest, ReadingTakesOnlyPrintOffsetsThePrintSheetSets) {
    // Both ends of the range are taken: 200 passes, 201 does not. INT_MIN has a case because its
    // negation does not fit an int, so a limit tested through the absolute value would overflow.
    struct Case {
        const char* name;
        int x;
        int y;
        bool taken;
    } cases[] = {
        {"none", 0, 0, true},
        {"20 mm right and up", 200, -200, true},
        {"20 mm left and down", -200, 200, true},
        {"20.1 mm right", 201, 0, false},
        {"20.1 mm up", 0, -201, false},
        {"the least int", INT_MIN, 0, false},
        {"the greatest int down", 0, INT_MAX, false},
    };
    DesignFixture f;
    f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChildDoc& sheet = *f.host.data.sheets[0];
        sheet.printOffsetX = c.x;
        sheet.printOffsetY = c.y;
        CMemFile file;
        // Writing is expected to accept even an offset out of range; the refusal belongs to
        // reading, so this call stands outside the expectations.
        WriteRecord(sheet, file);
        CChildDoc read(f.document.get());
        CArchive ar(&file, CArchive::load);
        if (c.taken) {
            ASSERT_NO_THROW(read.Serialize(ar));
            EXPECT_EQ(read.printOffsetX, c.x);
            EXPECT_EQ(read.printOffsetY, c.y);
        } else {
            EXPECT_THROW(read.Serialize(ar), CArchiveException);
        }
    }
}

// A sheet is drawn a page for each of its labels, or for each label group of a grid designed
// group by group, or the one page of plain paper: a record holding other than that is refused,
// so that no sheet is opened that the sheet view and printing would ask for a page it lacks.
TEST(ChildDocTest, ReadingRefusesASheetWhosePagesAreNotItsLabelsOrGroups) {
    // Two columns by one row, then one column by three rows: 2 + 3 = 5 labels in 2 groups, hence
    // two pages by group and five by label.
    const CSheetForm twoGroups = GridForm(
        {{300.0, 200.0, {100.0, 500.0}, {100.0}}, {300.0, 200.0, {100.0}, {400.0, 700.0, 1000.0}}});
    CSheetForm plain;
    plain.kind = kFormKindPlain;
    plain.width = 1000.0;
    plain.height = 1480.0;
    const CSheetForm threeFree =
        FreeForm({{0, 0, 100, 100}, {200, 0, 100, 100}, {400, 0, 100, 100}});
    struct Case {
        const char* name;
        CSheetForm form;
        int pagesOfGroupDesign; // the flag the pages were built for
        int groupDesign;        // the flag the record carries
        // Just the sign matters: above zero appends one page, below zero removes the last.
        int extraPages;
        bool taken;
    } cases[] = {
        {"two groups designed by group", twoGroups, 1, 1, 0, true},
        {"five labels designed by label", twoGroups, 0, 0, 0, true},
        {"the group flag cleared under two group pages", twoGroups, 1, 0, 0, false},
        {"the group flag set over five label pages", twoGroups, 0, 1, 0, false},
        {"a page past the labels", twoGroups, 0, 0, 1, false},
        {"plain paper", plain, 0, 0, 0, true},
        {"plain paper with a group flag", plain, 0, 1, 0, true},
        {"plain paper of two pages", plain, 0, 0, 1, false},
        {"three free labels with a group flag", threeFree, 1, 1, 0, true},
        {"three free labels short of a page", threeFree, 0, 0, -1, false},
    };
    DesignFixture f;
    f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChildDoc sheet(f.document.get());
        sheet.form = c.form;
        sheet.groupDesign = c.pagesOfGroupDesign;
        // Pages are built under one flag, which is then changed without building again. That lets
        // a record disagree with itself, such as two group pages under a flag that calls for five
        // label pages.
        sheet.BuildPages(FALSE);
        sheet.groupDesign = c.groupDesign;
        if (c.extraPages > 0) {
            sheet.pages.push_back(std::make_unique<CVxPartsList>(f.document.get()));
        } else if (c.extraPages < 0) {
            sheet.pages.pop_back();
        }
        CMemFile file;
        WriteRecord(sheet, file);
        CChildDoc read(f.document.get());
        CArchive ar(&file, CArchive::load);
        if (c.taken) {
            ASSERT_NO_THROW(read.Serialize(ar));
            EXPECT_EQ(read.GetPageCount(), sheet.GetPageCount());
        } else {
            EXPECT_THROW(read.Serialize(ar), CArchiveException);
        }
    }
}

TEST(ChildDocTest, LabelReverseTurnsSidewaysSheetsTheOtherWay) {
    TempDir dir;
    // The path is set before the lambda writes LabelReverse, so that the setting lands in the
    // temporary file, and is changed again before dir goes out of scope.
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    DesignFixture f;
    // The item is returned by value because the sheet that holds it ends with the call.
    auto turned = [&](int reverse) {
        GetUserProfile().WriteProfileInt("Config", "LabelReverse", reverse);
        CChildDoc sheet(f.document.get());
        sheet.form = GridForm({{300.0, 200.0, {100.0}, {400.0}}});
        sheet.upright = 0;
        sheet.groupDesign = 0;
        sheet.BuildPages(TRUE);
        return std::get<CSheetFormItem>(sheet.form.items[0]);
    };
    const CSheetFormItem normal = turned(0);
    const CSheetFormItem reversed = turned(1);
    GetUserProfile().SetPath("");
    EXPECT_EQ(normal.labelWidth, 200.0);
    EXPECT_EQ(reversed.labelWidth, 200.0);
    // Either quarter turn makes the 300 by 200 label 200 wide, so the width can't tell the
    // directions apart; the column position can.
    EXPECT_NE(normal.columnPositions, reversed.columnPositions);
}

} // namespace
