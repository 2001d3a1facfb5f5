// The numbering page: the format, start, increment and size checks in their order, the
// formatted start tested against a barcode kind, the text controls that a barcode kind turns
// off, and the style block completed on leaving.
#include "dataparts/NumberingPage.h"

#include "dataparts/VxNumberingParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/NumberingPageTemplate.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// The page needs real controls before text can be set in it, so each test gets a page inside a
// created sheet. Members go in reverse order of declaration: the sheet before the page it points
// to, and the recorder last.
class NumberingPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
    }
    // Widget deletions put off by the sheet wait as posted events, and no event loop runs between
    // tests, so they are delivered here while the page still exists.
    void TearDown() override {
        sheet.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void ChooseKind(int kind) {
        CWnd* kinds = page.GetDlgItem(IDC_NUMBERING_KIND);
        // The list has one entry ahead of kind 0, so kind k is found at index k + 1.
        static_cast<CComboBox*>(kinds)->SetCurSel(kind + 1);
        // SetCurSel sends no notification by itself. Without this message the page would not learn
        // of the new kind, and barcodeKind would keep its old value.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NUMBERING_KIND, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(kinds->m_hWnd));
    }
    void Enter(const char* format, const char* start, const char* step, const char* size) {
        page.SetDlgItemText(IDC_NUMBERING_FORMAT, format);
        page.SetDlgItemText(IDC_NUMBERING_START, start);
        page.SetDlgItemText(IDC_NUMBERING_STEP, step);
        page.SetDlgItemText(IDC_NUMBERING_SIZE, size);
    }

    MessageRecorder messages;
    CNumberingPage page;
    CPropertySheet sheet{"ﾅﾝﾊﾞﾘﾝｸﾞ"_sj};
};

// Each row spoils at most one field, so the message shows which check refused it. Sixteen digits
// is the limit: 17 marks are refused with or without commas, and 16 pass. The minus is not
// counted, as "-1234567890123456" passes with 16 digits. An empty start is refused, but an empty
// step and a lone "-" as start are accepted.
TEST_F(NumberingPageTest, TheFieldsAreCheckedInOrder) {
    const struct {
        const char* format;
        const char* start;
        const char* step;
        const char* size;
        const char* message; // empty: the page may be left
    } cases[] = {
        {"#", "1", "1", "12", ""},
        {"NO.", "1", "1", "12", "書式の指定が間違っています"},
        {"#################", "1", "1", "12", "書式の指定は１６桁までです"},
        {"##,###,###,###,###,###", "1", "1", "12", "書式の指定は１６桁までです"},
        {"################", "1", "1", "12", ""},
        {"#", "", "1", "12", "初期値を入力して下さい"},
        {"#", "1.2.3", "1", "12", "初期値は数値を入力して下さい"},
        {"#", "1a", "1", "12", "初期値は数値を入力して下さい"},
        {"#", "12345678901234567", "1", "12", "初期値は１６桁まで入力可能です"},
        {"#", "-1234567890123456", "1", "12", ""},
        {"#", "-", "1", "12", ""},
        {"#", "1", "", "12", ""},
        {"#", "1", "x", "12", "増分は数値を入力して下さい"},
        {"#", "1", "12345678901234567", "12", "増分は１６桁まで入力可能です"},
        {"#", "1", "1", "0.5", "文字サイズは 1 ～999 の間で指定してください"},
        {"#", "1", "1", "1000", "文字サイズは 1 ～999 の間で指定してください"},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        Enter(c.format, c.start, c.step, c.size);
        const std::string expected = c.message;
        EXPECT_EQ(page.OnKillActive() != 0, expected.empty()) << c.format << " " << c.start;
        if (!expected.empty()) {
            // The whole list is compared, so a refusal has to stop at its first message and not go
            // on to the next field.
            EXPECT_EQ(messages.texts, std::vector<std::string>{expected})
                << c.format << " " << c.start;
        }
    }
}

TEST_F(NumberingPageTest, LeavingCompletesTheStyleBlock) {
    Enter("#", "1", "1", "10.55");
    page.CheckDlgButton(IDC_NUMBERING_BOLD, 1);
    page.CheckDlgButton(IDC_NUMBERING_UNDERLINE, 1);
    static_cast<CComboBox*>(page.GetDlgItem(IDC_NUMBERING_PLACEMENT))->SetCurSel(3);
    ASSERT_TRUE(page.OnKillActive());
    // The size is kept in tenths and cut, not rounded: 10.55 becomes 105, where rounding would
    // give 106.
    EXPECT_EQ(page.textStyle.size, 105);
    // Bold and underline together make 5. The bit between them, 2, is italic, as the last test
    // shows.
    EXPECT_EQ(page.textStyle.style, 5);
    EXPECT_EQ(page.textStyle.placement, 3);
    EXPECT_STREQ(page.textStyle.faceName, page.fontName.c_str());
    // Guards the comparison above, which two empty names would also pass.
    EXPECT_FALSE(page.fontName.IsEmpty());
}

// It is the formatted text that must suit the kind, not the typed start. "A#B" with 12 gives A12B,
// which has the letters that NW-7 wants at both ends, while a bare 12 has none. The -5 has its
// minus refused by JAN-8, and the small letters of "abc#" suit CODE 128 but not CODE 39.
TEST_F(NumberingPageTest, TheFormattedStartMustSuitTheBarcodeKind) {
    const struct {
        int kind;
        const char* format;
        const char* start;
        const char* message;
    } cases[] = {
        {kBarcodeJan13, "#", "1", "JAN-13は12桁入力して下さい"},
        {kBarcodeJan13, "0############", "1", ""},
        {kBarcodeJan8, "0#######", "-5", "JANコードの入力は数字のみです"},
        {kBarcodeCode128, "abc#", "1", ""},
        {kBarcodeCode39, "abc#", "1", "入力されたコードはCODE 39のコードではありません"},
        {kBarcodeNw7, "A#B", "12", ""},
        {kBarcodeNw7, "#", "12", "最初と最後のコードが、「ABCD」のいずれかではありません"},
        {kBarcodeGtin14, "#", "7", "GTIN-14（ITF-14)は13桁入力して下さい"},
        {kBarcodeGtin14, "0#############", "7", ""},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        ChooseKind(c.kind);
        Enter(c.format, c.start, "1", "12");
        const std::string expected = c.message;
        EXPECT_EQ(page.OnKillActive() != 0, expected.empty())
            << c.kind << " " << c.format << " " << page.formattedStart.c_str();
        if (!expected.empty()) {
            EXPECT_EQ(messages.texts, std::vector<std::string>{expected}) << c.format;
        }
    }
    // Reads what the last row left behind, so that row must stay last. Its 13 marks turn 7 into 13
    // digits; the 0 at the front asks for zero filling and adds no digit of its own.
    EXPECT_EQ(page.formattedStart, CString("0000000000007"));
}

TEST_F(NumberingPageTest, ALaterLabelOfTheSheetOutgrowingTheKindIsToldBeforeLeaving) {
    ChooseKind(kBarcodeJan13);
    // Labels count up by one from 999999999995, so the fifth is 999999999999 and the sixth,
    // 1000000000000, has 13 digits where the kind takes 12.
    Enter("0############", "999999999995", "1", "12");
    page.sheetLabels = 5;
    messages.texts.clear();
    EXPECT_TRUE(page.OnKillActive()) << "five labels end at the last twelve-digit number";
    EXPECT_TRUE(messages.texts.empty());

    page.sheetLabels = 12;
    EXPECT_TRUE(page.OnKillActive()) << "OK keeps the values";
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("6枚目のラベルから番号がバーコードに収まらなくなり", 0), 0u)
        << messages.texts[0];

    UINT asked = 0;
    // The previous answerer is kept and put back below, because the new one holds a reference to
    // the local variable asked and must not outlive this test.
    const MessageBoxAnswerer recorder =
        AfxSetMessageBoxAnswerer([&asked](const MessageBoxRequest& r) {
            asked = r.type;
            return IDCANCEL;
        });
    EXPECT_FALSE(page.OnKillActive()) << "Cancel stays on the page to change the values";
    AfxSetMessageBoxAnswerer(recorder);
    // The mask leaves just the button set, so an icon or default button in the type does not
    // matter here.
    EXPECT_EQ(asked & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
}

TEST_F(NumberingPageTest, ABarcodeKindTurnsTheTextControlsOff) {
    const int textControls[] = {IDC_NUMBERING_FONT,      IDC_NUMBERING_SIZE,
                                IDC_NUMBERING_BOLD,      IDC_NUMBERING_ITALIC,
                                IDC_NUMBERING_UNDERLINE, IDC_NUMBERING_COLOUR,
                                IDC_NUMBERING_PLACEMENT, IDC_NUMBERING_STYLE_GROUP};
    // The order matters: ITF first turns the controls off, so the text kind after it has to turn
    // them on again and not merely leave them alone.
    for (const int kind : {kBarcodeItf, kBarcodeText}) {
        ChooseKind(kind);
        EXPECT_EQ(page.barcodeKind, kind);
        for (const int id : textControls) {
            EXPECT_EQ(page.GetDlgItem(id)->IsWindowEnabled() != 0, kind == kBarcodeText) << id;
        }
    }
}

// No window is created here: the values pass between the part and the page's fields alone.
TEST(NumberingPageFields, ThePartsValuesGoInAndComeBack) {
    CVxNumberingParts part;
    part.formatText = "No.0###";
    part.startText = "5";
    part.incrementText = "2";
    part.textStyle.size = 105;
    // Bit 2 shows up as italic. Bit 8 has no field checked here, yet it must survive the way back,
    // which is why the stored style is 10.
    part.textStyle.style = 2 | 8;
    part.barcodePart.kind = kBarcodeCode39;
    CNumberingPage page;
    page.LoadFromPart(part);
    EXPECT_EQ(page.sizeText, CString("10.5"));
    EXPECT_EQ(page.italic, 1);
    EXPECT_EQ(page.bold, 0);
    EXPECT_EQ(page.barcodeKind, kBarcodeCode39);
    // A whole number of points is shown without a decimal: 105 gives "10.5", but 120 gives "12"
    // and not "12.0".
    part.textStyle.size = 120;
    page.LoadFromPart(part);
    EXPECT_EQ(page.sizeText, CString("12"));
    CVxNumberingParts back;
    page.StoreToPart(back);
    EXPECT_EQ(back.formatText, part.formatText);
    EXPECT_EQ(back.barcodePart.kind, kBarcodeCode39);
    EXPECT_EQ(back.textStyle.style, 10);
}

} // namespace
