// The border page as a user works it: the width edit takes only 0.0 to 20.0 and leaving with
// more names the range, the spin stops at 0.0, the decorative frame comes back after its check
// is cleared and set again, a frame chosen in a cancelled sheet is freed while one handed on
// belongs to its taker, and the frame's detail sheet closed with nothing changed leaves both of
// the frame's blocks as they were, byte for byte.
#include "imageadjust/DibStyle.h"

#include "controls/FillPicturePicker.h"
#include "engine/PartParams.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibStylePageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FakeFramePicker : public IFillPicturePicker {
public:
    std::unique_ptr<CVxImageItem> PickFillImage(BOOL) override { return nullptr; }
    BOOL EditFrameDetails(std::unique_ptr<CVxImageFrameParts>& frame) override {
        frame = std::make_unique<CVxImageFrameParts>();
        handedOut = frame.get();
        return TRUE;
    }
    CVxImageFrameParts* handedOut = nullptr;
};

class DibStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(picture.Attach(dibtest::Make24(2, 1, {RGB(10, 20, 30), RGB(40, 50, 60)})),
                  kDibOk);
        SetFillPicturePicker(&picker);
    }
    void TearDown() override { SetFillPicturePicker(nullptr); }

    // Opens the type-0 sheet on the border page, runs act and ends with result.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibStyle&, CDibSheet&)>& act,
                            INT_PTR result = IDCANCEL, CVxImageFrameParts* frame = nullptr,
                            std::unique_ptr<CVxImageFrameParts>* taken = nullptr) {
        CDibSheet sheet("イメージ", 0);
        sheet.workSettings = settings;
        sheet.sourceImage = &picture;
        sheet.decoFrame = frame;
        sheet.swapPartFrame = [this](std::unique_ptr<CVxImageFrameParts> next) {
            std::swap(partFrame, next);
            return next;
        };
        auto* page = dynamic_cast<CDibStyle*>(sheet.Page(DibPage::style));
        EXPECT_NE(page, nullptr);
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            auto* dib = dynamic_cast<CDibSheet*>(&s);
            if (dib != nullptr && dib->Type() == 7) {
                return IDOK;
            }
            // Its edits and buttons answer only while the page is on the screen.
            s.ShowWindow(SW_SHOW);
            s.SetActivePage(page);
            act(*page, sheet);
            return result;
        });
        sheet.DoModal();
        if (taken != nullptr) {
            *taken = page->TakeChosenFrame();
        }
        return sheet.workSettings;
    }

    static void Click(CWnd& page, int id) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
    }

    static ImageAdjustSettings Bordered(int width) {
        ImageAdjustSettings s;
        s.lineFrameOn = 1;
        s.lineFrameWidth = width;
        return s;
    }

    DibPageKinds kinds;
    CDIB picture;
    FakeFramePicker picker;
    // The frame the part holds, as the sheet's swap gives and takes it.
    std::unique_ptr<CVxImageFrameParts> partFrame;
};

TEST_F(DibStyleTest, TheWidthEditTakesOnlyZeroToTwentyMillimetres) {
    struct Case {
        const char* text;
        int width;
        const char* message; // on leaving the page; null when it may be left
    };
    const Case cases[] = {
        {"20.5", 35, "太さは0.0～20.0の間で指定してください。"},
        {"20.0", 200, nullptr},
        {"0.05", 0, nullptr},
        {"2.0", 20, nullptr},
        {"-1", 35, "太さは0.0～20.0の間で指定してください。"},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        int kept = -1;
        const ImageAdjustSettings after = Run(Bordered(35), [&](CDibStyle& page, CDibSheet& sheet) {
            page.SetDlgItemText(IDC_STYLE_WIDTH_EDIT, c.text);
            kept = sheet.workSettings.lineFrameWidth;
            sheet.SetActivePage(1);
        });
        EXPECT_EQ(kept, c.width) << c.text;
        EXPECT_EQ(after.lineFrameWidth, c.width) << c.text;
        if (c.message != nullptr) {
            ASSERT_EQ(messages.texts.size(), 1u) << c.text;
            EXPECT_EQ(messages.texts[0], c.message);
        } else {
            EXPECT_TRUE(messages.texts.empty()) << c.text;
        }
    }
}

TEST_F(DibStyleTest, TheSpinAtZeroPressedDownKeepsZero) {
    CString text;
    const ImageAdjustSettings after = Run(Bordered(0), [&](CDibStyle& page, CDibSheet&) {
        page.SetDlgItemText(IDC_STYLE_WIDTH_EDIT, "0.00");
        NMUPDOWN step{};
        step.hdr.idFrom = IDC_STYLE_WIDTH_SPIN;
        step.hdr.code = UDN_DELTAPOS;
        step.hdr.hwndFrom = page.GetDlgItem(IDC_STYLE_WIDTH_SPIN)->GetSafeHwnd();
        step.iDelta = -1;
        page.SendMessage(WM_NOTIFY, IDC_STYLE_WIDTH_SPIN, reinterpret_cast<LPARAM>(&step));
        page.GetDlgItemText(IDC_STYLE_WIDTH_EDIT, text);
    });
    EXPECT_STREQ(text.c_str(), "0.0");
    EXPECT_EQ(after.lineFrameWidth, 0);
}

TEST_F(DibStyleTest, ATwoMillimetreBorderIsATwentyPixelPen) {
    EXPECT_EQ(CDibStyle::BorderPenWidth(20), 20);
}

TEST_F(DibStyleTest, TheFrameCheckBringsBackTheSameFrame) {
    CVxImageFrameParts own;
    CVxImageFrameParts* shown[3] = {};
    Run(
        ImageAdjustSettings{},
        [&](CDibStyle& page, CDibSheet& sheet) {
            shown[0] = page.CurrentFrame();
            ClickControl(page, IDC_STYLE_FRAME_ON);
            shown[1] = page.CurrentFrame();
            ClickControl(page, IDC_STYLE_FRAME_ON);
            shown[2] = sheet.decoFrame;
        },
        IDCANCEL, &own);
    EXPECT_EQ(shown[0], &own);
    EXPECT_EQ(shown[1], nullptr);
    EXPECT_EQ(shown[2], &own);
}

TEST_F(DibStyleTest, AChosenFrameHasOneOwnerAtATime) {
    // Cancelled: the page frees what it chose (the sanitizer sees a leak otherwise), and the
    // part's own frame is untouched.
    CVxImageFrameParts own;
    std::unique_ptr<CVxImageFrameParts> taken;
    Run(
        ImageAdjustSettings{},
        [&](CDibStyle& page, CDibSheet&) {
            ClickControl(page, IDC_STYLE_FRAME_CHOOSE);
            ClickControl(page, IDC_STYLE_FRAME_CHOOSE);
            EXPECT_EQ(page.CurrentFrame(), picker.handedOut);
        },
        IDCANCEL, &own);
    // Taken after OK: the taker owns it; a frame the part already had is never handed out.
    Run(
        ImageAdjustSettings{},
        [&](CDibStyle& page, CDibSheet&) { ClickControl(page, IDC_STYLE_FRAME_CHOOSE); }, IDOK,
        &own, &taken);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), picker.handedOut);
    std::unique_ptr<CVxImageFrameParts> none;
    Run(
        ImageAdjustSettings{}, [](CDibStyle&, CDibSheet&) {}, IDOK, &own, &none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(DibStyleTest, FrameDetailsClosedWithNothingChangedLeaveTheBlocksAsTheyWere) {
    CVxImageFrameParts frame;
    ASSERT_EQ(frame.SetDib(dibtest::Make24(1, 1, {RGB(9, 9, 9)})), 1);
    ImageAdjustSettings settingsBefore;
    ImageFillParam fillBefore;
    frame.GetParam(kParamImageAdjust, &settingsBefore, 0);
    frame.GetParam(kParamImageFill, &fillBefore, 0);
    Run(
        ImageAdjustSettings{},
        [&](CDibStyle& page, CDibSheet&) { ClickControl(page, IDC_STYLE_FRAME_DETAILS); }, IDOK,
        &frame);
    ImageAdjustSettings settingsAfter;
    ImageFillParam fillAfter;
    frame.GetParam(kParamImageAdjust, &settingsAfter, 0);
    frame.GetParam(kParamImageFill, &fillAfter, 0);
    EXPECT_EQ(std::memcmp(&settingsBefore, &settingsAfter, sizeof settingsAfter), 0);
    EXPECT_EQ(std::memcmp(&fillBefore.block, &fillAfter.block, sizeof fillAfter.block), 0);
}

// Apply gives the part the frame the page shows and Cancel the one it had; the frames the part
// gives up live until the sheet goes, so the page can show them again and nothing is freed twice
// (the sanitizer sees a double free or a leak).
TEST_F(DibStyleTest, ApplyAndCancelHandTheFrameBetweenPageAndPart) {
    using Step = std::function<void(CDibStyle&, CDibSheet&)>;
    const Step choose = [](CDibStyle& page, CDibSheet&) {
        ClickControl(page, IDC_STYLE_FRAME_CHOOSE);
    };
    const Step toggle = [](CDibStyle& page, CDibSheet&) { ClickControl(page, IDC_STYLE_FRAME_ON); };
    const Step apply = [](CDibStyle&, CDibSheet& sheet) {
        sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
    };
    enum class Holds { opening, chosen, none };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        INT_PTR result;
        Holds applied; // what the part holds after the last step
        Holds after;   // and after the sheet, the opener installing on OK
    };
    const Case cases[] = {
        {"chosen, applied, cancelled", {choose, apply}, IDCANCEL, Holds::chosen, Holds::opening},
        {"removed, applied, confirmed", {toggle, apply}, IDOK, Holds::none, Holds::none},
        {"chosen, confirmed without apply", {choose}, IDOK, Holds::opening, Holds::chosen},
        {"removed and brought back over two applies",
         {toggle, apply, toggle, apply},
         IDCANCEL,
         Holds::opening,
         Holds::opening},
        {"chosen twice, applied between",
         {choose, apply, choose, apply},
         IDOK,
         Holds::chosen,
         Holds::chosen},
    };
    for (const Case& c : cases) {
        auto opening = std::make_unique<CVxImageFrameParts>();
        CVxImageFrameParts* const original = opening.get();
        partFrame = std::move(opening);
        CVxImageParts part;
        const DPoint corners[2] = {{0.0, 0.0}, {100.0, 50.0}};
        part.SetPoints(corners, 2);
        part.UpdateDrawPoints();
        CVxImageFrameParts* heldAfterSteps = nullptr;
        {
            CDibSheet sheet("イメージ", 0);
            sheet.sourceImage = &picture;
            sheet.imagePart = &part;
            sheet.decoFrame = partFrame.get();
            sheet.swapPartFrame = [this](std::unique_ptr<CVxImageFrameParts> next) {
                std::swap(partFrame, next);
                return next;
            };
            auto* page = dynamic_cast<CDibStyle*>(sheet.Page(DibPage::style));
            SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
                s.ShowWindow(SW_SHOW);
                s.SetActivePage(page);
                for (const Step& step : c.steps) {
                    step(*page, sheet);
                }
                heldAfterSteps = partFrame.get();
                if (c.result == IDOK) {
                    s.SendMessage(WM_COMMAND, IDOK, 0);
                }
                return c.result;
            });
            if (sheet.DoModal() == IDOK) {
                sheet.PutBack();
                sheet.InstallDecoFrame();
            }
            const auto expect = [&](Holds holds, CVxImageFrameParts* held, const char* when) {
                switch (holds) {
                case Holds::opening:
                    EXPECT_EQ(held, original) << c.name << when;
                    break;
                case Holds::chosen:
                    EXPECT_EQ(held, picker.handedOut) << c.name << when;
                    break;
                case Holds::none:
                    EXPECT_EQ(held, nullptr) << c.name << when;
                    break;
                }
            };
            expect(c.applied, heldAfterSteps, ": after the steps");
            expect(c.after, partFrame.get(), ": after the sheet");
        }
        partFrame.reset();
    }
}

} // namespace
