// Working on after the design was written: saving reloads every page, so the object list, the
// text bar and the status texts must follow the page the editor holds afterwards, however the
// write came (save, save as, the save asked for before another design opens). The same holds
// for the other commands that put a new page under the list, and a new design starts with the
// status of an empty selection.
#include "AppFixture.h"
#include "app/PartsDlgBar.h"
#include "app/SheetOperations.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/InPlaceTextEdit.h"
#include "support/AddressLabelParts.h"
#include "view/VexaroView.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr UINT kSelectAll = 32801;

class WorkAfterSaveTest : public AppFixture {
protected:
    // The sample design, copied to a named file of the current format, open in the program.
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        m_path = m_root / "card.zn5";
        fs::copy_file(Prog("sample2010.mv1"), m_path);
        ASSERT_NE(m_app->OpenDocumentFile(CString(m_path)), nullptr);
        ASSERT_NE(View(), nullptr);
        ASSERT_GE(List().Parts().size(), 2U);
    }
    ~WorkAfterSaveTest() override { CFileDialog::SetAnswerer(nullptr); }
    CVexaroDoc* Doc() const { return m_app->GetCurrentDocument(); }
    CPartsDlgBar& List() const { return Frame()->ObjectList(); }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    // An entry of the list chosen as a click on it does.
    void Choose(int item) {
        for (int i = 0; i < List().List().GetItemCount(); ++i) {
            List().List().SetItemState(i, 0, LVIS_SELECTED);
        }
        List().List().SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Empty when the list shows the editor's page entry by entry (front first, background
    // last), else what differs.
    std::string ListAgainstPage() const {
        const CVxPartsList* page = View()->GetCurrentBlock();
        if (!page) {
            return "the editor holds no page";
        }
        std::vector<CVxParts*> shown;
        const CVxPartsPtrList& parts = page->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos;) {
            shown.push_back(parts.GetNext(pos));
        }
        if (page->HasBackground() && page->GetBackground()) {
            shown.push_back(page->GetBackground());
        }
        if (List().Parts() != shown) {
            return "the list holds " + std::to_string(List().Parts().size()) +
                   " entries that are not the page's " + std::to_string(shown.size()) + " parts";
        }
        if (List().List().GetItemCount() != static_cast<int>(shown.size())) {
            return "the list view shows " + std::to_string(List().List().GetItemCount()) + " items";
        }
        return {};
    }
    std::string m_path;
};

TEST_F(WorkAfterSaveTest, EveryWriteHandsTheListTheReloadedPage) {
    const std::string other = m_root / "copy.zn5";
    const std::string broken = m_root / "broken.zn5";
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a design", f);
        std::fclose(f);
    }
    const struct {
        const char* what;
        std::function<void()> write;
        const std::string* written;
    } cases[] = {
        {"save", [&] { Command(ID_FILE_SAVE); }, &m_path},
        {"save as",
         [&] {
             CFileDialog::SetAnswerer([&](CFileDialog&) {
                 return CFileDialog::Answer{IDOK, CString(other), 1};
             });
             Command(ID_FILE_SAVE_AS);
             CFileDialog::SetAnswerer(nullptr);
         },
         &other},
        {"saved before a design that cannot be read opens",
         [&] {
             m_answer = IDYES;
             m_app->OpenDocumentFile(CString(broken));
             m_answer = IDOK;
         },
         &other},
    };
    for (const auto& c : cases) {
        // One part chosen in the list: its place shows in the status bar.
        Choose(0);
        ASSERT_TRUE(View()->GetCurrentBlock()->IsSelected(List().Parts()[0])) << c.what;
        ASSERT_FALSE(Frame()->GetPaneText(2).IsEmpty()) << c.what;
        Doc()->SetModifiedFlag();
        fs::remove(*c.written);

        c.write();
        ASSERT_TRUE(fs::exists(*c.written)) << c.what;
        EXPECT_FALSE(Doc()->IsModified()) << c.what;
        EXPECT_EQ(ListAgainstPage(), "") << c.what;
        EXPECT_TRUE(View()->GetCurrentBlock()->GetSelection().IsEmpty()) << c.what;
        EXPECT_TRUE(Frame()->GetPaneText(2).IsEmpty())
            << c.what << ": the status keeps the place of a selection that writing cleared";

        // Working on: two entries chosen one after the other, then every part selected, which
        // adds to the list what it lacks.
        Choose(1);
        EXPECT_TRUE(View()->GetCurrentBlock()->IsSelected(List().Parts()[1])) << c.what;
        Choose(0);
        EXPECT_TRUE(View()->GetCurrentBlock()->IsSelected(List().Parts()[0])) << c.what;
        EXPECT_FALSE(Frame()->GetPaneText(2).IsEmpty()) << c.what;
        Command(kSelectAll);
        EXPECT_EQ(ListAgainstPage(), "") << c.what << ", after everything was selected";
        View()->DeselectAll();
    }
}

TEST_F(WorkAfterSaveTest, EveryOtherPageChangeKeepsTheListOnTheEditorsPage) {
    CVexaroDoc* doc = Doc();
    doc->Host().InsertSheet(1, SJ("ｼｰﾄ2"));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the open design read again", [&] { m_app->OpenDocumentFile(CString(m_path)); }},
        {"another sheet chosen", [&] { SelectSheet(*Doc(), 0, true); }},
        {"a copy put in the current sheet's place",
         [&] { Frame()->CopySheet(Doc()->Host().AppData().currentSheet - 1, SJ("ｺﾋﾟｰ")); }},
        {"the current sheet deleted", [&] { Frame()->DeleteCurrentSheet(); }},
    };
    for (const auto& c : cases) {
        Choose(0);
        c.change();
        EXPECT_EQ(ListAgainstPage(), "") << c.what;
        if (!List().Parts().empty()) {
            Choose(0);
            EXPECT_TRUE(View()->GetCurrentBlock()->IsSelected(List().Parts()[0])) << c.what;
        }
    }
}

TEST_F(WorkAfterSaveTest, TextBeingTypedInPlaceIsWrittenAndStaysOnThePage) {
    CVxTextParts* line = AddressLine("住所", -300, 200, 50);
    View()->GetCurrentBlock()->AddPart(line);
    Frame()->RefreshObjectList();
    Choose(0);
    ASSERT_EQ(List().Parts()[0], line);
    Command(ID_EDIT_TEXT);
    ASSERT_NE(line->GetEditor(), nullptr) << "the text is edited in place";
    CInPlaceTextEdit& editor = *line->GetEditor();
    editor.SetCaret(editor.GetText().GetLength());
    ASSERT_TRUE(editor.InsertText(u"東京都 typed in place"));

    Command(ID_FILE_SAVE);
    std::ifstream in(m_path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find(SJ("東京都 typed in place").c_str()), std::string::npos)
        << "the typed text is written";
    const CVxPartsList* page = View()->GetCurrentBlock();
    EXPECT_EQ(page->editingPart, nullptr);
    EXPECT_EQ(ListAgainstPage(), "");
    ASSERT_FALSE(List().Parts().empty());
    auto* kept = dynamic_cast<CVxTextParts*>(List().Parts()[0]);
    ASSERT_NE(kept, nullptr) << "the text stays on the page";
    EXPECT_EQ(kept->GetEditor(), nullptr);
}

// The page gone back to is not what was written: closing asks, and Yes writes it.
TEST_F(WorkAfterSaveTest, AnUndoAfterSavingAsksOnClosing) {
    const int written = static_cast<int>(View()->GetCurrentBlock()->GetParts().GetCount());
    View()->GetEvent().BeforeModify();
    View()->GetCurrentBlock()->AddPart(RectPart(-100, -100, 100, 100));
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(Doc()->IsModified());
    Command(ID_EDIT_UNDO_STEP);
    ASSERT_EQ(View()->GetCurrentBlock()->GetParts().GetCount(), written);
    m_answer = IDYES;
    m_messages.clear();
    ASSERT_TRUE(Doc()->SaveModified());
    EXPECT_TRUE(Said("への変更を保存しますか?")) << "closing did not ask";
    m_answer = IDNO;
    ASSERT_NE(m_app->OpenDocumentFile(CString(m_path)), nullptr);
    EXPECT_EQ(View()->GetCurrentBlock()->GetParts().GetCount(), written)
        << "the page gone back to was not written";
}

// A page let go for another one takes what was being typed into its text.
TEST_F(WorkAfterSaveTest, TextBeingTypedInPlaceStaysWithItsSheetWhenAnotherIsAdded) {
    CVxTextParts* line = AddressLine("住所", -300, 200, 50);
    View()->GetCurrentBlock()->AddPart(line);
    Frame()->RefreshObjectList();
    Choose(0);
    Command(ID_EDIT_TEXT);
    ASSERT_NE(line->GetEditor(), nullptr) << "the text is edited in place";
    CInPlaceTextEdit& editor = *line->GetEditor();
    editor.SetCaret(editor.GetText().GetLength());
    ASSERT_TRUE(editor.InsertText(u"東京都 typed in place"));

    // The new sheet takes the place of the one shown.
    Doc()->Host().InsertSheet(Doc()->Host().AppData().currentSheet - 1, SJ("ｼｰﾄ2"));
    ASSERT_EQ(Doc()->Host().AppData().sheetCount, 2);
    EXPECT_TRUE(View()->GetCurrentBlock()->GetParts().IsEmpty()) << "the new sheet is shown";
    Command(ID_FILE_SAVE);
    std::ifstream in(m_path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(bytes.find(SJ("東京都 typed in place").c_str()), std::string::npos)
        << "the typed text is kept in the sheet it was typed on";
}

TEST_F(WorkAfterSaveTest, ANewDesignStartsWithTheStatusOfAnEmptySelection) {
    Choose(0);
    ASSERT_FALSE(Frame()->GetPaneText(2).IsEmpty());
    Doc()->SetModifiedFlag(FALSE);
    Command(ID_FILE_NEW);
    ASSERT_TRUE(Doc()->GetPathName().IsEmpty()) << "a new design is open";
    EXPECT_TRUE(List().Parts().empty());
    EXPECT_EQ(Frame()->GetPaneText(1), CString());
    EXPECT_EQ(Frame()->GetPaneText(2), CString())
        << "the place and size of a part of the design closed";
}

} // namespace
