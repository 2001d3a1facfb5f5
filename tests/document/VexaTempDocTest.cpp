/*
 * Checks a loader document that opens a saved design, or takes the paper of a new one, and then
 * answers for its form, pages and label size. The fixture builds designs with a full document,
 * saves them into a temporary directory and opens them with a separate loader, while an answerer
 * in place of the message box records each text. The held file version lives outside the loader,
 * so the tests read it back after a file was opened, and the test that changes it sets the current
 * version again at its end.
 */
#include "document/VexaTempDoc.h"

#include "DesignBuilder.h"
#include "document/PageThumbnailRenderer.h"
#include "document/SheetInsertion.h"
#include "engine/VxPartsList.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/ui/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(VexaTempDocTest, LabelSizeIsTheFirstLabelOfAGridOrFreeFormElseThePaper) {
    CSheetForm a4;
    CSheetForm emptyGrid = GridForm({});
    emptyGrid.width = 1000.0;
    // Unlike the plain form's 2100 × 2970, so the last case shows that the fallback reads this
    // form's own paper.
    emptyGrid.height = 1480.0;
    const struct {
        const char* name;
        CSheetForm form;
        DPoint size;
    } cases[] = {
        {"plain A4", a4, {2100.0, 2970.0}},
        {"grid", GridForm({{860.0, 540.0, {100.0, 1000.0}, {100.0, 700.0}}}), {860.0, 540.0}},
        {"free",
         FreeForm({{50.0, 60.0, 300.0, 200.0}, {400.0, 60.0, 500.0, 100.0}}),
         {300.0, 200.0}},
        {"grid without labels", emptyGrid, {1000.0, 1480.0}},
    };
    for (const auto& c : cases) {
        CVexaTempDoc loader;
        // Only the form is set and no pages are built: the size has to come from the form alone.
        loader.form = c.form;
        const DPoint size = loader.GetLabelSize();
        EXPECT_DOUBLE_EQ(size.x, c.size.x) << c.name;
        EXPECT_DOUBLE_EQ(size.y, c.size.y) << c.name;
    }
    EXPECT_DOUBLE_EQ(CVexaTempDoc().GetLabelSize().x, -1.0) << "no paper before a form is given";
}

namespace {

// Answers false and leaves the PageThumbnail as it came, so designs are saved here without drawing
// pictures.
class NoPictures : public PageThumbnailRenderer {
public:
    bool Render(CVexaroDoc&, CVxPartsList&, PageThumbnail&) override { return false; }
};

class DesignLoaderTest : public ::testing::Test {
protected:
    DesignLoaderTest() {
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        f.document->SetThumbnailRenderer(&noPictures);
    }
    // The answerer captures this fixture, so the former one has to be back before boxes is
    // destroyed.
    ~DesignLoaderTest() override { AfxSetMessageBoxAnswerer(m_old); }

    // Three sheets: a grid of four labels with two parts on its first, a free form and a
    // plain form, each with a part.
    std::string SaveThreeSheets() {
        // The last argument 0 gives each of the 2 × 2 labels its own page, so the first sheet also
        // has pages the loader must leave out.
        f.NewDesign(GridForm({{500.0, 300.0, {100.0, 700.0}, {100.0, 500.0}}}), 1, 0);
        CVexaroDoc& doc = *f.document;
        doc.GetPage(0)->AddPart(RectPart(1, 2, 3, 4));
        doc.GetPage(0)->AddPart(RectPart(1, 2, 3, 4, 45.0));
        doc.GetPage(1)->AddPart(RectPart(5, 6, 7, 8));
        // The other sheets take the document's form when they are made.
        const CSheetForm grid = doc.form;
        doc.form = FreeForm({{100.0, 100.0, 300.0, 200.0}});
        InsertSheetObject(doc, 1, SJ("自由"));
        doc.form = CSheetForm();
        InsertSheetObject(doc, 2, SJ("無地"));
        // The first sheet was made as a grid, so the document gets that form back before sheets
        // are switched and the file is saved.
        doc.form = grid;
        f.SwitchToSheet(1);
        // After the switch GetPage(0) is a page of the second sheet, no longer the one filled
        // above.
        doc.GetPage(0)->AddPart(RectPart(0, 0, 10, 10));
        f.SwitchToSheet(0);
        const std::string path = dir / "three.zn5";
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return path;
    }

    TempDir dir;
    DesignFixture f;
    NoPictures noPictures;
    std::vector<CString> boxes;
    MessageBoxAnswerer m_old;
};

TEST_F(DesignLoaderTest, ADesignOfThreeSheetsGivesItsFirstFormAndFirstPageOnly) {
    const std::string path = SaveThreeSheets();
    CVexaTempDoc loader;
    ASSERT_TRUE(loader.OnOpenDocument(path.c_str()));
    EXPECT_EQ(loader.form.kind, kFormKindFixed);
    // The form keeps its 2 × 2 labels although a single page is loaded, so label count and page
    // count differ here.
    EXPECT_EQ(loader.form.GetLabelCount(), 4);
    EXPECT_EQ(loader.groupDesign, 0);
    ASSERT_EQ(loader.GetPageCount(), 1);
    // The two parts put on page 0; the one on page 1 must not turn up.
    EXPECT_EQ(loader.GetPage(0)->GetParts().GetCount(), 2);
    EXPECT_EQ(loader.GetPage(0)->owner, &loader);
    EXPECT_EQ(loader.faceNameTable, nullptr) << "the face table lives only while a file opens";
    EXPECT_EQ(loader.fileVersion, kCurrentFileVersion);
    const DPoint label = loader.GetLabelSize();
    EXPECT_DOUBLE_EQ(label.x, 500.0);
    EXPECT_DOUBLE_EQ(label.y, 300.0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DesignLoaderTest, TheFileVersionIsHeldDuringTheReadAndRestoredAfterADamagedOne) {
    // A design of version 0x310 with one rectangle turned by 30 degrees, which reads right only
    // in that version's form.
    const std::string bytes = TempDir::Read(std::string(VX_FIXTURES_DIR) + "/document/old.zn3");
    ASSERT_FALSE(bytes.empty());
    const struct {
        const char* name;
        size_t length;
        BOOL opened;
    } cases[] = {{"whole", bytes.size(), TRUE}, {"cut short", bytes.size() / 2, FALSE}};
    // Half the file is enough to learn its version, so 0x310 is expected even where opening fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("old.zn3", bytes.substr(0, c.length));
        // Differs from the file's 0x310, so a version left behind by the read would show
        // afterwards.
        SetHeldFileVersion(0x500);
        CVexaTempDoc loader;
        EXPECT_EQ(loader.OnOpenDocument(path.c_str()), c.opened);
        EXPECT_EQ(loader.fileVersion, 0x310);
        EXPECT_EQ(GetHeldFileVersion(), 0x500);
        if (c.opened) {
            ASSERT_EQ(loader.GetPageCount(), 1);
            ASSERT_EQ(loader.GetPage(0)->GetParts().GetCount(), 1);
            EXPECT_EQ(loader.GetPage(0)->GetParts().GetHead()->GetAngle(), 30.0);
        }
    }
    // The loop leaves 0x500 held, which later tests in the same process would otherwise start
    // from.
    SetHeldFileVersion(kCurrentFileVersion);
}

TEST_F(DesignLoaderTest, AFileThatIsNoneOfOursIsRefusedWithOneMessage) {
    // The extension is right and the content is not, so the refusal has to come from reading the
    // bytes.
    const std::string path = dir.Write("other.zn5", std::string(200, 'x'));
    CVexaTempDoc loader;
    EXPECT_FALSE(loader.OnOpenDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], SJ("「ゼルナー５ヴァントラ」のファイルでないか、ファイルが壊れています。"));
    EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion);
}

TEST_F(DesignLoaderTest, ANewLoaderTakesThePaperChosenForANewDesign) {
    CSheetForm form = GridForm({{80.0, 60.0, {10.0, 110.0}, {20.0}}});
    form.unit = kFormUnitMillimetre;
    form.width = 210.0;
    form.height = 297.0;
    NewDesignPaper paper{form, 1, 0};
    f.host.data.newDesignPaper = &paper;
    CVexaTempDoc loader;
    ASSERT_TRUE(loader.OnNewDocument());
    // The host keeps a pointer to the local paper and outlives it, so the pointer is cleared once
    // the loader has read it.
    f.host.data.newDesignPaper = nullptr;
    // Millimetres become tenths of a millimetre: 210 gives 2100 for the paper and 80 gives 800 for
    // the label. The two columns of one row make the two pages.
    EXPECT_DOUBLE_EQ(loader.form.width, 2100.0);
    EXPECT_EQ(loader.GetPageCount(), 2);
    EXPECT_DOUBLE_EQ(loader.GetLabelSize().x, 800.0);
}

} // namespace
