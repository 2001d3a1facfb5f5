// The effect page used as a user does: the sliders show the stored transparency and blur in
// their steps and store the step's value when touched, a typed offset is taken only within
// -50 to 50, the shadow controls show only while the shadow is on, and the preview part draws
// the picture with its shadow.
#include "imageadjust/DibEffect.h"

#include "DibPageRun.h"
#include "imageadjust/DibPageKinds.h"
#include "resources/DibEffectPageTemplate.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

// Serves both as what Run puts into the sheet and as what it reads back. An empty one means no
// transparency, no blur and the default shadow settings.
struct Values {
    int transparency = 0;
    int blur = 0;
    PhotoLayout shadow;
};

class DibEffectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(picture.Attach(MakeBandPicture()), kDibOk); }

    // Copies the values into the sheet, runs act on the effect page and reads the same three back.
    // The callback answers IDCANCEL, so changes have to reach the sheet while the page is in use.
    Values Run(const Values& values, const std::function<void(CDibEffect&)>& act) {
        CDibSheet sheet("イメージ", 0);
        sheet.sourceImage = &picture;
        sheet.partTransparency = values.transparency;
        sheet.partBlur = values.blur;
        sheet.shadow = values.shadow;
        RunOnPage<CDibEffect>(sheet, DibPage::effect, [&](CDibEffect& page, CPropertySheet&) {
            act(page);
            return IDCANCEL;
        });
        // The order has to follow the members of Values: transparency and blur are both int, so
        // swapping them would still compile.
        return {sheet.partTransparency, sheet.partBlur, sheet.shadow};
    }

    static int SliderPos(CWnd& page, int id) {
        return static_cast<CSliderCtrl*>(page.GetDlgItem(id))->GetPos();
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibEffectTest, SlidersShowTheStoredStepAndStoreItWhenTouched) {
    struct Case {
        int slider;
        int stored;
        int position;
        int after;
    };
    // A transparency step is 11 and a blur step 4, and a stored value between steps is shown at
    // the lower one: 50 is at position 4 and becomes 4 * 11 = 44, blur 10 is at 2 and becomes 8.
    // The top values 99 and 40 fall on a step and survive.
    for (const Case c :
         {Case{IDC_EFFECT_TRANSPARENCY, 50, 4, 44}, Case{IDC_EFFECT_TRANSPARENCY, 99, 9, 99},
          Case{IDC_EFFECT_BLUR, 10, 2, 8}, Case{IDC_EFFECT_BLUR, 40, 10, 40}}) {
        Values v;
        (c.slider == IDC_EFFECT_TRANSPARENCY ? v.transparency : v.blur) = c.stored;
        int shown = -1;
        const Values after = Run(v, [&](CDibEffect& page) {
            shown = SliderPos(page, c.slider);
            // Sliding to the position already shown counts as a touch, so the stored value snaps
            // to its step although the slider does not move.
            Slide(page, c.slider, shown);
        });
        EXPECT_EQ(shown, c.position) << c.stored;
        EXPECT_EQ(c.slider == IDC_EFFECT_TRANSPARENCY ? after.transparency : after.blur, c.after)
            << c.stored;
    }
}

TEST_F(DibEffectTest, TypedOffsetsAreTakenOnlyWithinFifty) {
    struct Case {
        int edit;
        int slider;
        const char* text;
        int offset; // from 10
    };
    // 60 and -51 are outside the range and leave the offset at 10, while 50 is the limit itself
    // and is taken.
    for (const Case c : {Case{IDC_EFFECT_SHADOW_X_EDIT, IDC_EFFECT_SHADOW_X_SLIDER, "60", 10},
                         Case{IDC_EFFECT_SHADOW_X_EDIT, IDC_EFFECT_SHADOW_X_SLIDER, "-20", -20},
                         Case{IDC_EFFECT_SHADOW_Y_EDIT, IDC_EFFECT_SHADOW_Y_SLIDER, "-51", 10},
                         Case{IDC_EFFECT_SHADOW_Y_EDIT, IDC_EFFECT_SHADOW_Y_SLIDER, "50", 50}}) {
        Values v;
        // The shadow is on from the start because its edits and sliders are hidden without it.
        v.shadow.shadowOn = 1;
        v.shadow.shadowOffsetX = 10;
        v.shadow.shadowOffsetY = 10;
        int slider = 0;
        const Values after = Run(v, [&](CDibEffect& page) {
            page.SetDlgItemText(c.edit, c.text);
            slider = SliderPos(page, c.slider);
        });
        const int offset = c.edit == IDC_EFFECT_SHADOW_X_EDIT ? after.shadow.shadowOffsetX
                                                              : after.shadow.shadowOffsetY;
        EXPECT_EQ(offset, c.offset) << c.text;
        // The offset sliders use the value itself as their position, so -20 is expected at -20
        // with no shift.
        EXPECT_EQ(slider, c.offset) << c.text;
    }
}

TEST_F(DibEffectTest, ShadowControlsShowOnlyWhileTheShadowIsOn) {
    // The flags start opposite to what is expected, so a callback that left them alone would fail
    // the checks.
    bool shownBefore = true;
    bool shownAfter = false;
    CString offsetText;
    const Values after = Run({}, [&](CDibEffect& page) {
        shownBefore = page.GetDlgItem(IDC_EFFECT_SHADOW_X_SLIDER)->IsWindowVisible() != 0;
        // Has to come before the slides below, since the shadow controls appear only once the
        // shadow is switched on.
        ClickMark(page, IDC_EFFECT_SHADOW_ON);
        shownAfter = page.GetDlgItem(IDC_EFFECT_SHADOW_BLUR)->IsWindowVisible() != 0;
        Slide(page, IDC_EFFECT_SHADOW_X_SLIDER, 25);
        Slide(page, IDC_EFFECT_SHADOW_BLUR, 7);
        page.GetDlgItemText(IDC_EFFECT_SHADOW_X_EDIT, offsetText);
    });
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter);
    EXPECT_EQ(after.shadow.shadowOn, 1);
    EXPECT_EQ(after.shadow.shadowOffsetX, 25);
    EXPECT_STREQ(offsetText.c_str(), "25");
    EXPECT_EQ(after.shadow.shadowBlur, 7);
}

TEST_F(DibEffectTest, PreviewPartDrawsThePictureWithItsShadow) {
    Values v;
    v.shadow.shadowOn = 1;
    v.shadow.shadowColour = RGB(90, 90, 90);
    v.shadow.shadowOffsetX = 12;
    v.shadow.shadowOffsetY = 12;
    Run(v, [&](CDibEffect& page) {
        // The preview part must already hold the sheet's shadow before anything has been painted.
        EXPECT_EQ(page.PreviewPart().m_photoLayout.shadowOffsetX, 12);
        MemoryCanvas canvas(120, 120);
        PaintPreview(page, canvas, 120, 120);
        EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/effect_preview_shadow.png"));
        // Position 4 stands for 4 * 11 = 44, and the part has to take it at once, before the next
        // painting.
        Slide(page, IDC_EFFECT_TRANSPARENCY, 4);
        EXPECT_EQ(page.PreviewPart().transparency, 44) << "a change reaches the preview part";
        // Wiped to white first, because a picture drawn half transparent over the earlier one
        // would let it show through.
        canvas.Clear(RGB(255, 255, 255));
        PaintPreview(page, canvas, 120, 120);
        EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/effect_preview_transparent.png"));
    });
}

} // namespace
