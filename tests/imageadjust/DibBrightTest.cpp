// The image quality page used as a user does: typed values are taken only in range, leaving
// the page with a bad one names it once and keeps the user there, gamma keeps two decimals,
// the mosaic's stored size picks its radio, toning colours follow their radios and リセット
// clears every value.
#include "imageadjust/DibBright.h"

#include "DibPageRun.h"
#include "imageadjust/DibPageKinds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibBrightPageTemplate.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The four texts are compared whole with what the recorder caught, so half-width kana, spacing and
// the full-width tilde all count. The contrast and brightness texts have spaces around the range,
// the gamma text has none.
const std::string kContrastRange = "ｺﾝﾄﾗｽﾄは -100 ～ 100 の間で指定してください。";
const std::string kBrightnessRange = "明るさは -100 ～ 100 の間で指定してください。";
const std::string kGammaRange = "ｶﾞﾝﾏ補正値は0.01～5.00の間で指定してください。";
// Expected for text that is no number at all, such as "abc"; a number outside the limits, such as
// 7 for gamma, gets the range text instead.
const std::string kUnreadable = "数値を入力してください。";

class DibBrightTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test opens a sheet on a
    // picture that failed to attach.
    void SetUp() override { ASSERT_EQ(picture.Attach(MakeBandPicture()), kDibOk); }

    // Opens the type-0 sheet on the page with settings, runs act and returns what the sheet
    // holds afterwards.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibBright&, CPropertySheet&)>& act) {
        // The sheet lives only for this call. It gets its own copy of settings but just the
        // address of the fixture's picture, which outlives it.
        CDibSheet sheet("イメージ", 0);
        sheet.workSettings = settings;
        sheet.sourceImage = &picture;
        // The callback answers IDCANCEL, so the tests expect a change in workSettings as soon as a
        // control is used, without an OK.
        RunOnPage<CDibBright>(sheet, DibPage::bright, [&](CDibBright& page, CPropertySheet& s) {
            act(page, s);
            return IDCANCEL;
        });
        return sheet.workSettings;
    }

    // The cast is unchecked, so id must name a slider that exists on the page; the same holds for
    // the spin in SpinPos.
    static int SliderPos(CWnd& page, int id) {
        return static_cast<CSliderCtrl*>(page.GetDlgItem(id))->GetPos();
    }
    static int SpinPos(CWnd& page, int id) {
        return static_cast<CSpinButtonCtrl*>(page.GetDlgItem(id))->GetPos();
    }
    static CString Text(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    DibPageKinds kinds;
    CDIB picture;
};

// Sizes 4, 8, 16, 24 and 32 belong to radios 0 to 4. The check, the radios, their enabled state
// and the list must all agree on one stored size.
TEST_F(DibBrightTest, StoredMosaicSizesPickTheirRadio) {
    struct Case {
        int size;
        int radio; // -1: the check clear and no radio
    };
    // Two sizes match no radio exactly: 12 is shown as 16 (radio 2), and 100 falls to the largest
    // block, 32 (radio 4).
    for (const Case c : {Case{0, -1}, Case{4, 0}, Case{8, 1}, Case{12, 2}, Case{16, 2}, Case{24, 3},
                         Case{32, 4}, Case{100, 4}}) {
        ImageAdjustSettings s;
        s.mosaicBlock = c.size;
        Run(s, [&](CDibBright& page, CPropertySheet&) {
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_BRIGHT_MOSAIC_ON), c.radio >= 0 ? 1U : 0U)
                << c.size;
            for (int i = 0; i < 5; ++i) {
                // With radio -1 no i matches, so size 0 requires all five radios to be clear.
                EXPECT_EQ(page.IsDlgButtonChecked(IDC_BRIGHT_MOSAIC_FIRST + i),
                          i == c.radio ? 1U : 0U)
                    << c.size << " radio " << i;
                EXPECT_EQ(page.GetDlgItem(IDC_BRIGHT_MOSAIC_FIRST + i)->IsWindowEnabled(),
                          c.radio >= 0 ? TRUE : FALSE);
            }
            // Row 0 of the list stands for no mosaic, so rows run one ahead of the radios: size 0
            // gives -1 + 1 = 0, a selected row and not an empty selection, and size 24 gives row
            // 4.
            EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(IDC_BRIGHT_MOSAIC_LIST))->GetCurSel(),
                      c.radio + 1);
        });
    }
}

TEST_F(DibBrightTest, MosaicCheckAndRadiosStoreTheBlockSize) {
    // Starts without a mosaic, switches it on and then moves to another radio, so both ways of
    // choosing a block are used on one page.
    const ImageAdjustSettings after = Run({}, [](CDibBright& page, CPropertySheet&) {
        ClickMark(page, IDC_BRIGHT_MOSAIC_ON);
        EXPECT_EQ(page.mosaicIndex, 1) << "switched on, the smallest block is taken";
        ClickMark(page, IDC_BRIGHT_MOSAIC_FIRST + 3);
    });
    EXPECT_EQ(after.mosaicBlock, 24);
    ImageAdjustSettings s;
    s.mosaicBlock = 16;
    // The second run starts with the check set by the stored 16, so the same click now switches
    // the mosaic off and the size must go back to 0.
    const ImageAdjustSettings off =
        Run(s, [](CDibBright& page, CPropertySheet&) { ClickMark(page, IDC_BRIGHT_MOSAIC_ON); });
    EXPECT_EQ(off.mosaicBlock, 0);
}

// Both values start at 10, which is neither a limit nor a default, so a refused text shows up as
// an unchanged 10 and not as a reset to 0.
TEST_F(DibBrightTest, TypedValuesAreTakenOnlyInRange) {
    struct Case {
        int edit;
        int slider;
        const char* text;
        int stored; // brightness or contrast afterwards, from 10
    };
    // 150 and -101 lie outside -100 to 100 and leave 10 in place; -40 is taken, and so is 100,
    // because the limit itself belongs to the range.
    for (const Case c : {Case{IDC_BRIGHT_BRIGHTNESS_EDIT, IDC_BRIGHT_BRIGHTNESS_SLIDER, "150", 10},
                         Case{IDC_BRIGHT_BRIGHTNESS_EDIT, IDC_BRIGHT_BRIGHTNESS_SLIDER, "-40", -40},
                         Case{IDC_BRIGHT_CONTRAST_EDIT, IDC_BRIGHT_CONTRAST_SLIDER, "-101", 10},
                         Case{IDC_BRIGHT_CONTRAST_EDIT, IDC_BRIGHT_CONTRAST_SLIDER, "100", 100}}) {
        ImageAdjustSettings s;
        s.brightness = 10;
        s.contrast = 10;
        int slider = -1;
        const ImageAdjustSettings after = Run(s, [&](CDibBright& page, CPropertySheet&) {
            // Setting the text stands in for typing. The slider is read straight afterwards, so
            // the page has to react to the change itself and not wait until the edit loses the
            // focus.
            page.SetDlgItemText(c.edit, c.text);
            slider = SliderPos(page, c.slider);
        });
        const int value = c.edit == IDC_BRIGHT_BRIGHTNESS_EDIT ? after.brightness : after.contrast;
        EXPECT_EQ(value, c.stored) << c.text;
        // Slider positions start at 0 for -100: a stored -40 is position 60, 100 is position 200,
        // and a refused text leaves the slider at 110.
        EXPECT_EQ(slider, c.stored + 100) << c.text;
    }
}

TEST_F(DibBrightTest, LeavingWithABadValueNamesItOnceAndStays) {
    struct Case {
        const char* name;
        int edit;
        const char* text;
        const std::string& message;
    };
    // The two gamma cases separate the messages: 7 can be read but exceeds 5.00, while "abc"
    // cannot be read as a number.
    const Case cases[] = {
        {"contrast", IDC_BRIGHT_CONTRAST_EDIT, "150", kContrastRange},
        {"brightness", IDC_BRIGHT_BRIGHTNESS_EDIT, "-150", kBrightnessRange},
        {"gamma out of range", IDC_BRIGHT_GAMMA_EDIT, "7", kGammaRange},
        {"gamma unreadable", IDC_BRIGHT_GAMMA_EDIT, "abc", kUnreadable},
    };
    for (const Case& c : cases) {
        // A new recorder per case keeps the count of messages from carrying over to the next one.
        MessageRecorder messages;
        bool stayedOnTab = false;
        bool stayedOnOk = false;
        // Starts at a count no case expects, so a callback that did not run cannot pass for
        // silence while typing.
        size_t whileTyping = 99;
        Run({}, [&](CDibBright& page, CPropertySheet& s) {
            page.SetDlgItemText(c.edit, c.text);
            whileTyping = messages.texts.size();
            // First attempt to leave, through the tabs. It has to be refused, or the OK below
            // would be handled with another page active and would no longer test this one.
            s.SetActivePage(0);
            stayedOnTab = s.GetActivePage() == &page;
            s.SendMessage(WM_COMMAND, IDOK, 0);
            // A refused OK must keep the page active and the sheet's window alive, so both are
            // checked while the sheet is still running.
            stayedOnOk = s.GetActivePage() == &page && s.GetSafeHwnd() != nullptr;
        });
        EXPECT_EQ(whileTyping, 0U) << c.name << ": nothing is said while typing";
        // Fatal on purpose, since the next lines index both texts. A count of 2 also rules out a
        // refusal that reports the same value twice.
        ASSERT_EQ(messages.texts.size(), 2U) << c.name << ": once for the tab, once for OK";
        EXPECT_EQ(messages.texts[0], c.message) << c.name;
        EXPECT_EQ(messages.texts[1], c.message) << c.name;
        EXPECT_TRUE(stayedOnTab) << c.name;
        EXPECT_TRUE(stayedOnOk) << c.name;
    }
}

TEST_F(DibBrightTest, GammaKeepsTwoDecimals) {
    struct Case {
        const char* text;
        double gamma;
        const char* shown;
        int spin;
        int slider;
    };
    // 2.345 is cut to 2.34, not raised to 2.35, and the edit is rewritten to match. 0.015 is
    // expected back as typed, with the spin at 2 and the slider at 1. 0.005 is below 0.01, so
    // gamma stays 1.0 and both controls stay at 100, while the edit keeps the typed text.
    for (const Case c : {Case{"2.345", 2.34, "2.34", 234, 234}, Case{"0.015", 0.015, "0.015", 2, 1},
                         Case{"5", 5.0, "5", 500, 500}, Case{"0.005", 1.0, "0.005", 100, 100}}) {
        CString shown;
        int spin = 0;
        int slider = 0;
        const ImageAdjustSettings after = Run({}, [&](CDibBright& page, CPropertySheet&) {
            page.SetDlgItemText(IDC_BRIGHT_GAMMA_EDIT, c.text);
            shown = Text(page, IDC_BRIGHT_GAMMA_EDIT);
            spin = SpinPos(page, IDC_BRIGHT_GAMMA_SPIN);
            slider = SliderPos(page, IDC_BRIGHT_GAMMA_SLIDER);
        });
        EXPECT_DOUBLE_EQ(after.gamma, c.gamma) << c.text;
        EXPECT_STREQ(shown.c_str(), c.shown) << c.text;
        // Spin and slider count in hundredths of gamma, so 2.34 is position 234 and 5 is 500. They
        // are compared separately because 0.015 puts them at different positions.
        EXPECT_EQ(spin, c.spin) << c.text;
        EXPECT_EQ(slider, c.slider) << c.text;
    }
}

TEST_F(DibBrightTest, SpinsAndSlidersMoveTheValueAndTheOtherControls) {
    CString brightness;
    CString gamma;
    int brightnessSlider = 0;
    const ImageAdjustSettings after = Run({}, [&](CDibBright& page, CPropertySheet&) {
        // Two steps up from 0 make brightness 2, which the edit shows as "2" and the slider as 2 +
        // 100 = 102.
        static_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_BRIGHT_BRIGHTNESS_SPIN))->Step(true);
        static_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_BRIGHT_BRIGHTNESS_SPIN))->Step(true);
        brightness = Text(page, IDC_BRIGHT_BRIGHTNESS_EDIT);
        brightnessSlider = SliderPos(page, IDC_BRIGHT_BRIGHTNESS_SLIDER);
        // One step down is one hundredth: 1.0 becomes 0.99.
        static_cast<CSpinButtonCtrl*>(page.GetDlgItem(IDC_BRIGHT_GAMMA_SPIN))->Step(false);
        // The contrast slider is offset by 100 like the one for brightness, so position 30 stores
        // 30 - 100 = -70.
        Slide(page, IDC_BRIGHT_CONTRAST_SLIDER, 30);
        gamma = Text(page, IDC_BRIGHT_GAMMA_EDIT);
    });
    EXPECT_EQ(after.brightness, 2);
    EXPECT_STREQ(brightness.c_str(), "2");
    EXPECT_EQ(brightnessSlider, 102);
    EXPECT_DOUBLE_EQ(after.gamma, 0.99);
    EXPECT_STREQ(gamma.c_str(), "0.99");
    EXPECT_EQ(after.contrast, -70);
}

TEST_F(DibBrightTest, ToningRadiosSetTheirColourAndColourKeepsTheLastOne) {
    // Both flags start opposite to the expected result, so the checks fail if the callback does
    // not set them.
    bool buttonShownForSepia = true;
    bool buttonShownForColour = false;
    const ImageAdjustSettings after = Run({}, [&](CDibBright& page, CPropertySheet&) {
        ClickMark(page, IDC_BRIGHT_TONING_FIRST + 2);
        buttonShownForSepia = page.GetDlgItem(IDC_BRIGHT_TONING_COLOUR)->IsWindowVisible() != 0;
        // The order matters: the sepia radio stores its colour first, and the colour radio must
        // then change the kind to 3 without touching that colour.
        ClickMark(page, IDC_BRIGHT_TONING_FIRST + 3);
        buttonShownForColour = page.GetDlgItem(IDC_BRIGHT_TONING_COLOUR)->IsWindowVisible() != 0;
    });
    EXPECT_FALSE(buttonShownForSepia);
    EXPECT_TRUE(buttonShownForColour);
    EXPECT_EQ(after.toningKind, 3);
    EXPECT_EQ(after.toningColour, 0x4080C0U) << "the sepia colour stays until another is chosen";
    // Starts from the settings the first run left, kind 3 with the sepia colour, so the 0 expected
    // below proves that the mono radio clears a colour that was really there.
    const ImageAdjustSettings mono = Run(after, [](CDibBright& page, CPropertySheet&) {
        ClickMark(page, IDC_BRIGHT_TONING_FIRST + 1);
        ClickMark(page, IDC_BRIGHT_SOFT_FIRST + 2);
    });
    EXPECT_EQ(mono.toningKind, 1);
    EXPECT_EQ(mono.toningColour, 0U);
    EXPECT_EQ(mono.softness, 50);
}

TEST_F(DibBrightTest, ResetClearsEveryValue) {
    // Every value of this page starts away from its neutral state, so one that the reset misses is
    // noticed. fadeStrength is the counter-check: it must come through unchanged.
    ImageAdjustSettings s;
    s.brightness = 30;
    s.contrast = -20;
    s.gamma = 2.5;
    s.softness = 100;
    s.toningKind = 2;
    s.toningColour = 0x4080C0;
    s.mosaicBlock = 8;
    s.fadeStrength = 40;
    bool mosaicRadiosEnabled = true;
    int gammaSlider = 0;
    const ImageAdjustSettings after = Run(s, [&](CDibBright& page, CPropertySheet&) {
        ClickControl(page, IDC_BRIGHT_RESET);
        mosaicRadiosEnabled = page.GetDlgItem(IDC_BRIGHT_MOSAIC_FIRST)->IsWindowEnabled() != 0;
        gammaSlider = SliderPos(page, IDC_BRIGHT_GAMMA_SLIDER);
    });
    EXPECT_EQ(after.brightness, 0);
    EXPECT_EQ(after.contrast, 0);
    // Neutral gamma is 1.0, not 0, which is why the slider is expected at 100 below.
    EXPECT_DOUBLE_EQ(after.gamma, 1.0);
    EXPECT_EQ(after.softness, 0);
    EXPECT_EQ(after.toningKind, 0);
    EXPECT_EQ(after.toningColour, 0U);
    EXPECT_EQ(after.mosaicBlock, 0);
    EXPECT_EQ(after.fadeStrength, 40) << "the transparency page's value is not this page's";
    EXPECT_FALSE(mosaicRadiosEnabled);
    EXPECT_EQ(gammaSlider, 100);
}

// The adjusted copy is built by painting and dropped by a change, so the test paints, changes a
// value and paints again.
TEST_F(DibBrightTest, PreviewShowsTheValuesTogetherAndAChangeRebuildsIt) {
    ImageAdjustSettings s;
    s.brightness = 30;
    s.toningKind = 2;
    s.toningColour = 0x4080C0;
    s.mosaicBlock = 4;
    Run(s, [&](CDibBright& page, CPropertySheet&) {
        MemoryCanvas canvas(120, 100);
        PaintPreview(page, canvas, 120, 100);
        EXPECT_FALSE(page.AdjustedCopy().IsEmpty());
        EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/bright_preview.png"));
        ClickMark(page, IDC_BRIGHT_SOFT_FIRST + 3);
        EXPECT_TRUE(page.AdjustedCopy().IsEmpty()) << "a change frees the adjusted copy";
        // The canvas is wiped to white so that nothing left from the first painting can get into
        // the second comparison.
        canvas.Clear(RGB(255, 255, 255));
        PaintPreview(page, canvas, 120, 100);
        EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/bright_preview_soft.png"));
    });
}

} // namespace
