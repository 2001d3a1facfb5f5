// The file commands of a running program: opening by extension, the open dialogs, recent
// files, and a new design.
#include "AppFixture.h"
#include "browser/ViewerFileOpenSheet.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/RecentFileList.h"
#include "print/UserSheetEdit.h"
#include "resources/PaperFormResources.h"
#include "shapes/VxBackGround.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"

#include <filesystem>
#include <functional>

#include <QtGui/QImage>

namespace fs = std::filesystem;

namespace {

// Runs the commands against a started program whose files live under the fixture's temporary
// folder. Tests put a design or picture there, open it, and then compare the document, its path
// and the messages shown.
class FileCommands : public AppFixture {
protected:
    // A running program showing a new design.
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Doc(), nullptr);
        // Drops whatever was said during the start, so that a test sees only the messages of its
        // own commands.
        m_messages.clear();
    }
    // Done in the destructor so that no file dialog answerer outlives the test, even one that
    // stopped at a failed assertion.
    ~FileCommands() override { CFileDialog::SetAnswerer(nullptr); }
    CVexaroDoc* Doc() const { return m_app->GetCurrentDocument(); }
    // A copy of the sample design under that name.
    CString Design(const char* name) {
        const std::string path = m_root / name;
        // The contents are the same whatever the name, so a difference between two opened copies
        // comes from the extension. Overwriting lets a test ask for the same name again and get an
        // undamaged file back.
        fs::copy_file(Prog("sample2010.mv1"), path, fs::copy_options::overwrite_existing);
        return CString(path);
    }
    // A readable picture file of that name (PNG or JPEG by its extension).
    CString Picture(const char* name) {
        const std::string path = m_root / name;
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        // With no format given, Qt picks one from the suffix of the name.
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return CString(path);
    }
    // Gives the path of the document that is current afterwards, whether or not the file was
    // opened: the old path if the design stayed, an empty string for an untitled one. "(none)"
    // keeps a missing document apart from an untitled one.
    CString Open(const CString& path) {
        m_app->OpenDocumentFile(path);
        return Doc() ? Doc()->GetPathName() : CString("(none)");
    }
};

} // namespace

TEST_F(FileCommands, DesignsOpenByTheirExtensionWhateverItsCase) {
    const CString lower = Design("card.zn5");
    EXPECT_EQ(Open(lower), lower);
    EXPECT_EQ(Doc()->GetTitle(), CString("card.zn5"));
    EXPECT_EQ(Doc()->form.productName, SJ("名刺10面 白無地"));

    // Older forms are read and become untitled, so that saving asks for a new name.
    for (const char* older : {"old.MV1", "old.zn3", "sheet.mvt"}) {
        EXPECT_EQ(Open(Design(older)), CString()) << older;
        EXPECT_EQ(Doc()->GetTitle(), SJ("無題")) << older;
        EXPECT_FALSE(Doc()->IsModified()) << older;
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(FileCommands, OpeningTheOpenDesignReadsItAgain) {
    const CString path = Design("card.zn5");
    Open(path);
    CVexaroDoc* doc = Doc();
    // Assigned directly, without SetModifiedFlag, so the change shows whether the file was read
    // again. The same document object is filled anew, as the pointer check below tells.
    doc->form.productName = "changed in memory";
    Open(path);
    EXPECT_EQ(Doc(), doc);
    EXPECT_EQ(doc->form.productName, SJ("名刺10面 白無地"));
}

TEST_F(FileCommands, APictureThatCannotBeReadLeavesTheDesignAndIsReported) {
    const CString open = Design("card.zn5");
    Open(open);
    CVexaroDoc* doc = Doc();
    m_paperDialogs = 0;
    const std::string damagedPac = m_root / "photo.PCD";
    fs::copy_file(std::string(VX_FIXTURES_DIR) + "/images/pcd/no_ipi.pcd", damagedPac);
    // The first file holds only the opening four bytes of a PNG signature, so it has the right
    // extension but no image; the second is a damaged Photo CD file.
    for (const std::string& picture : {m_root.Write("photo.png", "\x89PNG"), damagedPac}) {
        m_messages.clear();
        EXPECT_EQ(Open(CString(picture.c_str())), open) << picture;
        EXPECT_TRUE(Said("イメージの取り込みに失敗しました。")) << picture;
        EXPECT_EQ(Doc(), doc) << picture;
        // The failure is noticed before any paper is asked for, so the user does not choose a
        // paper in vain.
        EXPECT_EQ(m_paperDialogs, 0) << picture;
    }

    // Any other file too: a new design, then the same report.
    Open(open);
    m_messages.clear();
    // The empty path shows that the design was replaced by an untitled one, unlike with the
    // unreadable pictures above.
    EXPECT_EQ(Open(CString(m_root.Write("notes.txt", "text"))), CString());
    EXPECT_TRUE(Said("イメージの取り込みに失敗しました。"));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(FileCommands, APictureOverADesignAsksForPaperAndCancelLeavesTheDesign) {
    const CString open = Design("card.zn5");
    Open(open);
    CVexaroDoc* doc = Doc();
    m_paperAnswer = IDCANCEL;
    m_paperDialogs = 0;
    EXPECT_EQ(Open(Picture("photo.png")), open);
    EXPECT_EQ(m_paperDialogs, 1);
    EXPECT_EQ(Doc(), doc);
    // Cancelling the paper dialog is the user's choice and must not be reported as a failed
    // import.
    EXPECT_FALSE(Said("イメージの取り込みに失敗しました。"));

    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    // The count is not reset in between: one dialog for the picture and one for the new design.
    EXPECT_EQ(m_paperDialogs, 2);
    EXPECT_EQ(Doc()->GetPathName(), open);
}

TEST_F(FileCommands, PictureBecomesTheBackgroundOfTheNewDesignsPage) {
    Open(Design("card.zn5"));
    m_messages.clear();
    EXPECT_EQ(Open(Picture("photo.png")), CString());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(Doc()->IsModified());
    CVxPartsList* page = Doc()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* background = dynamic_cast<CVxBackGround*>(page->GetBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->m_fillBlock.kind, 3);
    const DRect cell = Doc()->GetCellRect(page);
    // The background is as wide as the cell of the paper; the picture's own eight pixels do not
    // set its size.
    EXPECT_EQ(background->GetPoints()[1].x - background->GetPoints()[0].x, cell.right - cell.left);
}

TEST_F(FileCommands, PhotoCdPictureBecomesTheBackgroundAtItsLargestSize) {
    Open(Design("card.zn5"));
    m_messages.clear();
    const std::string pac = m_root / "bars.PCD";
    fs::copy_file(std::string(VX_FIXTURES_DIR) + "/images/pcd/bars.pcd", pac);
    EXPECT_EQ(Open(CString(pac.c_str())), CString());
    EXPECT_TRUE(m_messages.empty());
    auto* background = dynamic_cast<CVxBackGround*>(Doc()->GetCurrentPage()->GetBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->m_fillBlock.kind, 3);
}

TEST_F(FileCommands, WithoutThePaperListsNoNewDesignIsMade) {
    const CString open = Design("card.zn5");
    Open(open);
    CVexaroDoc* doc = Doc();
    // Removed while the program is running and a design is open, so the commands below must notice
    // the loss when they need the lists and leave that design in place.
    fs::remove(Prog("Zelnar5V.SFT"));
    EXPECT_EQ(Open(Picture("photo.JPG")), open);
    EXPECT_EQ(Doc(), doc);
    EXPECT_TRUE(Said("用紙情報が読み込めませんでした。"));
    EXPECT_FALSE(Said("イメージの取り込みに失敗しました。"));

    // Emptied so that the same message found again must come from the File New command.
    m_messages.clear();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_TRUE(Said("用紙情報が読み込めませんでした。"));
    EXPECT_EQ(Doc()->GetPathName(), open);
}

TEST_F(FileCommands, NewDesignKeepsThePaperOfTheOpenOne) {
    Open(Design("card.zn5"));
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    EXPECT_EQ(Doc()->form.productName, SJ("名刺10面 白無地"));
    // One flag for each of the ten cards on this paper, so the layout came over along with the
    // product name.
    EXPECT_EQ(static_cast<int>(Doc()->printFlags.size()), 10);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(FileCommands, NewDesignAsksToSaveAChangedOne) {
    Doc()->SetModifiedFlag();
    m_answer = IDCANCEL;
    CVexaroDoc* doc = Doc();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_TRUE(Said("への変更を保存しますか"));
    // The same pointer means that the document was not replaced after the cancel.
    EXPECT_EQ(Doc(), doc);
    EXPECT_TRUE(doc->IsModified()) << "cancel keeps the changed design";
}

TEST_F(FileCommands, TemplatesStayOutOfTheRecentFiles) {
    const CString card = Design("card.zn5");
    Open(card);
    Open(Design("sheet.MVT"));
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    // The template was opened last, yet the design opened before it still heads the list.
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], card);
    EXPECT_EQ(GetUserProfile().GetProfileString("Recent File List", "File1", ""), CString())
        << "written at the end of the run";

    // Leaves the card first, so that the recent file command really has to open it again.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    EXPECT_EQ(Doc()->GetPathName(), card);
    // The list goes to the profile only when the program ends, so the key that was empty above is
    // filled after this.
    Stop();
    EXPECT_EQ(GetUserProfile().GetProfileString("Recent File List", "File1", ""), card);
}

// ファイル ▸ 1, 2 …: a file the user did not open after all, answering キャンセル to the save
// question, stays listed; only one that cannot be opened leaves the list.
TEST_F(FileCommands, ARecentFileLeavesTheListOnlyWhenItCannotBeOpened) {
    // Each row names the list entry to pick, whether the open design has unsaved changes, what
    // happens to the other file beforehand, and whether that file must still be listed afterwards.
    const struct {
        const char* what;
        int item; // 0 is ファイル ▸ 1, the design open
        bool changed;
        std::function<void(const std::string&)> spoil;
        bool listed;
    } cases[] = {
        {"the open design, キャンセル to the save question", 0, true, [](const std::string&) {},
         true},
        {"another design, キャンセル to the save question", 1, true, [](const std::string&) {},
         true},
        {"another design deleted since", 1, false,
         [](const std::string& path) { fs::remove(path); }, false},
        {"another design damaged since", 1, false,
         [this](const std::string& path) {
             fs::remove(path);
             m_root.Write(fs::path(path).filename().string(), "not a design");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows that cancel leave a changed design behind. Answering No lets the next row open
        // its files without keeping those changes.
        m_answer = IDNO;
        // Both files are copied afresh, which repairs what an earlier row deleted or damaged.
        // Opening "other" first and "card" second puts card at index 0 and other at index 1.
        const CString other = Design("other.zn5");
        const CString card = Design("card.zn5");
        Open(other);
        Open(card);
        CRecentFileList& recent = *m_app->m_pRecentFileList;
        ASSERT_EQ(recent[1], other);
        CVexaroDoc* doc = Doc();
        doc->SetModifiedFlag(c.changed);
        // Only after both designs have been opened, so the entry is valid when it is listed and
        // fails later.
        c.spoil(std::string(other.c_str()));
        // A changed design brings up the save question, which is cancelled; otherwise there is
        // only an error message to acknowledge.
        m_answer = c.changed ? IDCANCEL : IDOK;
        m_messages.clear();

        // Item 0 sends the command of the first entry, item 1 that of the second.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + static_cast<UINT>(c.item), 0);
        EXPECT_EQ(recent[0], card);
        // Only these two files are in the list, so taking one out leaves the second place empty.
        EXPECT_EQ(recent[1], c.listed ? other : CString());
        EXPECT_EQ(Said("への変更を保存しますか"), c.changed);
        EXPECT_FALSE(m_messages.empty()) << "the user is told why nothing opened";
        EXPECT_EQ(Doc(), doc);
        EXPECT_EQ(Doc()->GetPathName(), card);
        EXPECT_EQ(Doc()->IsModified(), c.changed ? TRUE : FALSE) << "the design is left alone";
    }
}

TEST_F(FileCommands, OpenAndSampleShowTheOpenBrowser) {
    std::vector<std::pair<CString, CString>> asked;
    std::vector<int> pages;
    CString answer;
    // File > Open shows the open browser over the documents folder and the samples; Open
    // Sample shows the samples alone.
    const auto oldSheet = CPropertySheet::SetAnswerer([&](CPropertySheet& s) -> INT_PTR {
        // A cast to a reference throws if some other property sheet comes up, so a wrong sheet
        // cannot pass unnoticed.
        auto& sheet = dynamic_cast<CViewerFileOpenSheet&>(s);
        CString title;
        sheet.GetWindowText(title);
        asked.emplace_back(title, sheet.m_filePage.m_folders.front());
        pages.push_back(sheet.GetPageCount());
        sheet.m_strResultPath = answer;
        return answer.IsEmpty() ? IDCANCEL : IDOK;
    });
    const CString before = Doc()->GetPathName();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ(Doc()->GetPathName(), before) << "cancelled";

    answer = Design("card.zn5");
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_EQ(Doc()->GetPathName(), answer);

    answer = CString(Docs("sample2010.mv1"));
    Frame()->SendMessage(WM_COMMAND, 1877, 0);
    EXPECT_EQ(Doc()->form.productName, SJ("名刺10面 白無地"));
    // The sample is in an older form and so becomes untitled, which keeps a later save from going
    // to the sample itself.
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    // Put back before the locals the lambda refers to go out of scope.
    CPropertySheet::SetAnswerer(oldSheet);

    // Fatal, because the entries are indexed below. There is one per command: the cancelled open,
    // the accepted open and the sample.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(pages, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(asked[0].first, SJ("開く"));
    EXPECT_EQ(asked[2].first, SJ("サンプルを開く"));
    for (const auto& a : asked) {
        EXPECT_EQ(a.second, CString(m_root / "Documents/HALVEK/Vexarin"));
    }
}

// On a new installation the user file holds no sheet yet: the first sheet the user makes is
// saved into it with no word about a damaged file, and no backup of it is left.
TEST_F(FileCommands, TheFirstUserSheetIsSavedWithoutAnAlarm) {
    // The paper dialog is to be answered by the handler below, which has to press New first.
    m_paperTimer.stop();
    // Set up before the paper dialog's handler, whose click on New brings up this sheet editor.
    ModalAnswer<CUserSheetEdit> sheet([](CUserSheetEdit& d) {
        ClickControl(d, IDC_USEREDIT_GRID);
        d.SetDlgItemText(IDC_USEREDIT_PRODUCT, "U1");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    bool made = false;
    ModalAnswer<CSelectForm> paper([&made](CSelectForm& d) {
        if (!made) {
            // Set before the click, so that if the handler is entered again it goes straight on to
            // OK and does not start a second sheet.
            made = true;
            ClickControl(d, IDC_SELFORM_NEW);
        }
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(sheet.answered, 1);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(m_messages.empty()) << m_messages.front().view();
    EXPECT_NE(TempDir::Read(Docs("USER.SFT")).find("ProductName = U1"), std::string::npos);
    // A backup here would mean that the missing user file had been treated as a damaged one.
    EXPECT_FALSE(fs::exists(Docs("USER.SFT.bak")));
}
