/*
 * Saves and opens designs through the document and checks the result at the level of bytes, sheets
 * and messages. The fixture below builds a design with DesignFixture, writes it into a temporary
 * directory or opens a stored file, and then looks at the document, at the fake host's data and at
 * the message boxes it has caught. Some state outlives a single open: the held file version, the
 * list kept by the probe part and the message box answerer are shared, so the tests reset or
 * restore them. Many byte offsets here are worked out from the small design, and changing its
 * fonts or its form moves them.
 */
#include "document/DocumentFile.h"

#include "DesignBuilder.h"
#include "document/PageThumbnailRenderer.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/ui/MessageBox.h"
#include "support/TempDir.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// A rectangle part that notes the file version held while it is read.
class CVersionProbeParts : public CVxRectParts {
    // The archive creates this part itself when it meets the class in a file, which takes the
    // run-time class and a default constructor. The older fixtures hold parts of this class, so
    // renaming it would leave them unreadable.
    DECLARE_SERIAL(CVersionProbeParts)

public:
    CVersionProbeParts() = default;
    CVersionProbeParts(const CVersionProbeParts& other) = default;
    // Notes the version before the base class reads its fields, and only on loading, so that
    // writing a design adds nothing to the list.
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading()) {
            versionsSeen.push_back(GetHeldFileVersion());
        }
        CVxRectParts::Serialize(ar);
    }
    // Uses the copy constructor, so a clone stays a probe part instead of becoming a plain
    // rectangle.
    CVxParts* Clone() const override { return new CVersionProbeParts(*this); }

    // Static because the test never holds the parts while they are being read: the archive makes
    // them. Entries pile up from one open to the next, so a test clears the list first.
    static inline std::vector<int> versionsSeen;
};
IMPLEMENT_SERIAL(CVersionProbeParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The file layout tests compare bytes; the pictures of pages are another test's business.
class NoPictures : public PageThumbnailRenderer {
public:
    // Returning false leaves the page with an empty picture entry, even when the page has parts.
    // The saved bytes then do not depend on how anything is drawn.
    bool Render(CVexaroDoc&, CVxPartsList&, PageThumbnail&) override { return false; }
};

std::string Fixture(const std::string& name) {
    return TempDir::Read(std::string(VX_FIXTURES_DIR) + "/document/" + name);
}

std::string FixturePath(const std::string& name) {
    return std::string(VX_FIXTURES_DIR) + "/document/" + name;
}

// Numbers as the archive stores them on this little-endian machine, one after the other.
template <typename T>
std::string Stored(std::initializer_list<T> values) {
    // Copies the raw memory of each value without padding or separators. Stored({12, -7}) gives 0C
    // 00 00 00 F9 FF FF FF. The element type decides the width: integers take four bytes and
    // doubles eight, so 0 and 0.0 are not interchangeable in a pattern.
    std::string bytes;
    for (T v : values) {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.append(raw, sizeof(T));
    }
    return bytes;
}

class DocumentFileTest : public ::testing::Test {
protected:
    DocumentFileTest() {
        // Each message is noted and answered with OK at once, so a test can count the reports and
        // none waits for a person.
        previousAnswerer = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        f.document->SetThumbnailRenderer(&noPictures);
    }
    // The answerer is shared by the whole program and the lambda holds this fixture's address, so
    // the former one must be back before the members go.
    ~DocumentFileTest() override { AfxSetMessageBoxAnswerer(previousAnswerer); }

    // The design of small.zn5: one sheet, one label, one turned rectangle.
    void MakeSmallDesign() {
        f.NewDesign(GridForm({{1160.0, 1160.0, {160.0}, {100.0}}}));
        f.document->GetPage(0)->AddPart(RectPart(-200.0, -100.0, 300.0, 150.0, 30.0));
        f.document->printOffsetX = 12;
        f.document->printOffsetY = -7;
    }

    // Returns the bytes as they lie on disk after the save. A failed save is recorded as a test
    // failure but does not stop the caller.
    std::string Save(const std::string& name = "saved.zn5") {
        const std::string path = dir / name;
        EXPECT_TRUE(f.document->OnSaveDocument(path.c_str()));
        return TempDir::Read(path);
    }

    BOOL Open(const std::string& path) { return f.document->OnOpenDocument(path.c_str()); }

    TempDir dir;
    DesignFixture f;
    NoPictures noPictures;
    std::vector<CString> boxes;
    MessageBoxAnswerer previousAnswerer;
};

// The sizes are compared separately, which tells a missing or extra field from a changed value.
// The whole contents are compared as a truth value, so a difference does not print binary data.
TEST_F(DocumentFileTest, ASmallDesignIsWrittenByteForByte) {
    MakeSmallDesign();
    const std::string expected = Fixture("small.zn5");
    ASSERT_FALSE(expected.empty());
    const std::string saved = Save();
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(saved == expected);
    // The document shows its sheet afterwards as before.
    EXPECT_EQ(f.document->GetPageCount(), 1);
    EXPECT_EQ(f.document->GetPage(0)->GetParts().GetCount(), 1);
}

TEST_F(DocumentFileTest, ReadingTheSmallDesignGivesItsSheetBack) {
    ASSERT_TRUE(Open(FixturePath("small.zn5")));
    const DocumentAppData& app = f.host.data;
    ASSERT_EQ(app.sheetCount, 1);
    EXPECT_EQ(app.currentSheet, 1);
    EXPECT_EQ(app.sheetNames, std::vector<CString>{SJ("ｼｰﾄ1")});
    EXPECT_EQ(app.sheetViews.size(), 1u);
    CVexaroDoc& doc = *f.document;
    EXPECT_EQ(doc.printOffsetX, 12);
    EXPECT_EQ(doc.printOffsetY, -7);
    ASSERT_EQ(doc.GetPageCount(), 1);
    const CVxPartsPtrList& parts = doc.GetPage(0)->GetParts();
    ASSERT_EQ(parts.GetCount(), 1);
    CVxParts* part = parts.GetHead();
    EXPECT_TRUE(part->IsKindOf(RUNTIME_CLASS(CVxRectParts)));
    EXPECT_EQ(part->GetAngle(), 30.0);
    EXPECT_EQ(part->GetPoints()[1].y, 150.0);
    // Round brackets matter here: this is one flag of value 1, while braces would make two flags.
    EXPECT_EQ(doc.printFlags, std::vector<UINT>(1, 1));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(f.host.waitText, SJ("ｼｰﾄを読込み中です."));
    // The count is back at zero when each wait begun during opening has also been ended.
    EXPECT_EQ(f.host.waitsOpen, 0);
}

TEST_F(DocumentFileTest, SeveralSheetsAndFormsSurviveARoundTrip) {
    // Two columns by two rows, designed label by label, give four pages, so page 3 is the last
    // label.
    f.NewDesign(GridForm({{500.0, 300.0, {100.0, 700.0}, {100.0, 500.0}}}), 1, 0);
    CVexaroDoc& doc = *f.document;
    doc.GetPage(3)->AddPart(RectPart(1, 2, 3, 4));
    doc.GetPage(3)->AddPart(RectPart(5, 6, 7, 8, 45.0));
    doc.printOffsetX = -3;

    // A free-label sheet and a sheet with one page per label group, each with its pages.
    InsertSheetObject(doc, 1, SJ("自由"));
    CChildDoc& free = *f.host.data.sheets[1];
    free.form = FreeForm({{100.0, 100.0, 300.0, 200.0}, {800.0, 900.0, 400.0, 400.0}});
    free.BuildPages(FALSE);
    InsertSheetObject(doc, 2, "");
    CChildDoc& groups = *f.host.data.sheets[2];
    groups.form = GridForm({{200.0, 200.0, {0.0, 300.0}, {0.0}}, {300.0, 300.0, {0.0}, {900.0}}});
    groups.groupDesign = 1;
    groups.BuildPages(FALSE);
    // A switch stores the document into the sheet it leaves and loads the chosen one. From here on
    // doc shows sheet 1, and the part and offset set on it reach that sheet's object at the next
    // switch.
    f.SwitchToSheet(1);
    doc.GetPage(1)->AddPart(RectPart(-50, -50, 50, 50));
    doc.printOffsetY = 44;
    f.SwitchToSheet(2);
    doc.GetPage(1)->AddPart(RectPart(0, 0, 10, 10));
    f.SwitchToSheet(0);
    // Set on the sheet object directly, after the last switch. Sheet 0 is the one shown now, so no
    // later switch stores the document over this text.
    f.host.data.sheets[2]->headerFooter.headerText = SJ("見出し");

    const std::string first = Save("first.zn5");
    ASSERT_TRUE(Open(dir / "first.zn5"));
    const DocumentAppData& app = f.host.data;
    ASSERT_EQ(app.sheetCount, 3);
    // Empty names are stored as the first sheet's name.
    EXPECT_EQ(app.sheetNames, (std::vector<CString>{SJ("ｼｰﾄ1"), SJ("自由"), SJ("ｼｰﾄ1")}));
    EXPECT_EQ(app.sheets[0]->GetPage(3)->GetParts().GetCount(), 2);
    EXPECT_EQ(app.sheets[0]->printOffsetX, -3);
    EXPECT_EQ(app.sheets[1]->form.kind, kFormKindFree);
    EXPECT_EQ(app.sheets[1]->GetPageCount(), 2);
    EXPECT_EQ(app.sheets[1]->printOffsetY, 44);
    EXPECT_EQ(app.sheets[2]->GetPageCount(), 2);
    // Print flags go by label and pages by group: the two groups have 2 × 1 and 1 × 1 labels,
    // which makes three flags but two pages.
    EXPECT_EQ(app.sheets[2]->printFlags.size(), 3u);
    EXPECT_EQ(app.sheets[2]->headerFooter.headerText, SJ("見出し"));
    EXPECT_EQ(app.sheets[2]->GetPage(1)->GetParts().GetCount(), 1);

    // Written again, the design gives the same bytes.
    EXPECT_TRUE(Save("second.zn5") == first);
}

TEST_F(DocumentFileTest, AnEmptyPageIsTwelveZeroBytesOfThumbnail) {
    MakeSmallDesign();
    const std::string saved = Save();
    // Behind the header and the two face names comes T = 1 and the one empty entry.
    const size_t thumbnails = 88 + 4 + (1 + 9) + (1 + 13);
    ASSERT_GT(saved.size(), thumbnails + 16);
    // The page does hold a rectangle; its entry is empty because NoPictures draws nothing. The
    // lengths are passed explicitly since the text contains NUL bytes, at which a plain literal
    // would end.
    EXPECT_EQ(saved.substr(thumbnails, 16), std::string("\x01\0\0\0", 4) + std::string(12, '\0'));
}

TEST_F(DocumentFileTest, TheFirstPageWithContentIsShownFirst) {
    // Makes the host claim an open block editor, so the document has a view to hand its page to.
    f.host.editorView = true;
    ASSERT_TRUE(Open(FixturePath("start.zn5")));
    const DocumentAppData& app = f.host.data;
    // currentSheet counts from 1 and shownSheetIndex from 0, so 3 and 2 mean the same sheet.
    EXPECT_EQ(app.currentSheet, 3);
    EXPECT_EQ(app.shownSheetIndex, 2);
    EXPECT_EQ(app.shownPageIndex, 1);
    EXPECT_EQ(f.host.editorPage, f.document->GetPage(1));
    EXPECT_EQ(app.sheetNames, (std::vector<CString>{SJ("ｼｰﾄ1"), SJ("裏"), SJ("ｼｰﾄ3")}));

    // A start-page number beyond the design's pictures opens it at its beginning.
    f.host.data.startPageNumber = 1;
    ASSERT_TRUE(Open(FixturePath("start.zn5")));
    EXPECT_EQ(app.currentSheet, 1);
    EXPECT_EQ(app.shownPageIndex, 0);
}

TEST_F(DocumentFileTest, OlderFilesAreReadWithTheirVersionHeld) {
    const struct {
        const char* name;
        int version;
    } cases[] = {{"old.zn3", 0x310}, {"old.zn2", 0x210}, {"old.mv5", 0x310},
                 {"old.mv3", 0x210}, {"old.mv2", 0x100}, {"old.mv1", 0x100}};
    for (const auto& c : cases) {
        // Without this the versions of the files opened before would still be in the list, and the
        // comparison with a single entry would fail from the second file on.
        CVersionProbeParts::versionsSeen.clear();
        ASSERT_TRUE(Open(FixturePath(c.name))) << c.name;
        EXPECT_EQ(CVersionProbeParts::versionsSeen, std::vector<int>{c.version}) << c.name;
        // The older version is held only while its file is read. If it stayed, later reads would
        // take it for their own.
        EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion);
        ASSERT_EQ(f.document->GetPage(0)->GetParts().GetCount(), 1);
        EXPECT_EQ(f.document->GetPage(0)->GetParts().GetHead()->GetAngle(), 30.0);
    }
}

TEST_F(DocumentFileTest, ABannerMatchesUpToItsFirstNul) {
    std::string bytes = Fixture("small.zn5");
    bytes[4 + 30] = 'x'; // behind the banner text's terminator
    ASSERT_TRUE(Open(dir.Write("tail.zn5", bytes)));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFileTest, DamagedFilesLeaveTheOpenDesignAlone) {
    MakeSmallDesign();
    const std::string good = Fixture("small.zn5");
    std::string foreign = good;
    // Byte 5 lies inside the banner text, which starts at byte 4, so this change comes before the
    // terminator and makes the banner differ.
    foreign[5] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The sum is 116: the 88-byte header, the count of faces, and two names of 9 and 13 bytes,
    // each behind its length byte.
    const size_t thumbnailsAt = 88 + 4 + 10 + 14;
    // The sum is 282. It counts on exactly one picture entry of 12 bytes with no picture behind
    // it.
    const size_t sheetCountAt = thumbnailsAt + 4 + 12 + 16 + 6 + 128;
    std::string zeroSheets = good;
    zeroSheets.replace(sheetCountAt, 4, std::string("\0\0\0\0", 4));
    std::string manySheets = good;
    // 0x33 is 51 in the little-endian count.
    manySheets.replace(sheetCountAt, 4, std::string("\x33\0\0\0", 4));
    std::string hugeThumbnail = good;
    // The third integer of a picture entry is the length of its picture. This claims 2147483647
    // bytes, far more than the file has.
    hugeThumbnail.replace(thumbnailsAt + 4 + 8, 4, std::string("\xff\xff\xff\x7f", 4));
    // The form's A4 paper and print offset, and the sheet's print offset (12, -7).
    const auto withBytes = [&good](const std::string& from, const std::string& to) {
        // Changes a copy, at the first place where the pattern occurs. If the pattern is missing,
        // the helper reports it and returns the good bytes, so the case cannot pass by accident:
        // the file would open. Replacements have the length of what they replace, which keeps the
        // later fields in place.
        std::string bytes = good;
        const size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    const std::string formOffset = Stored({2100.0, 2970.0, 0.0, 0.0});
    const std::string sheetOffset = Stored({12, -7});
    // The label group's size, then its reserved number and its margin.
    const std::string labelMargin = Stored({1160.0, 1160.0}) + Stored({0, 0});
    // A design on a postcard, whose form's unit, kind, paper class and extra number come before
    // its size.
    std::string postcard;
    {
        // A second fixture makes this file, so the small design in f stays open and untouched, and
        // its own document is gone before the damaged files are tried.
        DesignFixture plain;
        CSheetForm form;
        form.kind = kFormKindPlain;
        form.width = 1000.0;
        form.height = 1480.0;
        plain.NewDesign(form);
        plain.document->SetThumbnailRenderer(&noPictures);
        const std::string path = dir / "postcard.zn5";
        EXPECT_TRUE(plain.document->OnSaveDocument(path.c_str()));
        postcard = TempDir::Read(path);
    }
    const std::string postcardKind = Stored({2, 0, 2, 0}) + Stored({1000.0, 1480.0});
    const size_t kindAt = postcard.find(postcardKind);
    EXPECT_NE(kindAt, std::string::npos);
    std::string unknownKind = postcard;
    // unused
    unknownKind.replace(kindAt, postcardKind.size(),
                        Stored({2, -301989887, 2, 0}) + Stored({1000.0, 1480.0}));
    // A sheet of ten business cards designed as one group, its group-design flag cleared: ten
    // labels over the one page.
    std::string cardsByLabel =
        TempDir::Read(std::string(VX_FIXTURES_DIR) + "/browser/designs/名刺10面.zn5");
    const size_t cardsGroupFlagAt = 58861;
    // The offset belongs to this one stored design. The four ones around it are checked so that a
    // changed fixture is noticed. Clearing the low byte of the second integer turns it from 1 to
    // 0.
    EXPECT_EQ(cardsByLabel.substr(cardsGroupFlagAt - 4, 16), Stored({1, 1, 1, 1}));
    cardsByLabel[cardsGroupFlagAt] = 0;
    // Lengths are in tenths of a millimetre: an offset of 201 is 20.1 mm, and a label of 100000 is
    // ten metres against A4's 2100 by 2970.
    const Case cases[] = {
        {"foreign", foreign},
        {"group-design flag cleared on a sheet of ten labels", cardsByLabel},
        {"short", good.substr(0, good.size() - 3)},
        {"header only", good.substr(0, 80)},
        {"no sheets", zeroSheets},
        {"51 sheets", manySheets},
        {"thumbnail past the end", hugeThumbnail},
        {"form's print offset of 1e64", withBytes(formOffset, Stored({2100.0, 2970.0, 1e64, 0.0}))},
        {"form's print offset of 1.06e270 down",
         withBytes(formOffset, Stored({2100.0, 2970.0, 0.0, 1.06e270}))},
        {"sheet's print offset of the least int", withBytes(sheetOffset, Stored({INT_MIN, -7}))},
        {"sheet's print offset of 20.1 mm down", withBytes(sheetOffset, Stored({12, 201}))},
        {"label's margin wider than a label sheet",
         withBytes(labelMargin, Stored({1160.0, 1160.0}) + Stored({0, 210001}))},
        {"label group of ten metres on A4",
         withBytes(labelMargin, Stored({100000.0, 100000.0}) + Stored({0, 0}))},
        {"form of a kind none knows", unknownKind},
    };
    for (const Case& c : cases) {
        // Messages, modified flag and held version are set afresh for each case, so nothing left
        // by the case before can decide this one.
        boxes.clear();
        f.document->SetModifiedFlag(FALSE);
        SetHeldFileVersion(kCurrentFileVersion);
        EXPECT_FALSE(Open(dir.Write("bad.zn5", c.bytes))) << c.name;
        // One report each: the file's own message for a foreign file, the framework's for damage.
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        const CString foreignMessage =
            SJ("「ゼルナー５ヴァントラ」のファイルでないか、ファイルが壊れています。");
        // Tests both directions at once: the foreign file must give this message, and the other
        // cases must not.
        EXPECT_EQ(boxes.front() == foreignMessage, std::string(c.name) == "foreign") << c.name;
        EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion) << c.name;
        EXPECT_EQ(f.host.waitsOpen, 0) << c.name;
        // These must hold before page 0 is looked at, hence the assertions that stop the test.
        ASSERT_EQ(f.host.data.sheets.size(), 1u) << c.name;
        ASSERT_EQ(f.document->GetPageCount(), 1) << c.name;
        EXPECT_EQ(f.document->GetPage(0)->GetParts().GetCount(), 1) << c.name;
        EXPECT_EQ(f.document->printOffsetX, 12) << c.name;
    }
}

// Opening refuses more sheets than a design may hold, so saving refuses them too, with a word,
// and keeps the file that opens.
TEST_F(DocumentFileTest, ADesignOfMoreSheetsThanOpeningTakesIsNotWritten) {
    MakeSmallDesign();
    const std::string path = dir / "kept.zn5";
    dir.Write("kept.zn5", "the old design");
    // The new design already has one sheet, so starting at 1 fills it to exactly kMaxSheets, the
    // largest number that may be saved.
    for (int i = 1; i < DocumentAppData::kMaxSheets; ++i) {
        InsertSheetObject(*f.document, i, "");
    }
    EXPECT_TRUE(f.document->OnSaveDocument(path.c_str()));
    EXPECT_TRUE(boxes.empty());
    const std::string full = TempDir::Read(path);

    InsertSheetObject(*f.document, DocumentAppData::kMaxSheets, "");
    EXPECT_FALSE(f.document->OnSaveDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), SJ("これ以上ｼｰﾄの作成はできません。"));
    EXPECT_TRUE(TempDir::Read(path) == full);
    // Counts the directory's entries: the refused save has left no half-written file beside the
    // old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    // Shows that the limits of saving and opening agree: the largest design that can be written
    // can also be read.
    EXPECT_TRUE(Open(path));
    EXPECT_EQ(f.host.data.sheetCount, DocumentAppData::kMaxSheets);
}

// The designs kept from fuzzing (far-off sizes, extents and corners) open or are refused, and
// those that open draw their page pictures as they are written, as the fuzz target does; the
// sanitizer build checks that nothing overflows on the way.
TEST_F(DocumentFileTest, DesignsFoundByFuzzingOpenOrAreRefusedAndDrawTheirPictures) {
    // Takes out NoPictures, which would skip the drawing this test is about.
    f.document->SetThumbnailRenderer(nullptr);
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VX_FUZZ_CORPUS_DIR) + "/Document")) {
        // Either answer is accepted; a refused design just has nothing to write.
        if (Open(entry.path().string())) {
            // Written to memory, since only the way there matters. The file is declared before the
            // archive that writes into it and so outlives it.
            CMemFile file;
            CArchive ar(&file, CArchive::store);
            f.document->Serialize(ar);
            ar.Close();
        }
        ++inputs;
    }
    // An empty corpus directory would otherwise let the test pass without opening anything.
    EXPECT_GE(inputs, 9);
}

TEST_F(DocumentFileTest, AFailedSaveKeepsTheOldFile) {
    MakeSmallDesign();
    const std::string path = dir / "kept.zn5";
    dir.Write("kept.zn5", "the old design");
    // Two names now stand against one sheet.
    f.host.data.sheetNames.push_back("out of step"); // the design cannot be written
    EXPECT_FALSE(f.document->OnSaveDocument(path.c_str()));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(TempDir::Read(path), "the old design");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
