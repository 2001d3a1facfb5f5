// Typing into a plain text part through its in-place editor, with the events the desktop's
// input method sends.
#include "TextPartFixture.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "platform/base/CodePage.h"
#include "platform/ui/InPlaceTextEdit.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/Wnd.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

// A view whose window takes the editor; world units are its pixels.
class EditorView : public VxViewWindow {
public:
    EditorView() { window.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 1); }
    CDC* GetClientDC(bool /*prepared*/) override { return nullptr; }
    void ReleaseClientDC(CDC* /*dc*/) override {}
    void InvalidateAll(BOOL /*erase*/) override {}
    void InvalidateRect(const RECT& /*r*/, BOOL /*erase*/) override {}
    void InvalidateRgn(CRgn* /*region*/, BOOL /*erase*/) override {}
    VxViewWindow* SetCapture() override { return nullptr; }
    void ReleaseCapture() override {}
    CWnd* GetEditorParent() override { return &window; }
    CWnd window;
};

// Each test starts from an empty text in a frame from (20, 20) to (320, 120). Events go straight
// to the editor's widget, and the result is read back from the part after the edit has ended.
class TextTyping : public ::testing::Test {
protected:
    void SetUp() override {
        part.SetFrameRect(20, 20, 320, 120);
        part.UpdateDrawPoints();
        part.SetOwnerList(&list);
    }
    QWidget* Begin() {
        EXPECT_EQ(part.BeginInPlaceEdit(&list, &env), 1);
        EXPECT_EQ(list.editingPart, &part);
        return part.GetEditor() != nullptr ? part.GetEditor()->GetWidget() : nullptr;
    }
    // An input method event carries both strings. The preedit is what is still being composed and
    // the commit is what enters the text, so an empty preedit with a commit ends a composition.
    static void Compose(QWidget* w, const char16_t* preedit, const char16_t* commit = u"") {
        QInputMethodEvent e(QString::fromStdU16String(preedit), {});
        e.setCommitString(QString::fromStdU16String(commit));
        QCoreApplication::sendEvent(w, &e);
    }
    static void Key(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    }
    // The length comes from byteCount, not from a terminator, and the bytes are copied before the
    // buffer is closed again.
    std::string StoredText() {
        part.OpenEditBuffer();
        const TextEditBuffer& b = *part.GetEditBuffer();
        std::string text(reinterpret_cast<const char*>(b.text), b.byteCount);
        part.CloseEditBuffer();
        return text;
    }

    // The view must stay declared ahead of env, which is built with its address. Members are
    // destroyed in reverse order, so the part goes before the list it points to.
    EditorView view;
    CVxEventDefine env{&view};
    CVxPartsList list;
    CVxTextParts part;
};

TEST_F(TextTyping, ComposedJapaneseIsCommittedAsShiftJisAndLaidOut) {
    QWidget* w = Begin();
    ASSERT_NE(w, nullptr);
    // Qt offers input method events only to widgets with this attribute. sendEvent delivers them
    // regardless, so the rest of the test would pass without it.
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));

    Compose(w, u"にほん");
    EXPECT_EQ(part.GetEditor()->GetComposition(), u"にほん");
    EXPECT_TRUE(part.GetEditor()->GetText().IsEmpty()) << "a composition is not text yet";
    const QRect caret = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(caret.height(), 0);
    if (const char* dir = std::getenv("VX_TEXT_EDITOR_SHOT")) {
        w->grab().save(QString::fromUtf8(dir) + "/text_editor_preedit.png");
    }

    Compose(w, u"", u"日本");
    Key(w, Qt::Key_A, "a");
    Key(w, Qt::Key_Return);
    Compose(w, u"", u"語");
    EXPECT_TRUE(part.GetEditor()->GetComposition().empty());

    InPlaceEditRecord record;
    record.active = 1;
    part.EndInPlaceEdit(&record);
    EXPECT_EQ(record.active, 0);
    EXPECT_EQ(part.GetEditor(), nullptr);
    EXPECT_EQ(list.editingPart, nullptr);
    // Return is stored as one newline byte, so the text is 4 + 1 + 1 + 2 = 8 bytes long.
    EXPECT_EQ(StoredText(), cp932::FromUtf8("日本a\n語"));
    part.OpenEditBuffer();
    const TextEditBuffer& b = *part.GetEditBuffer();
    EXPECT_EQ(b.lineCount, 2);
    EXPECT_EQ(b.styleCount, 1);
    EXPECT_GT(b.advances[0], 0);
    part.CloseEditBuffer();
    // The frame began 100 units high. Ending the edit fits its height to the lines, here two.
    EXPECT_DOUBLE_EQ(part.GetFrameBox().bottom - part.GetFrameBox().top,
                     2 * part.GetCharCrossSize(CVxTextParts::DefaultStyle()));
}

TEST_F(TextTyping, ACharacterWithoutAShiftJisFormIsRefusedWhole) {
    QWidget* w = Begin();
    Compose(w, u"", u"あ");
    // One character that cannot be encoded rejects the whole commit, い and う included. Backspace
    // then removes あ, Left has nowhere to go, and か is all that remains. Had any of the commit got
    // in, more than か would be stored.
    Compose(w, u"", u"い\U0001F600う"); // an emoji has no code page 932 form
    Key(w, Qt::Key_Backspace);
    Key(w, Qt::Key_Left);
    Compose(w, u"", u"か");
    part.EndInPlaceEdit(nullptr);
    EXPECT_EQ(StoredText(), cp932::FromUtf8("か"));
}

TEST_F(TextTyping, NewBytesTakeTheStyleBeforeTheCaret) {
    // The style index has one entry per byte, so each two-byte character repeats its own: 0, 0 for
    // あ and 1, 1 for い.
    FillText(part, cp932::FromUtf8("あい"), {Style("ＭＳ 明朝", 100), Style("ＭＳ 明朝", 300)},
             {0, 0, 1, 1}, {4});
    QWidget* w = Begin();
    // The caret counts bytes, so 2 lies between あ and い.
    part.GetEditor()->SetCaret(2);
    Compose(w, u"", u"x");
    // Nothing stands before the caret here, and y takes the size 100 of the character after it.
    part.GetEditor()->SetCaret(0);
    Compose(w, u"", u"y");
    part.EndInPlaceEdit(nullptr);
    ASSERT_EQ(StoredText(), "y" + cp932::FromUtf8("あ") + "x" + cp932::FromUtf8("い"));
    part.OpenEditBuffer();
    const TextEditBuffer& b = *part.GetEditBuffer();
    const int sizes[6] = {100, 100, 100, 100, 300, 300};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b.styles[b.styleIndex[i]].size, sizes[i]) << i;
    }
    part.CloseEditBuffer();
}

TEST_F(TextTyping, CancellingKeepsTheOldTextAndAnEmptyEndLeavesNoText) {
    FillText(part, cp932::FromUtf8("あ"), {Style("ＭＳ 明朝", 100)}, {0, 0}, {2});
    const std::string before = BlockBytes(part);
    QWidget* w = Begin();
    Compose(w, u"", u"いう");
    part.CancelInPlaceEdit(0);
    EXPECT_EQ(BlockBytes(part), before);

    w = Begin();
    // Backspace can only empty the text if a new edit starts with its caret after the last
    // character.
    Key(w, Qt::Key_Backspace);
    part.EndInPlaceEdit(nullptr);
    EXPECT_TRUE(part.IsEmpty());
}

} // namespace
