/*
 * Tests the resolution parser of the save-image dialog by itself, then runs the whole dialog with
 * scripted answers to its file dialog and message boxes.
 */
#include "print/SaveImageDialog.h"

#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "resources/PrintDialogTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveImageDialogTest, ResolutionIsAPlainWholeNumberInRange) {
    // Zero means refused. The limits 50 and 600 are accepted and 49 and 601 are not; blanks around
    // the number are allowed, but a leading zero, sign, decimal point or letter is not.
    const std::pair<const char*, int> cases[] = {
        {"300", 300}, {"  300 ", 300}, {"50", 50},  {"600", 600}, {"49", 0},  {"601", 0},
        {"0300", 0},  {"300.0", 0},    {"+300", 0}, {"", 0},      {"30a", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(CSaveImageDialog::ParseResolution(text), value) << text;
    }
}

TEST(SaveImageDialogTest, RefusedNameKeepsTheDialogWithTheRangeMessage) {
    std::vector<CString> messages;
    const MessageBoxAnswerer old = AfxSetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    int asked = 0;
    const CFileDialog::Answerer previous =
        CFileDialog::SetAnswerer([&](CFileDialog& dialog) -> CFileDialog::Answer {
            // The first round enters "0300", which brings the message and a second round; that one
            // enters "250".
            dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, asked++ == 0 ? "0300" : "250");
            return {IDOK, "/tmp/out.bmp", 1};
        });
    CSaveImageDialog dialog(FALSE, "bmp", nullptr, 0x80E,
                            SJ("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG (*.JPG)|*.jpg||"));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.resolution, 250);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], SJ("解像度は整数で50～600を入力してください。"));
    EXPECT_EQ(dialog.rangeText, SJ("(50～600 DPI)"));
    // Both answerers refer to locals of this test, so the earlier ones are put back before it
    // returns.
    CFileDialog::SetAnswerer(previous);
    AfxSetMessageBoxAnswerer(old);
}

} // namespace
