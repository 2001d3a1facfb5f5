// The background sheet's three pages: the fill page's gradient, colours, repeat count and blur,
// the frame page's width and pattern colours, and the preview cut to the label with its mask,
// blur and hole; the preview drawn by the part itself.
#include "FillPageTesting.h"
#include "controls/FillPicturePicker.h"
#include "controls/GradSetDialog.h"
#include "controls/PaletteDialog.h"
#include "imageadjust/BackGroundCheckPage.h"
#include "imageadjust/BackGroundColorPage.h"
#include "imageadjust/BackGroundFramePage.h"
#include "imageadjust/BackgroundPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiDefs.h"
#include "resources/BackgroundPageTemplates.h"
#include "shapes/VxBackGround.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Writes as many entries as the list holds and leaves later ones as they were. The list must fit
// the block's arrays, because nothing checks it here. The separate colour and colour2 fields are
// not set.
void SetStops(BackgroundFillBlock& b, std::initializer_list<std::pair<int, COLORREF>> stops) {
    b.stopCount = static_cast<std::int16_t>(stops.size());
    int i = 0;
    for (const auto& [position, colour] : stops) {
        b.positions[i] = static_cast<std::uint16_t>(position);
        b.stopColours[i] = colour;
        ++i;
    }
}

// Members are destroyed in reverse order of declaration, so the sheet goes before the part it
// points to. Keep the part above the sheet. Tests set the part's fields first and open a page
// afterwards, since the page takes its first state from them.
class BackgroundPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const DPoint corners[2] = {{-500, -300}, {500, 300}};
        part.SetPoints(corners, 2);
    }
    void TearDown() override {
        // A test's FakePicker is a local that is already gone when TearDown runs, so the global
        // pointer to it has to be cleared here.
        SetFillPicturePicker(nullptr);
        if (sheet.GetSafeHwnd() != nullptr) {
            sheet.DestroyWindow();
        }
        // Objects handed to Qt's deleteLater wait for an event loop. No loop runs between tests,
        // so their deletion is delivered by hand, before the fixture's members are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives the sheet its part before creating the window, then shows it and activates the wanted
    // page. The cast fails the test if the page has another class. EXPECT is used because gtest's
    // ASSERT macros cannot stand in a function that returns a value.
    template <class Page>
    Page& Open(BackgroundPage which) {
        sheet.backgroundPart = &part;
        EXPECT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        auto* page = dynamic_cast<Page*>(sheet.Page(which));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(sheet.SetActivePage(page));
        return *page;
    }
    // The button's state is set before the click is sent, so a handler that reads the button finds
    // the new state. It serves the kind buttons as well as the on/off boxes.
    static void Check(CWnd& page, int id, bool on) {
        page.CheckDlgButton(id, on ? 1 : 0);
        Click(page, id);
    }
    static bool Visible(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowVisible() != 0; }
    // Sends the page the notification a spin control sends before it moves. The reported position
    // is always 0, so the new width has to come from the edit's text and the delta. The structure
    // may live on the stack because SendMessage returns after the page has handled it.
    static void Step(CWnd& page, int delta) {
        NMUPDOWN step{{nullptr, static_cast<UINT_PTR>(IDC_BG_WIDTH_SPIN), UDN_DELTAPOS}, 0, delta};
        page.SendMessage(WM_NOTIFY, IDC_BG_WIDTH_SPIN, reinterpret_cast<LPARAM>(&step));
    }
    // Asks the active page whether it may be left, without switching pages. False means the page
    // refused, and the tests then look for its message in the recorder.
    bool LeavePage() { return sheet.GetActivePage()->OnKillActive() != FALSE; }

    BackgroundPageKinds kinds;
    CVxBackGround part;
    CBackGroundSheet sheet{SJ("背景の詳細設定"), 3};
    MessageRecorder recorder;
};

// Fill page ----------------------------------------------------------------------------------

TEST_F(BackgroundPagesTest, TheSheetHoldsTheThreePagesInOrder) {
    // A null from the cast covers both a missing page and a page of the wrong class, so one check
    // per position is enough.
    EXPECT_NE(dynamic_cast<CBackGroundColorPage*>(sheet.Page(BackgroundPage::fill)), nullptr);
    EXPECT_NE(dynamic_cast<CBackGroundFramePage*>(sheet.Page(BackgroundPage::frame)), nullptr);
    EXPECT_NE(dynamic_cast<CBackGroundCheckPage*>(sheet.Page(BackgroundPage::preview)), nullptr);
}

TEST_F(BackgroundPagesTest, AThreeStopGradientsButtonsChangeOnlyTheirEnds) {
    // Kind 2 is the gradient. The other values are 0 for a plain colour, 1 for a pattern and 3 for
    // a picture.
    part.m_fillBlock.kind = 2;
    SetStops(part.m_fillBlock, {{0, kRed}, {50, kGreen}, {100, kBlue}});
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    EXPECT_EQ(page.ButtonColour(0), kRed);
    // The second button stands for the last stop, here index 2, and not for the stop at index 1.
    EXPECT_EQ(page.ButtonColour(1), kBlue);
    PickColour(page, IDC_BG_COLOUR1, kWhite);
    EXPECT_EQ(part.m_fillBlock.stopColours[0], kWhite);
    EXPECT_EQ(part.m_fillBlock.stopColours[1], kGreen) << "the middle stop keeps its colour";
    EXPECT_EQ(part.m_fillBlock.stopColours[2], kBlue);
    PickColour(page, IDC_BG_COLOUR2, kRed);
    EXPECT_EQ(part.m_fillBlock.stopColours[1], kGreen);
    EXPECT_EQ(part.m_fillBlock.stopColours[2], kRed);
}

TEST_F(BackgroundPagesTest, TheSampleStripAndATwoColourSample) {
    part.m_fillBlock.kind = 2;
    // These end colours are odd enough to match no sample, which is why the strip starts with
    // nothing highlighted.
    SetStops(part.m_fillBlock, {{0, RGB(1, 2, 3)}, {30, kGreen}, {100, RGB(4, 5, 6)}});
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    CGradientChooser& chooser = page.Chooser();
    ASSERT_EQ(chooser.m_samples.size(), 126u);
    EXPECT_EQ(chooser.m_nHighlighted, -1) << "no sample holds these stops";
    // The strip scrolls by rows of six. 126 samples make 21 rows and two are in view, so the last
    // scroll position is 19 and the first sample shown there is 19 * 6 = 114. The twelve buttons
    // then run to sample 125.
    EXPECT_EQ(chooser.m_nSampleScrollMax, 19);
    chooser.ScrollColourSamples(SB_BOTTOM, 0);
    EXPECT_EQ(chooser.m_nFirstSample, 114);
    EXPECT_TRUE(Visible(page, CGradientChooser::IDC_SAMPLE_LAST)) << "sample 125 is the last";

    // Rows 72 onward are pale tints followed by white.
    chooser.ScrollColourSamples(SB_THUMBPOSITION, 12);
    ASSERT_EQ(chooser.m_nFirstSample, 72);
    // A copy, so the checks after the click compare with the sample as it was before the page
    // handled it.
    const GradientAttr sample = chooser.m_samples[72];
    ASSERT_EQ(sample.stopCount, 2);
    // The first button stands for the sample at m_nFirstSample, so with the strip at row 12 this
    // click takes sample 12 * 6 = 72.
    Click(page, CGradientChooser::IDC_SAMPLE_FIRST);
    EXPECT_EQ(part.m_fillBlock.stopCount, 2);
    EXPECT_EQ(page.ButtonColour(0), sample.colours[0]);
    EXPECT_EQ(page.ButtonColour(1), kWhite);
    // Taking a sample also sets the block's two plain colours to the first and last stop, so they
    // agree with the stop list.
    EXPECT_EQ(part.m_fillBlock.colour, sample.colours[0]);
    EXPECT_EQ(part.m_fillBlock.colour2, kWhite);
    EXPECT_EQ(chooser.m_nHighlighted, 72);
}

TEST_F(BackgroundPagesTest, TheGridTakesACellAndNotTheTwoEmptyOnes) {
    part.m_fillBlock.kind = 2;
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    CGradientChooser& chooser = page.Chooser();
    EXPECT_EQ(chooser.m_nSelRow * 6 + chooser.m_nSelColumn, 0) << "the plain linear style";
    // The grid has 16 cells in rows of six, so the last row holds cells 12 to 15 and leaves two
    // places empty. Scrolling to row 2 brings that row into view.
    chooser.ScrollStyleGridToRow(2);
    // The click goes to the page and not to the chooser, so the page's own passing on of mouse
    // messages is tested too.
    const auto click = [&](CPoint point) {
        page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    };
    // Where cells 16 and 17 would stand: right of cell 15 in the last row.
    const CRect last = chooser.m_cells[15];
    const int pitch = chooser.m_cells[1].left - chooser.m_cells[0].left;
    for (const int column : {1, 2}) {
        // Cell rectangles are kept in unscrolled coordinates. The grid offset is taken off to get
        // the point where the cell stands on the page now.
        const CPoint empty(last.CenterPoint().x + column * pitch,
                           last.CenterPoint().y - chooser.m_nGridOffset);
        EXPECT_EQ(chooser.HitStyleCell(empty), -1);
        click(empty);
        EXPECT_EQ(part.m_fillBlock.gradientKind, 0) << column;
    }
    // The same height as the empty places but on a real cell, which shows that the earlier clicks
    // failed because of their column. Cell 15 is row 2, column 3, as 2 * 6 + 3 = 15.
    click(CPoint(last.CenterPoint().x, last.CenterPoint().y - chooser.m_nGridOffset));
    EXPECT_EQ(part.m_fillBlock.gradientKind, 4);
    EXPECT_EQ(part.m_fillBlock.rotation, 180.0);
    EXPECT_EQ(part.m_fillBlock.offsetX, 50.0);
    EXPECT_EQ(chooser.m_nSelRow * 6 + chooser.m_nSelColumn, 15);
}

TEST_F(BackgroundPagesTest, TheDetailsDialogsGradientGoesIntoThePartButNotItsRepeatCount) {
    part.m_fillBlock.kind = 2;
    part.m_fillBlock.multiplier = 3;
    SetStops(part.m_fillBlock, {{0, kRed}, {40, kGreen}, {100, kBlue}});
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    // The lambda runs when the page opens the dialog. It checks what the dialog was given, changes
    // the gradient directly and closes with OK, so no one has to press anything.
    ModalAnswer<CGradSetDialog> answer([](CGradSetDialog& dialog) {
        EXPECT_TRUE(dialog.m_bInnerStops) << "three stops";
        // The part's multiplier is 3, yet the dialog starts at 1: the repeat count is not handed
        // in. The 7 set below is not taken back either, so the part still has 3 at the end.
        EXPECT_EQ(dialog.m_gradient.repeat, 1);
        EXPECT_EQ(dialog.m_nStyleIndex, 0);
        dialog.m_gradient.kind = 1;
        dialog.m_gradient.angle = 90;
        dialog.m_gradient.stopCount = 2;
        // With two stops left, index 1 becomes the end stop. It held 40 from the middle stop, so
        // it has to be moved to 100.
        dialog.m_gradient.positions[1] = 100;
        dialog.m_gradient.colours[0] = kGreen;
        dialog.m_gradient.colours[1] = kWhite;
        dialog.m_gradient.repeat = 7;
        dialog.EndDialog(IDOK);
    });
    Click(page, IDC_BG_DETAILS);
    // Without this check a dialog that never opened would also skip the expectations inside the
    // lambda.
    ASSERT_EQ(answer.answered, 1);
    EXPECT_EQ(part.m_fillBlock.gradientKind, 1);
    EXPECT_EQ(part.m_fillBlock.rotation, 90.0);
    EXPECT_EQ(part.m_fillBlock.stopCount, 2);
    EXPECT_EQ(part.m_fillBlock.colour, kGreen);
    EXPECT_EQ(part.m_fillBlock.colour2, kWhite);
    EXPECT_EQ(part.m_fillBlock.multiplier, 3);
    EXPECT_EQ(page.ButtonColour(0), kGreen);
    EXPECT_EQ(page.ButtonColour(1), kWhite);
}

TEST_F(BackgroundPagesTest, ARepeatCountOutsideOneToTenPutsTheOldTextBack) {
    part.m_fillBlock.kind = 2;
    part.m_fillBlock.multiplier = 4;
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    struct Case {
        const char* typed;
        int kept;
        const char* shown;
    };
    // The cases run in order on one page, and a refused number falls back to the last accepted
    // one. The first \"11\" goes back to 4, but after \"7\" was taken the same \"11\" goes back to
    // 7.
    const Case cases[] = {{"11", 4, "4"}, {"0", 4, "4"}, {"7", 7, "7"}, {"11", 7, "7"}};
    for (const Case& c : cases) {
        page.SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, c.typed);
        EXPECT_EQ(part.m_fillBlock.multiplier, c.kept) << c.typed;
        EXPECT_EQ(Text(page, CGradientChooser::IDC_REPEAT_EDIT), CString(c.shown)) << c.typed;
    }
}

TEST_F(BackgroundPagesTest, ANewPartsBlurModeShowsOnAndComesBackAsOne) {
    // A new part starts with mode 3, which the page shows as blur on. Switching off writes 0 and
    // switching on again writes 1, so the original 3 does not come back by way of the box.
    ASSERT_EQ(part.m_edgeShape, 3);
    part.edgeBlur = 4;
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_BG_BLUR_ON), 1u);
    EXPECT_TRUE(Visible(page, IDC_BG_BLUR_SLIDER));
    // A blur of 4 in the part is shown as position 20 on the slider, so the two numbers are not on
    // the same scale.
    EXPECT_EQ(page.blurSlider, 20);
    Check(page, IDC_BG_BLUR_ON, false);
    EXPECT_EQ(part.m_edgeShape, 0);
    EXPECT_FALSE(Visible(page, IDC_BG_BLUR_SLIDER));
    Check(page, IDC_BG_BLUR_ON, true);
    EXPECT_EQ(part.m_edgeShape, 1) << "the page writes 1, not 3";
}

TEST_F(BackgroundPagesTest, KindsShowTheirControlsAndAPictureKindNeedsAPicture) {
    // The part is still of kind 0 here. Two different colours are set so that a swap on changing
    // the kind would be noticed.
    part.m_fillBlock.colour = kRed;
    part.m_fillBlock.colour2 = kBlue;
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    EXPECT_TRUE(Visible(page, IDC_BG_COLOUR1));
    EXPECT_FALSE(Visible(page, IDC_BG_PATTERN_COMBO));
    EXPECT_FALSE(Visible(page, CGradientChooser::IDC_STYLE_GRID));
    Check(page, IDC_BG_KIND_PATTERN, true);
    EXPECT_EQ(part.m_fillBlock.kind, 1);
    EXPECT_TRUE(Visible(page, IDC_BG_PATTERN_COMBO));
    EXPECT_EQ(Text(page, IDC_BG_COLOUR2_LABEL), SJ("パターン色(&P)"));
    EXPECT_EQ(part.m_fillBlock.colour, kRed) << "the face colour";
    EXPECT_EQ(part.m_fillBlock.colour2, kBlue) << "the pattern colour";
    Check(page, IDC_BG_KIND_GRADIENT, true);
    EXPECT_EQ(part.m_fillBlock.kind, 2);
    EXPECT_TRUE(Visible(page, CGradientChooser::IDC_STYLE_GRID));
    EXPECT_TRUE(Visible(page, IDC_BG_DETAILS));
    EXPECT_EQ(Text(page, IDC_BG_COLOUR1_LABEL), SJ("開始色(&C)"));
    Check(page, IDC_BG_KIND_PICTURE, true);
    EXPECT_EQ(part.m_fillBlock.kind, 3);
    EXPECT_FALSE(Visible(page, CGradientChooser::IDC_STYLE_GRID));
    EXPECT_TRUE(Visible(page, IDC_BG_ADJUST));
    EXPECT_FALSE(page.GetDlgItem(IDC_BG_ADJUST)->IsWindowEnabled()) << "no picture to adjust";
    // The picture kind goes into the part as soon as its button is pressed, even with no picture.
    // The demand for one comes when the page is left, with a single message.
    EXPECT_FALSE(LeavePage());
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0], "イラストを指定して下さい");
}

TEST_F(BackgroundPagesTest, APictureIsChosenAndAdjustedInTheTypeOneSheet) {
    FakePicker picker;
    SetFillPicturePicker(&picker);
    auto& page = Open<CBackGroundColorPage>(BackgroundPage::fill);
    Check(page, IDC_BG_KIND_PICTURE, true);
    Click(page, IDC_BG_PICTURE);
    EXPECT_EQ(picker.picks, 1);
    EXPECT_TRUE(picker.lastBackground) << "from the backgrounds";
    ASSERT_NE(part.m_picture, nullptr);
    EXPECT_EQ(part.m_fillBlock.kind, 3);
    EXPECT_TRUE(page.GetDlgItem(IDC_BG_ADJUST)->IsWindowEnabled());

    // Cancel has to come first. The brightness is still 0 then, so a change that leaked through
    // would show; after OK it would be 20 already and prove nothing.
    for (const int answer : {IDCANCEL, IDOK}) {
        ModalAnswer<CDibSheet> adjust([&](CDibSheet& s) {
            EXPECT_EQ(s.Type(), 1);
            CString caption;
            s.GetWindowText(caption);
            EXPECT_EQ(caption, SJ("イメージ調整"));
            EXPECT_EQ(s.labelShapeOwner, &part);
            EXPECT_EQ(s.labelShapeKind, 3);
            EXPECT_EQ(s.sourceImage, part.m_picture->GetImage());
            // The sheet works on its own settings. Closing with OK carries them into the part's
            // m_adjust, while Cancel drops them.
            s.workSettings.brightness = 20;
            s.EndDialog(answer);
        });
        Click(page, IDC_BG_ADJUST);
        EXPECT_EQ(adjust.answered, 1);
        EXPECT_EQ(part.m_adjust.brightness, answer == IDOK ? 20 : 0) << answer;
    }
    EXPECT_TRUE(LeavePage()) << "the picture kind has its picture";
}

// Frame page ---------------------------------------------------------------------------------

TEST_F(BackgroundPagesTest, AFramePictureReplacesTheOldOneAndIsNeededOnLeaving) {
    // With the frame off its controls are hidden, so the frame tests switch it on before the page
    // is opened.
    part.m_frameOn = 1;
    auto& page = Open<CBackGroundFramePage>(BackgroundPage::frame);
    Check(page, IDC_BG_KIND_PICTURE, true);
    EXPECT_EQ(part.m_frameBlock.kind, 3);
    EXPECT_FALSE(LeavePage());
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0], "イラストを指定して下さい");
    FakePicker picker;
    SetFillPicturePicker(&picker);
    // The second round replaces a picture that is already there. A use count of 1 after each pick
    // means the part holds the one reference to its picture, with none taken twice or left over.
    for (int pick = 1; pick <= 2; ++pick) {
        Click(page, IDC_BG_PICTURE);
        ASSERT_NE(part.m_framePicture, nullptr);
        EXPECT_EQ(part.m_framePicture->m_nUseCount, 1) << pick;
    }
    EXPECT_EQ(part.m_fillBlock.kind, 0) << "the background's own fill keeps its kind";
    EXPECT_TRUE(LeavePage());
}

TEST_F(BackgroundPagesTest, TheWidthStepsFromTheTextAsTheEditReadsIt) {
    struct Case {
        const char* text;
        int delta;
        int tenths;
    };
    // Widths are in tenths of a millimetre and held to 1 through 300. \"2.55\" is cut to 25 before
    // the step and gives 26, where rounding would give 27. \"0.1\" cannot go lower, \"45\" comes
    // down to 300, and empty text counts as 0, so one step up gives 1.
    const Case cases[] = {
        {"2.5", 1, 26},   {"3", -1, 29},  {"2.55", 1, 26}, {"0.1", -1, 1},
        {"30.0", 1, 300}, {"45", 1, 300}, {"", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CBackGroundFramePage::SteppedWidth(c.text, c.delta), c.tenths) << c.text;
    }
    part.m_frameOn = 1;
    auto& page = Open<CBackGroundFramePage>(BackgroundPage::frame);
    // The first three cases go through the real page as well. After a step the edit is rewritten
    // in the form WidthText gives, so \"3\" stepped down is shown as the text for 29.
    for (const Case& c : {cases[0], cases[1], cases[2]}) {
        page.SetDlgItemText(IDC_BG_WIDTH, c.text);
        Step(page, c.delta);
        EXPECT_EQ(part.m_frameBlock.width, c.tenths) << c.text;
        EXPECT_EQ(Text(page, IDC_BG_WIDTH), CBackGroundFramePage::WidthText(c.tenths));
    }
}

TEST_F(BackgroundPagesTest, AWidthOutOfRangeIsStoredClampedAndRefusedOnLeaving) {
    part.m_frameOn = 1;
    auto& page = Open<CBackGroundFramePage>(BackgroundPage::frame);
    page.SetDlgItemText(IDC_BG_WIDTH, "45");
    EXPECT_EQ(part.m_frameBlock.width, 300);
    EXPECT_EQ(Text(page, IDC_BG_WIDTH), CString("45")) << "the edit keeps what was typed";
    // The stored width of 300 is within range, yet leaving is refused, so the check looks at the
    // text in the edit and not at the part.
    EXPECT_FALSE(LeavePage());
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0], "枠線の太さは 0.1 ～ 30.0 mmまでの間で指定して下さい");
    page.SetDlgItemText(IDC_BG_WIDTH, "2.5");
    EXPECT_EQ(part.m_frameBlock.width, 25);
    EXPECT_TRUE(LeavePage());
}

// The frame block holds its pattern colours the other way round from the fill block. There colour
// is the face and colour2 the pattern; here button 1, the face, goes to colour2 and button 2, the
// pattern, to colour.
TEST_F(BackgroundPagesTest, APatternFrameKeepsItsPatternColourInColourA) {
    part.m_frameOn = 1;
    auto& page = Open<CBackGroundFramePage>(BackgroundPage::frame);
    Check(page, IDC_BG_KIND_PATTERN, true);
    PickColour(page, IDC_BG_COLOUR1, kRed);
    PickColour(page, IDC_BG_COLOUR2, kBlue);
    EXPECT_EQ(part.m_frameBlock.kind, 1);
    EXPECT_EQ(part.m_frameBlock.colour, kBlue) << "the pattern colour";
    EXPECT_EQ(part.m_frameBlock.colour2, kRed) << "the face colour";
    EXPECT_EQ(part.m_fillBlock.kind, 0) << "the background's own fill is untouched";
}

TEST_F(BackgroundPagesTest, ClearingTheFrameHidesEveryFrameControl) {
    part.m_frameOn = 1;
    // A gradient frame has the most controls of its own, so the chooser's grid and samples are
    // there to be hidden too.
    part.m_frameBlock.kind = 2;
    auto& page = Open<CBackGroundFramePage>(BackgroundPage::frame);
    EXPECT_TRUE(Visible(page, CGradientChooser::IDC_STYLE_GRID));
    Check(page, IDC_BG_FRAME_ON, false);
    EXPECT_EQ(part.m_frameOn, 0);
    // The ids come from different enums, and a braced list in a range loop needs one type, hence
    // the casts.
    for (const int id : {static_cast<int>(IDC_BG_WIDTH), static_cast<int>(IDC_BG_WIDTH_SLIDER),
                         static_cast<int>(IDC_BG_KIND_COLOUR), static_cast<int>(IDC_BG_DETAILS),
                         static_cast<int>(CGradientChooser::IDC_STYLE_GRID),
                         static_cast<int>(CGradientChooser::IDC_SAMPLE_FIRST)}) {
        EXPECT_FALSE(Visible(page, id)) << id;
    }
    Check(page, IDC_BG_FRAME_ON, true);
    EXPECT_EQ(part.m_frameOn, 1);
    // The grid is back without choosing the kind again, so switching the frame off does not lose
    // its kind.
    EXPECT_TRUE(Visible(page, CGradientChooser::IDC_STYLE_GRID));
}

// Preview ------------------------------------------------------------------------------------

CVxBackGround& Filled(CVxBackGround& part, COLORREF colour) {
    part.m_fillBlock.kind = 0;
    part.m_fillBlock.colour = colour;
    return part;
}

TEST(BackgroundPreview, ThePartsPreviewIsInsetByATenthAndLeavesTheMarkOff) {
    MemoryCanvas canvas(100, 60);
    // Black is neither the fill nor the paper colour, so white found later must have been painted
    // by DrawPreview itself.
    canvas.Clear(RGB(0, 0, 0));
    CVxBackGround part;
    Filled(part, kRed).DrawPreview(&canvas.dc, RECT{0, 0, 100, 60}, 0);
    EXPECT_EQ(canvas.At(5, 3), kWhite);
    EXPECT_EQ(canvas.At(50, 30), kRed);
    // A tenth of 100 leaves 10 pixels free at each side, so the fill covers x from 10 up to but
    // not including 90. Pixels 9 and 90 are the first ones outside.
    EXPECT_EQ(canvas.At(9, 30), kWhite);
    EXPECT_EQ(canvas.At(10, 30), kRed);
    EXPECT_EQ(canvas.At(90, 30), kWhite);
    EXPECT_EQ(part.m_previewScale, 0);
}

TEST(BackgroundPreview, TheLabelRegionHasAHoleOnlyForHoledKindsWithoutBlurModeOne) {
    struct Case {
        int kind;
        int mode;
        bool hole;
    };
    // Kinds 3, 4 and 5 have a hole, unless the blur mode is 1. Mode 3 does not close it, and
    // neither 0, 7 nor the -1 of plain paper has one to begin with.
    const Case cases[] = {{3, 0, true},  {4, 3, true},  {5, 0, true},  {3, 1, false},
                          {0, 0, false}, {7, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        CRgn region;
        CBackGroundCheckPage::BuildLabelRegion(region, RECT{0, 0, 90, 60}, c.kind, c.mode);
        EXPECT_EQ(region.PtInRegion(45, 30) == FALSE, c.hole) << c.kind << " " << c.mode;
        // The hole is 60 / 3 = 20 across and centred on (45, 30), so it reaches up to about y =
        // 20. The point at y = 18 is just above it and belongs to the label.
        EXPECT_TRUE(region.PtInRegion(45, 18)) << "the hole is a third of 60 across";
        EXPECT_TRUE(region.PtInRegion(2, 2));
    }
}

TEST(BackgroundPreview, APlainPageShowsThePapersRectangle) {
    // The largest centred square in 300 by 200 has a side of 200, which leaves (300 - 200) / 2 =
    // 50 at the left and right. The preview area then drops a tenth of the side, 20, all round and
    // is 160 wide.
    const RECT square = CBackGroundCheckPage::SquareBox(RECT{0, 0, 300, 200});
    EXPECT_EQ(CRect(square), CRect(50, 0, 250, 200));
    const RECT area = CBackGroundCheckPage::PreviewArea(square);
    EXPECT_EQ(CRect(area), CRect(70, 20, 230, 180));
    // The sheet is fitted to the area's height and keeps its shape: 2100 * 160 / 2970 is 113.1,
    // cut to 113.
    const RECT a4 = CBackGroundCheckPage::LabelTarget(area, DPoint{2100, 2970});
    EXPECT_EQ(a4.bottom - a4.top, 160);
    EXPECT_EQ(a4.right - a4.left, 113);

    MemoryCanvas canvas(300, 200);
    CVxBackGround part;
    // The blur sends the drawing through the mask, the path that cuts a hole for some kinds. Kind
    // -1 must stay whole there and must not spread past the paper's edge.
    part.edgeBlur = 5;
    Filled(part, kBlue);
    CBackGroundCheckPage::DrawLabel(canvas.dc, part, a4, -1);
    EXPECT_EQ(canvas.At((a4.left + a4.right) / 2, (a4.top + a4.bottom) / 2), kBlue)
        << "no hole on plain paper";
    EXPECT_EQ(canvas.At(a4.left - 2, 100), kWhite) << "nothing outside the paper";
    EXPECT_EQ(part.m_previewScale, 0);
}

TEST(BackgroundPreview, WithoutBlurTheTransparencyIsNotApplied) {
    const RECT target{10, 10, 90, 90};
    for (const int blur : {0, 3}) {
        MemoryCanvas canvas(100, 100);
        CVxBackGround part;
        Filled(part, kBlue);
        part.transparency = 50;
        part.edgeBlur = blur;
        CBackGroundCheckPage::DrawLabel(canvas.dc, part, target, 0);
        // The point is 20 pixels below the target's top, far enough in that a blur of 3 does not
        // reach it. What is measured is the transparency alone.
        const COLORREF middle = canvas.At(50, 30);
        if (blur == 0) {
            EXPECT_EQ(middle, kBlue) << "the direct path";
        } else {
            // Half of pure blue over white leaves red near 127 and blue at 255. An opaque fill
            // would have red at 0.
            EXPECT_GT(GetRValue(middle), 100) << "half transparent over white";
            EXPECT_EQ(GetBValue(middle), 255);
        }
        EXPECT_EQ(part.m_previewScale, 0);
    }
}

// The preview page as a person sees it: a gradient business card with a patterned frame, a
// rounded label with a picture-less radial fill, and a CD label with a blurred edge.
TEST(BackgroundPreview, GoldenRectangleRoundedAndBlurredCdLabel) {
    // Three tiles of 180 pixels stand side by side, one for each case, so a single image covers
    // all three label shapes.
    MemoryCanvas canvas(540, 200);
    struct Case {
        DPoint cell;
        int kind;
        int blur;
    };
    const Case cases[] = {{{910, 550}, 0, 0}, {{600, 400}, 7, 0}, {{1170, 1170}, 3, 6}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CVxBackGround part;
        part.m_fillBlock.kind = 2;
        // The rounded label, kind 7, gets the radial gradient and the other two the linear one.
        part.m_fillBlock.gradientKind = c.kind == 7 ? 1 : 0;
        part.m_fillBlock.rotation = 45;
        part.m_fillBlock.offsetX = 50;
        part.m_fillBlock.offsetY = 50;
        SetStops(part.m_fillBlock,
                 {{0, RGB(250, 210, 60)}, {50, RGB(230, 80, 40)}, {100, RGB(40, 60, 160)}});
        part.m_frameOn = 1;
        part.m_frameBlock.width = 30;
        part.m_frameBlock.kind = 1;
        part.m_frameBlock.hatch = 2;
        part.m_frameBlock.colour = RGB(20, 90, 40);
        part.m_frameBlock.colour2 = RGB(240, 240, 200);
        part.edgeBlur = c.blur;
        // The blurred label is of kind 3, and blur mode 1 would close its hole. Mode 0 keeps the
        // hole in the picture, while the others keep a new part's 3.
        part.m_edgeShape = c.blur != 0 ? 0 : 3;
        const int x = static_cast<int>(i) * 180;
        // The tile is painted first in a strong colour, so the cut edge, the hole and the blur
        // stand out against it.
        canvas.dc.FillSolidRect(x, 0, 180, 200, RGB(0x98, 0x4E, 0x00));
        const RECT area = CBackGroundCheckPage::PreviewArea(
            CBackGroundCheckPage::SquareBox({x, 10, x + 180, 190}));
        CBackGroundCheckPage::DrawLabel(canvas.dc, part,
                                        CBackGroundCheckPage::LabelTarget(area, c.cell), c.kind);
    }
    // Saved before the comparison, so the picture can be looked at when it does not match.
    SaveForReview(canvas.Image(), "background_preview.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "dialogs/background_preview.png", 60));
}

} // namespace
