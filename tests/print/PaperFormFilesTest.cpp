/*
 * Checks how paper form files in their text format are read into a list of forms, written from it
 * and merged on a rewrite. The tests build file contents as strings in a temporary folder, load
 * them, and compare the product names in list order. A save is checked twice, on the bytes written
 * and by loading the file again, so that writer and reader must agree. The dialog's loader is run
 * with a host that supplies the folder and the user file, and the progress test reads the calls
 * that same host logged. The last test reads the data files themselves.
 */
#include "print/PaperFormFiles.h"

#include "platform/base/CodePage.h"
#include "print/PaperFormHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Supplies fixed paths to the loader and logs its progress calls as plain strings, so that a test
// can compare texts and their order at once.
class FakeHost : public IPaperFormHost {
public:
    FakeHost(std::string folder, std::string userFile)
        : m_folder(std::move(folder)), m_userFile(std::move(userFile)) {}
    CString GetProgramFolder() const override { return CString(m_folder.c_str()); }
    CString GetUserFormFile() const override { return CString(m_userFile.c_str()); }
    void BeginWait(const CString& text) override { calls.push_back("begin " + text.str()); }
    void SetWaitText(const CString& text) override { calls.push_back("wait " + text.str()); }
    void EndWait() override { calls.push_back("end"); }
    void SetStatusText(const CString& text) override { calls.push_back("status " + text.str()); }

    // One entry per progress call, in the order made. The first word tells the kind, and for the
    // calls with a text that text follows after a space, so clearing the status text leaves
    // "status " with its trailing space.
    std::vector<std::string> calls;

private:
    std::string m_folder;
    std::string m_userFile;
};

// Gives a record that the loader takes: all the header keys, a paper of 210 x 297 and the empty
// line that ends it. The second number of SheetType is 0, so no label lines are needed.
std::string Record(const std::string& group, const std::string& product) {
    return "GroupName = " + group + "\r\nCompanyName = C\r\nProductName = " + product +
           "\r\nSheetSurfaces = 1\r\nSheetType = 0,0,2,0\r\nSheetSize = 210,297\r\n\r\n";
}

// Wraps the records in what a whole file needs: a comment, the ID line that must come before the
// records, and END. With no products it gives a file that is well formed but holds no form.
std::string FormFile(const std::vector<std::string>& products) {
    std::string text = "; banner\r\nID = 1.0\r\n\r\n";
    for (const std::string& p : products) {
        text += Record("G", p);
    }
    return text + "END\r\n";
}

// Reduces a list to its product names, so that one comparison shows which forms were taken, and in
// what order.
std::vector<std::string> Products(const SheetFormList& forms) {
    std::vector<std::string> names;
    for (const CSheetForm& f : forms) {
        names.push_back(f.productName.str());
    }
    return names;
}

} // namespace

TEST(PaperFormFiles, LoadTakesCompleteRecordsInFileOrder) {
    TempDir dir;
    // The text before the ID line is passed over, the second record lacks most of its keys and is
    // dropped without stopping the read, and the record after END is not reached. That leaves A
    // and B.
    const std::string path =
        dir.Write("forms.SFT", "ignored\r\n; c\r\nID = 1.2\r\n" + Record("G", "A") +
                                   "GroupName = G\r\nSheetType = 0,0,2,0\r\n\r\n" +
                                   Record("G", "B") + "END\r\n" + Record("G", "after end"));
    // The list starts with one default form, whose product is "A4", to show that FALSE appends
    // behind what is there.
    SheetFormList forms(1);
    WORD version = 0;
    EXPECT_TRUE(LoadFormFile(forms, path.c_str(), FALSE, nullptr, &version));
    EXPECT_EQ(Products(forms), (std::vector<std::string>{"A4", "A", "B"}));
    // The major number stands in the high byte and the minor in the low one: "1.2" gives 1 * 256 +
    // 2 = 0x102.
    EXPECT_EQ(version, 0x102);
    // TRUE empties the list first, so the three forms held now become the two of the file instead
    // of five. The version pointer is left out here, as it is optional.
    EXPECT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
    EXPECT_EQ(forms.size(), 2u);
}

TEST(PaperFormFiles, FilesThatGiveNoForm) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Records count only after an ID line, and that key is matched with its case. The third file
    // has the ID line, but its record holds nothing except a group name, so END finds no usable
    // form.
    const Case cases[] = {
        {"no ID line", Record("G", "A")},
        {"lower-case id", "id = 1.0\r\n" + Record("G", "A")},
        {"only a record ended by END", "ID = 1.0\r\nGroupName = G\r\nEND\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SheetFormList forms;
        const std::string path = dir.Write("f.SFT", c.bytes);
        EXPECT_FALSE(LoadFormFile(forms, path.c_str(), TRUE, nullptr)) << c.name;
        EXPECT_TRUE(forms.empty()) << c.name;
    }
    // A path that cannot be opened gives the same FALSE as a file without forms; the return value
    // does not tell the two apart.
    SheetFormList forms;
    EXPECT_FALSE(LoadFormFile(forms, (dir / "missing.SFT").c_str(), TRUE, nullptr));
}

// The indexes follow from one status call per record. Entry 0 is "begin", entries 1 to 100 are the
// statuses of records 1 to 100, and entry 101 is the wait text with its first dot. Records 101 to
// 200 then fill entries 102 to 201, which puts the second dot at 202.
TEST(PaperFormFiles, ProgressCountsRecordsAndMarksEveryHundredth) {
    TempDir dir;
    std::vector<std::string> products;
    for (int i = 0; i < 200; ++i) {
        products.push_back("P" + std::to_string(i));
    }
    const std::string path = dir.Write("f.SFT", FormFile(products));
    FakeHost host(dir.path().string(), "");
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, &host));
    const std::string wait = SJ("用紙情報を読込み中です.").str();
    ASSERT_GE(host.calls.size(), 4u);
    EXPECT_EQ(host.calls.front(), "begin " + wait);
    EXPECT_EQ(host.calls[1], "status 1" + SJ("件目のﾃﾞｰﾀを処理中...").str());
    EXPECT_EQ(host.calls[101], "wait " + wait + " .");
    EXPECT_EQ(host.calls[202], "wait " + wait + " . .");
    // The status text is cleared before the wait ends, so no count is left standing after the
    // load.
    EXPECT_EQ(host.calls[host.calls.size() - 2], "status ");
    EXPECT_EQ(host.calls.back(), "end");
}

TEST(PaperFormFiles, UserFileIsWrittenWithItsBannerAndOnlyUserSheets) {
    TempDir dir;
    // Two default forms: the first stays as it is and must not be written, the second is turned
    // into a user sheet below.
    SheetFormList forms(2);
    forms[1].groupName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    forms[1].companyName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    forms[1].productName = "Mine";
    forms[1].sheetSurfaces = "1";
    const std::string path = dir / "USER.SFT";
    // An older file at the path must give way: its text may not appear before the banner or
    // between the banner and the ID line.
    dir.Write("USER.SFT", "old");
    ASSERT_TRUE(SaveUserForms(forms, path.c_str()));
    const std::string bytes = TempDir::Read(path);
    // The banner is compared as bytes. A full-width character takes two of them, so the third line
    // is 1 + 18 + 16 + 11 + 1 = 47 bytes and CR LF makes 49. The padding has to change with the
    // text, or the right border moves.
    const std::string banner = SJ(";=============================================;\r\n"
                                  "; ゼルナー                                    ;\r\n"
                                  ";                  用紙定義ファイル           ;\r\n"
                                  ";                  HALVEK Inc.                ;\r\n"
                                  ";=============================================;\r\n")
                                   .str();
    EXPECT_EQ(bytes.substr(0, banner.size()), banner);
    EXPECT_EQ(banner.size(), 5u * 49u);
    const std::string body = bytes.substr(banner.size());
    EXPECT_EQ(body.substr(0, 12), "ID = 1.0\r\n\r\n");
    EXPECT_NE(body.find("ProductName = Mine\r\n"), std::string::npos);
    EXPECT_EQ(body.find("ProductName = A4"), std::string::npos);
    // The last 12 bytes are the end of the last key's line, the empty line that closes the record,
    // and END.
    EXPECT_EQ(body.substr(body.size() - 12), "= 0\r\n\r\nEND\r\n");

    SheetFormList back;
    ASSERT_TRUE(LoadFormFile(back, path.c_str(), TRUE, nullptr));
    EXPECT_EQ(Products(back), std::vector<std::string>{"Mine"});

    // Saving does not create folders; a path into a missing one is reported by FALSE.
    EXPECT_FALSE(SaveUserForms(forms, (dir / "no/such/folder/USER.SFT").c_str()));
}

TEST(PaperFormFiles, DialogLoadFallsBackToTheDefaultForms) {
    TempDir dir;
    dir.Write("Zelnar5V.SFT", FormFile({"S"}));
    dir.Write("WEB.SFT", FormFile({"W"}));
    dir.Write("DEFAULT.SFT", FormFile({"D"}));
    const std::string user = dir.Write("USER.SFT", FormFile({"U"}));
    struct Case {
        std::string userFile;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {user, {"S", "W", "U"}},
        {dir / "missing.SFT", {"S", "W", "D"}},
    };
    for (const Case& c : cases) {
        FakeHost host(dir.path().string(), c.userFile);
        // Three forms are in the list beforehand, and none may be left in the result: the loader
        // replaces the list.
        SheetFormList forms(3);
        EXPECT_TRUE(LoadPaperFormFiles(forms, host));
        EXPECT_EQ(Products(forms), c.expected);
    }
    // The program folder does not exist here. The user's file alone is readable, and that is not
    // enough for success.
    FakeHost noShipped((dir / "elsewhere"), user);
    SheetFormList forms;
    EXPECT_FALSE(LoadPaperFormFiles(forms, noShipped));
}

TEST(PaperFormFiles, AUserFileReadWithLossIsNotIntact) {
    TempDir dir;
    // No WEB.SFT is written in this test, and the loads below still succeed, so that file is
    // optional.
    dir.Write("Zelnar5V.SFT", FormFile({"S"}));
    dir.Write("DEFAULT.SFT", FormFile({"D"}));
    // The second record has a size of 0,0 and is dropped, while U before it is still offered. The
    // user file thus gives a form and yet counts as read with loss.
    const std::string broken =
        "ID = 1.0\r\n\r\n" + Record("G", "U") + "GroupName = G\r\nSheetSize = 0,0\r\n\r\nEND\r\n";
    // Intact is a separate answer from whether the default forms were used. It is FALSE when the
    // file held something that did not reach the list, as with a dropped record or plain garbage.
    // A missing file, an empty one or one of comments has nothing to lose and stays TRUE, though D
    // is shown in its place.
    const struct {
        const char* name;
        std::string userFile;
        BOOL intact;
        std::vector<std::string> expected;
    } cases[] = {
        {"read whole", dir.Write("whole.SFT", FormFile({"U"})), TRUE, {"S", "U"}},
        {"missing", dir / "missing.SFT", TRUE, {"S", "D"}},
        {"a record dropped", dir.Write("dropped.SFT", broken), FALSE, {"S", "U"}},
        {"not a form file", dir.Write("garbage.SFT", "garbage"), FALSE, {"S", "D"}},
        {"no form yet, as installed",
         dir.Write("new.SFT", TempDir::Read(VX_DATA_DIR "/USER.SFT")),
         TRUE,
         {"S", "D"}},
        {"an empty file", dir.Write("empty.SFT", ""), TRUE, {"S", "D"}},
        {"comments alone", dir.Write("comments.SFT", ";\r\n; mine\r\n\r\n"), TRUE, {"S", "D"}},
    };
    for (const auto& c : cases) {
        FakeHost host(dir.path().string(), c.userFile);
        SheetFormList forms;
        // The start value is neither TRUE nor FALSE, so the comparison fails if the loader leaves
        // the flag unset.
        BOOL intact = -1;
        EXPECT_TRUE(LoadPaperFormFiles(forms, host, &intact)) << c.name;
        EXPECT_EQ(intact, c.intact) << c.name;
        EXPECT_EQ(Products(forms), c.expected) << c.name;
    }
}

// A record whose labels are longer than its paper is skipped like any other record that cannot
// be taken; the records around it are offered as before.
TEST(PaperFormFiles, ARecordOfLabelsLongerThanThePaperIsSkipped) {
    TempDir dir;
    const std::string header = "GroupName = G\r\nCompanyName = C\r\nSheetSurfaces = 1\r\n";
    // Labels of 10000 x 10000 on a paper of 210 x 297 cannot fit at any position.
    const std::string huge = header +
                             "ProductName = huge\r\nSheetType = 0,1,2,0\r\nSheetSize = 210,297\r\n"
                             "Fixed = 1,10000,10000,210\r\nFixedHorzPos = 0,10000\r\n"
                             "FixedVertPos = 0,10000\r\n\r\n";
    // Here both directions hold two labels of 100 at 5 and 105. The last one ends at 105 + 100 =
    // 205, inside the 210 and the 297 of the paper.
    const std::string fits = header +
                             "ProductName = fits\r\nSheetType = 0,1,2,0\r\nSheetSize = 210,297\r\n"
                             "Fixed = 1,100,100,3\r\nFixedHorzPos = 5,105\r\n"
                             "FixedVertPos = 5,105\r\n\r\n";
    const std::string path =
        dir.Write("forms.SFT", "ID = 1.0\r\n\r\n" + Record("G", "A") + huge + fits + "END\r\n");
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
    EXPECT_EQ(Products(forms), (std::vector<std::string>{"A", "fits"}));
}

// The user file may hold records the program cannot take (a later version's, a damaged one)
// and records of other groups; writing the user's sheets again keeps each of them as it stood,
// once, while a user sheet deleted from the list goes.
TEST(PaperFormFiles, ARewriteKeepsEveryRecordItDoesNotWrite) {
    TempDir dir;
    const std::string user = SJ("ﾕｰｻﾞｰｼｰﾄ").str();
    const std::string mine = "GroupName = " + user + "\r\nCompanyName = " + user +
                             "\r\nProductName = MINE\r\nSheetSurfaces = 1\r\n"
                             "SheetType = 0,0,2,0\r\nSheetSize = 210,297\r\n\r\n";
    // The record is refused for its label size and has a comment inside. The comment must come
    // back too, which shows that the old text is copied and not built again from keys.
    const std::string huge = "GroupName = " + user + "\r\nCompanyName = " + user +
                             "\r\nProductName = HUGE\r\nSheetSurfaces = 1\r\n"
                             "SheetType = 0,1,2,0\r\nSheetSize = 210,297\r\n"
                             "; a label of ten metres\r\nFixed = 1,10000,10000,0\r\n"
                             "FixedHorzPos = 0\r\nFixedVertPos = 0\r\n";
    const std::string sizeless = "GroupName = G\r\nProductName = NO SIZE\r\n";
    // This record has neither its closing empty line nor most of its keys: in the file END follows
    // directly.
    const std::string cutShort = "GroupName = " + user + "\r\nProductName = CUT";
    const std::string path = dir.Write("USER.SFT", "; mine\r\nID = 1.0\r\n\r\n" + mine + huge +
                                                       "\r\n" + Record("G", "OTHER") + sizeless +
                                                       "\r\n\r\n" + cutShort + "\r\nEND\r\n");
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
    ASSERT_EQ(Products(forms), (std::vector<std::string>{"MINE", "OTHER"}));
    // Taking MINE off the list is how a user deletes a sheet. Its record must go although the old
    // file still holds it.
    forms.erase(forms.begin());
    // A copy of OTHER serves as a complete form, and the new group and company names turn it into
    // a user sheet. The list now holds OTHER before NEW.
    forms.push_back(forms.front());
    forms.back().groupName = forms.back().companyName = SJ("ﾕｰｻﾞｰｼｰﾄ");
    forms.back().productName = "NEW";

    ASSERT_TRUE(SaveUserForms(forms, path.c_str()));
    const std::string written = TempDir::Read(path);
    EXPECT_EQ(written.find("MINE"), std::string::npos);
    EXPECT_NE(written.find("ProductName = NEW\r\n"), std::string::npos);
    for (const std::string& record : {huge, Record("G", "OTHER"), sizeless, cutShort + "\r\n"}) {
        EXPECT_NE(written.find(record), std::string::npos) << record;
    }
    EXPECT_EQ(written.substr(written.size() - 7), "\r\nEND\r\n");
    SheetFormList back;
    ASSERT_TRUE(LoadFormFile(back, path.c_str(), TRUE, nullptr));
    // NEW comes first although it was last in the list: the program's own sheets are written ahead
    // of the records it carries over.
    EXPECT_EQ(Products(back), (std::vector<std::string>{"NEW", "OTHER"}));

    // Written again, nothing is added or lost.
    ASSERT_TRUE(SaveUserForms(back, path.c_str()));
    EXPECT_EQ(TempDir::Read(path), written);
}

namespace {

// The header of a user sheet of that product and kind, as written by hand.
std::string UserSheet(const std::string& product, int kind) {
    const std::string user = SJ("ﾕｰｻﾞｰｼｰﾄ").str();
    // The closing empty line is left to the caller, so that more keys can be added to the same
    // record. The kind goes with the lines added: 1 with Fixed lines, 2 with Free lines, 0 with no
    // label lines.
    return "GroupName = " + user + "\r\nCompanyName = " + user + "\r\nProductName = " + product +
           "\r\nSheetSurfaces = 1\r\nSheetType = 0," + std::to_string(kind) +
           ",2,0\r\nSheetSize = 210,297\r\n";
}

// Counts the places where the part begins. The search moves on by one character, so overlapping
// finds count as well.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

// A user file edited by hand or written by another version: a record the program does not take
// whole, whether refused or taken without some of its lines, is written again as it stood,
// once, when another user sheet is saved; and the file written so reads and writes the same.
TEST(PaperFormFiles, ARewriteKeepsEveryLineOfARecordItDidNotTakeWhole) {
    const struct {
        const char* what;
        std::string record;
        // True when the record reaches the list without some of its lines, false when it is
        // refused. Both must survive a save, but by different ways: one has a form in the list,
        // the other has nothing there.
        bool listed;
    } cases[] = {
        {"a free label line cut short, a position after it",
         UserSheet("CUT", 2) + "Free = 0,50,30,0,{0}\r\nFreePos = 10,10\r\nFree = 0,50\r\n"
                               "FreePos = 100,10\r\n",
         false},
        {"a grid position before its label",
         UserSheet("EARLY", 1) + "FixedHorzPos = 5\r\nFixed = 0,50,30,0,{0}\r\nFixedHorzPos = "
                                 "10\r\nFixedVertPos = 10\r\n",
         false},
        {"media and wizard names",
         UserSheet("MEDIA", 0) + "MediaTypeE = 003 Glossy\r\nMediaTypeC = 7\r\nWizardName = w\r\n",
         true},
        {"a negative print offset", UserSheet("OFFSET", 0) + "PrintOffset = -1.5,2\r\n", true},
        {"keys of a disc label",
         UserSheet("DISC", 1) + "Fixed = 0,50,30,0,{0}\r\nCDCaliber = 1\r\nFixedHorzPos = 10\r\n"
                                "FixedVertPos = 10\r\nBackFixed = 1\r\n",
         true},
        {"a comment among its lines", UserSheet("NOTE", 0) + "; my own sheet\r\nBanner = 0\r\n",
         true},
        {"a key given twice", UserSheet("TWICE", 0) + "SheetUse = a\r\nSheetUse = b\r\n", true},
        {"a label before the header",
         "Fixed = 0,1,1,0\r\n" + UserSheet("ORDER", 1) +
             "Fixed = 0,50,30,0,{0}\r\nFixedHorzPos = 10\r\nFixedVertPos = 10\r\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // MINE has the company "C", so its group name is enough for it to be written as a user
        // sheet.
        const std::string path =
            dir.Write("USER.SFT", "ID = 1.0\r\n\r\n" + Record(SJ("ﾕｰｻﾞｰｼｰﾄ").str(), "MINE") +
                                      c.record + "\r\nEND\r\n");
        SheetFormList forms;
        ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
        ASSERT_EQ(forms.size(), c.listed ? 2u : 1u);
        // Renaming the first sheet gives the save something to write, while the form of the tested
        // record, if listed, stays as it was loaded.
        forms.front().productName = "MINE2";

        ASSERT_TRUE(SaveUserForms(forms, path.c_str()));
        const std::string written = TempDir::Read(path);
        // Zero finds would mean that lines were lost, two that the record was both copied and
        // carried over.
        EXPECT_EQ(Occurrences(written, c.record), 1u) << written;
        EXPECT_EQ(Occurrences(written, "ProductName = MINE2\r\n"), 1u);
        SheetFormList back;
        ASSERT_TRUE(LoadFormFile(back, path.c_str(), TRUE, nullptr));
        // Catches a second copy of the record that was written in the program's own wording, which
        // the text count above would miss.
        EXPECT_EQ(Products(back), Products(forms));
        ASSERT_TRUE(SaveUserForms(back, path.c_str()));
        EXPECT_EQ(TempDir::Read(path), written);
    }
}

// A sheet the user changes is written as the program holds it, not as its old lines stood.
TEST(PaperFormFiles, AChangedSheetIsWrittenAsItIsNow) {
    TempDir dir;
    // The last two keys make this a record that would be copied as it stood if the form were left
    // alone.
    const std::string record = UserSheet("MEDIA", 0) + "MediaTypeE = 003\r\nWizardName = w\r\n";
    const std::string path = dir.Write("USER.SFT", "ID = 1.0\r\n\r\n" + record + "\r\nEND\r\n");
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
    ASSERT_EQ(forms.size(), 1u);
    // One changed field is enough to give up the old text. The width goes from 210 to 200, and the
    // size is then written with three decimals.
    forms.front().width = 200.0;
    ASSERT_TRUE(SaveUserForms(forms, path.c_str()));
    const std::string written = TempDir::Read(path);
    // A second find would mean that the old record was carried over beside the new one.
    EXPECT_EQ(Occurrences(written, "ProductName = MEDIA"), 1u) << written;
    EXPECT_EQ(Occurrences(written, "SheetSize = 200.000,297.000\r\n"), 1u) << written;
}

// A record that runs into "END" without an empty line is taken as one ended by it, and a rewrite
// writes it once.
TEST(PaperFormFiles, ARecordThatRunsIntoEndIsTaken) {
    TempDir dir;
    const std::string last = UserSheet("LAST", 0);
    // LAST has all its header keys, unlike a record of a group name alone, so END closes it just
    // as an empty line would.
    const std::string path = dir.Write(
        "USER.SFT", "ID = 1.0\r\n\r\n" + Record(SJ("ﾕｰｻﾞｰｼｰﾄ").str(), "MINE") + last + "END\r\n");
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, path.c_str(), TRUE, nullptr));
    EXPECT_EQ(Products(forms), (std::vector<std::string>{"MINE", "LAST"}));
    ASSERT_TRUE(SaveUserForms(forms, path.c_str()));
    const std::string written = TempDir::Read(path);
    EXPECT_EQ(Occurrences(written, "ProductName = LAST"), 1u) << written;
    SheetFormList back;
    ASSERT_TRUE(LoadFormFile(back, path.c_str(), TRUE, nullptr));
    EXPECT_EQ(Products(back), Products(forms));
}

TEST(PaperFormFiles, ShippedFormsAllReadAndEveryLabelFitsItsPaper) {
    const std::string data = VX_DATA_DIR;
    SheetFormList forms;
    ASSERT_TRUE(LoadFormFile(forms, (data + "/Zelnar5V.SFT").c_str(), TRUE, nullptr));
    // Every record of the file is taken.
    const std::string text = TempDir::Read(data + "/Zelnar5V.SFT");
    // The expected count comes from the file's text, not from a fixed number, so adding forms to
    // the file does not break the test. It relies on one "GroupName" per record.
    size_t records = 0;
    for (size_t at = text.find("GroupName"); at != std::string::npos;
         at = text.find("GroupName", at + 1)) {
        ++records;
    }
    EXPECT_EQ(forms.size(), records);
    EXPECT_GT(records, 40u);
    bool hasA4 = false;
    // The loop takes a copy, because the conversion below changes the form's own sizes and
    // positions.
    for (CSheetForm form : forms) {
        const std::string name = form.productName.str();
        hasA4 |= form.productName == "A4" && form.companyName == SJ("(定形)");
        form.ToTenthMillimetres();
        EXPECT_GT(form.GetLabelCount(), 0) << name;
        DRect r;
        // GetLabelRect returns false past the last label, which ends the loop. Rectangles and
        // paper are both in tenths of a millimetre here, and the 1e-6 allows for rounding.
        for (int i = 0; form.GetLabelRect(i, r); ++i) {
            EXPECT_GE(r.left, -1e-6) << name << " " << i;
            EXPECT_GE(r.top, -1e-6) << name << " " << i;
            EXPECT_LE(r.right, form.width + 1e-6) << name << " " << i;
            EXPECT_LE(r.bottom, form.height + 1e-6) << name << " " << i;
        }
    }
    EXPECT_TRUE(hasA4);

    SheetFormList user;
    // The user file as installed holds no form yet, hence FALSE for a file that is in order. The
    // same list is then filled from the defaults.
    EXPECT_FALSE(LoadFormFile(user, (data + "/USER.SFT").c_str(), TRUE, nullptr));
    EXPECT_TRUE(LoadFormFile(user, (data + "/DEFAULT.SFT").c_str(), TRUE, nullptr));
    for (const CSheetForm& form : user) {
        CStringList lines;
        EXPECT_GT(form.WriteText(lines), 0); // the defaults are the user's own sheets
    }
}
