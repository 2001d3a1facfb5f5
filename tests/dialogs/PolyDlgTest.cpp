// The polygon dialog: the values it is given are held to their ranges when shown, and OK refuses
// a corner count outside 3 to 60 before a ratio outside 0 to 100, keeping what was typed.
#include "dialogs/PolyDlg.h"

#include "platform/ui/SpinButtonCtrl.h"
#include "resources/PolyDialogTemplate.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Tests the ranges from three directions: values given before the window exists, spinner steps,
// and typed text followed by IDOK. Open copies its arguments into the dialog and creates the
// window, Type and Text write and read the edits, and the recorder shows which of the two messages
// appeared. An accepted OK hides the window, and TearDown destroys it before the next Open; a
// refused one leaves it up, so the refusal test opens once and types again.
const std::string kCornerMessage = "角数は３～６０の間で指定してください。";
const std::string kRatioMessage = "比率は０～１００の間で指定してください。";

class PolyDlgTest : public ::testing::Test {
protected:
    void Open(int corners, int shape, int ratio) {
        // The members are filled before Create because the controls take their first contents from
        // them.
        dialog.cornerCount = corners;
        dialog.polyShape = shape;
        dialog.starRatio = ratio;
        ASSERT_TRUE(dialog.Create(IDD_POLY));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::string Text(int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.c_str();
    }
    void Type(const char* corners, const char* ratio) {
        dialog.SetDlgItemText(IDC_POLY_CORNERS, corners);
        dialog.SetDlgItemText(IDC_POLY_RATIO, ratio);
    }

    // Declared before the dialog, so it is constructed first and destroyed last, and the dialog
    // never outlives it.
    MessageRecorder messages;
    CPolyDlg dialog;
};

TEST_F(PolyDlgTest, TheGivenValuesAreShownWithinTheirRanges) {
    // Corners 2 and 61 move to the nearest ends, 3 and 60, and ratios -1 and 150 to 0 and 100. A
    // shape of 5 checks the star just as 1 does.
    const struct {
        const char* name;
        int corners, shape, ratio;
        const char* cornerText;
        UINT star;
        const char* ratioText;
    } cases[] = {
        {"as given", 5, 0, 38, "5", 0, "38"},
        {"below both ranges", 2, 1, -1, "3", 1, "0"},
        {"above both ranges", 61, 0, 150, "60", 0, "100"},
        {"any other star flag is a star", 7, 5, 50, "7", 1, "50"},
    };
    for (const auto& c : cases) {
        Open(c.corners, c.shape, c.ratio);
        EXPECT_EQ(Text(IDC_POLY_CORNERS), c.cornerText) << c.name;
        EXPECT_EQ(Text(IDC_POLY_RATIO), c.ratioText) << c.name;
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_POLY_STAR), c.star) << c.name;
        // The star column is 0 or 1, so the subtraction gives the opposite state: exactly one of
        // the two buttons is checked.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_POLY_POLYGON), 1u - c.star) << c.name;
        TearDown();
    }
}

TEST_F(PolyDlgTest, TheSpinnersStepWithinTheRanges) {
    Open(60, 0, 100);
    auto* corners = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_POLY_CORNERS_SPIN));
    auto* ratio = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_POLY_RATIO_SPIN));
    // A missing control or one of another type gives null from the cast; stopping here keeps the
    // steps below from using it.
    ASSERT_NE(corners, nullptr);
    ASSERT_NE(ratio, nullptr);
    int lower = 0;
    int upper = 0;
    corners->GetRange(lower, upper);
    EXPECT_EQ(std::vector<int>({lower, upper}), std::vector<int>({3, 60}));
    ratio->GetRange(lower, upper);
    EXPECT_EQ(std::vector<int>({lower, upper}), std::vector<int>({0, 100}));
    // Both values stand at their upper ends, so a step up changes nothing.
    corners->Step(true);
    ratio->Step(true);
    EXPECT_EQ(Text(IDC_POLY_CORNERS), "60");
    EXPECT_EQ(Text(IDC_POLY_RATIO), "100");
    // The spinners must start from the text now in the edits; a step down from 3 and 0 then has
    // nowhere to go.
    Type("3", "0");
    corners->Step(false);
    ratio->Step(false);
    EXPECT_EQ(Text(IDC_POLY_CORNERS), "3");
    EXPECT_EQ(Text(IDC_POLY_RATIO), "0");
}

TEST_F(PolyDlgTest, OutOfRangeValuesAreRefusedCornersFirstAndTheDialogStays) {
    Open(5, 0, 38);
    // The pair 0 and 150 breaks both ranges, and the single corner message shows that the corners
    // are checked first. An empty corner count is refused like one out of range.
    const struct {
        const char* corners;
        const char* ratio;
        const std::string& message;
    } cases[] = {
        {"61", "50", kCornerMessage}, {"0", "150", kCornerMessage}, {"2", "50", kCornerMessage},
        {"", "50", kCornerMessage},   {"5", "101", kRatioMessage},  {"60", "-1", kRatioMessage},
    };
    for (const auto& c : cases) {
        // Emptied for each pass, so the comparison below demands exactly one message and not
        // merely the right one among several.
        messages.texts.clear();
        Type(c.corners, c.ratio);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message})
            << c.corners << " " << c.ratio;
        EXPECT_TRUE(dialog.IsWindowVisible()) << c.corners << " " << c.ratio;
        EXPECT_EQ(Text(IDC_POLY_CORNERS), c.corners) << "kept as typed";
        EXPECT_EQ(Text(IDC_POLY_RATIO), c.ratio) << "kept as typed";
    }
}

TEST_F(PolyDlgTest, OkHandsBackTheValuesAtTheEndsOfTheRanges) {
    // The dialog opens as a polygon each time, so the star row also proves that polyShape follows
    // the checked button.
    const struct {
        const char* corners;
        const char* ratio;
        int shapeButton;
        int cornerCount, polyShape, starRatio;
    } cases[] = {
        {"3", "0", IDC_POLY_STAR, 3, 1, 0},
        {"60", "100", IDC_POLY_POLYGON, 60, 0, 100},
    };
    for (const auto& c : cases) {
        Open(5, 0, 38);
        Type(c.corners, c.ratio);
        dialog.CheckRadioButton(IDC_POLY_POLYGON, IDC_POLY_STAR, c.shapeButton);
        // The ratio can be edited for the polygon as well as for the star.
        EXPECT_TRUE(dialog.GetDlgItem(IDC_POLY_RATIO)->IsWindowEnabled()) << c.corners;
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(messages.texts.empty()) << c.corners;
        EXPECT_FALSE(dialog.IsWindowVisible()) << c.corners;
        EXPECT_EQ(dialog.cornerCount, c.cornerCount);
        EXPECT_EQ(dialog.polyShape, c.polyShape);
        EXPECT_EQ(dialog.starRatio, c.starRatio);
        TearDown();
    }
}

} // namespace
