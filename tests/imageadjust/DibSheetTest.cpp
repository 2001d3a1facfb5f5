/*
 * Checks the parts of the image sheet that need little or no user input: the preview size, the
 * angle conversion, the arrow-key filter and the tabs each type gets. Two further tests open a
 * sheet with an answerer in the user's place, press its "none" button and read the choice from the
 * sheet's fields afterwards. The last one covers the Photo CD codes taken from the user profile.
 * The answerer and the profile path are shared by the whole program, so each test that sets one
 * puts it back.
 */
#include "imageadjust/DibSheet.h"

#include "app/MaterialPicker.h"
#include "imageadjust/BackGroundSheet.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/PropertyPage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DibSheetTest, OnlyPicturesLargerBothWaysAreReduced) {
    struct Case {
        int w, h, previewW, previewH;
    };
    // A picture shrinks only when both sides exceed 256; the longer side then becomes 256 and the
    // other is rounded. 300x1000 gives 300 * 256 / 1000 = 76.8, so 77, while 1000x200 stays whole
    // because its height already fits.
    for (const Case c :
         {Case{1000, 500, 256, 128}, Case{200, 300, 200, 300}, Case{300, 1000, 77, 256},
          Case{256, 256, 256, 256}, Case{1000, 200, 1000, 200}}) {
        const CSize size = CDibSheet::PreviewSize(c.w, c.h);
        EXPECT_EQ(size.cx, c.previewW) << c.w << "x" << c.h;
        EXPECT_EQ(size.cy, c.previewH) << c.w << "x" << c.h;
    }
}

TEST(DibSheetTest, TypedAngleTurnsThePartTheOtherWay) {
    struct Case {
        const char* text;
        double angle;
    };
    // The result is 360 minus the typed angle, with a full 360 becoming 0. It is not brought into
    // range otherwise, so 400 gives -40. Only one decimal counts: 12.34 is taken as 12.3 and gives
    // 347.7.
    for (const Case c : {Case{"30", 330.0}, Case{"0", 0.0}, Case{"360", 0.0}, Case{"400", -40.0},
                         Case{"12.34", 347.7}}) {
        EXPECT_DOUBLE_EQ(CDibSheet::PartAngleOfText(c.text), c.angle) << c.text;
    }
}

class FakeSoftEdge : public SoftEdgeKeys {
public:
    bool PatternHasFocus() override { return true; }
    void MoveSelection(int key) override { moves.push_back(key); }
    std::vector<int> moves;
};

TEST(DibSheetTest, HeldArrowKeyActsEverySecondNotification) {
    ImageSheetKeyHook hook;
    // The hook takes all five notifications but passes on the first, third and fifth. A press
    // arrives as a key-down and a key-up, so skipping every second one gives one move per press.
    FakeSoftEdge page;
    // A held right arrow: down, down, down, down; then the left arrow at once.
    for (const int key : {0x27, 0x27, 0x27, 0x27, 0x25}) {
        EXPECT_TRUE(hook.OnKey(key, page));
    }
    EXPECT_EQ(page.moves, (std::vector<int>{0x27, 0x27, 0x25}));
}

TEST(DibSheetTest, TabOrdersFollowTheTypeWithBlankSlots) {
    struct Case {
        int type;
        std::vector<const char*> tabs;
    };
    const std::vector<Case> cases = {
        {0,
         {" 枠 ", " 透明 ", " 型抜き ", "色調補正", "画質調整 ", "効果", "特殊効果",
          "パターンぼかし", " イメージ確認 "}},
        {1, {" 透明 ", " 切り抜き ", "画質調整 "}},
        {4, {" 透明 ", " イメージ確認 "}},
        {6, {"色指定 "}},
    };
    for (const Case& c : cases) {
        CDibSheet sheet("x", c.type);
        // Stops the test on a wrong count, before GetPage is asked for a page that does not exist.
        ASSERT_EQ(sheet.GetPageCount(), static_cast<int>(c.tabs.size())) << c.type;
        for (size_t i = 0; i < c.tabs.size(); ++i) {
            // The spaces around the names are part of the tab text and are compared too.
            EXPECT_EQ(sheet.GetPage(static_cast<int>(i))->GetTabText(), SJ(c.tabs[i])) << c.type;
        }
    }
}

TEST(DibSheetTest, FrameNoneEndsWithOkAndKeepsNoPrint) {
    CDibSheet sheet(SJ("枠の詳細設定"), 6);
    sheet.noPrint = 1;
    auto previous = CPropertySheet::SetAnswerer([](CPropertySheet& s) -> INT_PTR {
        EXPECT_NE(s.GetDlgItem(IDC_DIB_FRAME_SELECT), nullptr);
        s.SendMessage(WM_COMMAND, IDC_DIB_FRAME_NONE, 0);
        return IDOK;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The answerer is static, so one left behind would answer sheets opened by later tests.
    CPropertySheet::SetAnswerer(previous);
    EXPECT_EQ(sheet.frameChoice, 2);
    EXPECT_EQ(sheet.noPrint, 1);
}

TEST(BackGroundSheetTest, ThreeTabsNoApplyAndNoneGivesNoBackground) {
    CBackGroundSheet sheet(SJ("背景の詳細設定"), -1);
    ASSERT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetPage(0)->GetTabText(), SJ(" 塗り色 "));
    EXPECT_EQ(sheet.GetPage(1)->GetTabText(), SJ(" 枠線 "));
    EXPECT_EQ(sheet.GetPage(2)->GetTabText(), SJ(" 背景確認 "));
    EXPECT_NE(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW, 0u);
    auto previous = CPropertySheet::SetAnswerer([](CPropertySheet& s) -> INT_PTR {
        EXPECT_NE(s.GetDlgItem(IDC_BACKGROUND_NONE), nullptr);
        s.SendMessage(WM_COMMAND, IDC_BACKGROUND_NONE, 0);
        return IDOK;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    CPropertySheet::SetAnswerer(previous);
    EXPECT_EQ(sheet.noBackground, 1);
}

TEST(MaterialPickerTest, PhotoCdFilesTakeTheProfileCodes) {
    TempDir dir;
    GetUserProfile().SetPath(dir.path() / "profile.ini");
    struct Case {
        const char* path;
        int size;
        int resolution;
        int colour;
    };
    // For a .pcd file, in any letter case, the resolution is the profile's size plus one: 1 gives
    // 2. Other files ignore the profile, so c.jpg gets 3 although the stored size is 0.
    for (const Case c : {Case{"a.pcd", 1, 2, 11}, Case{"A.PCD", 0, 1, 11}, Case{"b.Pcd", 3, 4, 11},
                         Case{"c.jpg", 0, 3, 11}}) {
        GetUserProfile().WriteProfileInt("Config", "PcdImageSize", c.size);
        const PhotoCdCodes codes = MaterialPicker::GetPhotoCdOptions(c.path);
        EXPECT_EQ(codes.resolution, c.resolution) << c.path;
        EXPECT_EQ(codes.colour, c.colour) << c.path;
    }
    // Done while the directory still exists, so that no later test uses a profile inside a removed
    // one.
    GetUserProfile().SetPath("");
}

} // namespace
