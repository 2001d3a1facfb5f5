/*
 * Feeds short text records to CSheetForm::ReadText and checks what ends up in the form, then
 * checks the lines WriteText produces. Records are written as UTF-8 literals, turned into a list
 * of code page 932 lines, and read from a list position that ReadText moves forward. Two results
 * matter in each read: the return value tells whether a record was found, and the complete flag
 * tells whether it can be used. The round trip near the end ties both directions together by
 * reading written lines back into a second form.
 */
#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"
#include "print/SheetForm.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Splits UTF-8 text into code page 932 lines.
void ToLines(const std::string& text, CStringList& lines) {
    std::istringstream in(text);
    // getline makes no extra line for a newline at the very end, so text ending in one "\n" is
    // ended by the end of the list. Only "\n\n" puts an empty line into it.
    for (std::string line; std::getline(in, line);) {
        lines.AddTail(SJ(line));
    }
}

// Holds everything one ReadText call gives back. The value -1 in returned is neither of the
// results expected here, 0 or 1, so it can't pass for either.
struct ReadResult {
    int returned = -1;
    int complete = 0;
    int lineCount = 0;
    CSheetForm form;
};

// Reads the first record only, into a fresh form. The advanced position is dropped on return, so a
// test that needs a second record has to call ReadText itself.
ReadResult ReadOne(const std::string& text) {
    CStringList lines;
    ToLines(text, lines);
    ReadResult r;
    POSITION pos = lines.GetHeadPosition();
    r.returned = r.form.ReadText(lines, pos, r.lineCount, r.complete);
    return r;
}

// Four of the six header keys. SHEETTYPE and SHEETSIZE are left to each test, which can append
// them directly because the last line already ends in a newline.
const std::string kHeader = "GROUPNAME = G\n"
                            "COMPANYNAME = C\n"
                            "PRODUCTNAME = P\n"
                            "SHEETSURFACES = 1\n";

// Returns a reference into the form, so the caller must keep the form alive. at(0) throws when
// there are no items, and std::get throws when the first item is a free label, so a wrong kind
// fails the test loudly.
const CSheetFormItem& FirstGroup(const CSheetForm& form) {
    return std::get<CSheetFormItem>(form.items.at(0));
}

} // namespace

TEST(SheetFormText, PlainRecordGivesAPlainForm) {
    // The four SHEETTYPE numbers go, in order, to unit, kind, paperClass and typeExtra. Here
    // 0,0,2,0 means millimetres, a plain form and paper class 2.
    const ReadResult r = ReadOne(kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,297\n\nnext");
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.complete, 1);
    // Four header lines, SHEETTYPE, SHEETSIZE and the empty line make 7. The line "next" belongs
    // to whatever follows and is not counted.
    EXPECT_EQ(r.lineCount, 7); // the empty line that ends the record is consumed
    EXPECT_EQ(r.form.kind, kFormKindPlain);
    EXPECT_EQ(r.form.paperClass, 2);
    EXPECT_EQ(r.form.unit, kFormUnitMillimetre);
    EXPECT_EQ(r.form.width, 210.0);
    EXPECT_EQ(r.form.groupName, "G");
}

TEST(SheetFormText, RecordsThatAreDroppedOrTaken) {
    struct Case {
        const char* name;
        std::string text;
        int complete;
    };
    // The second SHEETTYPE number picks the item lines a record may hold: 1 takes the FIXED family
    // and 2 the FREE family. The cases below add the wrong family, or the right one in the wrong
    // order, to these two bases.
    const std::string fixed = kHeader + "SHEETTYPE = 0,1,2,0\nSHEETSIZE = 210,297\n";
    const std::string free = kHeader + "SHEETTYPE = 0,2,2,0\nSHEETSIZE = 210,297\n";
    const Case cases[] = {
        {"zero height", kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,0\n", 0},
        {"negative width", kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = -1,10\n", 0},
        {"no group",
         "COMPANYNAME = C\nPRODUCTNAME = P\nSHEETSURFACES = 1\n"
         "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n",
         0},
        {"no company",
         "GROUPNAME = G\nPRODUCTNAME = P\nSHEETSURFACES = 1\n"
         "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n",
         0},
        {"no product",
         "GROUPNAME = G\nCOMPANYNAME = C\nSHEETSURFACES = 1\n"
         "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n",
         0},
        {"no surfaces",
         "GROUPNAME = G\nCOMPANYNAME = C\nPRODUCTNAME = P\n"
         "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n",
         0},
        {"short type", kHeader + "SHEETTYPE = 0,0,2\nSHEETSIZE = 1,1\n", 0},
        {"no size", kHeader + "SHEETTYPE = 0,0,2,0\n", 0},
        {"lower-case keys",
         "groupname = G\ncompanyName = C\nproductname = P\n"
         "sheetsurfaces = 1\nsheettype = 0,0,2,0\nsheetsize = 1,1\n",
         1},
        {"plain with decoration",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n"
                   "SHEETDECO = 0,1,2,3,4\n",
         1},
        {"plain with short decoration",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n"
                   "SHEETDECO = 0,1,2,3\n",
         0},
        {"plain with a grid line",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n"
                   "FIXED = 0,1,1,0\n",
         0},
        {"grid without labels", fixed, 0},
        {"grid", fixed + "FIXED = 0,10,10,0\nFIXEDHORZPOS = 1, 2\nFIXEDVERTPOS = 3\n", 1},
        {"grid ending in an empty column list", fixed + "FIXED = 0,10,10,0\nFIXEDHORZPOS =\n", 0},
        // A line refused leaves the record out whatever follows it.
        {"grid position before its group",
         fixed + "FIXEDHORZPOS = 1\nFIXED = 0,1,1,0\n"
                 "CDCALIBER = 1\n",
         0},
        {"free label cut short, a position after it",
         free + "FREE = 0,10,10,0,{0}\nFREEPOS = 1,2\nFREE = 0,10\nFREEPOS = 3,4\n", 0},
        {"grid ending in position before its group", fixed + "FIXEDHORZPOS = 1\n", 0},
        {"grid decoration before its group", fixed + "FIXEDDECO = 0,1,2,3,4\n", 0},
        {"grid short label", fixed + "FIXED = 0,10,10\n", 0},
        {"grid ignored keys", fixed + "FIXED = 0,1,1,0\nBACKFIXED = 1\nRADIUS = 2\n", 1},
        {"grid unknown key", fixed + "FIXED = 0,1,1,0\nFOO = 1\n", 0},
        {"grid negative bleed", fixed + "FIXED = 0,1,1,-2\n", 0},
        {"grid huge bleed", fixed + "FIXED = 0,1,1,1e300\n", 0},
        {"grid margin of 3 mm", fixed + "FIXED = 0,10,10,3\nFIXEDHORZPOS = 1\nFIXEDVERTPOS = 3\n",
         1},
        {"grid margin wider than a label sheet",
         fixed + "FIXED = 0,10,10,211\nFIXEDHORZPOS = 1\nFIXEDVERTPOS = 3\n", 0},
        {"free margin wider than a label sheet", free + "FREE = 0,10,10,211,{0}\nFREEPOS = 1,2\n",
         0},
        {"a kind none knows", kHeader + "SHEETTYPE = 0,-301989887,2,0\nSHEETSIZE = 210,297\n", 0},
        {"free", free + "FREE = 0,10,10,0,{0}\nFREEPOS = 1,2\nFREEDECO = 0,1,2,3,4\n", 1},
        {"free short position", free + "FREE = 0,10,10,0\nFREEPOS = 1\n", 0},
        {"free position before its label", free + "FREEPOS = 1,2\n", 0},
        {"free with a grid line", free + "FIXED = 0,10,10,0\n", 0},
        {"items before the header are ignored", "FIXED = 0,1,1,0\n" + fixed + "FIXED = 0,1,1,0\n",
         1},
        {"print offset of 2.5 mm",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,297\n"
                   "PRINTOFFSET = 2.5,0\n",
         1},
        {"print offset of ten metres",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,297\n"
                   "PRINTOFFSET = 0,10000\n",
         1},
        {"print offset of 1e64",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,297\n"
                   "PRINTOFFSET = 1e64,0.000\n",
         0},
        {"print offset beyond ten metres down",
         kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 210,297\n"
                   "PRINTOFFSET = 0,10000.1\n",
         0},
        {"print offset of 1.06e270 on a grid",
         fixed + "PRINTOFFSET = 1.06e270,0\nFIXED = 0,1,1,0\n", 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadOne(c.text);
        // A record that is left out still returns 1, because its lines were read. A loop that
        // stopped on complete being 0 would lose the good records behind a bad one.
        EXPECT_EQ(r.returned, 1) << c.name;
        EXPECT_EQ(r.complete, c.complete) << c.name;
    }
}

TEST(SheetFormText, ItemsBeforeTheHeaderAreNotKept) {
    // The early line has label size 1 and the later one size 2, so the surviving width shows which
    // of them was kept, not just that one was.
    const ReadResult r = ReadOne("FIXED = 0,1,1,0\n" + kHeader +
                                 "SHEETTYPE = 0,1,2,0\nSHEETSIZE = 1,1\nFIXED = 0,2,2,0\n");
    // Ends the test here when the count is wrong, before FirstGroup can throw on an empty list.
    ASSERT_EQ(r.form.items.size(), 1u);
    EXPECT_EQ(FirstGroup(r.form).labelWidth, 2.0);
}

TEST(SheetFormText, LabelLineForms) {
    struct Case {
        const char* line;
        double width;
        double hole;
        UINT bleed;
    };
    // The number after width and height is the bleed, stored in whole hundredths with the rest cut
    // off: 1.5 gives 150, and 0.019 gives 1.9 and so 1. A number in braces is the hole diameter,
    // and it is accepted with or without a bleed before it.
    const Case cases[] = {
        {"FIXED = 0,86.36,50.8,{12.5}", 86.36, 12.5, 0},
        {"Fixed = 0,86.360,50.800,0.000,{12.500}", 86.36, 12.5, 0},
        {"FIXED = 0,86.36,50.8,1.5,{12.5}", 86.36, 12.5, 150},
        {"FIXED = 0,86.36,50.8,1.5", 86.36, 0.0, 150},
        {"FIXED = 0,86.36,50.8, {7}", 86.36, 7.0, 0},
        {"FIXED = 0,86.36,50.8,0.019", 86.36, 0.0, 1},
    };
    for (const Case& c : cases) {
        const ReadResult r =
            ReadOne(kHeader + "SHEETTYPE = 0,1,2,0\nSHEETSIZE = 210,297\n" + c.line + "\n");
        ASSERT_EQ(r.complete, 1) << c.line;
        const CSheetFormItem& g = FirstGroup(r.form);
        EXPECT_DOUBLE_EQ(g.labelWidth, c.width) << c.line;
        EXPECT_DOUBLE_EQ(g.holeDiameter, c.hole) << c.line;
        EXPECT_EQ(g.bleed, c.bleed) << c.line;
    }
}

TEST(SheetFormText, HeaderValues) {
    const ReadResult r =
        ReadOne(kHeader + "SHEETUSE =  宛名 \nSHEETTYPE = 1,0,9,42\nSHEETSIZE = 8.5,11\n"
                          "PRINTOFFSET = -1,2\nMEDIATYPEE = 003 光沢\nMediaTypeC = 7\n"
                          "BANNER = 1\nWIZARDNAME = w\nPRODUCTNAME = Q\n");
    ASSERT_EQ(r.complete, 1);
    // The spaces around the value are trimmed. The expected text goes through SJ because the lines
    // were converted the same way before reading.
    EXPECT_EQ(r.form.sheetUse, SJ("宛名"));
    EXPECT_EQ(r.form.unit, kFormUnitInch);
    EXPECT_EQ(r.form.typeExtra, 42);
    // The line "-1,2" leaves both offsets at 0, the 2 included, yet the record stays complete.
    // Compare the offset of 1e64 above, which makes its record incomplete.
    EXPECT_EQ(r.form.printOffsetX, 0.0);
    EXPECT_EQ(r.form.printOffsetY, 0.0);
    EXPECT_EQ(r.form.mediaTypeE, SJ("003 光沢"));
    EXPECT_EQ(r.form.mediaTypeC, "7");
    EXPECT_EQ(r.form.banner, 1);
    EXPECT_EQ(r.form.productName, "Q"); // a key given twice keeps the last value

    const ReadResult offset =
        ReadOne(kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\nPRINTOFFSET = 1.5,0\n");
    EXPECT_EQ(offset.form.printOffsetX, 1.5);
}

TEST(SheetFormText, AKindChangeDropsTheItemsOfTheOldKind) {
    // The FREE line is taken under kind 2, then the second SHEETTYPE switches to kind 1. If the
    // free label stayed, the list would hold two items of different kinds, and code that expects
    // grid groups would meet a free label first.
    const ReadResult r = ReadOne(kHeader + "SHEETTYPE = 0,2,2,0\nSHEETSIZE = 2,2\n"
                                           "FREE = 0,1,1,0\nSHEETTYPE = 0,1,2,0\n"
                                           "FIXED = 0,2,2,0\nFIXEDHORZPOS = 0\n");
    ASSERT_EQ(r.complete, 1);
    ASSERT_EQ(r.form.items.size(), 1u);
    EXPECT_EQ(FirstGroup(r.form).labelWidth, 2.0);
}

TEST(SheetFormText, OverlongListsAreRefused) {
    std::string positions = "FIXEDHORZPOS = 0";
    // The leading 0 and a thousand more entries make a list of 1001 positions.
    for (int i = 0; i < 1000; ++i) {
        positions += ",1";
    }
    const ReadResult r = ReadOne(kHeader +
                                 "SHEETTYPE = 0,1,2,0\nSHEETSIZE = 1,1\n"
                                 "FIXED = 0,1,1,0\n" +
                                 positions + "\n");
    EXPECT_EQ(r.complete, 0);
    // The list is refused as a whole, not cut down to a permitted length. The group from the FIXED
    // line is still there, with no columns.
    EXPECT_TRUE(FirstGroup(r.form).columnPositions.empty());
}

TEST(SheetFormText, RecordBoundaries) {
    CStringList lines;
    // The comment and the empty line before the first record, and the second empty line after it,
    // must not count as records of their own. The lower-case "end" stops reading, so the full
    // header behind it is not picked up.
    ToLines("; comment\n\n" + kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1\n\n\n" + kHeader +
                "SHEETTYPE = 0,0,3,0\nSHEETSIZE = 1,1\nend\n" + kHeader,
            lines);
    POSITION pos = lines.GetHeadPosition();
    int count = 0;
    int complete = 0;
    CSheetForm form;
    // The same form and position serve all the calls. ReadText leaves pos where the next record
    // starts, and the second read must replace what the first put in the form.
    EXPECT_EQ(form.ReadText(lines, pos, count, complete), 1);
    EXPECT_EQ(complete, 1);
    // The second record runs into "END": taken as one ended by an empty line, and the file
    // ends there.
    EXPECT_EQ(form.ReadText(lines, pos, count, complete), 1);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(form.paperClass, 3);
    EXPECT_EQ(form.ReadText(lines, pos, count, complete), 0);
    // The flag was 1 from the read before, so ReadText has to set it back to 0 when it finds no
    // record.
    EXPECT_EQ(complete, 0);

    CStringList last;
    ToLines(kHeader + "SHEETTYPE = 0,0,2,0\nSHEETSIZE = 1,1", last);
    pos = last.GetHeadPosition();
    EXPECT_EQ(form.ReadText(last, pos, count, complete), 1);
    EXPECT_EQ(complete, 1); // the end of the lines ends the last record
    EXPECT_EQ(pos, nullptr);
    // The position is null by now, and a call with it must simply report that there is nothing
    // more.
    EXPECT_EQ(form.ReadText(last, pos, count, complete), 0);
}

TEST(SheetFormText, UserSheetsWriteAndReadBack) {
    CSheetForm form;
    form.groupName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    form.companyName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    form.productName = SJ("私のラベル");
    form.sheetSurfaces = "4";
    form.unit = kFormUnitMillimetre;
    form.kind = kFormKindFixed;
    form.typeExtra = 3;
    form.width = 210;
    form.height = 297;
    // Has four decimals on purpose: lengths are written with three, so 1.2346 becomes 1.235 in the
    // text.
    form.printOffsetX = 1.2346;
    form.mediaTypeE = "001"; // not written
    CSheetFormItem group;
    group.shape = 7;
    group.labelWidth = 86.36;
    group.labelHeight = 50.8;
    group.columnPositions = {18.6, 104.96};
    group.rowPositions = {21.5, 72.3};
    group.bleed = 150;
    group.holeDiameter = 12.5;
    FORMDATA_DECO deco;
    deco.shape = 2;
    deco.x2 = 86.36;
    group.decorations.push_back(deco);
    form.items.emplace_back(group);

    CStringList lines;
    // The item lines start at index 9. One group line, two position lists and one decoration bring
    // the total to 9 + 4 = 13, while the free label further down needs only its own line and a
    // position, 9 + 2 = 11.
    EXPECT_EQ(form.WriteText(lines), 13);
    POSITION at = lines.FindIndex(9);
    // The bleed of 150 hundredths is written as 1.500, and the hole diameter goes in braces at the
    // end, the form the label line reader accepts.
    EXPECT_EQ(lines.GetAt(at), "Fixed = 7,86.360,50.800,1.500,{12.500}");
    EXPECT_EQ(lines.GetAt(lines.FindIndex(10)), "FixedHorzPos = 18.600, 104.960");
    EXPECT_EQ(lines.GetAt(lines.FindIndex(7)), "PrintOffset = 1.235,0.000");

    POSITION pos = lines.GetHeadPosition();
    int count = 0;
    int complete = 0;
    CSheetForm back;
    ASSERT_EQ(back.ReadText(lines, pos, count, complete), 1);
    ASSERT_EQ(complete, 1);
    EXPECT_EQ(back.productName, form.productName);
    EXPECT_EQ(back.typeExtra, 3);
    // The reader gets the rounded text, so the fourth decimal is lost for good. The positions
    // below have at most two decimals and come back exactly equal.
    EXPECT_DOUBLE_EQ(back.printOffsetX, 1.235);
    EXPECT_TRUE(back.mediaTypeE.IsEmpty());
    const CSheetFormItem& g = FirstGroup(back);
    EXPECT_EQ(g.shape, 7);
    EXPECT_EQ(g.columnPositions, group.columnPositions);
    EXPECT_EQ(g.rowPositions, group.rowPositions);
    EXPECT_EQ(g.bleed, 150u);
    EXPECT_EQ(g.holeDiameter, 12.5);
    ASSERT_EQ(g.decorations.size(), 1u);
    EXPECT_EQ(g.decorations[0].x2, 86.36);

    CSheetForm freeForm;
    freeForm.groupName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    // Only the group name, the kind and one label are set. WriteText still writes the record, so
    // it does not ask for the names or the paper size that ReadText needs for a complete one.
    freeForm.kind = kFormKindFree;
    CSheetFormFreeItem label;
    label.labelWidth = 10;
    label.labelHeight = 20;
    label.x = 3;
    label.y = 4;
    freeForm.items.emplace_back(label);
    CStringList freeLines;
    EXPECT_EQ(freeForm.WriteText(freeLines), 11);
    EXPECT_EQ(freeLines.GetAt(freeLines.FindIndex(9)), "Free = 0,10.000,20.000,0.000,{0.000}");
    EXPECT_EQ(freeLines.GetAt(freeLines.FindIndex(10)), "FreePos = 3.000,4.000");
}

TEST(SheetFormText, OnlyUserSheetsAreWritten) {
    CSheetForm standard; // group "定型"
    CStringList lines;
    // The default group name is not the user sheet one, so nothing is added to the list and the
    // count is 0.
    EXPECT_EQ(standard.WriteText(lines), 0);
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(SheetFormText, PaperSizesBeyondAnyPrinterLeaveTheRecordIncomplete) {
    // A height of 4000 passes and 20000 does not, so the limit lies between them. The "nan" case
    // matters because comparisons with nan are false: a check for width <= 0 alone would let it
    // through.
    const struct {
        const char* size;
        int complete;
    } cases[] = {
        {"210,297", 1}, {"210,4000", 1}, {"nan,297", 0}, {"210,1e300", 0},
        {"inf,297", 0}, {"0,297", 0},    {"210,-1", 0},  {"210,20000", 0},
    };
    for (const auto& c : cases) {
        const ReadResult r = ReadOne(kHeader + "SHEETTYPE = 0,0,0,0\nSHEETSIZE = " + c.size + "\n");
        EXPECT_EQ(r.complete, c.complete) << c.size;
    }
}
