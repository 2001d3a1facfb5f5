/*
 * Checks how a document lays out pages from a form, finds them by label or point, copies and
 * scales their parts, replaces missing fonts and sets up a new design. Labels are numbered along a
 * row, then row by row, then group by group; a page belongs to one label or, with group design, to
 * a whole group. Points and cells are measured from a centre origin, so expected values are form
 * positions less half the size. Font replacement runs in two steps through the parts themselves,
 * which first name their faces and then receive the substitutions. The checks of extensions and
 * proposed names need no document.
 */
#include "DesignBuilder.h"
#include "document/DocumentFile.h"
#include "document/SaveName.h"
#include "engine/PartParams.h"
#include "platform/base/CStringList.h"

#include <gtest/gtest.h>

namespace {

// Two groups, 2 x 3 labels and 1 x 1 label.
CSheetForm TwoGroups() {
    // Labels 0 to 5 fall to the first group and label 6 to the second, so 5 and 6 are the numbers
    // on either side of the border.
    return GridForm({{400.0, 300.0, {100.0, 600.0}, {100.0, 500.0, 900.0}},
                     {500.0, 500.0, {100.0}, {1500.0}, 150}});
}

TEST(VexaroDocTest, GroupDesignGivesOnePagePerGroupAndAFlagPerLabel) {
    DesignFixture f;
    f.NewDesign(TwoGroups(), 1, 1);
    CVexaroDoc& doc = *f.document;
    ASSERT_EQ(doc.GetPageCount(), 2);
    // Flags follow labels, not pages: 2 × 3 + 1 = 7 flags for two pages.
    EXPECT_EQ(doc.printFlags, std::vector<UINT>(7, 1));
    for (int label = 0; label < 6; ++label) {
        EXPECT_EQ(doc.SelectPage(label), doc.GetPage(0)) << label;
    }
    EXPECT_EQ(doc.SelectPage(6), doc.GetPage(1));
    // Selecting by label also makes the page current; label 7 is one past the last and gives no
    // page.
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(1));
    EXPECT_EQ(doc.SelectPage(7), nullptr);
    // The second group's label has a corner radius of 150 hundredths.
    const DPoint cell = doc.GetCellSize(doc.GetPage(1));
    // 150 hundredths are 1.5 units, added on both sides: 500 + 2 × 1.5 = 503.
    EXPECT_DOUBLE_EQ(cell.x, 503.0);
    EXPECT_DOUBLE_EQ(cell.y, 503.0);
    const DRect rect = doc.GetCellRect(doc.GetPage(0));
    // The cell is centred on the origin and this group has no radius to add: 400 / 2 = 200 to the
    // left, 300 / 2 = 150 down.
    EXPECT_DOUBLE_EQ(rect.left, -200.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 150.0);
}

TEST(VexaroDocTest, WithoutGroupDesignEveryLabelHasItsPage) {
    DesignFixture f;
    f.NewDesign(TwoGroups(), 1, 0);
    CVexaroDoc& doc = *f.document;
    ASSERT_EQ(doc.GetPageCount(), 7);
    for (int label = 0; label < 7; ++label) {
        EXPECT_EQ(doc.SelectPage(label), doc.GetPage(label)) << label;
    }
    // Page 5 is the last of the first group's six and page 6 the only one of the second, so a
    // count that is off by one gives the wrong record.
    EXPECT_EQ(doc.GetLabelRecord(doc.GetPage(5)), &std::get<CSheetFormItem>(doc.form.items[0]));
    EXPECT_EQ(doc.GetLabelRecord(doc.GetPage(6)), &std::get<CSheetFormItem>(doc.form.items[1]));
}

TEST(VexaroDocTest, PageFromPointFindsTheLabelUnderThePoint) {
    DesignFixture f;
    f.NewDesign(TwoGroups(), 1, 0);
    CVexaroDoc& doc = *f.document;
    // The paper is 2100 x 2970 centred on the origin: its top-left corner is (-1050, -1485).
    struct Case {
        DPoint point;
        int page; // -1: none
        int label;
    };
    // In paper coordinates (650, 950) lies in the column from 600 to 1000 and the row from 900 to
    // 1200: row 2 × 2 columns + column 1 = label 5. The left and top edges belong to a label, the
    // right edge at 100 + 400 = 500 does not.
    const Case cases[] = {
        {{-1050.0 + 100.0, -1485.0 + 100.0}, 0, 0},  // top-left corner of the first label
        {{-1050.0 + 650.0, -1485.0 + 150.0}, 1, 1},  // second column
        {{-1050.0 + 650.0, -1485.0 + 950.0}, 5, 5},  // third row, second column
        {{-1050.0 + 500.0, -1485.0 + 150.0}, -1, 0}, // right edge of the first label: outside
        {{-1050.0 + 120.0, -1485.0 + 1510.0}, 6, 6},
    };
    for (const Case& c : cases) {
        int label = -1;
        CVxPartsList* page = doc.PageFromPoint(&c.point, &label);
        EXPECT_EQ(page, c.page < 0 ? nullptr : doc.GetPage(c.page))
            << c.point.x << "," << c.point.y;
        // Where no page is expected the label is not checked, so the 0 in that case says nothing.
        if (c.page >= 0) {
            EXPECT_EQ(label, c.label);
        }
    }
    int label = -1;
    // A null point is allowed and means the first page with label 0, not a miss.
    EXPECT_EQ(doc.PageFromPoint(nullptr, &label), doc.GetPage(0));
    EXPECT_EQ(label, 0);
}

TEST(VexaroDocTest, FreeAndPlainFormsPickTheirPages) {
    DesignFixture f;
    f.NewDesign(FreeForm({{100.0, 100.0, 300.0, 200.0}, {800.0, 900.0, 400.0, 400.0}}));
    CVexaroDoc& doc = *f.document;
    ASSERT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.SelectPage(1), doc.GetPage(1));
    EXPECT_EQ(doc.SelectPage(2), nullptr);
    EXPECT_EQ(doc.GetCellSize(doc.GetPage(1)).x, 400.0);
    // The second label spans 800 to 1200 across and 900 to 1300 down, so paper point (850, 1000)
    // is inside it.
    const DPoint inSecond{-1050.0 + 850.0, -1485.0 + 1000.0};
    int label = -1;
    EXPECT_EQ(doc.PageFromPoint(&inSecond, &label), doc.GetPage(1));
    EXPECT_EQ(label, 1);

    DesignFixture plain;
    CSheetForm form;
    form.kind = 7; // not a kind: taken as plain paper
    plain.NewDesign(form);
    EXPECT_EQ(plain.document->form.kind, kFormKindPlain);
    EXPECT_EQ(plain.document->GetPageCount(), 1);
    // Plain paper gives its one page for a label number far past the end, where the free form
    // above gives null.
    EXPECT_EQ(plain.document->SelectPage(5), plain.document->GetPage(0));
    EXPECT_EQ(plain.document->printFlags.size(), 1u);
}

TEST(VexaroDocTest, SidewaysPaperSwapsOnlyWhenAsked) {
    DesignFixture f;
    CSheetForm form;
    form.width = 1000.0;
    form.height = 1480.0;
    f.NewDesign(form, 0, 1);
    CVexaroDoc& doc = *f.document;
    // The new design turns the form; the size then reads sideways.
    EXPECT_EQ(doc.GetPaperSize(FALSE).x, 1480.0);
    // The turned form is 1480 wide and 1000 high; TRUE swaps the two sides back.
    EXPECT_EQ(doc.GetPaperSize(TRUE).x, 1000.0);
    EXPECT_EQ(doc.GetPaperSize(TRUE).y, 1480.0);
    // The middles are 0.5 and 2.5; the integer centre drops the halves.
    EXPECT_EQ(CVexaroDoc::RectCentre(CRect(-3, -3, 4, 8)), CPoint(0, 2));
}

TEST(VexaroDocTest, CopyingAPageClonesItsPartsInOrder) {
    DesignFixture f;
    f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
    CVexaroDoc& doc = *f.document;
    CVxPartsList source(&doc);
    CVxRectParts* back = RectPart(0, 0, 10, 10);
    CVxRectParts* front = RectPart(5, 5, 20, 20);
    source.AddPart(back);
    source.AddPart(front);
    CVxPartsList target(&doc);
    // The target starts with a part of its own. Two parts after the copy, not three, show that the
    // old contents are replaced.
    target.AddPart(RectPart(1, 1, 2, 2));
    // Cleared just before the copy, so the flag checked at the end can only come from
    // CopyPageContents.
    doc.SetModifiedFlag(FALSE);

    doc.CopyPageContents(&target, &source);
    ASSERT_EQ(target.GetParts().GetCount(), 2);
    // The part added last stands at the head, so the head has front's right edge of 20 and the
    // tail has back's 10. A copy that walked the list and added each clone in turn would reverse
    // them.
    CVxParts* first = target.GetParts().GetHead();
    CVxParts* last = target.GetParts().GetTail();
    EXPECT_NE(first, front);
    EXPECT_EQ(first->GetPoints()[1].x, 20.0);
    EXPECT_EQ(last->GetPoints()[1].x, 10.0);
    EXPECT_EQ(first->ownerList, &target);
    EXPECT_TRUE(doc.IsModified());
}

TEST(VexaroDocTest, ScalingAPageScalesLockedPartsToo) {
    DesignFixture f;
    f.NewDesign(CSheetForm());
    CVexaroDoc& doc = *f.document;
    CVxRectParts* part = RectPart(-10, -20, 10, 20);
    part->SetLocked(1);
    doc.GetPage(0)->AddPart(part);
    // The factors apply to x and y about the origin: -10 × 2 = -20 and 20 × 0.5 = 10. The lock
    // neither stops the scaling nor is lifted by it.
    doc.ScalePageParts(doc.GetPage(0), 2.0, 0.5);
    EXPECT_EQ(part->GetPoints()[0].x, -20.0);
    EXPECT_EQ(part->GetPoints()[1].y, 10.0);
    EXPECT_EQ(part->IsLocked(), 1);
}

TEST(VexaroDocTest, NewDesignMakesTheFirstSheet) {
    DesignFixture f;
    f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
    const DocumentAppData& app = f.host.data;
    EXPECT_EQ(app.sheetCount, 1);
    // The current sheet is counted from 1, so with a single sheet it equals the sheet count.
    EXPECT_EQ(app.currentSheet, 1);
    ASSERT_EQ(app.sheets.size(), 1u);
    EXPECT_EQ(app.sheetViews.size(), 1u);
    EXPECT_EQ(app.sheetNames, std::vector<CString>{CString()});
    EXPECT_FALSE(f.document->IsModified());
    // The order matters as well: the sheet is inserted first, then the printer is selected, and
    // its metrics are updated last.
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"InsertSheet", "SelectDocumentPrinter",
                                                      "UpdatePrinterMetrics"}));
}

TEST(VexaroDocTest, WithAMainWindowTheFiguresStartFromTheFramesDefaults) {
    FakeDocumentHost host;
    // The host is filled before the document is made, because the constructor already takes the
    // defaults; nothing else is called on the document before the checks.
    host.mainWindow = true;
    host.frameFigureDefaults.line.width = 7.5;
    host.frameFigureDefaults.shadowOffsetX = 99; // the shadow is not the frame's to give
    CVexaroDoc doc;
    EXPECT_EQ(doc.figureDefaults.line.width, 7.5);
    EXPECT_EQ(doc.figureDefaults.shadowOffsetX, 10);
    EXPECT_STREQ(doc.textDefaults.decoration.faceName, SJ("ＭＳ 明朝").c_str());
}

} // namespace

namespace {

// A part that names two faces and keeps the substitutions it is given.
class CFaceProbeParts : public CVxRectParts {
public:
    // What value points to depends on the id, so the cast is made only for the face name request;
    // other ids go to the base class and the part stays an ordinary rectangle.
    int GetParam(int id, void* value, int extra) override {
        if (id != kParamFaceNames) {
            return CVxRectParts::GetParam(id, value, extra);
        }
        auto* request = static_cast<FaceNameRequest*>(value);
        tableSeen = request->table;
        // The order of these two names is the order in which the test expects the substitutions to
        // come back.
        request->names.AddTail("Missing Face");
        request->names.AddTail(SJ("ＭＳ ゴシック"));
        return 1;
    }
    int SetParam(int id, const void* value, int extra) override {
        if (id != kParamFaceNames) {
            return CVxRectParts::SetParam(id, value, extra);
        }
        // Copies the list, so it can be examined after FixMissingFonts has returned.
        received = *static_cast<const FaceSubstitutionList*>(value);
        return 1;
    }
    FaceSubstitutionList received;
    // Compared as an address only, since the table it points to belongs to the caller.
    const FontList* tableSeen = nullptr;
};

TEST(VexaroDocTest, MissingFacesAreReplacedByMinchoOrTheFirstInstalledFace) {
    struct Case {
        std::vector<CString> installed;
        CString replacement;
        int replacementIndex;
        int gothicIndex;
    };
    // The first case has Mincho installed and takes it; the second has none and falls back to
    // "Sans", the first face in the list.
    const Case cases[] = {
        {{SJ("ＭＳ 明朝"), SJ("ＭＳ ゴシック")}, SJ("ＭＳ 明朝"), 0, 1},
        {{"Sans", "Serif", SJ("ＭＳ ゴシック")}, "Sans", 0, 2},
    };
    for (const Case& c : cases) {
        DesignFixture f;
        f.NewDesign(CSheetForm());
        SetFaces(f.host.data.installedFonts, c.installed);
        auto* part = new CFaceProbeParts;
        f.document->GetPage(0)->AddPart(part);
        FontList fileTable;
        // The file lists the faces in another order than the installed fonts, so old and new
        // indexes differ: Gothic goes from 0 to 1 or 2, the missing face from 1 to 0.
        SetFaces(fileTable, {SJ("ＭＳ ゴシック"), "Missing Face"});
        f.document->faceNameTable = &fileTable;
        f.document->FixMissingFonts();
        // The table is a local of this loop pass and is destroyed before the document, which must
        // not keep its address.
        f.document->faceNameTable = nullptr;
        EXPECT_EQ(part->tableSeen, &fileTable) << "the file's table reaches the part";
        ASSERT_EQ(part->received.size(), 2u);
        EXPECT_EQ(part->received[0].oldName, CString("Missing Face"));
        EXPECT_EQ(part->received[0].oldIndex, 1);
        EXPECT_EQ(part->received[0].newName, c.replacement);
        EXPECT_EQ(part->received[0].newIndex, c.replacementIndex);
        // A face that is installed keeps its name but is still listed, because its index has to
        // move from the file's table to the installed one.
        EXPECT_EQ(part->received[1].newName, SJ("ＭＳ ゴシック"));
        EXPECT_EQ(part->received[1].oldIndex, 0);
        EXPECT_EQ(part->received[1].newIndex, c.gothicIndex);
    }
}

TEST(VexaroDocTest, OlderFormsAreKnownByTheirExtension) {
    // Case does not matter and the last extension decides: the folder named dir.zn5 does not hide
    // the older Mv5 of the file.
    for (const char* path : {"a.ZN3", "a.zn2", "dir.zn5/a.Mv5", "a.MV3", "a.mv2", "a.MV1"}) {
        EXPECT_TRUE(DocumentFile::IsOlderFormat(path)) << path;
    }
    // "zn3" without a dot is a bare name, and ".mv" lacks the digit, so neither counts as an older
    // form.
    for (const char* path : {"a.ZN5", "a.zn4", "zn3", "a.mv", "a.bmp"}) {
        EXPECT_FALSE(DocumentFile::IsOlderFormat(path)) << path;
    }
}

TEST(VexaroDocTest, SavingProposesANameFromThePathOrTheTitle) {
    struct Case {
        const char* path;
        const char* title;
        bool replace;
        const char* folder;
        const char* name;
    };
    // A path wins over the title and is split after its last slash or, in "C:design.zn5", after
    // the colon. Without a path the title is cut at the space, so "My card#2" gives "My" plus the
    // extension; with replace false the name stays empty.
    const Case cases[] = {
        {"/home/u/cards.zn5", "cards.zn5", true, "/home/u/", "cards.zn5"},
        {"", "My card#2", true, "", "My.zn5"},
        {"", "plain", false, "", ""},
        {"C:design.zn5", "x", true, "C:", "design.zn5"},
    };
    for (const Case& c : cases) {
        const SaveProposal p = ProposeSaveName(c.path, c.title, c.replace, ".zn5");
        EXPECT_EQ(p.folder, CString(c.folder)) << c.path;
        EXPECT_EQ(p.name, CString(c.name)) << c.path;
    }
}

} // namespace
