// The QR code page: the carrier and kind that decide the data edits, the size presets, the cell
// size typed or stepped, the field rules in their order, and the test render that alone lets
// the working copies back into the part's records.
#include "dataparts/BarcodeQRpage.h"
#include "dataparts/DataPartsTestSupport.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "resources/QRPageTemplate.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>

namespace {

// There is no SetUp, because tests first fill settings and data and then call Open. The records
// are declared before the page that points to them, so they outlive it.
class QRPageTest : public ::testing::Test {
protected:
    void Open() {
        // The pointers must be set before the sheet is created, since the controls are filled from
        // these records. From then on the page edits its own copies, workSettings and workData.
        page.partSettings = &settings;
        page.partData = &data;
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
    }
    void TearDown() override {
        sheet.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Presses the real widget, so that the radio button changes its own state as well as telling
    // the page.
    void Click(int id) { static_cast<QAbstractButton*>(page.GetDlgItem(id)->GetWidget())->click(); }
    void ChooseSize(int index) {
        CWnd* sizes = page.GetDlgItem(IDC_QR_SIZE);
        static_cast<CComboBox*>(sizes)->SetCurSel(index);
        // SetCurSel alone tells the page nothing; the preset is applied in answer to this
        // notification.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QR_SIZE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(sizes->m_hWnd));
    }
    CString Text(int id) {
        CString s;
        page.GetDlgItemText(id, s);
        return s;
    }
    bool Enabled(int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    bool Shown(int id) { return page.GetDlgItem(id)->IsWindowVisible() != 0; }

    WithControl control;
    MessageRecorder messages;
    QRCodeSettings settings;
    QRCodeData data;
    CBarcodeQRpage page;
    CPropertySheet sheet{"QRｺｰﾄﾞ"_sj};
};

TEST_F(QRPageTest, TheGenericCarrierTurnsTheKindIntoTextAndLocksTheKinds) {
    Open();
    EXPECT_TRUE(Shown(IDC_QR_NAME));
    EXPECT_FALSE(Shown(IDC_QR_TEXT));
    // The default record is an address, so this choice has to change the kind as well, and with it
    // the edits shown.
    Click(IDC_QR_GENERIC);
    EXPECT_EQ(page.workData.dataKind, kQRText);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_QR_KIND_TEXT), 1u);
    for (const int id :
         {IDC_QR_KIND_ADDRESS, IDC_QR_KIND_MAIL, IDC_QR_KIND_BOOKMARK, IDC_QR_KIND_TEXT}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Shown(IDC_QR_TEXT));
    EXPECT_FALSE(Shown(IDC_QR_NAME));
    EXPECT_EQ(Text(IDC_QR_LABEL1), "テキスト"_sj);

    // Leaving the generic carrier must unlock the kinds again, or the click on the bookmark kind
    // below would do nothing.
    Click(IDC_QR_SOFTBANK_AU);
    EXPECT_TRUE(Enabled(IDC_QR_KIND_MAIL));
    Click(IDC_QR_KIND_BOOKMARK);
    EXPECT_TRUE(Shown(IDC_QR_URL));
    EXPECT_FALSE(Enabled(IDC_QR_TITLE)) << "a title only for DoCoMo";
    Click(IDC_QR_DOCOMO);
    EXPECT_TRUE(Enabled(IDC_QR_TITLE));
    EXPECT_EQ(Text(IDC_QR_LABEL2), "タイトル"_sj);
}

TEST_F(QRPageTest, APresetSetsVersionCellAndLevelAndCustomChangesNothing) {
    settings.sizePreset = 0;
    Open();
    EXPECT_FALSE(Enabled(IDC_QR_VERSION));
    // Typed but not yet stored in the part. Applying a preset refreshes controls, and that must
    // not put the old name back.
    page.SetDlgItemText(IDC_QR_NAME, "山田"_sj);
    ChooseSize(2);
    EXPECT_EQ(page.workSettings.version, 8);
    EXPECT_DOUBLE_EQ(page.workSettings.cellSize, 0.52);
    EXPECT_EQ(page.workSettings.ecLevel, 1);
    // Version 8 has 17 + 4 × 8 = 49 cells, and 49 × 0.52 mm is 25.48 mm.
    EXPECT_EQ(Text(IDC_QR_SIZE_TEXT), "25.48 × 25.48 mm"_sj);
    EXPECT_EQ(Text(IDC_QR_NAME), "山田"_sj) << "typed data survives the preset";

    // The last entry is the custom size. It unlocks the edits and keeps the values of the preset
    // before it as a starting point.
    ChooseSize(3);
    EXPECT_TRUE(Enabled(IDC_QR_VERSION));
    EXPECT_TRUE(Enabled(IDC_QR_CELL));
    EXPECT_EQ(page.workSettings.version, 8);
    EXPECT_EQ(Text(IDC_QR_CELL), CString("0.52"));
}

TEST_F(QRPageTest, TheCellSizeIsTakenOnlyInsideItsRangeAndStepsStopAtTheEnds) {
    settings.sizePreset = 3;
    Open();
    // The page follows the edit as it changes, so the working copy has the new size at once,
    // without leaving the page.
    page.SetDlgItemText(IDC_QR_CELL, "0.60");
    EXPECT_DOUBLE_EQ(page.workSettings.cellSize, 0.60);
    page.SetDlgItemText(IDC_QR_CELL, "0.34");
    EXPECT_DOUBLE_EQ(page.workSettings.cellSize, 0.60) << "0.34 is not taken";
    // Valid values for the address fields, so that the cell size is the one thing left to refuse.
    page.SetDlgItemText(IDC_QR_NAME, "A");
    page.SetDlgItemText(IDC_QR_READING, "A");
    page.SetDlgItemText(IDC_QR_TEL1, "123");
    // The check looks at the text still in the edit, 0.34, although the working copy holds the
    // valid 0.60.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"セルサイズは0.35から1.00の間で指定して下さい"});

    page.SetDlgItemText(IDC_QR_CELL, "0.99");
    // Plays the spin button's message. Whatever the delta of 3 would add to 0.99, the value stops
    // at 1.00.
    NMUPDOWN up{{nullptr, IDC_QR_CELL_SPIN, UDN_DELTAPOS}, 50, 3};
    page.SendMessage(WM_NOTIFY, IDC_QR_CELL_SPIN, reinterpret_cast<LPARAM>(&up));
    EXPECT_EQ(Text(IDC_QR_CELL), CString("1.00"));
    EXPECT_DOUBLE_EQ(page.workSettings.cellSize, 1.0);
}

// Each row puts one value into a record that is otherwise valid for its kind. Blanks around a
// telephone number are forgiven, but one inside is not. Half-width katakana pass as a reading
// where full-width ones are refused.
TEST_F(QRPageTest, FieldRulesAreCheckedInOrderForTheKind) {
    const struct {
        int kind;
        int field;
        const char* value;
        const char* message; // empty: accepted
    } cases[] = {
        {kQRAddress, IDC_QR_TEL1, "12", "電話番号1は3桁～36桁で指定して下さい。"},
        {kQRAddress, IDC_QR_TEL1, "12 34",
         "電話番号1に使用出来る文字は0～9と-*#()の記号のみです。"},
        {kQRAddress, IDC_QR_TEL1, " (03)123-4567 ", ""},
        {kQRAddress, IDC_QR_TEL2, "1", "電話番号2は3桁～36桁で指定して下さい。"},
        {kQRAddress, IDC_QR_READING, "ヤマダ", "ふりがなには全角文字は使用できません。"},
        {kQRAddress, IDC_QR_READING, "ﾔﾏﾀﾞ", ""},
        {kQRAddress, IDC_QR_NAME, "1234567890123456789012345", "名前の文字数が多すぎます。"},
        {kQRAddress, IDC_QR_MAIL1, "a(b)@example.jp", "メールアドレス1に不正な文字があります。"},
        {kQRMail, IDC_QR_MAIL_ADDRESS, "a(b)@example.jp", "メールアドレスに不正な文字があります。"},
        {kQRMail, IDC_QR_MAIL_ADDRESS, "ab@example.jp", ""},
        {kQRBookmark, IDC_QR_URL, "http://example.jp/a b", "URLに不正な文字があります。"},
        {kQRBookmark, IDC_QR_URL, "", "URLは必ず入力して下さい。"},
        {kQRText, IDC_QR_TEXT, "", "データを入力して下さい。"},
    };
    for (const auto& c : cases) {
        // Starting from a fresh record keeps the value of one row from deciding the result of the
        // next.
        data = QRCodeData();
        data.dataKind = c.kind;
        data.name = "N";
        data.reading = "R";
        data.tel1 = "0123";
        data.mailSubject = "S";
        data.bookmarkUrl = "http://example.jp/";
        data.text = "T";
        page.DestroyWindow();
        sheet.DestroyWindow();
        messages.texts.clear();
        CBarcodeQRpage fresh;
        CPropertySheet freshSheet("QRｺｰﾄﾞ"_sj);
        fresh.partSettings = &settings;
        fresh.partData = &data;
        freshSheet.AddPage(&fresh);
        ASSERT_TRUE(freshSheet.Create());
        // Converted to Shift-JIS first, since the page tells full-width from half-width characters
        // in that encoding.
        fresh.SetDlgItemText(c.field, SJ(c.value));
        const std::string expected = c.message;
        EXPECT_EQ(fresh.OnKillActive() != 0, expected.empty()) << c.value;
        if (!expected.empty()) {
            EXPECT_EQ(messages.texts, std::vector<std::string>{expected}) << c.value;
        }
        freshSheet.DestroyWindow();
    }
}

TEST_F(QRPageTest, OnlyASymbolTheControlCanMakeReachesThePart) {
    data.carrier = kQRGeneric;
    data.dataKind = kQRText;
    data.text = "old";
    settings.sizePreset = 3;
    settings.version = 1;
    settings.ecLevel = 3;
    settings.autoFit = 0;
    Open();
    // Far too much for version 1. With automatic correction off the page may not raise the version
    // itself, so it refuses, and the message ends with the control's own error text.
    page.SetDlgItemText(IDC_QR_TEXT, CString(std::string(200, 'x').c_str()));
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(messages.texts, std::vector<std::string>{
                                  "指定されたサイズに収まりません。\nバージョンを変更して下さい"});
    EXPECT_EQ(data.text, CString("old"));

    // With automatic correction the page raises the version up to 10, then gives up.
    messages.texts.clear();
    page.CheckDlgButton(IDC_QR_AUTO_FIT, 1);
    // Even version 10 cannot hold 4000 letters, so raising the version ends at that limit and the
    // error changes from the version to the length.
    page.SetDlgItemText(IDC_QR_TEXT, CString(std::string(4000, 'x').c_str()));
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(page.workSettings.version, 10);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"指定されたサイズに収まりません。\n文字数がオーバーです。"});
    EXPECT_EQ(data.text, CString("old"));

    page.SetDlgItemText(IDC_QR_TEXT, "HELLO");
    // A successful test render is what copies the working data and settings into the part's
    // records, here the new text and the ticked correction box.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(data.text, CString("HELLO"));
    EXPECT_EQ(settings.autoFit, 1);
}

TEST_F(QRPageTest, APartsMailBodyShowsInTheBodyEdit) {
    data.dataKind = kQRMail;
    // Set before Open, because the page reads the record when its controls are created.
    data.mailBody = "本文です"_sj;
    Open();
    EXPECT_TRUE(Shown(IDC_QR_MAIL_BODY));
    EXPECT_EQ(Text(IDC_QR_MAIL_BODY), "本文です"_sj);
    EXPECT_EQ(Text(IDC_QR_LABEL3), "本文"_sj);
}

} // namespace
