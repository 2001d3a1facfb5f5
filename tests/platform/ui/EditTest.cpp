// A multi-line edit's positions: every position (selection, line starts, the line of a
// position) counts code page 932 bytes of the text the box hands back, where a line end is
// the two bytes "\r\n".
#include "platform/ui/Edit.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 180, 180),
                                &parent, 1000));
        // Lines start at bytes 0, 5 and 11 ("あ" is two bytes).
        edit.SetWindowText(SJ("abc\r\nあいx\r\n\r\nz"));
    }
    void TearDown() override { parent.DestroyWindow(); }

    CWnd parent;
    CEdit edit;
};

TEST_F(EditTest, LineStartsAndLinesOfPositionsCountBothBytesOfALineEnd) {
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, SJ("abc\r\nあいx\r\n\r\nz"));
    ASSERT_EQ(edit.GetLineCount(), 4);
    const int starts[] = {0, 5, 12, 14};
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(edit.LineIndex(line), starts[line]) << line;
    }
    EXPECT_EQ(edit.LineIndex(4), -1);
    struct Case {
        int position;
        int line;
    };
    const Case cases[] = {
        {0, 0},  {3, 0},  // before the CR of the first line end
        {4, 0},           // between its CR and LF
        {5, 1},  {10, 1}, // the second line's start and end
        {12, 2}, {13, 2}, // the empty line
        {14, 3}, {15, 3}, // the last line and the end of the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edit.LineFromChar(c.position), c.line) << c.position;
    }
}

TEST_F(EditTest, TheSelectionCountsLikeTheLines) {
    struct Case {
        int start;
        int end;
        int gotStart;
        int gotEnd;
    };
    const Case cases[] = {
        {5, 5, 5, 5},    // the start of the second line
        {5, 9, 5, 9},    // "あい"
        {6, 6, 7, 7},    // inside a double-byte character: after it
        {3, 12, 3, 12},  // across two line ends
        {4, 4, 3, 3},    // between CR and LF: before the line end
        {14, -1, 14, 15} // to the end
    };
    for (const Case& c : cases) {
        edit.SetSel(c.start, c.end);
        int start = -1;
        int end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, c.gotStart) << c.start << "," << c.end;
        EXPECT_EQ(end, c.gotEnd) << c.start << "," << c.end;
    }
    edit.SetSel(edit.LineIndex(1), edit.LineIndex(1));
    edit.ReplaceSel("\t");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, SJ("abc\r\n\tあいx\r\n\r\nz"));
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(edit.LineFromChar(start), 1);
}

// A character the code page lacks is refused where it is typed (the text handed back would hold
// "?" instead); the characters it has go in, in one-line and multi-line edits alike.
TEST(EditTyping, CharactersWithoutACodePageFormAreRefused) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    for (const DWORD style : {DWORD{0}, DWORD{ES_MULTILINE}}) {
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 180, 80), &parent, 2));
        edit.SetWindowText(SJ("ab"));
        edit.SetSel(1, 1);
        const auto type = [&](const QString& text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QCoreApplication::sendEvent(edit.GetWidget(), &press);
        };
        type(QString::fromUtf8("é"));
        type(QString::fromUtf8("😀"));
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text, SJ("ab")) << style;
        EXPECT_FALSE(edit.GetModify()) << style;
        type(QString::fromUtf8("あ"));
        edit.GetWindowText(text);
        EXPECT_EQ(text, SJ("aあb")) << style << ": the caret stayed where it was";
        EXPECT_TRUE(edit.GetModify()) << style;
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

} // namespace
