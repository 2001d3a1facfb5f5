// Start-up in a temporary home: the user folders and their seeding, the profile, the command
// line and the opening at the first message, and the end of the run.
#include "AppFixture.h"
#include "browser/ViewerFileOpenSheet.h"
#include "document/ChildDoc.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CommonDialogs.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Both starts share one temporary home, so the second finds what the first left there. The seeded
// files are compared by content with their sources in the program folder.
TEST_F(AppFixture, FirstRunSeedsTheUserFoldersAndASecondRunCopiesNothing) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->m_strExeFolder, CString(m_root / "prog"));
    EXPECT_EQ(m_app->m_strSettingsFolder, CString(m_root / ".local/share/HALVEK/Vexarin"));
    EXPECT_EQ(m_app->m_strUserFolder, CString(m_root / "Documents/HALVEK/Vexarin"));
    EXPECT_EQ(m_app->m_strBorderFolder, CString(m_root / "Documents/HALVEK/Vexarin/Border"));
    EXPECT_EQ(TempDir::Read(Docs("USER.SFT")), TempDir::Read(Prog("USER.SFT")));
    EXPECT_EQ(TempDir::Read(Docs("sample2010.mv1")), TempDir::Read(Prog("sample2010.mv1")));
    CString userFile;
    ASSERT_TRUE(m_app->GetUserFilePath(userFile));
    EXPECT_EQ(userFile, CString(Docs("USER.SFT")));
    EXPECT_EQ(GetUserProfile().GetPath(), m_root / ".config/HALVEK CORPORATION/Vexarin.ini");
    EXPECT_EQ(fs::current_path(), m_root.path() / "prog");
    EXPECT_FALSE(m_app->m_bStarting);
    EXPECT_FALSE(m_app->m_bOpenDirect);
    EXPECT_TRUE(m_messages.empty());

    // What the user changed stays; what the user deleted comes back.
    m_root.Write("Documents/HALVEK/Vexarin/USER.SFT", "the user's own forms");
    fs::remove(Docs("sample2010.mv1"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(TempDir::Read(Docs("USER.SFT")), "the user's own forms");
    EXPECT_TRUE(fs::exists(Docs("sample2010.mv1")));
}

TEST_F(AppFixture, ProgramFolderWithoutTheSampleStillStarts) {
    fs::remove(Prog("sample2010.mv1"));
    fs::remove(Prog("USER.SFT"));
    ASSERT_TRUE(Start());
    // The two copy steps report a missing source differently: the sample's returns false, while
    // the paper file's returns true although it copies nothing. Neither stops start-up.
    EXPECT_FALSE(m_app->CopySampleDesign());
    EXPECT_TRUE(m_app->CopyUserPaperFile());
    EXPECT_FALSE(fs::exists(Docs("sample2010.mv1")));
    EXPECT_FALSE(fs::exists(Docs("USER.SFT")));
}

TEST_F(AppFixture, ADamagedMediaFileIsCompiledAnewAndReportedOnce) {
    // Written before the first start, which compiles it into MEDIADATA.DAT. The result is read
    // after Stop and serves as the reference for the damaged copies below.
    std::ofstream(Prog("MEDIADATA.DAI"), std::ios::binary)
        << "ID = 1.0\r\n101 = 3, 7, 1\r\nEND\r\n";
    ASSERT_TRUE(Start());
    Stop();
    const std::string good = TempDir::Read(Prog("MEDIADATA.DAT"));
    // The cuts leave an empty file, the first 100 bytes, and everything but the last byte. The
    // compiled file must be longer than 100 bytes, or the middle cut would write it back whole.
    for (const size_t cut : {size_t{0}, size_t{100}, good.size() - 1}) {
        std::ofstream(Prog("MEDIADATA.DAT"), std::ios::binary) << good.substr(0, cut);
        // The capture covers the start alone, so the count of reports below is that of one
        // start-up.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Start()) << cut;
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(m_app->FindMediaData(101), nullptr) << cut;
        EXPECT_EQ(m_app->FindMediaData(101)->GetCount(), 3) << cut;
        const std::string report = "damaged data file";
        const size_t first = said.find(report);
        EXPECT_NE(first, std::string::npos) << cut;
        // Searching on from just past the first hit must find nothing, which together with the
        // check above means exactly one report.
        EXPECT_EQ(said.find(report, first + 1), std::string::npos) << cut;
        Stop();
        // Rebuilding must give the same bytes as the first compilation, not merely a file that can
        // be read. Each round thus ends with an undamaged file.
        EXPECT_EQ(TempDir::Read(Prog("MEDIADATA.DAT")), good) << cut;
    }
}

TEST_F(AppFixture, WithoutAFileTheOpeningComesOnceAtTheFirstMessage) {
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    // The opening waits as a pending command until the first message is run; the zero checked
    // after RunFirstMessage shows that it has been used up.
    EXPECT_EQ(m_app->m_nPendingCommand, 32911u);
    // The shell's new file gives an empty document before the opening runs, with the one
    // sheet the sheet tabs give a design without sheets.
    ASSERT_NE(m_app->GetCurrentDocument(), nullptr);
    EXPECT_EQ(m_app->Sheets().sheetCount, 1);

    RunFirstMessage(IDC_OPEN_NEW);
    EXPECT_TRUE(m_openingShown);
    EXPECT_EQ(m_app->m_nPendingCommand, 0u);
    CVexaroDoc* doc = m_app->GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_app->Sheets().sheetCount, 1);
    EXPECT_EQ(doc->form.productName, CString("A4"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    // Cleared by hand, since the flag is still set from the first message and would hide whether
    // the opening came again.
    m_openingShown = false;
    RunFirstMessage();
    EXPECT_FALSE(m_openingShown) << "the opening comes only once";
    // The same pointer as before: a second message must not replace the document either.
    EXPECT_EQ(m_app->GetCurrentDocument(), doc);
}

TEST_F(AppFixture, OpeningCanOpenASavedDesignOrEndTheRun) {
    ASSERT_TRUE(Start());
    CString chosen(Docs("sample2010.mv1"));
    // Stands in for the user's choice of a file: it sets the result path and answers OK. The cast
    // is to a reference, so a sheet of another class would throw instead of being answered by
    // mistake.
    const auto old = CPropertySheet::SetAnswerer([&](CPropertySheet& s) -> INT_PTR {
        dynamic_cast<CViewerFileOpenSheet&>(s).m_strResultPath = chosen;
        return IDOK;
    });
    RunFirstMessage(IDC_OPEN_FILE);
    // The earlier answerer goes back before the next start, because this one refers to a local
    // variable and would choose the file again.
    CPropertySheet::SetAnswerer(old);
    EXPECT_TRUE(m_openingShown);
    ASSERT_NE(m_app->GetCurrentDocument(), nullptr);
    EXPECT_EQ(m_app->GetCurrentDocument()->form.productName, SJ("名刺10面 白無地"));
    EXPECT_NE(Frame(), nullptr);

    // The opening comes once in a run, so the exit choice needs a run of its own.
    ASSERT_TRUE(Start());
    RunFirstMessage(IDC_OPEN_EXIT);
    EXPECT_TRUE(m_openingShown);
    // The main window goes only when the posted events are handled; without this line the check
    // below would come too early.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr) << "the exit command closed the main window";
}

TEST_F(AppFixture, FileOnTheCommandLineOpensAndNoOpeningFollows) {
    const CString sample(Prog("sample2010.mv1"));
    const CString design(m_root / "card.ZN5");
    // The same bytes under another name. The two starts differ only in the file's name, so the
    // path kept for one and the untitled document for the other come from the name, not the
    // content.
    fs::copy_file(Prog("sample2010.mv1"), std::string(design));
    ASSERT_TRUE(Start({design}));
    EXPECT_EQ(m_app->m_nPendingCommand, 0u);
    CVexaroDoc* doc = m_app->GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), design);
    EXPECT_EQ(doc->form.productName, SJ("名刺10面 白無地"));
    // Reading the design must leave the held version at the current one.
    EXPECT_EQ(GetHeldFileVersion(), kCurrentFileVersion);

    // The sample is an older form's name: it opens untitled and unchanged.
    ASSERT_TRUE(Start({sample}));
    doc = m_app->GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(doc->GetTitle(), SJ("無題"));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(AppFixture, PrinterPageIsKnownFromTheStartForAnOpenedDesign) {
    const CString design(m_root / "card.ZN5");
    fs::copy_file(Prog("sample2010.mv1"), std::string(design));
    // The design is loaded within Start, and no first message is run here, so the printer's
    // figures must already be in place when Start returns.
    ASSERT_TRUE(Start({design}));
    // Split printing and the view's print mapping divide by the printable area.
    const PrinterPageMetrics& printer = m_app->Sheets().printer;
    EXPECT_EQ(printer.known, 1);
    EXPECT_GT(printer.dpiX, 0);
    EXPECT_GT(printer.printableWidth, 0);
    EXPECT_GT(printer.printableHeight, 0);
}

TEST_F(AppFixture, PictureOnTheCommandLineGoesToTheDocumentReader) {
    const std::string picture = m_root.Write("photo.JPG", "not a design at all");
    EXPECT_FALSE(Start({CString(picture)})) << "the reader refuses it and start-up ends";
    // The text of a failed image import must not appear. Together with the message required below,
    // this shows that the .JPG name did not send the file to the image import.
    EXPECT_FALSE(Said("イメージの取り込みに失敗しました。"));
    EXPECT_FALSE(m_messages.empty());
}

// A path that does not exist ends the same way as a file the reader refuses: start-up returns
// false and the user is told.
TEST_F(AppFixture, UnreadableCommandLineFileEndsStartUp) {
    EXPECT_FALSE(Start({CString(m_root / "missing.zn5")}));
    EXPECT_FALSE(m_messages.empty());
}

TEST_F(AppFixture, ColourSchemeComesFromTheProfile) {
    fs::create_directories(m_root.path() / ".config/HALVEK CORPORATION");
    // Has to be in place before Start, which takes the scheme number from it.
    m_root.Write(".config/HALVEK CORPORATION/Vexarin.ini", "[Config]\nColorPattern=3\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->m_colorScheme.workspace, 0xDEA58Cu);
    EXPECT_EQ(m_app->m_colorScheme.ruler, 0xFFDCBEu);
    // A scheme can also be loaded by number during the run, and it replaces the one from the
    // profile, which still says 3.
    m_app->LoadColorScheme(2);
    EXPECT_EQ(m_app->m_colorScheme.workspace, 0x808080u);
}

TEST_F(AppFixture, PrintSettingsAreReadAtEveryCall) {
    ASSERT_TRUE(Start());
    const struct {
        int value;
        // 0 and 1 select fixed resolutions, 400 and 800. The other two values, 2 and -1, give back
        // the caller's own figure, here 123.
        int expected;
    } cases[] = {{0, 400}, {1, 800}, {2, 123}, {-1, 123}};
    for (const auto& c : cases) {
        // The value changes while the program runs, so a result remembered from the first call
        // would fail at the second row, with 400 instead of 800.
        GetUserProfile().WriteProfileInt("Config", "PrintResolution", c.value);
        EXPECT_EQ(CVexaroApp::GetPrintResolution(123), c.expected) << c.value;
    }
    GetUserProfile().WriteProfileInt("Config", "PrintDirect", 1);
    CDC screen;
    // An information context for the screen is enough here: with PrintDirect at 1 the answer is
    // true even for a context that is not a printer's.
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_TRUE(CVexaroApp::IsBitmapRendering(&screen));
}
