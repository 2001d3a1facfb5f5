// The status bar's month pane and place pane in the running program follow the selection
// whatever changes it: a command that deselects leaves no part's month, place or size behind.
#include "AppFixture.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/WndBridge.h"
#include "view/VexaroView.h"

#include <filesystem>
#include <functional>

#include <QtGui/QImage>

namespace fs = std::filesystem;

namespace {

class SelectionStatusTest : public AppFixture {
protected:
    // The sample design open in the program; any dialog a command opens is cancelled.
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        const std::string path = m_root / "card.zn5";
        fs::copy_file(Prog("sample2010.mv1"), path);
        ASSERT_NE(m_app->OpenDocumentFile(CString(path)), nullptr);
        ASSERT_NE(View(), nullptr);
        m_cancelTimer.setInterval(10);
        QObject::connect(&m_cancelTimer, &QTimer::timeout, [this]() {
            CWnd* modal = CWnd::FromWidget(QApplication::activeModalWidget());
            if (modal && !dynamic_cast<CSelectForm*>(modal)) {
                modal->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        m_cancelTimer.start();
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    // A picture dropped on the main window, with Shift held: it becomes the background.
    void DropBackground() {
        const std::string path = m_root / "photo.png";
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        HDROP__ drop;
        drop.files = {CString(path)};
        drop.point = POINT{10, 10};
        const Qt::KeyboardModifiers keys = Qt::ShiftModifier;
        AfxSetDropKeyState(&keys);
        Frame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
        AfxSetDropKeyState(nullptr);
    }

    QTimer m_cancelTimer;
};

} // namespace

TEST_F(SelectionStatusTest, ACommandThatDeselectsLeavesNoPartInTheStatusBar) {
    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"挿入 ▸ 背景を選択", [&] { Command(ID_INSERT_BACKGROUND); }},
        {"挿入 ▸ テキスト枠", [&] { Command(ID_INSERT_TEXT_FRAMES); }},
        {"挿入 ▸ 絵", [&] { Command(ID_INSERT_PICTURE); }},
        {"挿入 ▸ カレンダー", [&] { Command(ID_INSERT_CALENDAR); }},
        {"挿入 ▸ 年", [&] { Command(ID_INSERT_YEAR); }},
        {"編集 ▸ 選択解除", [&] { Command(ID_EDIT_DESELECT); }},
        {"a picture dropped with Shift as the background", [&] { DropBackground(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View()->ResetToSelectTool();
        Command(ID_EDIT_SELECT_ALL_PARTS);
        m_app->RunIdle();
        ASSERT_FALSE(Frame()->GetPaneText(2).IsEmpty()) << "the selection's place is shown";

        c.command();
        ASSERT_TRUE(View()->GetCurrentBlock()->GetSelection().IsEmpty());
        // As the program does once the command's messages are handled.
        m_app->RunIdle();
        EXPECT_EQ(Frame()->GetPaneText(1), CString());
        EXPECT_EQ(Frame()->GetPaneText(2), CString());
    }
}
