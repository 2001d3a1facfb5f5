// The style name dialog: typing stops at ten bytes, whatever mix of single- and double-byte
// characters, OK returns the name, and an empty name keeps the dialog open.
#include "dialogs/SampleText.h"

#include "platform/base/CodePage.h"
#include "print/DialogTestSupport.h"
#include "resources/SampleTextDialogTemplate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>

namespace {

// Types each piece into the name as a user does, then presses OK (and Cancel when OK did not
// close the dialog).
class TypedSampleText : public CSampleText {
public:
    explicit TypedSampleText(std::vector<std::string> typed) : m_typed(std::move(typed)) {}

    CString shownText;
    bool closedByOk = false;

protected:
    void RunModalLoop() override {
        auto* line = qobject_cast<QLineEdit*>(GetDlgItem(IDC_SAMPLE_TEXT)->GetWidget());
        ASSERT_NE(line, nullptr);
        for (const std::string& piece : m_typed) {
            line->insert(QString::fromStdString(piece));
        }
        GetDlgItemText(IDC_SAMPLE_TEXT, shownText);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        closedByOk = IsEnded();
        if (!closedByOk) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }

private:
    std::vector<std::string> m_typed;
};

TEST(SampleText, TypingStopsAtTenBytesAndOkTakesTheName) {
    struct Case {
        std::vector<std::string> typed;
        const char* shown;
        INT_PTR result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"ABCDEFGHIJ"}, "ABCDEFGHIJ", IDOK, {}},
        {{"ABCDEFGHIJ", "K"}, "ABCDEFGHIJ", IDOK, {}},
        {{"ABCDEFGHIJK"}, "", IDCANCEL, {"最低１文字は指定してください。"}},
        {{"あいうえお", "か"}, "あいうえお", IDOK, {}},
        {{"ABCDEFGHI", "あ"}, "ABCDEFGHI", IDOK, {}},
        {{"ｶﾀｶﾅ", "漢字"}, "ｶﾀｶﾅ漢字", IDOK, {}},
        {{}, "", IDCANCEL, {"最低１文字は指定してください。"}},
    };
    for (const Case& c : cases) {
        AnsweredMessages messages;
        TypedSampleText dialog(c.typed);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.shown;
        EXPECT_EQ(dialog.shownText, SJ(c.shown));
        EXPECT_EQ(messages.texts, c.messages) << c.shown;
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.name, SJ(c.shown));
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
