// The text settings sheet and its text page: which sheets offer Apply, a live Apply on a label
// undone on Cancel, the length checks at OK (Shift-JIS pairs kept whole), the year field, the
// preview's background and scroll rules, applying and registering styles and the split tab.
#include "dialogs/FontSheet.h"

#include "calendar/CalendarLabels.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "dialogs/PositionPage.h"
#include "dialogs/TextSettingsTransfer.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/PositionDialogTemplates.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "text/VexaTextParts.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace {

// Its lowest byte is 200, the smallest value that still counts as light for the preview's
// background; the test of that background also tries 199.
constexpr COLORREF kLightYellow = RGB(255, 255, 200);

// Repeats a piece, not a byte: 512 times a Shift-JIS character of two bytes gives 1024 bytes.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Fixture for tests that build their own sheets, which is why the helpers are static and take the
// sheet. The caption passed to a sheet, together with its settings, decides what it offers, so
// both are fixed before Open.
class FontSheetTest : public ::testing::Test {
protected:
    // The program folder gets the style file that came with the data, and the settings folder
    // starts without one, so the presets load while the user's own styles begin empty.
    void SetUp() override {
        std::filesystem::create_directories(m_dir.path() / "program");
        std::filesystem::create_directories(m_dir.path() / "settings");
        std::filesystem::copy_file(std::string(VX_DATA_DIR) + "/ZelnarTextStyle.dat",
                                   m_dir.path() / "program" / "ZelnarTextStyle.dat");
        SetProgramFolders(CString((m_dir / "program").c_str()),
                          CString((m_dir / "settings").c_str()));
    }
    void TearDown() override {
        // Frees the widgets of destroyed sheets now, while the folders still point into the
        // temporary directory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolders("", "");
    }
    static void Open(CFontSheet& sheet) {
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
    }
    // Sends the command to the sheet, which suits OK, Cancel, Apply and the default button.
    // Buttons of the text page need the message sent to TextPage() instead.
    static void Press(CFontSheet& sheet, int id) {
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // The field holds Shift-JIS, so text outside ASCII has to be converted by the caller first.
    static void Type(CFontSheet& sheet, const std::string& text) {
        sheet.TextPage().SetDlgItemText(IDC_FONT_TEXT, CString(text.c_str()));
    }
    // An accepted OK hides the window without destroying it, so visibility tells whether the sheet
    // let the user go, and the tests still call DestroyWindow.
    static bool Closed(CFontSheet& sheet) { return !sheet.IsWindowVisible(); }
    std::string UserStyleFile() const { return m_dir / "settings/ZelnarTextStyle.dat"; }

    TempDir m_dir;
    MessageRecorder m_messages;
};

// The text sheet has no Apply button at all. The year and month sheets have one, and it is enabled
// only when the label is not new, as there is no placed label to change before that.
TEST_F(FontSheetTest, ApplyIsOfferedOnlyForLabelsAlreadyPlaced) {
    struct Case {
        const char* name;
        UINT caption;
        int newPart;
        bool present;
        bool enabled;
    };
    const Case cases[] = {
        {"new text", IDS_TEXT_SETTINGS, 1, false, false},
        {"existing year label", IDS_YEAR_SETTINGS, 0, true, true},
        {"new month label", IDS_MONTH_SETTINGS, 1, true, false},
    };
    for (const Case& c : cases) {
        CFontSheet sheet(c.caption);
        sheet.settings.newPart = c.newPart;
        Open(sheet);
        CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
        EXPECT_EQ(apply != nullptr, c.present) << c.name;
        if (apply != nullptr) {
            EXPECT_EQ(apply->IsWindowEnabled() != FALSE, c.enabled) << c.name;
        }
        EXPECT_EQ(sheet.GetActivePage(), &sheet.TextPage()) << c.name;
        EXPECT_NE(sheet.GetDlgItem(IDC_FONT_DEFAULT), nullptr) << c.name;
        sheet.DestroyWindow();
    }
}

// Applies twice and then cancels. Cancel has to return to the state before the first Apply; a copy
// refreshed at each Apply would bring back month 7 and a left edge of 400.
TEST_F(FontSheetTest, CancelAfterTwoAppliesPutsTheMonthLabelBack) {
    CVexaMonthParts label;
    label.month = 4;
    label.m_text = MakeMonthLabel(0, 4);
    label.SetFrame(10.0, 20.0, 110.0, 70.0);
    label.SetAngle(15.0);
    label.noPrint = 0;
    const DRect before = label.FrameBox();

    CPositionPage position;
    position.sizeEditable = 0;
    position.leftText = "1.0";
    position.topText = "2.0";
    position.angleText = "0";
    CFontSheet sheet(IDS_MONTH_SETTINGS);
    sheet.monthPart = &label;
    sheet.settings.labelKind = kMonthLabel;
    sheet.settings.labelValue = 4;
    sheet.settings.text = label.m_text;
    sheet.AddPositionPage(&position);
    int placed = 0;
    // Places the label the way the owner of the sheet would: the typed left times ten becomes the
    // frame's left edge and the width is kept. "40.0" turns the 100 wide frame into 400 to 500.
    // The count shows that each Apply places it once.
    sheet.placePart = [&placed](CVxParts& part, const CString& left, const CString&) {
        auto& text = static_cast<CVexaTextParts&>(part);
        const DRect box = text.FrameBox();
        const double x = atof(left) * 10.0;
        text.SetFrame(x, box.top, x + box.right - box.left, box.bottom);
        ++placed;
    };
    Open(sheet);
    // A property page gets its window when it is first shown, so the position page is visited once
    // before its fields are filled in.
    sheet.SetActivePage(&position);
    sheet.SetActivePage(0);

    position.CheckDlgButton(IDC_POSITION_NO_PRINT, 1);
    position.SetDlgItemText(IDC_POSITION_ANGLE, "30");
    position.SetDlgItemText(IDC_POSITION_LEFT, "40.0");
    // The month buttons are numbered in sequence, so the first plus 6 is July, checked as 7 after
    // Apply. The check is set before the click message because that message alone does not change
    // it.
    sheet.TextPage().CheckRadioButton(IDC_FONT_MONTH_FIRST, IDC_FONT_MONTH_LAST,
                                      IDC_FONT_MONTH_FIRST + 6);
    sheet.TextPage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_MONTH_FIRST + 6, BN_CLICKED), 0);
    Press(sheet, ID_APPLY_NOW);
    EXPECT_EQ(label.month, 7);
    EXPECT_EQ(label.noPrint, 1);
    // The typed 30 turns the other way on the label: 360 - 30 = 330.
    EXPECT_DOUBLE_EQ(label.GetAngle(), 330.0);
    EXPECT_DOUBLE_EQ(label.FrameBox().left, 400.0);
    // The second Apply starts from a label that has already been changed, which is the case that
    // could spoil the values kept for Cancel.
    position.SetDlgItemText(IDC_POSITION_LEFT, "60.0");
    Press(sheet, ID_APPLY_NOW);
    EXPECT_EQ(placed, 2);
    EXPECT_DOUBLE_EQ(label.FrameBox().left, 600.0);

    Press(sheet, IDCANCEL);
    sheet.DestroyWindow();
    // The label's own values return, among them the angle of 15, which was never typed on the
    // position page.
    EXPECT_EQ(label.month, 4);
    EXPECT_EQ(label.m_text, MakeMonthLabel(0, 4));
    EXPECT_EQ(label.noPrint, 0);
    EXPECT_DOUBLE_EQ(label.GetAngle(), 15.0);
    const DRect box = label.FrameBox();
    EXPECT_DOUBLE_EQ(box.left, before.left);
    EXPECT_DOUBLE_EQ(box.top, before.top);
    EXPECT_DOUBLE_EQ(box.right, before.right);
    EXPECT_DOUBLE_EQ(box.bottom, before.bottom);
}

// The limits count bytes, not characters. Converting to full width makes a one-byte character two
// bytes long, so a lower limit applies when that setting is on.
TEST_F(FontSheetTest, OkRefusesTextsBeyondTheLimits) {
    struct Case {
        const char* name;
        std::string text;
        int fullWidth;
        bool accepted;
        const char* message;
    };
    // Values lie on both sides of the limits: 2048 bytes pass and 2049 do not. The 512 characters
    // of the last case are 1024 bytes, counted by their bytes although they are full width
    // already.
    const Case cases[] = {
        {"empty", "", 0, false, "文字がありません。"},
        {"2048 bytes", std::string(2048, 'a'), 0, true, nullptr},
        {"2049 bytes", std::string(2049, 'a'), 0, false,
         "文字数は 1 ～ 2048 の間で入力してください。"},
        {"1023 bytes to full width", std::string(1023, 'a'), 1, true, nullptr},
        {"1024 bytes of 全角 to full width", Repeat(cp932::FromUtf8("全"), 512), 1, false,
         "半角を全角にする場合、文字数は 1 ～ 1024 の間で入力してください"},
    };
    for (const Case& c : cases) {
        m_messages.texts.clear();
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.character.fullWidth = static_cast<std::int16_t>(c.fullWidth);
        Open(sheet);
        Type(sheet, c.text);
        Press(sheet, IDOK);
        // A refusal must keep the sheet open and show one message; an accepted text must close it
        // silently and reach the settings unchanged.
        EXPECT_EQ(Closed(sheet), c.accepted) << c.name;
        if (c.message != nullptr) {
            ASSERT_EQ(m_messages.texts.size(), 1U) << c.name;
            EXPECT_EQ(m_messages.texts[0], c.message) << c.name;
        } else {
            EXPECT_TRUE(m_messages.texts.empty()) << c.name;
            EXPECT_EQ(sheet.settings.text.str(), c.text) << c.name;
        }
        sheet.DestroyWindow();
    }
}

// The preview holds at most 2048 bytes, and a cut must not leave the first half of a Shift-JIS
// pair, which would be drawn as a wrong character.
TEST_F(FontSheetTest, ThePreviewTextStopsBetweenCharactersAtTheLimit) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    sheet.settings.newPart = 1;
    Open(sheet);
    Type(sheet, std::string(2049, 'a'));
    EXPECT_EQ(sheet.TextPage().previewText.GetLength(), 2048);
    // A double-byte character across the limit is left out whole.
    const std::string kanji = cp932::FromUtf8("字");
    // 2047 + 2 = 2049 bytes. A plain cut at 2048 would keep the first byte of the pair, so the
    // text ends at 2047.
    Type(sheet, std::string(2047, 'a') + kanji);
    EXPECT_EQ(sheet.TextPage().previewText.str(), std::string(2047, 'a'));
    // Three characters are six bytes. With a limit of five, the fifth byte is the first half of
    // the third character, so two characters, four bytes, remain.
    EXPECT_EQ(CFontInputPage::ClipText(CString(Repeat(kanji, 3).c_str()), 5).str(),
              Repeat(kanji, 2));
    sheet.DestroyWindow();
}

// With numeral conversion on, a long text is halved for the preview before it is drawn. The part's
// text after CollectSettings is what the preview draws, so the cut is read there.
TEST_F(FontSheetTest, AConvertedPreviewOfALongTextDrawsHalfOfItInWholeCharacters) {
    const std::string kanji = cp932::FromUtf8("字");
    struct Case {
        const char* name;
        std::string text;
        int kanjiNumerals;
        std::string drawn;
    };
    // The first text has 1 + 682 * 2 + 1 = 1366 bytes. Half is 683, which is the "a" and 341
    // characters of two bytes. Two bytes fewer are drawn whole, and with conversion off the 1366
    // bytes are too.
    const Case cases[] = {
        {"1366 bytes, half inside a pair", "a" + Repeat(kanji, 682) + "b", 1,
         "a" + Repeat(kanji, 341)},
        {"1364 bytes are drawn whole", Repeat(kanji, 682), 1, Repeat(kanji, 682)},
        {"without conversion nothing is cut", "a" + Repeat(kanji, 682) + "b", 0,
         "a" + Repeat(kanji, 682) + "b"},
    };
    for (const Case& c : cases) {
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.text = CString(c.text.c_str());
        sheet.settings.character.kanjiNumerals = static_cast<std::int16_t>(c.kanjiNumerals);
        Open(sheet);
        MemoryCanvas canvas(100, 80);
        // Fills the working part from the page and draws it on the canvas; the part's text is not
        // meaningful for this check before the call.
        sheet.CollectSettings(&canvas.dc, RECT{0, 0, 100, 80}, 0, 0, 0);
        EXPECT_EQ(sheet.WorkingPart().m_text.str(), c.drawn) << c.name;
        sheet.DestroyWindow();
    }
}

// The last year accepted is 2037. A year beyond it leaves both the value and the preview at the
// last good year, so half-typed or out of range input never reaches the label.
TEST_F(FontSheetTest, TheYearFieldTakesOnlyYearsOfTheSpinner) {
    CFontSheet sheet(IDS_YEAR_SETTINGS);
    sheet.settings.labelKind = kYearLabel;
    sheet.settings.labelValue = 2020;
    sheet.settings.labelFormat = 2;
    Open(sheet);
    CFontInputPage& page = sheet.TextPage();
    EXPECT_EQ(page.previewText, MakeYearLabel(2, 2020));
    // A year label's text is made from the year and the format, so the free text field is hidden.
    EXPECT_FALSE(page.GetDlgItem(IDC_FONT_TEXT)->IsWindowVisible());
    page.SetDlgItemText(IDC_FONT_YEAR, "2038");
    EXPECT_EQ(page.labelValue, 2020);
    EXPECT_EQ(page.previewText, MakeYearLabel(2, 2020));
    page.SetDlgItemText(IDC_FONT_YEAR, "2037");
    EXPECT_EQ(page.labelValue, 2037);
    EXPECT_EQ(page.previewText, MakeYearLabel(2, 2037));
    Press(sheet, IDOK);
    // OK hands over the year and the text made from it together, in the format 2 set at the start.
    EXPECT_EQ(sheet.settings.labelValue, 2037);
    EXPECT_EQ(sheet.settings.text, MakeYearLabel(2, 2037));
    sheet.DestroyWindow();
}

// The settings name no month, so the page picks one. The test reads it from the page instead of
// asking the clock, and so cannot fail when the month changes during the run.
TEST_F(FontSheetTest, AMonthLabelWithoutAMonthShowsTheCurrentOne) {
    CFontSheet sheet(IDS_MONTH_SETTINGS);
    sheet.settings.newPart = 1;
    sheet.settings.labelKind = kMonthLabel;
    Open(sheet);
    const int month = sheet.TextPage().labelValue;
    // Stops here on a month of 0, because the next line would then ask for the button before the
    // first month.
    ASSERT_GE(month, 1);
    EXPECT_EQ(sheet.TextPage().IsDlgButtonChecked(IDC_FONT_MONTH_FIRST + month - 1), 1U);
    EXPECT_EQ(sheet.TextPage().previewText, MakeMonthLabel(0, month));
    sheet.DestroyWindow();
}

// Draws real letters into memory and counts pixels, because the exact shapes depend on the
// installed font.
TEST_F(FontSheetTest, ThePreviewDrawsTheTextOnItsBackground) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    sheet.settings.newPart = 1;
    sheet.settings.text = "Ag";
    std::strcpy(sheet.settings.decoration.faceName, cp932::FromUtf8("ＭＳ ゴシック").c_str());
    sheet.settings.decoration.size = 200;
    sheet.settings.decoration.letterFill.type = 1;
    sheet.settings.decoration.letterFill.colour1 = kLightYellow;
    Open(sheet);
    MemoryCanvas canvas(200, 120);
    sheet.CollectSettings(&canvas.dc, RECT{0, 0, 200, 120}, 0, 0, 0);
    // Only exact colours are counted, so blended pixels at the edges of the letters belong to
    // neither sum.
    int yellow = 0;
    int grey = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            yellow += canvas.At(x, y) == kLightYellow ? 1 : 0;
            grey += canvas.At(x, y) == RGB(160, 160, 160) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 200);
    // The grey has to cover more than half of the 24000 pixels, which shows that the background
    // was filled and that light yellow letters did not get a white one.
    EXPECT_GT(grey, 200 * 120 / 2);
    // The fitted preview leaves a tenth of the window free on either side of the text.
    EXPECT_EQ(canvas.At(3, 60), RGB(160, 160, 160));
    sheet.DestroyWindow();
}

// The colour at the outer edge of the letters decides: the outline's if there is one, otherwise
// the letters' own. It counts as light when none of its three bytes is below 200, and then white
// would hide it, so the background turns grey.
TEST(FontSheetPreview, BackgroundIsGreyBehindLightColours) {
    struct Case {
        const char* name;
        COLORREF letter;
        int outline;
        COLORREF outlineColour;
        COLORREF expected;
    };
    // A dark outline makes light letters readable on white, while a white outline calls for grey
    // even around black letters. A single byte of 199 is enough to stay white.
    const Case cases[] = {
        {"light yellow", kLightYellow, 0, 0, RGB(160, 160, 160)},
        {"light yellow with a dark outline", kLightYellow, 1, RGB(40, 0, 0), RGB(255, 255, 255)},
        {"one byte below 200", RGB(255, 199, 255), 0, 0, RGB(255, 255, 255)},
        {"dark letters with a white outline", RGB(0, 0, 0), 1, RGB(255, 255, 255),
         RGB(160, 160, 160)},
    };
    for (const Case& c : cases) {
        TextDecorationBlock d;
        d.letterFill.type = 1;
        d.letterFill.colour1 = c.letter;
        d.outlineOn = static_cast<std::int16_t>(c.outline);
        d.outlineColour = c.outlineColour;
        EXPECT_EQ(CFontSheet::PreviewBackground(d), c.expected) << c.name;
    }
}

// Goes through both steps, the extent for one direction and the limit the frame makes of it.
TEST(FontSheetPreview, ActualSizeScrollsPastTheExcessOrHalfTheText) {
    struct Case {
        double text;
        double window;
        int limit;
    };
    // A 300 wide text in a 200 wide window scrolls (100 + 50) / 2 either way; a smaller text
    // half its own size.
    const Case cases[] = {
        {300.0, 200.0, 75}, {200.0, 200.0, 25}, {120.0, 200.0, 60}, {3.0, 200.0, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextPreviewFrame::ScrollLimit(CFontSheet::PreviewScrollExtent(c.text, c.window)),
                  c.limit)
            << c.text;
    }
}

// The label's angle is 360 minus the typed one, brought into 0 to below 360 and rounded to tenths:
// 12.34 gives 347.66 and so 347.7, 360 gives 0, and -5 gives 365 and so 5.
TEST(FontSheetApply, TypedAnglesTurnTheOtherWay) {
    const double cases[][2] = {{0, 0}, {30, 330}, {359, 1}, {12.34, 347.7}, {360, 0}, {-5, 5}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CFontSheet::LabelAngle(c[0]), c[1], 1e-9) << c[0];
    }
}

// Adds an open sheet whose settings differ from the styles in deformation, colour and direction,
// so a test can tell which parts a style has replaced.
class FontSheetStyles : public FontSheetTest {
protected:
    // Styles are numbered in the order they are added, from 0, and that number is what the tests
    // pass to ApplyTextStyle after the -1 that selects the user's list.
    void AddUserStyle(const char* name, int deformationMode, COLORREF colour) {
        TextStyle style;
        std::strcpy(style.decoration.faceName, cp932::FromUtf8("ＭＳ 明朝").c_str());
        style.decoration.size = 360;
        style.decoration.letterFill.type = 1;
        style.decoration.letterFill.colour1 = colour;
        style.deformation.mode = static_cast<std::uint16_t>(deformationMode);
        // Set to 0 because the sheet starts with 1, so a direction taken from the style can be
        // seen.
        style.character.direction = 0;
        m_sheet.UserStyles().Add(CString(name), style);
    }
    void SetUp() override {
        FontSheetTest::SetUp();
        m_sheet.settings.newPart = 1;
        m_sheet.settings.deformation.mode = 2;
        m_sheet.settings.deformation.patternIndex = 7;
        m_sheet.settings.decoration.letterFill.type = 1;
        m_sheet.settings.decoration.letterFill.colour1 = RGB(1, 2, 3);
        Open(m_sheet);
    }
    void TearDown() override {
        // Closing saves registered styles, so the sheet has to go while the folders are still set;
        // the base class clears them.
        m_sheet.DestroyWindow();
        FontSheetTest::TearDown();
    }

    CFontSheet m_sheet{IDS_TEXT_SETTINGS};
};

// A style of mode 1 brings its colour and direction but leaves the sheet's mode 2 and pattern 7
// alone. A style of mode 0 does set the mode, so the exception is not for every style.
TEST_F(FontSheetStyles, AnArchStyleKeepsTheDeformation) {
    AddUserStyle("arch", 1, RGB(9, 9, 9));
    AddUserStyle("plain", 0, RGB(8, 8, 8));
    m_sheet.ApplyTextStyle(-1, 0, 1, 1);
    EXPECT_EQ(m_sheet.settings.deformation.mode, 2);
    EXPECT_EQ(m_sheet.settings.deformation.patternIndex, 7);
    EXPECT_EQ(m_sheet.settings.decoration.letterFill.colour1, RGB(9, 9, 9));
    EXPECT_EQ(m_sheet.settings.character.direction, 0);
    m_sheet.ApplyTextStyle(-1, 1, 1, 1);
    EXPECT_EQ(m_sheet.settings.deformation.mode, 0);
}

// A style's name serves as sample text only while the user has typed nothing.
TEST_F(FontSheetStyles, AnEmptyTextTakesTheStyleNameAndATypedOneStays) {
    AddUserStyle("Spring", 0, RGB(9, 9, 9));
    m_sheet.ApplyTextStyle(-1, 0, 0, 1);
    EXPECT_EQ(m_sheet.TextPage().text, CString("Spring"));
    EXPECT_EQ(m_sheet.TextPage().previewText, CString("Spring"));
    // Both fields are set directly, as if the user had typed the text, so the second call to apply
    // the style finds a text it must not replace.
    m_sheet.TextPage().rememberedText = "typed";
    m_sheet.TextPage().text = "typed";
    m_sheet.ApplyTextStyle(-1, 0, 0, 1);
    EXPECT_EQ(m_sheet.TextPage().text, CString("typed"));
    // Without the style's font the face stays.
    EXPECT_STREQ(m_sheet.settings.decoration.faceName, "");
    EXPECT_EQ(m_sheet.settings.decoration.size, 360);
}

// The style names a font that is not there. Storing that name would leave the choice to the
// system, so the sheet puts its own fallback in the record.
TEST_F(FontSheetStyles, AFaceNotInstalledBecomesTheFallback) {
    TextStyle style;
    std::strcpy(style.decoration.faceName, "No Such Face 123");
    m_sheet.UserStyles().Add(CString("x"), style);
    m_sheet.ApplyTextStyle(-1, 0, 1, 0);
    EXPECT_EQ(cp932::ToUtf8(m_sheet.settings.decoration.faceName), "ＭＳ ゴシック");
}

// Picks two styles between saving and restoring, so that coming back to the first style instead of
// the original settings would be noticed.
TEST_F(FontSheetStyles, RestoringTheSnapshotUndoesThePickedStyles) {
    AddUserStyle("a", 0, RGB(9, 9, 9));
    AddUserStyle("b", 3, RGB(7, 7, 7));
    const TextDecorationBlock before = m_sheet.settings.decoration;
    m_sheet.SaveSnapshot();
    m_sheet.ApplyTextStyle(-1, 0, 1, 0);
    m_sheet.ApplyTextStyle(-1, 1, 1, 0);
    // Proves that the second style was really applied; otherwise the restored values below could
    // pass without anything to undo.
    EXPECT_EQ(m_sheet.settings.deformation.mode, 3);
    m_sheet.RestoreSnapshot();
    EXPECT_EQ(std::memcmp(&m_sheet.settings.decoration, &before, sizeof before), 0);
    EXPECT_EQ(m_sheet.settings.deformation.mode, 2);
    EXPECT_EQ(m_sheet.settings.character.direction, 1);
}

TEST_F(FontSheetStyles, ACancelledPickerRestoresTextAndSettings) {
    AddUserStyle("Autumn", 3, RGB(9, 9, 9));
    const TextDecorationBlock before = m_sheet.settings.decoration;
    bool picked = false;
    // The user clicks a style in the picker, which shows it at once, then cancels.
    QTimer::singleShot(0, [this, &picked] {
        auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        m_sheet.ApplyTextStyle(-1, 0, TRUE, FALSE);
        // Noted while the picker is still open, because rejecting it takes both changes back.
        picked =
            m_sheet.TextPage().text == CString("Autumn") && m_sheet.settings.deformation.mode == 3;
        picker->reject();
    });
    m_sheet.TextPage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_QUICK_STYLE, BN_CLICKED), 0);
    // Stays false if the timer never ran or found no picker, so the checks after it cannot pass on
    // a sheet that was never changed.
    EXPECT_TRUE(picked);
    // The text was empty before the picker opened, so the name it took from the style has to go as
    // well.
    EXPECT_EQ(m_sheet.TextPage().text, CString(""));
    EXPECT_EQ(m_sheet.TextPage().previewText, CString(""));
    EXPECT_EQ(std::memcmp(&m_sheet.settings.decoration, &before, sizeof before), 0);
    EXPECT_EQ(m_sheet.settings.deformation.mode, 2);
    EXPECT_EQ(m_sheet.settings.character.direction, 1);
}

// A style with a picture fill is refused, with 2 for the shadow and 3 for the letters. The shadow
// is still a picture at the third call, so the 3 shows that the letters are checked first.
TEST_F(FontSheetStyles, ARegisteredStyleIsSavedWhenTheSheetCloses) {
    EXPECT_EQ(m_sheet.RegisterUserStyle(CString("mine")), 0);
    m_sheet.settings.decoration.shadowFill.type = 4;
    EXPECT_EQ(m_sheet.RegisterUserStyle(CString("picture")), 2);
    m_sheet.settings.decoration.letterFill.type = 4;
    EXPECT_EQ(m_sheet.RegisterUserStyle(CString("pictures")), 3);
    ASSERT_EQ(m_sheet.UserStyles().GetCount(), 1);
    // The file is written on closing. A second library then reads it, so the check covers what is
    // on disk and not the sheet's own list.
    m_sheet.DestroyWindow();
    TextStyleLibrary read;
    ASSERT_EQ(read.LoadFile(CString(UserStyleFile().c_str())), 1);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetName(0), CString("mine"));
    EXPECT_EQ(read.GetStyle(0)->decoration.letterFill.colour1, RGB(1, 2, 3));
}

// The user's file cannot be read, but the presets come from the program folder and still load, so
// the sheet opens with them and an empty user list.
TEST_F(FontSheetTest, ADamagedStyleFileIsReportedOnceAndTheSheetOpens) {
    // Written before the sheet exists, because the styles are read when it is created.
    m_dir.Write("settings/ZelnarTextStyle.dat", "not a style file at all");
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    sheet.settings.newPart = 1;
    Open(sheet);
    ASSERT_EQ(m_messages.texts.size(), 1U);
    EXPECT_EQ(m_messages.texts[0], "スタイルデータファイルを正しく読み込めませんでした。");
    EXPECT_GT(sheet.Presets().GetCount(), 0);
    EXPECT_EQ(sheet.UserStyles().GetCount(), 0);
    sheet.DestroyWindow();
    // Closing does not write the empty list over what could not be read.
    EXPECT_EQ(TempDir::Read(UserStyleFile()), "not a style file at all");
}

// Only one of the two fills is a picture in each case, so the message shows which of them was
// refused.
TEST_F(FontSheetTest, TheDefaultButtonRefusesPictureFills) {
    struct Case {
        int letter;
        int shadow;
        const char* message;
    };
    const Case cases[] = {
        {4, 1, "文字の色がイメージの場合デフォルトとして設定できません"},
        {1, 4, "影の色がイメージの場合デフォルトとして設定できません"},
    };
    for (const Case& c : cases) {
        m_messages.texts.clear();
        CFontSheet sheet(IDS_TEXT_SETTINGS);
        sheet.settings.newPart = 1;
        sheet.settings.text = "x";
        sheet.settings.decoration.letterFill.type = c.letter;
        sheet.settings.decoration.shadowFill.type = c.shadow;
        Open(sheet);
        Press(sheet, IDC_FONT_DEFAULT);
        ASSERT_EQ(m_messages.texts.size(), 1U);
        EXPECT_EQ(m_messages.texts[0], c.message);
        sheet.DestroyWindow();
    }
}

// Runs three splits on one text, each starting from the result of the one before. A line takes one
// tab at the caret, and a second try is refused with a message.
TEST_F(FontSheetTest, SplittingALineInsertsOneTabOnlyOnce) {
    CFontSheet sheet(IDS_TEXT_SETTINGS);
    sheet.settings.newPart = 1;
    Open(sheet);
    Type(sheet, "abc\r\ndef");
    auto* edit = dynamic_cast<CEdit*>(sheet.TextPage().GetDlgItem(IDC_FONT_TEXT));
    ASSERT_NE(edit, nullptr);
    const auto split = [&sheet] {
        sheet.TextPage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_SPLIT_ENDS, BN_CLICKED), 0);
        CString text;
        sheet.TextPage().GetDlgItemText(IDC_FONT_TEXT, text);
        return text.str();
    };
    // The caret at the start of the second line.
    edit->SetSel(5, 5);
    EXPECT_EQ(split(), "abc\r\n\tdef");
    EXPECT_TRUE(m_messages.texts.empty());
    // With the tab in place, 8 lies before "f" in the line already split, away from the tab
    // itself; the whole line counts, not just the caret's neighbour.
    edit->SetSel(8, 8);
    EXPECT_EQ(split(), "abc\r\n\tdef");
    ASSERT_EQ(m_messages.texts.size(), 1U);
    EXPECT_EQ(m_messages.texts[0], "この行には既に挿入されています。");
    // A selection reaching into the split line: the line of its start is split, at its start.
    m_messages.texts.clear();
    // From 1 in the first line to 7 in the second. The tab goes in after "a" and the selected text
    // is kept, although the selection's end lies in a line that has a tab.
    edit->SetSel(1, 7);
    EXPECT_EQ(split(), "a\tbc\r\n\tdef");
    EXPECT_TRUE(m_messages.texts.empty());
    sheet.DestroyWindow();
}

} // namespace

namespace {

// Runs the complete functions that open the sheet, edit and write back. The sheet is modal there,
// so an answerer acts as the user and its return value becomes the sheet's result.
class TextSettingsRun : public FontSheetTest {
protected:
    void TearDown() override {
        // The answerer is shared by all property sheets and refers to local variables of the test,
        // so it must not stay behind.
        CPropertySheet::SetAnswerer(nullptr);
        FontSheetTest::TearDown();
    }
};

TEST_F(TextSettingsRun, ANewTextTakesWhatWasTypedOnOk) {
    CVexaTextParts part;
    part.m_decoration.size = 240;
    part.m_decoration.letterFill.type = 1;
    part.m_decoration.letterFill.colour1 = RGB(10, 20, 30);
    part.SetFrame(0.0, 0.0, 300.0, 100.0);
    // Starts as true, so the test fails if the answerer is never called.
    bool applyShown = true;
    CPropertySheet::SetAnswerer([&applyShown](CPropertySheet& shown) {
        auto& sheet = dynamic_cast<CFontSheet&>(shown);
        applyShown = sheet.GetDlgItem(ID_APPLY_NOW) != nullptr;
        Type(sheet, "Hello");
        Press(sheet, IDOK);
        return INT_PTR{IDOK};
    });
    // The part is filled in by the time this returns. The colour the part brought along goes
    // through the sheet and must come back the same.
    ASSERT_TRUE(EditNewTextSettings(part, nullptr));
    EXPECT_FALSE(applyShown);
    EXPECT_EQ(part.m_text, CString("Hello"));
    EXPECT_EQ(part.m_decoration.letterFill.colour1, RGB(10, 20, 30));
}

TEST_F(TextSettingsRun, ANewMonthLabelStartsAtTheCurrentMonthWithApplyDisabled) {
    CVexaMonthParts label;
    label.SetFrame(0.0, 0.0, 300.0, 100.0);
    bool applyEnabled = true;
    CPropertySheet::SetAnswerer([&applyEnabled](CPropertySheet& shown) {
        auto& sheet = dynamic_cast<CFontSheet&>(shown);
        CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
        // A missing button counts as enabled here, so the test also fails when the month sheet
        // does not show Apply.
        applyEnabled = apply == nullptr || apply->IsWindowEnabled();
        Press(sheet, IDOK);
        return INT_PTR{IDOK};
    });
    ASSERT_TRUE(EditNewTextSettings(label, nullptr));
    EXPECT_FALSE(applyEnabled);
    // The part was given no month, so the one found here was chosen by the sheet; the text has to
    // be made from that same month.
    EXPECT_GE(label.month, 1);
    EXPECT_EQ(label.m_text, MakeMonthLabel(0, label.month));
}

// The same year is typed in both cases, and the answer alone decides whether the label takes it.
// The callback before writing back has to run once at OK and not at all on Cancel.
TEST_F(TextSettingsRun, APlacedYearLabelChangesOnlyOnOk) {
    struct Case {
        const char* name;
        INT_PTR answer;
        int year;
        int snapshots;
    };
    const Case cases[] = {{"OK", IDOK, 2030, 1}, {"Cancel", IDCANCEL, 2020, 0}};
    for (const Case& c : cases) {
        CVexaYearParts label;
        label.SetYear(2020);
        label.SetFrame(0.0, 0.0, 300.0, 100.0);
        CPositionPage position;
        int snapshots = 0;
        PlacedTextSheet view;
        view.positionPage = &position;
        view.beforeWriteBack = [&snapshots] { ++snapshots; };
        CPropertySheet::SetAnswerer([&c](CPropertySheet& shown) {
            auto& sheet = dynamic_cast<CFontSheet&>(shown);
            // The year field follows typing only on the page the user sees.
            sheet.ShowWindow(SW_SHOW);
            sheet.TextPage().SetDlgItemText(IDC_FONT_YEAR, "2030");
            // For Cancel no button is pressed; the answer returned is enough to end the sheet
            // without writing back.
            if (c.answer == IDOK) {
                Press(sheet, IDOK);
            }
            return c.answer;
        });
        EXPECT_EQ(EditPlacedTextSettings(label, view), c.answer) << c.name;
        EXPECT_EQ(label.year, c.year) << c.name;
        EXPECT_EQ(label.m_text, MakeYearLabel(0, c.year)) << c.name;
        EXPECT_EQ(snapshots, c.snapshots) << c.name;
    }
}

} // namespace
