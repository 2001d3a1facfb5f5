// A design saved under a name typed in the desktop's file dialog while the program's own folder,
// its current folder, holds data folders of that name.
#include "AppFixture.h"
#include "document/VexaroDoc.h"
#include "platform/ui/RecentFileList.h"
#include "support/ShownFileDialog.h"

#include <filesystem>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace fs = std::filesystem;

namespace {

class SaveUnderAFolderName : public AppFixture {
protected:
    void SetUp() override {
        for (const char* folder : {"bg", "Stamp", "Frame", "illust", "Template", "Schedule"}) {
            fs::create_directories(m_root.path() / "prog" / folder);
        }
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Doc(), nullptr);
        m_messages.clear();
    }
    CVexaroDoc* Doc() const { return m_app->GetCurrentDocument(); }

    // A new design, then the recent file list's first entry: the design saved opens again,
    // without a message.
    void ExpectOpenedAgainFromTheRecentList(const CString& saved) {
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        ASSERT_TRUE(Doc()->GetPathName().IsEmpty());
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
        EXPECT_EQ(Doc()->GetPathName(), saved);
        EXPECT_TRUE(m_messages.empty()) << m_messages.front().c_str();
        m_messages.clear();
    }
};

} // namespace

// 上書き保存 of a new design, the documents folder opened in the dialog, the name typed with the
// design type chosen: the design is written under the name and the type's extension, and the
// recent file list opens it again.
TEST_F(SaveUnderAFolderName, TheDesignTakesItsExtensionAndOpensAgain) {
    const fs::path documents = Docs("");
    for (const char* name : {"bg", "Stamp", "Frame"}) {
        SCOPED_TRACE(name);
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        QTimer::singleShot(0, [&] {
            const auto [dialog, field] = FindShownFileDialog();
            if (!dialog) {
                return;
            }
            dialog->setDirectory(QString::fromStdString(documents.string()));
            if (!AcceptShownFileDialog(QString(name), 1) && QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
        });
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        const CString saved((documents / (std::string(name) + ".zn5")).c_str());
        EXPECT_EQ(Doc()->GetPathName(), saved);
        EXPECT_TRUE(fs::is_regular_file(saved.c_str()));
        EXPECT_FALSE(fs::exists(documents / name));
        ExpectOpenedAgainFromTheRecentList(saved);
    }
}

// The dialog shows the program's own folder, the current folder, where the data folders are:
// the name of one of them typed and 保存 clicked with the pointer writes the design under that
// name and the type's extension, beside the folder, and the recent file list opens it again.
TEST_F(SaveUnderAFolderName, InTheProgramsFolderTheNameOfItsDataFolderTakesTheExtension) {
    const fs::path program = fs::current_path();
    ASSERT_EQ(program, fs::path(Prog("")).parent_path()) << "the program's folder is current";
    for (const char* name : {"bg", "Template"}) {
        SCOPED_TRACE(name);
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        QTimer::singleShot(0, [&] {
            if (const auto [dialog, field] = FindShownFileDialog(); dialog) {
                dialog->setDirectory(QString::fromStdString(program.string()));
                ClickAcceptShownFileDialog(QString(name));
            }
        });
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        const std::string file = std::string(name) + ".zn5";
        const CString saved((program / file).c_str());
        EXPECT_EQ(Doc()->GetPathName(), saved);
        EXPECT_TRUE(fs::is_regular_file(saved.c_str()));
        EXPECT_TRUE(fs::is_directory(program / name)) << "the data folder stays as it was";
        CString title;
        Frame()->GetWindowText(title);
        EXPECT_EQ(title, CString((file + " - Vexarin").c_str()));
        ExpectOpenedAgainFromTheRecentList(saved);
    }
}
