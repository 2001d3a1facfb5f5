// The special effect page used as a user does: choosing an effect stores its defaults (and
// nothing when it is chosen again), the size and transparency edits refuse numbers out of the
// effect's range at once and on leaving, リセット gives the effect's values, and the preview
// shows the effect.
#include "imageadjust/DibFilter.h"

#include "DibPageRun.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ListBox.h"
#include "resources/DibFilterPageTemplate.h"
#include "support/MessageRecorder.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace {

// The numbers do double duty: Choose passes them to SetCurSel as list positions, and the tests
// expect the same numbers in filterKind. The order of the list and the stored kinds must therefore
// stay in step.
constexpr int kColour = 6;
constexpr int kLens = 7;
constexpr int kEmboss = 9;
constexpr int kMosaic = 10;
constexpr int kNegative = 11;
constexpr int kFrosted = 13;

// The effect settings as one comparable value, so that a field changed by mistake shows up as well
// as one that was not changed.
struct Values {
    int kind;
    int level;
    int transparency;
    COLORREF colour;
    int mosaic;

    // The braces fill the fields by position. Four of the five can hold a plain int, so two
    // swapped entries would still compile; keep this order the same as the declaration.
    static Values Of(const ImageAdjustSettings& s) {
        return {s.filterKind, s.filterLevel, s.filterTransparency, s.filterColour,
                s.filterMosaicSize};
    }
    bool operator==(const Values&) const = default;
};

// Lets a failed EXPECT_EQ print readable values. The colour is written in hex, and std::dec has to
// follow it or the mosaic size would come out in hex too.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "kind " << v.kind << " level " << v.level << " transparency " << v.transparency
              << " colour " << std::hex << v.colour << std::dec << " mosaic " << v.mosaic;
}

class DibFilterTest : public ::testing::Test {
protected:
    // The preview test reads the first pixel back inverted, so its expected colour depends on
    // RGB(10, 20, 30) here.
    void SetUp() override {
        ASSERT_EQ(picture.Attach(dibtest::Make24(2, 1, {RGB(10, 20, 30), RGB(200, 100, 0)})),
                  kDibOk);
    }

    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibFilter&)>& act) {
        return SettingsAfterPage<CDibFilter>(picture, settings, DibPage::filter, act);
    }

    // Setting the selection from code sends no notification to the parent, so LBN_SELCHANGE is
    // sent by hand. Without it the page would not learn of the choice.
    static void Choose(CDibFilter& page, int kind) {
        auto* list = static_cast<CListBox*>(page.GetDlgItem(IDC_FILTER_KIND));
        list->SetCurSel(kind);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILTER_KIND, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }

    // The values differ on purpose from the defaults the tests expect, such as size 12 against 8
    // and transparency 20 against 50. A field that a choice leaves alone can thus be told from one
    // it sets.
    static ImageAdjustSettings Stored(int kind) {
        ImageAdjustSettings s;
        s.filterKind = kind;
        s.filterLevel = 7;
        s.filterTransparency = 20;
        s.filterColour = RGB(1, 2, 3);
        s.filterMosaicSize = 12;
        return s;
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibFilterTest, ChoosingAnEffectStoresItsDefaults) {
    struct Case {
        int from;
        int to;
        Values after;
    };
    const COLORREF c = RGB(1, 2, 3);
    // Each row starts from Stored: level 7, transparency 20, size 12. Mosaic changes the size to
    // 8, frosted sets level 5 and transparency 50, colour sets the transparency alone, kind 8 the
    // level alone, and emboss nothing but the kind.
    const Case cases[] = {
        {0, kMosaic, {kMosaic, 7, 20, c, 8}},
        {0, kFrosted, {kFrosted, 5, 50, c, 12}},
        {0, kColour, {kColour, 7, 50, c, 12}},
        {0, kLens, {kLens, 80, 50, c, 12}},
        {0, 8, {8, 50, 20, c, 12}},
        {0, kEmboss, {kEmboss, 7, 20, c, 12}},
        // The effect already chosen stores nothing.
        {kFrosted, kFrosted, {kFrosted, 7, 20, c, 12}},
    };
    for (const Case& k : cases) {
        const ImageAdjustSettings after =
            Run(Stored(k.from), [&](CDibFilter& page) { Choose(page, k.to); });
        EXPECT_EQ(Values::Of(after), k.after) << "choosing " << k.to;
    }
}

TEST_F(DibFilterTest, TheSizeRangeFollowsTheEffect) {
    struct Case {
        int kind;
        const char* label;
        const char* range;
    };
    const Case cases[] = {
        {kMosaic, "サイズ(&S)", "(2～32 ピクセル)"},
        {kLens, "直径(&D)", "(1～100 % 画像比)"},
        {12, "サイズ(&S)", "(2～16 レベル)"},
    };
    for (const Case& c : cases) {
        CString label;
        CString range;
        bool sizeShown = false;
        bool colourShown = false;
        // The controls exist while the sheet is open, so their texts and states are copied out to
        // locals here and checked after Run returns.
        Run(Stored(0), [&](CDibFilter& page) {
            Choose(page, c.kind);
            page.GetDlgItemText(IDC_FILTER_SIZE_LABEL, label);
            page.GetDlgItemText(IDC_FILTER_SIZE_RANGE, range);
            // isHidden() reports whether this control itself was hidden, whereas isVisible() would
            // also depend on its parents being on the screen.
            sizeShown = !page.GetDlgItem(IDC_FILTER_SIZE_EDIT)->GetWidget()->isHidden();
            colourShown = !page.GetDlgItem(IDC_FILTER_COLOUR)->GetWidget()->isHidden();
        });
        // The dialog texts are held in code page 932 and the literals in UTF-8, so they are
        // converted before the comparison.
        EXPECT_EQ(cp932::ToUtf8(label.c_str()), c.label);
        EXPECT_EQ(cp932::ToUtf8(range.c_str()), c.range);
        EXPECT_TRUE(sizeShown);
        EXPECT_EQ(colourShown, c.kind == kLens);
    }
}

TEST_F(DibFilterTest, NumbersOutOfRangeAreRefusedAtOnceAndOnLeaving) {
    struct Case {
        int kind;
        int edit;
        const char* text;
        const char* message;
    };
    // The numbers lie one step outside the range, 1 below 2 and 101 above 100. Empty text is
    // refused with the same message.
    const Case cases[] = {
        {kMosaic, IDC_FILTER_SIZE_EDIT, "1", "2～32 の数字を入力してください。"},
        {kMosaic, IDC_FILTER_SIZE_EDIT, "", "2～32 の数字を入力してください。"},
        {kFrosted, IDC_FILTER_TRANSPARENCY_EDIT, "101", "0～100 の数字を入力してください。"},
        {kFrosted, IDC_FILTER_TRANSPARENCY_EDIT, "", "0～100 の数字を入力してください。"},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        // Starts as TRUE, so the expectation below fails if OnKillActive was not reached.
        BOOL left = TRUE;
        const ImageAdjustSettings after = Run(Stored(c.kind), [&](CDibFilter& page) {
            page.SetDlgItemText(c.edit, c.text);
            left = static_cast<CPropertyPage&>(page).OnKillActive();
        });
        EXPECT_FALSE(left) << c.text;
        // Two messages are due, one when the text changes and one from OnKillActive. The check is
        // an ASSERT because the next lines index the list.
        ASSERT_EQ(messages.texts.size(), 2u) << c.text;
        EXPECT_EQ(messages.texts[0], c.message);
        EXPECT_EQ(messages.texts[1], c.message);
        EXPECT_EQ(Values::Of(after), Values::Of(Stored(c.kind))) << c.text;
    }
}

TEST_F(DibFilterTest, ANumberInRangeIsStored) {
    const ImageAdjustSettings after = Run(
        Stored(kMosaic), [](CDibFilter& page) { page.SetDlgItemText(IDC_FILTER_SIZE_EDIT, "16"); });
    EXPECT_EQ(after.filterMosaicSize, 16);
    // The level stays at the stored 7, so the size edit wrote to the mosaic size and not to the
    // level.
    EXPECT_EQ(after.filterLevel, 7);
}

TEST_F(DibFilterTest, ResetGivesTheEffectsValues) {
    struct Case {
        int kind;
        Values after;
        bool enabled;
    };
    // Unlike a choice from the list, a reset also sets the colour, to green. For lens the level
    // becomes 80, for colour and mosaic 3. Emboss has its button disabled, so the click must leave
    // the stored values as they are.
    const Case cases[] = {
        {kLens, {kLens, 80, 50, 0x00FF00, 8}, true},
        {kColour, {kColour, 3, 50, 0x00FF00, 8}, true},
        {kMosaic, {kMosaic, 3, 50, 0x00FF00, 8}, true},
        {kEmboss, Values::Of(Stored(kEmboss)), false},
    };
    for (const Case& c : cases) {
        bool enabled = false;
        const ImageAdjustSettings after = Run(Stored(c.kind), [&](CDibFilter& page) {
            enabled = page.GetDlgItem(IDC_FILTER_RESET)->IsWindowEnabled() != FALSE;
            ClickControl(page, IDC_FILTER_RESET);
        });
        EXPECT_EQ(Values::Of(after), c.after) << c.kind;
        EXPECT_EQ(enabled, c.enabled) << c.kind;
    }
}

TEST_F(DibFilterTest, ThePreviewShowsTheChosenEffect) {
    COLORREF shown = 0;
    Run(Stored(0), [&](CDibFilter& page) {
        Choose(page, kNegative);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        page.DrawPreview(dc, CRect(0, 0, 200, 100));
        // The old bitmap goes back in before the lambda ends, because the local bitmap is
        // destroyed ahead of the device context and must not still be selected then.
        dc.SelectObject(old);
        shown = page.FilteredCopy().GetPixel(0, 0);
    });
    // Each channel is 255 minus the picture's first pixel: 245 from 10, 235 from 20 and 225 from
    // 30.
    EXPECT_EQ(shown, RGB(245, 235, 225));
}

} // namespace
