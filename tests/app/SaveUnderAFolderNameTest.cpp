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

        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        ASSERT_TRUE(Doc()->GetPathName().IsEmpty());
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
        EXPECT_EQ(Doc()->GetPathName(), saved);
        EXPECT_TRUE(m_messages.empty()) << m_messages.front().c_str();
        m_messages.clear();
    }
}
