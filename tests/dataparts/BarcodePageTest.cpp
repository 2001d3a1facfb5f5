// The barcode page: the code, height, width and size checks of leaving it, the kind switch that
// keeps each family's ratio, the CODE 128 special codes that follow the marks at the end of the
// code, the bearer frame, numbering mode and the part's values in and out.
#include "dataparts/BarcodePage.h"

#include "dataparts/NumberingPage.h"
#include "dataparts/VxBarcodeParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/BarcodePageTemplate.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// The mark as a one-character string, so that expected codes can be put together with +.
const CString kMark(static_cast<char>(kSpecialCodeMark));

// The members are destroyed in reverse order, so the sheet goes before the page it points to, and
// the message recorder outlives both.
class BarcodePageTest : public ::testing::Test {
protected:
    // Fields set on the page before this call show up in its controls once the sheet is created.
    // That is why tests assign page.kind first and call Open afterwards.
    void Open() {
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
    }
    void TearDown() override {
        sheet.DestroyWindow();
        // Qt carries out deferred deletes only when an event loop gets to them, and none runs
        // here. Sending them by hand keeps widgets of one test from living on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Text(int id) {
        CString s;
        page.GetDlgItemText(id, s);
        return s;
    }
    // Sends the WM_COMMAND a control sends to its parent, with the id and the notification code
    // packed into one parameter and the control's window in the other.
    void Notify(int id, int code) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
    }
    // SetCurSel changes the selection without notifying the parent, as in Windows, so the
    // notification is sent separately. Without it the page would keep its old kind.
    void ChooseKind(int kind) {
        static_cast<CListBox*>(page.GetDlgItem(IDC_BARCODE_KIND))->SetCurSel(kind);
        Notify(IDC_BARCODE_KIND, LBN_SELCHANGE);
    }
    // A double click on the list is what adds a special code, so selecting the entry alone would
    // not be enough.
    void AddSpecial(int index) {
        static_cast<CListBox*>(page.GetDlgItem(IDC_BARCODE_SPECIAL))->SetCurSel(index);
        Notify(IDC_BARCODE_SPECIAL, LBN_DBLCLK);
    }
    CEdit& Code() { return *static_cast<CEdit*>(page.GetDlgItem(IDC_BARCODE_CODE)); }
    bool Shown(int id) { return page.GetDlgItem(id)->IsWindowVisible() != 0; }
    bool Enabled(int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }

    MessageRecorder messages;
    CBarcodePage page;
    CPropertySheet sheet{"ﾊﾞｰｺｰﾄﾞ"_sj};
};

TEST_F(BarcodePageTest, LeavingChecksCodeHeightWidthAndSizeInTurn) {
    // Each refused row spoils one value and keeps the others valid, so the message tells which
    // check refused it. For example, "12345678901A" has the 12 characters JAN-13 wants and fails
    // only because of its letter, while "1234567890123" is all digits and fails only because of
    // its length.
    const struct {
        int kind;
        const char* code;
        const char* height;
        const char* width;
        const char* size;
        const char* message; // empty: the page may be left
    } cases[] = {
        {kBarcodeJan13, "123456789012", "2.54", "0.33", "10", ""},
        {kBarcodeJan13, "1234567890123", "2.54", "0.33", "10", "JAN-13は12桁入力して下さい"},
        {kBarcodeJan13, "12345678901A", "2.54", "0.33", "10", "JANコードの入力は数字のみです"},
        {kBarcodeJan8, "123456", "2.54", "0.33", "10", "JAN-8は7桁入力して下さい"},
        {kBarcodeUpcE, "12345", "2.54", "0.33", "10", "UPC-Eは6桁入力して下さい"},
        {kBarcodeUpcA, "1234567890X", "2.54", "0.33", "10", "UPCコードの入力は数字のみです"},
        {kBarcodeCode39, "abc", "1.27", "0.20", "10",
         "入力されたコードはCODE 39のコードではありません"},
        {kBarcodeNw7, "A1234B", "1.27", "0.20", "10", ""},
        {kBarcodeNw7, "A1234E", "1.27", "0.20", "10",
         "最初と最後のコードが、「ABCD」のいずれかではありません"},
        {kBarcodeNw7, "A12*4B", "1.27", "0.20", "10",
         "入力されたコードはNW-7のコードではありません"},
        {kBarcodeItf, "12a", "1.27", "0.20", "10", "ITFコードの入力は数字のみです"},
        {kBarcodeGtin14, "123456789012", "1.27", "0.20", "10",
         "GTIN-14（ITF-14)は13桁入力して下さい"},
        {kBarcodeCode128, "", "1.27", "0.20", "10", "コードを入力して下さい"},
        {kBarcodeJan13, "123456789012", "2.545", "0.33", "10",
         "バーコードの高さは小数点以下２桁まで入力可能です"},
        {kBarcodeJan13, "123456789012", "0.05", "0.33", "10",
         "ﾊﾞｰの高さの指定が違っています\n（0.10～100.00 cm）"},
        {kBarcodeJan13, "123456789012", "2.54", "0.335", "10",
         "細いバーの幅は小数点以下２桁まで入力可能です"},
        {kBarcodeJan13, "123456789012", "2.54", "30", "10",
         "細いﾊﾞｰの幅の指定が違っています\n（0.10～25.00 mm）"},
        {kBarcodeJan13, "123456789012", "2.54", "0.33", "131",
         "文字サイズは1～130の間で指定して下さい"},
        {kBarcodeJan13, "123456789012", "2.54", "0.33", "0.5",
         "文字サイズは1～130の間で指定して下さい"},
    };
    Open();
    for (const auto& c : cases) {
        messages.texts.clear();
        // The kind has to be chosen first: a change of kind resets the code, height and width, and
        // would wipe out values set before it.
        ChooseKind(c.kind);
        page.SetDlgItemText(IDC_BARCODE_CODE, c.code);
        page.SetDlgItemText(IDC_BARCODE_HEIGHT, c.height);
        page.SetDlgItemText(IDC_BARCODE_WIDTH, c.width);
        page.SetDlgItemText(IDC_BARCODE_SIZE, c.size);
        const bool left = page.OnKillActive() != 0;
        const std::string expected = c.message;
        EXPECT_EQ(left, expected.empty()) << c.code << " " << c.height;
        if (!expected.empty()) {
            // The whole list is compared, so a second message would fail the test too: leaving
            // stops at the first fault.
            EXPECT_EQ(messages.texts, std::vector<std::string>{expected}) << c.code;
        }
    }
}

TEST_F(BarcodePageTest, EachFamilyOfKindsKeepsItsOwnRatioAndAKindChangeResetsCodeAndSizes) {
    page.kind = kBarcodeCode39;
    Open();
    auto* ratios = static_cast<CComboBox*>(page.GetDlgItem(IDC_BARCODE_RATIO));
    // Selecting the entry does not tell the page, so CBN_SELCHANGE is sent below, and UpdateData
    // then copies the controls into the page's fields.
    ratios->SelectString(-1, "2.7");
    page.SetDlgItemText(IDC_BARCODE_CODE, "ABC");
    page.SetDlgItemText(IDC_BARCODE_HEIGHT, "3.00");
    Notify(IDC_BARCODE_RATIO, CBN_SELCHANGE);
    page.UpdateData(TRUE);
    EXPECT_TRUE(Shown(IDC_BARCODE_RATIO));

    // JAN-13 belongs to another family: the ratio box is hidden, the ratio becomes 1.0, and the
    // typed code and height give way to an empty code and the kind's own sizes.
    ChooseKind(kBarcodeJan13);
    EXPECT_FALSE(Shown(IDC_BARCODE_RATIO));
    EXPECT_EQ(page.ratioText, CString("1.0"));
    EXPECT_EQ(Text(IDC_BARCODE_CODE), CString(""));
    EXPECT_EQ(Text(IDC_BARCODE_HEIGHT), CString("2.54"));
    EXPECT_EQ(Text(IDC_BARCODE_WIDTH), CString("0.33"));
    EXPECT_FALSE(Enabled(IDC_BARCODE_CHECK_DIGIT));

    // Back in the first family the ratio is 2.7 again, although it was 1.0 in between. The height
    // is the kind's 1.27 and not the 3.00 typed earlier, so only the ratio is remembered.
    ChooseKind(kBarcodeCode39);
    EXPECT_EQ(Text(IDC_BARCODE_RATIO), CString("2.7"));
    EXPECT_EQ(Text(IDC_BARCODE_HEIGHT), CString("1.27"));
    EXPECT_TRUE(Enabled(IDC_BARCODE_CHECK_DIGIT));
}

TEST_F(BarcodePageTest, AWiderNarrowBarRaisesTheMagnificationOfARetailKind) {
    page.kind = kBarcodeJan13;
    Open();
    page.SetDlgItemText(IDC_BARCODE_WIDTH, "0.66");
    // The magnification is the width divided by the normal 0.33 mm, so 0.66 gives 2.0. It follows
    // the edit at once, before the page is left.
    EXPECT_EQ(page.magnificationText, CString("2.0"));
    page.SetDlgItemText(IDC_BARCODE_CODE, "490123456789");
    ASSERT_TRUE(page.OnKillActive());
    // For a retail kind the ratio field holds the magnification once the page has been left.
    EXPECT_EQ(page.ratioText, CString("2.0"));
}

TEST_F(BarcodePageTest, UpDownsStepByAHundredthWithinTheKindsRange) {
    page.kind = kBarcodeJan13;
    Open();
    // The second and third rows start at a limit and step outwards. The value stays where it is,
    // but is still written with two decimals, so "100" becomes "100.00".
    const struct {
        int spin;
        int edit;
        const char* before;
        int delta;
        const char* after;
    } steps[] = {
        {IDC_BARCODE_HEIGHT_SPIN, IDC_BARCODE_HEIGHT, "2.54", 1, "2.55"},
        {IDC_BARCODE_HEIGHT_SPIN, IDC_BARCODE_HEIGHT, "0.10", -1, "0.10"},
        {IDC_BARCODE_HEIGHT_SPIN, IDC_BARCODE_HEIGHT, "100", 1, "100.00"},
        {IDC_BARCODE_WIDTH_SPIN, IDC_BARCODE_WIDTH, "0.33", 1, "0.34"},
    };
    for (const auto& s : steps) {
        page.SetDlgItemText(s.edit, s.before);
        // The position is left at 0 and only the step is given, so the new value has to come from
        // the text in the edit and not from the up-down control.
        NMUPDOWN step{{nullptr, static_cast<UINT_PTR>(s.spin), UDN_DELTAPOS}, 0, s.delta};
        page.SendMessage(WM_NOTIFY, s.spin, reinterpret_cast<LPARAM>(&step));
        EXPECT_EQ(Text(s.edit), CString(s.after)) << s.before;
    }
    // The last step left the width at 0.34, and 0.34 / 0.33 = 1.0303..., written with five
    // decimals.
    EXPECT_EQ(page.magnificationText, CString("1.03030")) << "0.34 mm against 0.33 mm";
}

TEST_F(BarcodePageTest, SpecialCodesFollowTheMarksAtTheEndOfACode128Code) {
    page.kind = kBarcodeCode128;
    Open();
    EXPECT_TRUE(Shown(IDC_BARCODE_SPECIAL));
    page.SetDlgItemText(IDC_BARCODE_CODE, "AB");
    AddSpecial(32); // FNC1
    AddSpecial(0);  // NUL
    // Each special code adds one mark to the end of the text and one number to specialCodes, in
    // the same order. The text and the list have to stay in step, because the mark alone does not
    // tell which code it stands for.
    EXPECT_EQ(Text(IDC_BARCODE_CODE), CString("AB") + kMark + kMark);
    ASSERT_EQ(page.specialCodeCount, 2);
    // List entry 32 is stored as the negative number -1, while NUL is stored as 64, its CODE 128
    // value in code set A.
    EXPECT_EQ(page.specialCodes[0], -1);
    EXPECT_EQ(page.specialCodes[1], 64);

    // The mark typed by hand at the end is taken back.
    page.SetDlgItemText(IDC_BARCODE_CODE, CString("AB") + kMark + kMark + kMark);
    // Three marks face a list of two codes, so the third has nothing to stand for. The message
    // appears and the text returns to its last valid state.
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"入力された文字はCODE 128の特殊ｺｰﾄﾞ用に使われています"});
    EXPECT_EQ(Text(IDC_BARCODE_CODE), CString("AB") + kMark + kMark);
    EXPECT_EQ(page.specialCodeCount, 2);

    // Deleting the last mark drops the last special code.
    messages.texts.clear();
    // The text is A, B and two marks at positions 2 and 3, so selecting 3 to 4 takes just the last
    // mark.
    Code().SetSel(3, 4);
    Code().ReplaceSel("");
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(page.specialCodeCount, 1);

    // Two characters at once, or one in the middle, are put back.
    const struct {
        int from, to;
        const char* message;
    } refused[] = {{1, 3, "複数の文字は削除できません"}, {0, 1, "途中の文字は削除できません"}};
    // The text is now A, B and one mark. Selecting 1 to 3 would remove B together with the mark,
    // and 0 to 1 would remove A from in front of the others. Both are put back, and the list keeps
    // its one code.
    for (const auto& r : refused) {
        messages.texts.clear();
        Code().SetSel(r.from, r.to);
        Code().ReplaceSel("");
        EXPECT_EQ(messages.texts, std::vector<std::string>{r.message});
        EXPECT_EQ(Text(IDC_BARCODE_CODE), CString("AB") + kMark);
        EXPECT_EQ(page.specialCodeCount, 1);
    }
    // One mark and one special code agree, so the page may be left after the refused edits.
    ASSERT_TRUE(page.OnKillActive());

    // Clearing the code clears the list.
    page.SetDlgItemText(IDC_BARCODE_CODE, "");
    EXPECT_EQ(page.specialCodeCount, 0);
}

TEST_F(BarcodePageTest, TheBearerFrameTicksAndLocksTheSideMargins) {
    page.kind = kBarcodeItf;
    // Starts with the side margins off, so that the tick found below must come from the bearer
    // frame.
    page.sideMargins = 0;
    Open();
    EXPECT_TRUE(Shown(IDC_BARCODE_BEARER));
    page.CheckDlgButton(IDC_BARCODE_BEARER, 1);
    // CheckDlgButton changes the box without a click message, so the click is sent for the page to
    // react to.
    Notify(IDC_BARCODE_BEARER, BN_CLICKED);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_BARCODE_SIDE_MARGINS), 1u);
    EXPECT_FALSE(Enabled(IDC_BARCODE_SIDE_MARGINS));
    page.CheckDlgButton(IDC_BARCODE_BEARER, 0);
    Notify(IDC_BARCODE_BEARER, BN_CLICKED);
    // Switching the frame off frees the margins box again; whether its tick stays is not checked.
    EXPECT_TRUE(Enabled(IDC_BARCODE_SIDE_MARGINS));
}

TEST_F(BarcodePageTest, ThePartsValuesGoInAndComeBack) {
    CVxBarcodeParts part;
    part.kind = kBarcodeCode128;
    part.data = CString("A") + kMark;
    part.specialCodeCount = 1;
    part.specialCodes[0] = -2;
    // Sizes in the part are tenths of a point: 105 is shown as "10.5", and the 12 typed later is
    // stored as 120.
    part.textSize = 105;
    part.ratioText = "1.0";
    // Loading fills the page's fields only. The controls get the values when Open creates the
    // sheet, so the order matters.
    page.LoadFromPart(part);
    EXPECT_EQ(page.sizeText, CString("10.5"));
    Open();
    EXPECT_EQ(Text(IDC_BARCODE_CODE), part.data);
    page.SetDlgItemText(IDC_BARCODE_SIZE, "12");
    // Entry 1 is chosen below, so at least two fonts have to be installed.
    ASSERT_GT(page.fontCombo.GetCount(), 1) << "the installed fonts are offered";
    page.fontCombo.SetCurSel(1);
    const CString chosen(page.fontCombo.GetFontName(1));
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.faceName, chosen);
    // A fresh part receives the values, so what it holds afterwards has come through the page and
    // not straight from the first part.
    CVxBarcodeParts back;
    page.StoreToPart(back);
    EXPECT_EQ(back.kind, kBarcodeCode128);
    EXPECT_EQ(back.data, part.data);
    EXPECT_EQ(back.textSize, 120);
    EXPECT_EQ(back.specialCodeCount, 1);
    EXPECT_EQ(back.specialCodes[0], -2);
    EXPECT_STREQ(back.faceName, chosen.c_str());
    EXPECT_EQ(TenthsToPointText(120), CString("12"));
}

TEST_F(BarcodePageTest, InNumberingModeTheTabNeedsABarcodeKindAndShowsTheFormattedNumber) {
    CNumberingPage numbering;
    CBarcodePage barcode(&numbering);
    // The two pages point to each other: the barcode page reads its kind and number from the
    // numbering page, and neither may be destroyed while the sheet is open.
    barcode.numberingPage = &numbering;
    numbering.barcodePage = &barcode;
    CPropertySheet numberingSheet("ﾅﾝﾊﾞﾘﾝｸﾞ"_sj);
    numberingSheet.AddPage(&numbering);
    numberingSheet.AddPage(&barcode);
    ASSERT_TRUE(numberingSheet.Create());
    EXPECT_EQ(barcode.GetTabText(), "ﾊﾞｰｺｰﾄﾞ"_sj);

    // No barcode kind has been chosen yet, so the tab refuses to open and a message says why.
    EXPECT_FALSE(numberingSheet.SetActivePage(1));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"属性がﾊﾞｰｺｰﾄﾞではありません"});

    CWnd* kinds = numbering.GetDlgItem(1073);
    // The list has one entry ahead of the barcode kinds, so kind n is entry n + 1.
    static_cast<CComboBox*>(kinds)->SetCurSel(1 + kBarcodeJan13);
    numbering.SendMessage(WM_COMMAND, MAKEWPARAM(1073, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(kinds->m_hWnd));
    numbering.SetDlgItemText(1124, "0############");
    numbering.SetDlgItemText(1117, "42");
    // Brings the typed format and start number into the numbering page's fields before the tab is
    // changed.
    numbering.UpdateData(TRUE);
    EXPECT_TRUE(numberingSheet.SetActivePage(1));
    EXPECT_EQ(barcode.kind, kBarcodeJan13);
    // The start number 42 arrives filled up with zeros to the 12 digits JAN-13 takes. The code
    // edit is locked, since the number comes from the other page.
    EXPECT_EQ(barcode.data, CString("000000000042"));
    EXPECT_FALSE(barcode.GetDlgItem(IDC_BARCODE_CODE)->IsWindowEnabled());
    // This sheet is local and TearDown closes only the fixture's own, so it is closed here, before
    // its pages go out of scope.
    numberingSheet.DestroyWindow();
}

} // namespace
