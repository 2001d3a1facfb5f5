// The gradient chooser on a page, as a fill page will hold it: the sample buttons it takes
// over, a sample clicked, its controls hidden and shown, the details dialog run and taken back,
// and the picture buttons a page enables only while a picture picker is installed.
#include "controls/FillPicturePicker.h"
#include "controls/GradSetDialog.h"
#include "controls/GradientChooser.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "support/ModalAnswer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// The template is registered under this number and the page is created from it, so both uses must
// agree.
constexpr int kHostDialog = 39001;
constexpr int kPictureButton = 1029;
// Items whose style lacks this start hidden, as the style grid's scroll bar does.
constexpr DWORD kShown = WS_VISIBLE;

// Places sample i in rows of six, 22 units apart: sample 7 is in column 1 of row 1, at x = 8 + 22
// = 30 and y = 120 + 22 = 142. The ids run on without a gap because a click is turned into a
// sample by its distance from the first id.
#define VX_SAMPLE(i)                                                                               \
    {                                                                                              \
        CGradientChooser::IDC_SAMPLE_FIRST + (i), "BUTTON", "", BS_OWNERDRAW | kShown,             \
            8 + ((i) % 6) * 22, 120 + ((i) / 6) * 22, 20, 20                                       \
    }

// The chooser finds its controls by these ids, so the page has to use the chooser's own constants.
const DialogItemTemplate kItems[] = {
    {CGradientChooser::IDC_STYLE_GRID, "STATIC", "", SS_BLACKFRAME | kShown, 8, 8, 160, 90},
    {CGradientChooser::IDC_STYLE_SCROLL, "SCROLLBAR", "", SBS_VERT, 170, 8, 10, 90},
    {CGradientChooser::IDC_SAMPLE_SCROLL, "SCROLLBAR", "", SBS_VERT | kShown, 144, 120, 10, 42},
    VX_SAMPLE(0),
    VX_SAMPLE(1),
    VX_SAMPLE(2),
    VX_SAMPLE(3),
    VX_SAMPLE(4),
    VX_SAMPLE(5),
    VX_SAMPLE(6),
    VX_SAMPLE(7),
    VX_SAMPLE(8),
    VX_SAMPLE(9),
    VX_SAMPLE(10),
    VX_SAMPLE(11),
    {CGradientChooser::IDC_REPEAT_EDIT, "EDIT", "1", ES_LEFT | kShown, 8, 170, 30, 12},
    {1075, "STATIC", "", SS_BLACKFRAME | kShown, 190, 8, 100, 100},
    {kPictureButton, "BUTTON", "イメージの選択", BS_PUSHBUTTON | kShown, 190, 120, 60, 14},
};

#undef VX_SAMPLE

const DialogTemplate kHost = {
    kHostDialog, WS_POPUP | WS_CAPTION, "host", "ＭＳ Ｐゴシック", 9, 0, 0, 300, 190, kItems};

class ChooserPageTest : public ::testing::Test {
protected:
    // The template must be registered before Create looks it up by number. The chooser gets its
    // colours and style first and is attached to the page last.
    void SetUp() override {
        RegisterDialogTemplate(kHost);
        ASSERT_TRUE(page.Create(kHostDialog, nullptr));
        page.ShowWindow(SW_SHOW);
        // Zero means a known stop list without inner stops: a plain gradient from the start colour
        // to the end colour.
        chooser.m_nInner = 0;
        chooser.m_startColour = RGB(255, 0, 0);
        chooser.m_endColour = RGB(0, 0, 255);
        // Cell 5 is of kind 8, which the tests below count on.
        chooser.ChooseStyleCell(5);
        chooser.Attach(page);
    }
    void TearDown() override { page.DestroyWindow(); }

    // Declared before the chooser so that it outlives the chooser attached to it.
    CDialog page;
    CGradientChooser chooser;
};

TEST_F(ChooserPageTest, TheStripShowsTwelveSamplesAndAClickAppliesOne) {
    for (int i = 0; i < CGradientChooser::kShownSamples; ++i) {
        CWnd* button = page.GetDlgItem(CGradientChooser::IDC_SAMPLE_FIRST + i);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsWindowVisible()) << i;
    }
    // A page is two rows of six, so the strip now starts at sample 12 and its third button stands
    // for 12 + 2 = 14.
    chooser.ScrollColourSamples(SB_PAGEDOWN, 0);
    chooser.ChooseColourSample(CGradientChooser::IDC_SAMPLE_FIRST + 2);
    EXPECT_EQ(chooser.m_nHighlighted, 14);
    EXPECT_EQ(chooser.m_startColour, chooser.m_samples[14].colours[0]);
    // The samples are built from the current settings, so applying one changes the colours and
    // leaves the kind as it was.
    EXPECT_EQ(chooser.m_nKind, 8) << "a sample keeps the chosen style";

    chooser.ShowGradientControls(FALSE);
    EXPECT_FALSE(page.GetDlgItem(CGradientChooser::IDC_STYLE_GRID)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(CGradientChooser::IDC_SAMPLE_FIRST)->IsWindowVisible());
    chooser.ShowGradientControls(TRUE);
    EXPECT_TRUE(page.GetDlgItem(CGradientChooser::IDC_SAMPLE_FIRST)->IsWindowVisible());
}

TEST_F(ChooserPageTest, TheDetailsDialogEditsTheSettingsAndOKBringsThemBack) {
    // Differs from the default of 1, so that a repeat count lost on the way through the dialog
    // would show.
    chooser.m_strRepeat = "3";
    {
        // Answers the dialog that OpenDetails runs. The inner block ends this answer before the
        // cancelling one below is set up.
        ModalAnswer<CGradSetDialog> answer([](CGradSetDialog& dialog) {
            EXPECT_TRUE(dialog.m_nStyleIndex == 5);
            // Kind 8: the 拡大 row is the fourth.
            CSliderCtrl* slider = dialog.Slider(3);
            // Setting the position alone tells the dialog nothing; the scroll message after it
            // makes the dialog store the value, as 100 - 25 = 75.
            slider->SetPos(25);
            dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 25),
                               reinterpret_cast<LPARAM>(static_cast<CWnd*>(slider)));
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(chooser.OpenDetails());
        EXPECT_EQ(answer.answered, 1);
        // Parameter A is the high word of m_nParamA; the low word holds the flags.
        EXPECT_EQ(chooser.m_nParamA >> 16, 75);
        EXPECT_EQ(chooser.m_strRepeat, CString("3")) << "the repeat count comes back too";
        EXPECT_EQ(chooser.m_samples[0].parameterA, 75) << "the samples follow";
    }
    ModalAnswer<CGradSetDialog> cancel(
        [](CGradSetDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    // A cancelled run answers FALSE and the value taken over from the first run stays.
    EXPECT_FALSE(chooser.OpenDetails());
    EXPECT_EQ(chooser.m_nParamA >> 16, 75);
}

// Only its being installed matters here; neither method has to deliver a picture or an edit.
class FakePicker : public IFillPicturePicker {
public:
    std::unique_ptr<CVxImageItem> PickFillImage(BOOL) override { return nullptr; }
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>&) override { return FALSE; }
};

TEST_F(ChooserPageTest, PictureButtonsWorkOnlyWithAnInstalledPicker) {
    EnablePictureButton(page, kPictureButton);
    EXPECT_FALSE(page.GetDlgItem(kPictureButton)->IsWindowEnabled());
    FakePicker picker;
    SetFillPicturePicker(&picker);
    // The button does not follow the picker by itself: its state is set at each call, so the page
    // has to ask again after a picker is installed.
    EnablePictureButton(page, kPictureButton);
    EXPECT_TRUE(page.GetDlgItem(kPictureButton)->IsWindowEnabled());
    // The picker is a local object, so it is taken out before it goes out of scope.
    SetFillPicturePicker(nullptr);
}

} // namespace
