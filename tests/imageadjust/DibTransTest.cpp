// The transparency page clicked as a user does: the swatches select the slot the next click on
// the preview fills, the clear button empties only that slot, nothing reacts while the key
// colours are off, and the amount edit takes only 0 to 100.
#include "imageadjust/DibTrans.h"

#include "DibPageRun.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/ui/SliderCtrl.h"
#include "resources/DibTransPageTemplate.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace {

constexpr COLORREF kNone = 0xFFFFFFFF;
constexpr COLORREF kPicked = RGB(1, 2, 3);
// The pixel under the middle of the preview: column 2 of row 1.
constexpr COLORREF kMiddle = RGB(200, 40, 90);

class DibTransTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(picture.Attach(dibtest::Make24(4, 2,
                                                 {RGB(0, 0, 0), RGB(10, 10, 10), RGB(20, 20, 20),
                                                  RGB(30, 30, 30), RGB(40, 40, 40), RGB(50, 50, 50),
                                                  kMiddle, RGB(70, 70, 70)})),
                  kDibOk);
    }

    // Opens the type-0 sheet on the transparency page with settings and runs act on it.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibTrans&)>& act) {
        return SettingsAfterPage<CDibTrans>(picture, settings, DibPage::trans, act);
    }

    static ImageAdjustSettings KeysOn() {
        ImageAdjustSettings s;
        s.keyColoursOn = 1;
        for (COLORREF& key : s.keyColours) {
            key = kPicked;
        }
        return s;
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibTransTest, ClearEmptiesOnlyTheSelectedSlot) {
    struct Case {
        int slot;
        COLORREF cleared;
    };
    for (const Case c : {Case{0, 0xFFFFFF}, Case{1, kNone}, Case{2, kNone}, Case{3, kNone}}) {
        int selected = -1;
        const ImageAdjustSettings after = Run(KeysOn(), [&](CDibTrans& page) {
            ClickControl(page, IDC_TRANS_SWATCH_FIRST + c.slot);
            selected = page.SelectedSlot();
            ClickControl(page, IDC_TRANS_CLEAR);
        });
        EXPECT_EQ(selected, c.slot);
        for (int i = 0; i < CDibTrans::kSlots; ++i) {
            EXPECT_EQ(after.keyColours[i], i == c.slot ? c.cleared : kPicked)
                << "slot " << c.slot << " looking at " << i;
        }
    }
}

TEST_F(DibTransTest, ClearedSlotZeroShowsWhiteAndTheOthersACross) {
    // Whether the middle of a swatch, as it is on the screen, has a black pixel.
    const auto crossed = [](CDibTrans& page, int slot) {
        const QImage shown =
            page.GetDlgItem(IDC_TRANS_SWATCH_FIRST + slot)->GetWidget()->grab().toImage();
        const int cx = shown.width() / 2;
        const int cy = shown.height() / 2;
        for (int y = cy - 1; y <= cy + 1; ++y) {
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if (qGray(shown.pixel(x, y)) < 64) {
                    return true;
                }
            }
        }
        return false;
    };
    ImageAdjustSettings light = KeysOn();
    for (COLORREF& key : light.keyColours) {
        key = RGB(200, 220, 90);
    }
    for (const int slot : {0, 1, 3}) {
        bool before = true;
        bool after = false;
        Run(light, [&](CDibTrans& page) {
            ClickControl(page, IDC_TRANS_SWATCH_FIRST + slot);
            before = crossed(page, slot);
            ClickControl(page, IDC_TRANS_CLEAR);
            after = crossed(page, slot);
        });
        EXPECT_FALSE(before) << slot;
        EXPECT_EQ(after, slot != 0) << slot;
    }
}

TEST_F(DibTransTest, APreviewClickTakesThePictureColourIntoTheSelectedSlot) {
    // A raised brightness changes what the preview shows, not the colour stored.
    ImageAdjustSettings s = KeysOn();
    s.brightness = 50;
    const ImageAdjustSettings after = Run(s, [](CDibTrans& page) {
        ClickControl(page, IDC_TRANS_SWATCH_FIRST + 2);
        ClickControl(page, IDC_TRANS_PREVIEW);
    });
    EXPECT_EQ(after.keyColours[2], kMiddle);
    EXPECT_EQ(after.keyColours[0], kPicked);
}

TEST_F(DibTransTest, WithKeyColoursOffClicksChangeNothing) {
    ImageAdjustSettings s = KeysOn();
    s.keyColoursOn = 0;
    for (const int id : {int{IDC_TRANS_PREVIEW}, IDC_TRANS_SWATCH_FIRST + 1}) {
        int selected = -1;
        const ImageAdjustSettings after = Run(s, [&](CDibTrans& page) {
            ClickControl(page, id);
            selected = page.SelectedSlot();
        });
        EXPECT_EQ(selected, 0) << id;
        EXPECT_TRUE(after == s) << id;
    }
}

TEST_F(DibTransTest, TheAmountEditTakesOnlyZeroToHundred) {
    struct Case {
        const char* text;
        int amount;
    };
    for (const Case c : {Case{"150", 30}, Case{"100", 100}, Case{"0", 0}, Case{"-5", 30}}) {
        ImageAdjustSettings s;
        s.fadeOn = 1;
        s.fadeStrength = 30;
        int slider = -1;
        const ImageAdjustSettings after = Run(s, [&](CDibTrans& page) {
            page.SetDlgItemText(IDC_TRANS_PALE_EDIT, c.text);
            slider = static_cast<CSliderCtrl*>(page.GetDlgItem(IDC_TRANS_PALE_SLIDER))->GetPos();
        });
        EXPECT_EQ(slider, c.amount) << c.text;
        EXPECT_EQ(after.fadeStrength, c.amount) << c.text;
    }
}

} // namespace
