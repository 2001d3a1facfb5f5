// The fill tabs of the text settings sheet: letter colour, shadow, decorative frame and text box
// background. Kinds switched and their colours kept, style cells and colour samples chosen, the
// repeat count refused out of range, the refusals on leaving, the shadow's offsets, the frame's
// recolouring written and read, the background's transparency, the picture buttons that work
// only through an installed picker, and the values that reach the record.
#include "FillPageTesting.h"
#include "controls/FillPicturePicker.h"
#include "controls/GradSetDialog.h"
#include "controls/PaletteDialog.h"
#include "dialogs/FontSheet.h"
#include "dialogs/TextFillGradient.h"
#include "engine/ProgramFolders.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Drives a CFontSheet by messages, as a user's clicks would, and checks both the state a page
// holds while open and the values that OK writes to the sheet's settings. A test fills the
// settings before it creates the sheet, so that the pages open on them, then activates a page,
// sends clicks or sets edit texts, and reads the page's own record before or after OK. Message
// texts land in the fixture's recorder, where a refusal or its absence can be checked. Tests with
// a table of starting states build a sheet for each case. SetStops copies its list without a bound
// check, so the list must fit the record's arrays.
void SetStops(TextFillRecord& fill, std::initializer_list<std::pair<int, COLORREF>> stops) {
    fill.stopCount = static_cast<std::uint16_t>(stops.size());
    int i = 0;
    for (const auto& [position, colour] : stops) {
        fill.stopPositions[i] = static_cast<std::uint16_t>(position);
        fill.stopColours[i] = colour;
        ++i;
    }
    // A test that needs another count has to set it after calling SetStops, as the repeat count
    // tests do, or this line overwrites it.
    fill.repeatCount = 1;
}

// The sheet is a member but has no window until Open or Create, which leaves each test room to
// change the settings first. SetUp gives those settings a face, a text and a solid letter fill of
// type 1. Sheets built inside a test get none of this and set their own text and newPart.
class FontFillPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.path() / "program");
        std::filesystem::create_directories(m_dir.path() / "settings");
        // The folders are set after the sheet object is constructed but before its window is
        // created. The style test relies on this program folder: it copies its preset file there
        // before it opens the sheet.
        SetProgramFolders(CString((m_dir / "program").c_str()),
                          CString((m_dir / "settings").c_str()));
        // The face name goes into a character array inside the record, so the converted string and
        // its terminating zero must fit there.
        std::strcpy(sheet.settings.decoration.faceName, SJ("ＭＳ ゴシック").c_str());
        sheet.settings.decoration.size = 240;
        sheet.settings.decoration.letterFill.type = 1;
        sheet.settings.text = "Ag";
        sheet.settings.newPart = 1;
    }
    void TearDown() override {
        // The pickers are locals of the test bodies and are already gone when TearDown runs, so
        // the installed pointer is cleared before the sheet's windows are taken down.
        SetFillPicturePicker(nullptr);
        // Some tests destroy the sheet themselves or never create it, and then there is no window
        // left to destroy.
        if (sheet.GetSafeHwnd() != nullptr) {
            sheet.DestroyWindow();
        }
        // Qt carries out deleteLater only when its event is delivered, and no event loop runs
        // between tests. Delivering those events here finishes the deletions while the fixture's
        // members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolders("", "");
    }
    // A failed ASSERT leaves only this function, not the calling test, which goes on with its next
    // line. The sheet is shown before the page is activated because a control inside a hidden
    // parent does not count as visible, and several tests ask IsWindowVisible.
    void Open(CPropertyPage& page) {
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        ASSERT_TRUE(sheet.SetActivePage(&page));
    }
    // The radio checked alone in its group, then clicked.
    static void Choose(CWnd& page, int id, std::initializer_list<int> group) {
        // Click sends the command straight to the page and does not press the button itself, so
        // the radio's mark has to be moved by hand. That is done before the click, so the page's
        // handler finds the new choice already in place. Radios missing from the group would keep
        // their marks.
        for (const int other : group) {
            page.CheckDlgButton(other, other == id ? 1 : 0);
        }
        Click(page, id);
    }
    static void ClickCell(CFontFillPage& page, int cell) {
        // Cell rectangles are kept as if the grid were not scrolled. Taking the grid offset away
        // gives the place where the cell now stands, and the press goes to its centre. The message
        // is sent to the page, not to a grid control, so the point is in the page's coordinates.
        CRect rect = page.Chooser().m_cells[static_cast<size_t>(cell)];
        rect.OffsetRect(0, -page.Chooser().m_nGridOffset);
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                         MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != 0; }
    void PressOk() { sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    // Declared before the sheet and therefore destroyed after it, so the folders outlast the sheet
    // that was opened on them.
    TempDir m_dir;
    CFontSheet sheet{IDS_TEXT_SETTINGS};
    MessageRecorder recorder;
};

// Used for the letter and the shadow pages alike. A group has to name each kind radio of its page,
// since Choose clears just the ones listed; a kind added to a page belongs in its list too.
constexpr std::initializer_list<int> kLetterKinds = {IDC_FILL_SOLID, IDC_FILL_IMAGE,
                                                     IDC_FILL_GRADIENT, IDC_FILL_PATTERN};
constexpr std::initializer_list<int> kBoxKinds = {
    IDC_FILL_SOLID, IDC_FILL_IMAGE, IDC_FILL_TRANSPARENT, IDC_FILL_GRADIENT, IDC_FILL_PATTERN};
// The frame has one kind more than the text box: the original look, which leaves the frame's own
// colours alone.
constexpr std::initializer_list<int> kFrameKinds = {IDC_FILL_ORIGINAL,    IDC_FILL_SOLID,
                                                    IDC_FILL_GRADIENT,    IDC_FILL_IMAGE,
                                                    IDC_FILL_TRANSPARENT, IDC_FILL_PATTERN};

// Letter colour ------------------------------------------------------------------------------

TEST_F(FontFillPagesTest, LetterColourKeepsItsColourThroughThePatternAndBack) {
    sheet.settings.decoration.letterFill.colour1 = kRed;
    sheet.settings.decoration.letterFill.colour2 = kWhite;
    CFontColorPage& page = sheet.ColorPage();
    Open(page);
    Choose(page, IDC_FILL_PATTERN, kLetterKinds);
    EXPECT_EQ(page.fill.type, 2);
    // In the pattern kind colour1 moves from the first button to the second, while the record
    // keeps colour1 and colour2 where they were. The switch back to solid below shows it on the
    // first button again.
    EXPECT_EQ(page.ButtonColour(1), kRed) << "the pattern colour is the letter colour";
    EXPECT_EQ(page.fill.colour1, kRed);
    EXPECT_EQ(page.fill.colour2, kWhite);
    EXPECT_FALSE(page.GetDlgItem(IDC_FILL_PICTURE)->IsWindowVisible());
    EXPECT_TRUE(page.GetDlgItem(IDC_FILL_PATTERN_COMBO)->IsWindowVisible());
    Choose(page, IDC_FILL_SOLID, kLetterKinds);
    EXPECT_EQ(page.fill.type, 1);
    EXPECT_EQ(page.ButtonColour(0), kRed);
    EXPECT_EQ(page.fill.colour1, kRed);
    EXPECT_EQ(Text(page, IDC_FILL_COLOUR1_LABEL), SJ("文字色(&C)"));
    // The ids are declared in different places, and the casts bring them to one type, which a
    // braced list in a range-for needs.
    for (const int id :
         {static_cast<int>(CGradientChooser::IDC_SAMPLE_FIRST),
          static_cast<int>(CGradientChooser::IDC_STYLE_GRID), static_cast<int>(IDC_FILL_DETAILS)}) {
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << "the chooser shows for gradients";
    }
    Choose(page, IDC_FILL_GRADIENT, kLetterKinds);
    EXPECT_TRUE(page.GetDlgItem(CGradientChooser::IDC_SAMPLE_FIRST)->IsWindowVisible());
    EXPECT_TRUE(page.GetDlgItem(IDC_FILL_DETAILS)->IsWindowVisible());
}

TEST_F(FontFillPagesTest, LetterGradientTakesACellAndASample) {
    TextFillRecord& fill = sheet.settings.decoration.letterFill;
    fill.type = 3;
    fill.gradientKind = 3;
    fill.extra[1] = 77; // no cell holds these parameters
    SetStops(fill, {{0, kRed}, {100, kBlue}});
    CFontColorPage& page = sheet.ColorPage();
    Open(page);
    // A row of -1 means that no cell is selected. The 77 put into extra[1] above keeps the stored
    // gradient from matching a cell.
    EXPECT_EQ(page.Chooser().m_nSelRow, -1) << "no cell has that gradient";

    ClickCell(page, 4);
    EXPECT_EQ(page.fill.gradientKind, 6);
    EXPECT_EQ(page.fill.gradientAngle, 180.0);
    EXPECT_EQ(page.fill.gradientOffsetX, 50.0);
    EXPECT_EQ(page.fill.gradientOffsetY, 50.0);
    // The click replaces the parameters as a whole, so the 77 stored at index 1 must have given
    // way to 10.
    const std::uint16_t params[5] = {0, 10, 50, 0, 0};
    EXPECT_EQ(std::memcmp(page.fill.extra, params, sizeof params), 0);
    // The grid has six cells to a row, so cell 4 is row 0, column 4: 0 * 6 + 4 = 4.
    EXPECT_EQ(page.Chooser().m_nSelRow * 6 + page.Chooser().m_nSelColumn, 4);

    // The first colour set holds four colours.
    page.Chooser().ScrollColourSamples(SB_TOP, 0);
    // With the samples scrolled to the top, the first sample button stands for the first colour
    // set.
    Click(page, CGradientChooser::IDC_SAMPLE_FIRST);
    ASSERT_EQ(page.fill.stopCount, 4);
    // Four colours are spread evenly from 0 to 100, cut to whole numbers: 100 / 3 gives 33 and 200
    // / 3 gives 66.
    const std::uint16_t positions[4] = {0, 33, 66, 100};
    EXPECT_EQ(std::memcmp(page.fill.stopPositions, positions, sizeof positions), 0);
    EXPECT_EQ(page.fill.gradientKind, 6) << "a sample keeps the style";
    // The two buttons show the ends of the stop list, here stops 0 and 3; the inner stops have no
    // button of their own.
    EXPECT_EQ(page.ButtonColour(0), page.fill.stopColours[0]);
    EXPECT_EQ(page.ButtonColour(1), page.fill.stopColours[3]);
}

TEST_F(FontFillPagesTest, RepeatCountsOutsideOneToTenAreRefused) {
    TextFillRecord& fill = sheet.settings.decoration.letterFill;
    fill.type = 3;
    SetStops(fill, {{0, kRed}, {100, kBlue}});
    fill.repeatCount = 4;
    CFontColorPage& page = sheet.ColorPage();
    Open(page);
    struct Case {
        const char* typed;
        int kept;
        const char* shown;
    };
    // The cases run on one page and build on each other. Both refused values come first and must
    // leave the 4 set above; 7 and then 10 are taken, 10 being the highest count allowed.
    const Case cases[] = {{"11", 4, "4"}, {"0", 4, "4"}, {"7", 7, "7"}, {"10", 10, "10"}};
    for (const Case& c : cases) {
        // Setting the text is enough to set off the page's check; no click or change of focus
        // follows. A refused value is also replaced in the edit by the count that was kept, so
        // edit and record agree again.
        page.SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, c.typed);
        EXPECT_EQ(page.fill.repeatCount, c.kept) << c.typed;
        EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString(c.shown)) << c.typed;
    }
}

TEST_F(FontFillPagesTest, PictureKindsWithoutAPictureAreRefusedOnLeaving) {
    struct Case {
        const char* name;
        int slot;
        int kindId;
        const char* message;
    };
    const Case cases[] = {
        {"letter colour", CFontSheet::kLetterColourPage, IDC_FILL_IMAGE,
         "イラストを指定して下さい"},
        {"background", CFontSheet::kBackgroundPage, IDC_FILL_IMAGE,
         "塗り潰しに使うイラストの指定がありません。"},
    };
    for (const Case& c : cases) {
        // The recorder serves the whole test, so it is emptied for each case; otherwise texts[0]
        // would still be the message of the case before.
        recorder.texts.clear();
        CFontSheet refusing(IDS_TEXT_SETTINGS);
        refusing.settings.newPart = 1;
        refusing.settings.text = "A";
        // The two pages are of different classes, and the conditional needs a common type. Casting
        // one to the base lets the other convert to it.
        CPropertyPage& page = c.slot == CFontSheet::kLetterColourPage
                                  ? static_cast<CPropertyPage&>(refusing.ColorPage())
                                  : refusing.PaintPage();
        ASSERT_TRUE(refusing.Create());
        refusing.ShowWindow(SW_SHOW);
        ASSERT_TRUE(refusing.SetActivePage(&page));
        Choose(page, c.kindId, c.slot == CFontSheet::kLetterColourPage ? kLetterKinds : kBoxKinds);
        // The result of this call is not looked at; whether the move was refused shows in the
        // active page, which must still be the one without its picture.
        refusing.SetActivePage(&refusing.TextPage());
        EXPECT_EQ(refusing.GetActivePage(), &page) << c.name;
        refusing.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(refusing.IsWindowVisible()) << c.name << ": OK is refused too";
        // Two attempts were refused, the change of tab and OK, and each has to leave a message.
        // Only the first text is compared below.
        ASSERT_GE(recorder.texts.size(), 2U) << c.name;
        EXPECT_EQ(recorder.texts[0], c.message) << c.name;
        refusing.DestroyWindow();
    }
}

TEST_F(FontFillPagesTest, AnAppliedStyleRefillsTheLetterAndShadowTabs) {
    // The preset file has to be in place before the sheet opens, because the presets counted below
    // come from it.
    std::filesystem::copy_file(std::string(VX_DATA_DIR) + "/ZelnarTextStyle.dat",
                               m_dir.path() / "program" / "ZelnarTextStyle.dat");
    sheet.settings.decoration.letterFill.colour1 = kGreen;
    Open(sheet.ColorPage());
    // Both tabs are visited before a style is applied, so the test covers pages that are already
    // open and must be refilled, not pages that load the new values when first shown.
    ASSERT_TRUE(sheet.SetActivePage(&sheet.ShadowPage()));
    ASSERT_TRUE(sheet.SetActivePage(&sheet.ColorPage()));
    // The loop below applies presets 0 and 1, so at least two are needed.
    ASSERT_GT(sheet.Presets().GetCount(), 1);
    // Taken before the first style is applied, while the letter colour is still green; the restore
    // after the loop has to undo both styles at once.
    sheet.SaveSnapshot();
    for (int preset = 0; preset < 2; ++preset) {
        sheet.ApplyTextStyle(preset, -1, FALSE, FALSE);
        const TextDecorationBlock& style = sheet.Presets().GetEntry(preset)->style.decoration;
        EXPECT_EQ(sheet.ColorPage().fill.type, style.letterFill.type) << preset;
        EXPECT_EQ(sheet.ColorPage().fill.colour1, style.letterFill.colour1) << preset;
        EXPECT_EQ(sheet.ColorPage().Kind(), CFontColorPage::KindOfFill(style.letterFill.type));
        EXPECT_EQ(sheet.ShadowPage().shadow.shadowOn, style.shadowOn) << preset;
        EXPECT_EQ(sheet.ShadowPage().shadow.shadowFill.colour1, style.shadowFill.colour1);
        // The gathered block is checked as well as the pages, since the style must also be what
        // the sheet hands on.
        EXPECT_EQ(sheet.GatherDecoration().letterFill.colour1, style.letterFill.colour1);
    }
    sheet.RestoreSnapshot();
    EXPECT_EQ(sheet.ColorPage().fill.colour1, kGreen) << "the snapshot comes back to the tab";
}

// Pictures -----------------------------------------------------------------------------------

TEST_F(FontFillPagesTest, PictureButtonsWorkOnlyThroughAnInstalledPicker) {
    CFontColorPage& page = sheet.ColorPage();
    Open(page);
    EXPECT_FALSE(Enabled(page, IDC_FILL_PICTURE));
    sheet.DestroyWindow();

    FakePicker picker;
    // Installed before the new sheet is created, so its page opens with the picture button
    // enabled. The picker is declared ahead of that sheet and so outlives it.
    SetFillPicturePicker(&picker);
    CFontSheet picking(IDS_TEXT_SETTINGS);
    picking.settings.newPart = 1;
    picking.settings.text = "A";
    ASSERT_TRUE(picking.Create());
    picking.ShowWindow(SW_SHOW);
    ASSERT_TRUE(picking.SetActivePage(&picking.ColorPage()));
    CFontColorPage& letters = picking.ColorPage();
    EXPECT_TRUE(Enabled(letters, IDC_FILL_PICTURE));
    Choose(letters, IDC_FILL_IMAGE, kLetterKinds);
    Click(letters, IDC_FILL_PICTURE);
    EXPECT_EQ(picker.picks, 1);
    EXPECT_TRUE(picker.lastBackground) << "letters are filled from the background pictures";
    ASSERT_NE(letters.Image(), nullptr);
    picking.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The same kind without a picture is refused with a message; with one, OK goes through in
    // silence.
    EXPECT_TRUE(recorder.texts.empty());
    ASSERT_NE(picking.settings.letterImage, nullptr);
    // The page and the record must not share one picture object, or the two would depend on each
    // other's lifetime.
    EXPECT_NE(picking.settings.letterImage, letters.Image()) << "the record holds its own copy";
    EXPECT_EQ(picking.settings.decoration.letterFill.type, 4);
    picking.DestroyWindow();
}

TEST_F(FontFillPagesTest, TheFrameAndTheBoxPictureComeThroughThePicker) {
    FakePicker picker;
    SetFillPicturePicker(&picker);
    CFontFramePage& frame = sheet.FramePage();
    Open(frame);
    ASSERT_TRUE(Enabled(frame, IDC_FRAME_CHOOSE));
    Click(frame, IDC_FRAME_CHOOSE);
    ASSERT_NE(frame.Frame(), nullptr);
    EXPECT_TRUE(Enabled(frame, IDC_FILL_SOLID)) << "a frame can be recoloured";
    EXPECT_TRUE(Enabled(frame, IDC_FRAME_NONE));

    CFontPaintPage& box = sheet.PaintPage();
    ASSERT_TRUE(sheet.SetActivePage(&box));
    ASSERT_TRUE(Enabled(box, IDC_BOX_PICTURE));
    // The kind is chosen first because the picture button belongs to the picture kind.
    Choose(box, IDC_FILL_IMAGE, kBoxKinds);
    EXPECT_TRUE(box.GetDlgItem(IDC_BOX_PICTURE)->IsWindowVisible());
    Click(box, IDC_BOX_PICTURE);
    EXPECT_TRUE(picker.lastBackground) << "the box is filled from the background pictures";
    ASSERT_NE(box.Image(), nullptr);
    // A single OK has to collect from both pages, the frame chosen on one and the picture chosen
    // on the other.
    PressOk();
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_NE(sheet.settings.imageFrame, nullptr);
    EXPECT_EQ(sheet.settings.background.type, 4);
    EXPECT_NE(sheet.settings.backgroundImage, nullptr);

    // 飾り枠なし lets the frame go.
    CFontSheet unframed(IDS_TEXT_SETTINGS);
    unframed.settings.newPart = 1;
    unframed.settings.text = "A";
    // This sheet starts with a frame, so the test shows that OK clears a stored frame rather than
    // just leaving an empty one empty.
    unframed.settings.imageFrame = std::make_unique<CVxImageFrameParts>();
    ASSERT_TRUE(unframed.Create());
    unframed.ShowWindow(SW_SHOW);
    ASSERT_TRUE(unframed.SetActivePage(&unframed.FramePage()));
    Click(unframed.FramePage(), IDC_FRAME_NONE);
    EXPECT_EQ(unframed.FramePage().Frame(), nullptr);
    EXPECT_FALSE(Enabled(unframed.FramePage(), IDC_FRAME_NONE));
    unframed.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(unframed.settings.imageFrame, nullptr);
    unframed.DestroyWindow();
}

// Shadow ---------------------------------------------------------------------------------------

TEST_F(FontFillPagesTest, SwitchingTheShadowOnGivesOffsetsOnlyWhereThereAreNone) {
    struct Case {
        int x, y;
        int wantX, wantY;
    };
    // The offset of 7 is given only when both values are 0. One value other than 0 is enough to
    // keep the pair, so 0/3 stays 0/3 and -12/0 stays -12/0.
    const Case cases[] = {{0, 0, 7, 7}, {0, 3, 0, 3}, {-12, 0, -12, 0}};
    for (const Case& c : cases) {
        CFontSheet shadowed(IDS_TEXT_SETTINGS);
        shadowed.settings.newPart = 1;
        shadowed.settings.text = "A";
        shadowed.settings.decoration.shadowOffsetX = static_cast<std::int16_t>(c.x);
        shadowed.settings.decoration.shadowOffsetY = static_cast<std::int16_t>(c.y);
        ASSERT_TRUE(shadowed.Create());
        shadowed.ShowWindow(SW_SHOW);
        CFontShadowPage& page = shadowed.ShadowPage();
        ASSERT_TRUE(shadowed.SetActivePage(&page));
        EXPECT_FALSE(Enabled(page, IDC_SHADOW_X));
        // The box is marked before the click is sent, as in Choose, because the message alone does
        // not change its mark.
        page.CheckDlgButton(IDC_SHADOW_ON, 1);
        Click(page, IDC_SHADOW_ON);
        EXPECT_EQ(page.shadow.shadowOn, 1);
        EXPECT_EQ(page.shadow.shadowOffsetX, c.wantX) << c.x << "/" << c.y;
        EXPECT_EQ(page.shadow.shadowOffsetY, c.wantY) << c.x << "/" << c.y;
        EXPECT_EQ(Text(page, IDC_SHADOW_X), FormatString("%d", c.wantX));
        EXPECT_TRUE(Enabled(page, IDC_SHADOW_X));
        shadowed.DestroyWindow();
    }
}

TEST_F(FontFillPagesTest, AShadowWithoutOffsetsGoesSilentlyOnLeaving) {
    // The shadow is switched on in the settings, not by a click, because the click would fill in
    // offsets and there would be nothing to drop.
    sheet.settings.decoration.shadowOn = 1;
    CFontShadowPage& page = sheet.ShadowPage();
    Open(page);
    sheet.SetActivePage(&sheet.TextPage());
    EXPECT_EQ(sheet.GetActivePage(), &sheet.TextPage());
    EXPECT_TRUE(recorder.texts.empty());
    // The shadow has to go from the record and from the check box together, or the page would show
    // a shadow that is not stored.
    EXPECT_EQ(page.shadow.shadowOn, 0);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_SHADOW_ON), 0U);
}

TEST_F(FontFillPagesTest, OffsetsBeyondFiftyChangeNeitherSliderNorRecord) {
    sheet.settings.decoration.shadowOn = 1;
    sheet.settings.decoration.shadowOffsetX = 5;
    sheet.settings.decoration.shadowOffsetY = 5;
    CFontShadowPage& page = sheet.ShadowPage();
    Open(page);
    auto* slider = dynamic_cast<CSliderCtrl*>(page.GetDlgItem(IDC_SHADOW_X_SLIDER));
    ASSERT_NE(slider, nullptr);
    struct Case {
        const char* typed;
        int want;
    };
    // Each case starts from what the one before left. 51 and -51 leave the 5, -50 is taken since
    // the limit itself is allowed, then 12 is taken, and a text that is no number leaves 12
    // instead of turning into 0.
    const Case cases[] = {{"51", 5}, {"-51", 5}, {"-50", -50}, {"12", 12}, {"x", 12}};
    for (const Case& c : cases) {
        page.SetDlgItemText(IDC_SHADOW_X, c.typed);
        EXPECT_EQ(page.shadow.shadowOffsetX, c.want) << c.typed;
        EXPECT_EQ(slider->GetPos(), c.want) << c.typed;
    }
    EXPECT_EQ(page.shadow.shadowOffsetY, 5);

    // The spinners step the offsets and the repeat count through their edits.
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_SHADOW_Y_SPIN));
    ASSERT_NE(spin, nullptr);
    // The step goes from the stored 5 to 6 and has to reach both the record and the edit.
    spin->Step(true);
    EXPECT_EQ(page.shadow.shadowOffsetY, 6);
    EXPECT_EQ(Text(page, IDC_SHADOW_Y), CString("6"));
}

TEST_F(FontFillPagesTest, TheRepeatSpinnerStepsTheCount) {
    TextFillRecord& fill = sheet.settings.decoration.letterFill;
    fill.type = 3;
    SetStops(fill, {{0, kRed}, {100, kBlue}});
    // Starting at the upper limit, a step up must neither pass 10 nor wrap round, and the step
    // down after it must give 9 at once.
    fill.repeatCount = 10;
    CFontColorPage& page = sheet.ColorPage();
    Open(page);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(page.GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN));
    ASSERT_NE(spin, nullptr);
    spin->Step(true);
    EXPECT_EQ(page.fill.repeatCount, 10) << "the count ends at 10";
    spin->Step(false);
    EXPECT_EQ(page.fill.repeatCount, 9);
    EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString("9"));
}

TEST_F(FontFillPagesTest, ShadowPatternSwapsTheButtonsButNotTheRecord) {
    TextDecorationBlock& d = sheet.settings.decoration;
    d.shadowOn = 1;
    d.shadowOffsetX = 10;
    d.shadowFill.type = 1;
    d.shadowFill.colour1 = kRed;
    d.shadowFill.colour2 = kBlue;
    CFontShadowPage& page = sheet.ShadowPage();
    Open(page);
    Choose(page, IDC_FILL_PATTERN, kLetterKinds);
    // Before the switch the record holds red as colour1 and blue as colour2. For a pattern the
    // buttons read them the other way round, colour2 as the face and colour1 as the pattern, so
    // only the display changes.
    EXPECT_EQ(page.ButtonColour(0), kBlue) << "face colour";
    EXPECT_EQ(page.ButtonColour(1), kRed) << "pattern colour";
    EXPECT_EQ(page.shadow.shadowFill.type, 2);
    EXPECT_EQ(page.shadow.shadowFill.colour1, kRed);
    EXPECT_EQ(page.shadow.shadowFill.colour2, kBlue);
    EXPECT_EQ(Text(page, IDC_FILL_COLOUR1_LABEL), SJ("面色(&C)"));
}

TEST_F(FontFillPagesTest, ShadowColourButtonChangesOnlyTheFirstStop) {
    TextDecorationBlock& d = sheet.settings.decoration;
    d.shadowOn = 1;
    d.shadowOffsetX = 10;
    d.shadowFill.type = 3;
    // Three stops are used so that a change to the inner or the last one would show; with the
    // button answered in white, green and blue must stay.
    SetStops(d.shadowFill, {{0, kRed}, {40, kGreen}, {100, kBlue}});
    CFontShadowPage& page = sheet.ShadowPage();
    Open(page);
    PickColour(page, IDC_FILL_COLOUR1, kWhite);
    const TextFillRecord& fill = page.shadow.shadowFill;
    ASSERT_EQ(fill.stopCount, 3);
    EXPECT_EQ(fill.stopColours[0], kWhite);
    EXPECT_EQ(fill.stopColours[1], kGreen);
    EXPECT_EQ(fill.stopColours[2], kBlue);
}

TEST_F(FontFillPagesTest, StoredStopCountsAreBoundedBothWays) {
    struct Case {
        int stored;
        int read;
    };
    // A count from 2 to 8 is read as stored; others come back as -1, which marks a list that
    // cannot be used. 1 and 9 lie just outside the limits, and 0xFFFF is the largest value the
    // 16-bit field holds.
    const Case cases[] = {{0, -1}, {1, -1}, {2, 2}, {8, 8}, {9, -1}, {0xFFFF, -1}};
    for (const Case& c : cases) {
        TextFillRecord fill;
        fill.stopCount = static_cast<std::uint16_t>(c.stored);
        EXPECT_EQ(FillRecordGradient(fill).stopCount, c.read) << c.stored;
    }
    // This page has no window; its record can be read and set without one.
    CFontShadowPage page;
    SetStops(page.shadow.shadowFill, {{0, kRed}, {100, kBlue}});
    GradientAttr wild;
    // The count of 200 has to be rejected as a whole, leaving the two stops and their colours as
    // they were, rather than cut down to what fits.
    wild.stopCount = 200;
    page.SetShadowGradient(wild, TRUE);
    EXPECT_EQ(page.shadow.shadowFill.stopCount, 2) << "a list that cannot be held is not taken";
    EXPECT_EQ(page.shadow.shadowFill.stopColours[1], kBlue);
}

// Decorative frame -------------------------------------------------------------------------------

TEST_F(FontFillPagesTest, WithoutAFrameTheRecolouringIsDisabled) {
    CFontFramePage& page = sheet.FramePage();
    Open(page);
    for (const int id : {IDC_FILL_ORIGINAL, IDC_FILL_SOLID, IDC_FILL_GRADIENT, IDC_FILL_IMAGE,
                         IDC_FILL_TRANSPARENT, IDC_FILL_PATTERN, IDC_FRAME_NONE}) {
        EXPECT_FALSE(Enabled(page, id)) << id;
    }
    EXPECT_FALSE(Enabled(page, IDC_FRAME_CHOOSE)) << "no picker installed";
    sheet.SetActivePage(&sheet.TextPage());
    EXPECT_EQ(sheet.GetActivePage(), &sheet.TextPage());
    EXPECT_EQ(page.Frame(), nullptr);
    // OK without a frame must not create one in the record just because the page was visited.
    PressOk();
    EXPECT_EQ(sheet.settings.imageFrame, nullptr);
}

TEST_F(FontFillPagesTest, FrameKindsStoreTheirFlagAndFillType) {
    struct Case {
        int radio;
        int flag;
        int type;
    };
    // The flag tells whether the frame is recoloured at all. Original and transparent both store
    // type 0, so the flag, 0 for one and 1 for the other, is what keeps them apart.
    const Case cases[] = {{IDC_FILL_ORIGINAL, 0, 0}, {IDC_FILL_TRANSPARENT, 1, 0},
                          {IDC_FILL_SOLID, 1, 1},    {IDC_FILL_IMAGE, 1, 4},
                          {IDC_FILL_PATTERN, 1, 2},  {IDC_FILL_GRADIENT, 1, 3}};
    for (const Case& c : cases) {
        CFontSheet framed(IDS_TEXT_SETTINGS);
        framed.settings.newPart = 1;
        framed.settings.text = "A";
        framed.settings.imageFrame = std::make_unique<CVxImageFrameParts>();
        ASSERT_TRUE(framed.Create());
        framed.ShowWindow(SW_SHOW);
        CFontFramePage& page = framed.FramePage();
        ASSERT_TRUE(framed.SetActivePage(&page));
        EXPECT_TRUE(Enabled(page, IDC_FRAME_NONE));
        // The picture radio is disabled for a frame that holds no picture, but the message reaches
        // the page all the same, so this case checks only how the kind is stored.
        Choose(page, c.radio, kFrameKinds);
        framed.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // The cast gives null when the record holds no frame, which the check below reports before
        // the frame is read.
        const auto* frame = dynamic_cast<CVxImageParts*>(framed.settings.imageFrame.get());
        ASSERT_NE(frame, nullptr) << c.radio;
        // Only the lowest bit carries the recolouring flag, so the other bits are masked out.
        EXPECT_EQ(frame->m_fillBlock.flags & 1, c.flag) << c.radio;
        EXPECT_EQ(frame->m_fillBlock.fill.type, c.type) << c.radio;
        framed.DestroyWindow();
    }
}

TEST_F(FontFillPagesTest, FramePatternStoresItsColoursAndIndex) {
    sheet.settings.imageFrame = std::make_unique<CVxImageFrameParts>();
    CFontFramePage& page = sheet.FramePage();
    Open(page);
    EXPECT_FALSE(Enabled(page, IDC_FILL_IMAGE)) << "the frame holds no picture to fill with";
    Choose(page, IDC_FILL_PATTERN, kFrameKinds);
    PickColour(page, IDC_BOX_COLOUR1, kRed);
    PickColour(page, IDC_BOX_COLOUR2, kBlue);
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(IDC_BOX_PATTERN_COMBO));
    ASSERT_NE(combo, nullptr);
    // Selecting by code sends no change message, so the page has to read the combo box itself when
    // it writes to the frame.
    combo->SetCurSel(3);
    page.WriteToFrame();
    const FillAttr& fill = page.Frame()->m_fillBlock.fill;
    EXPECT_EQ(fill.type, 2);
    EXPECT_EQ(fill.pattern, 3);
    // The order differs from the letter and shadow records: here colour1 is the face and colour2
    // the pattern, so code that carries fills between the two must swap them.
    EXPECT_EQ(fill.colour1, kRed) << "face";
    EXPECT_EQ(fill.colour2, kBlue) << "pattern";
}

TEST_F(FontFillPagesTest, FrameGradientsReadTheirInnerStopsAndGetTwoColoursWhenNew) {
    auto frame = std::make_unique<CVxImageFrameParts>();
    frame->m_fillBlock.flags = 1;
    FillAttr& fill = frame->m_fillBlock.fill;
    fill.type = 3;
    fill.colour1 = kRed;
    fill.colour2 = kBlue;
    fill.gradient.stopCount = 3;
    fill.gradient.positions[0] = 0;
    fill.gradient.positions[1] = 30;
    fill.gradient.positions[2] = 100;
    // Only the middle stop is given a colour in the list, because the check is on the inner stops,
    // those between the two ends.
    fill.gradient.colours[1] = kGreen;
    CFontFramePage read;
    read.SetFrame(frame.get());
    read.ReadFromFrame();
    EXPECT_EQ(read.Kind(), CFontFramePage::kGradient);
    // The inner count is the stop count without its two ends: 3 - 2 = 1, and that one is the stop
    // at 30.
    EXPECT_EQ(read.Chooser().m_nInner, 1);
    EXPECT_EQ(read.Chooser().m_innerPositions[0], 30);
    EXPECT_EQ(read.Chooser().m_innerColours[0], kGreen);

    // A frame recoloured in one colour has no stop list: choosing the gradient makes one from
    // the two colours, with nothing undefined between them.
    auto solid = std::make_unique<CVxImageFrameParts>();
    solid->m_fillBlock.flags = 1;
    solid->m_fillBlock.fill.type = 1;
    solid->m_fillBlock.fill.colour1 = kRed;
    solid->m_fillBlock.fill.colour2 = kBlue;
    solid->m_fillBlock.fill.gradient.stopCount = 0;
    // The frame is handed over before Open so that the page reads it on opening; after the move
    // the local pointer is empty.
    sheet.settings.imageFrame = std::move(solid);
    CFontFramePage& page = sheet.FramePage();
    Open(page);
    // A list of 0 stops is kept as -1, no list at all, which differs from 0, a list of two ends
    // with nothing between. Choosing the gradient has to turn the first into the second before
    // anything is written.
    EXPECT_EQ(page.Chooser().m_nInner, -1);
    Choose(page, IDC_FILL_GRADIENT, kFrameKinds);
    EXPECT_EQ(page.Chooser().m_nInner, 0);
    page.WriteToFrame();
    const GradientAttr& g = page.Frame()->m_fillBlock.fill.gradient;
    // No inner stops and two ends make 2 stops, at 0 with colour1 and at 100 with colour2.
    ASSERT_EQ(g.stopCount, 2);
    EXPECT_EQ(g.positions[0], 0);
    EXPECT_EQ(g.colours[0], kRed);
    EXPECT_EQ(g.positions[1], 100);
    EXPECT_EQ(g.colours[1], kBlue);
}

// Text box background ----------------------------------------------------------------------------

TEST_F(FontFillPagesTest, AnArchedTextHasNoBackgroundToChoose) {
    // Mode 1 is the arched text; it has to be set before the page opens, as the controls are
    // checked straight after that.
    sheet.settings.deformation.mode = 1;
    CFontPaintPage& page = sheet.PaintPage();
    Open(page);
    for (const int id : kBoxKinds) {
        EXPECT_FALSE(Enabled(page, id)) << id;
    }
    EXPECT_FALSE(Enabled(page, IDC_PAINT_TRANSPARENCY));
    EXPECT_FALSE(Enabled(page, IDC_PAINT_TRANSPARENCY_MIN));
    EXPECT_FALSE(Enabled(page, IDC_PAINT_TRANSPARENCY_MAX));
}

TEST_F(FontFillPagesTest, TransparencyMovesInStepsOfEleven) {
    sheet.settings.backgroundTransparency = 55;
    CFontPaintPage& page = sheet.PaintPage();
    Open(page);
    auto* slider = dynamic_cast<CSliderCtrl*>(page.GetDlgItem(IDC_PAINT_TRANSPARENCY));
    ASSERT_NE(slider, nullptr);
    // The slider counts steps of 11: a stored 55 is position 5, and position 10 is written back as
    // 110.
    EXPECT_EQ(slider->GetPos(), 5);
    slider->SetPos(10);
    // Moving the slider by code does not notify the page, so the scroll message is sent by hand.
    // Its last parameter carries the control as a CWnd pointer, not a window handle as in Click,
    // and the inner cast makes sure that it is the address of that base.
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10),
                     reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
    EXPECT_EQ(page.transparency, 110);
    PressOk();
    EXPECT_EQ(sheet.settings.backgroundTransparency, 110);
}

TEST_F(FontFillPagesTest, BackgroundKindsReachTheRecord) {
    struct Case {
        int radio;
        int type;
        COLORREF colour1;
    };
    // The box starts green; 透明 takes no colour.
    const Case cases[] = {{IDC_FILL_TRANSPARENT, 0, kGreen},
                          {IDC_FILL_SOLID, 1, kRed},
                          {IDC_FILL_PATTERN, 2, kRed},
                          {IDC_FILL_GRADIENT, 3, kRed}};
    for (const Case& c : cases) {
        CFontSheet boxed(IDS_TEXT_SETTINGS);
        boxed.settings.newPart = 1;
        boxed.settings.text = "A";
        boxed.settings.background.type = 1;
        boxed.settings.background.colour1 = kGreen;
        ASSERT_TRUE(boxed.Create());
        boxed.ShowWindow(SW_SHOW);
        CFontPaintPage& page = boxed.PaintPage();
        ASSERT_TRUE(boxed.SetActivePage(&page));
        Choose(page, c.radio, kBoxKinds);
        // Type 0 is the transparent kind; no colour is picked for it, and the green stored before
        // must come through OK unchanged.
        if (c.type != 0) {
            PickColour(page, IDC_BOX_COLOUR1, kRed);
        }
        boxed.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(boxed.settings.background.type, c.type) << c.radio;
        EXPECT_EQ(boxed.settings.background.colour1, c.colour1) << c.radio;
        boxed.DestroyWindow();
    }
}

TEST_F(FontFillPagesTest, TheDetailsRepeatCountOutlivesASampleClick) {
    FillAttr& fill = sheet.settings.background;
    fill.type = 3;
    fill.colour1 = kRed;
    fill.colour2 = kBlue;
    fill.gradient.kind = 0;
    fill.gradient.angle = 90;
    fill.gradient.centre = DPoint{50, 50};
    fill.gradient.stopCount = 2;
    fill.gradient.colours[0] = kRed;
    fill.gradient.colours[1] = kBlue;
    CFontPaintPage& page = sheet.PaintPage();
    Open(page);
    {
        // The answer has to exist before the click, because the dialog opens and closes inside it.
        // The block ends its life there, so it cannot answer a later dialog.
        ModalAnswer<CGradSetDialog> answer([](CGradSetDialog& dialog) {
            // Only the repeat count is changed in the dialog, so the 3 seen in the page's edit
            // must have come back from it.
            dialog.m_gradient.repeat = 3;
            dialog.EndDialog(IDOK);
        });
        Click(page, IDC_BOX_DETAILS);
        EXPECT_EQ(answer.answered, 1);
    }
    EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString("3"));
    // A sample brings new colours, so the second one is clicked to show that it replaces the stops
    // but leaves the repeat count at 3, in the edit and, after OK, in the record.
    Click(page, CGradientChooser::IDC_SAMPLE_FIRST + 1);
    EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString("3"));
    PressOk();
    EXPECT_EQ(sheet.settings.background.gradient.repeat, 3);
}

} // namespace
