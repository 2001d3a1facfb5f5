// The previews of the soft-edge, special effect and preview pages as a person sees them,
// against reviewed pictures: each drawn by its page inside an open sheet.
#include "engine/VxEventDefine.h"
#include "imageadjust/DibBokashi.h"
#include "imageadjust/DibCheck.h"
#include "imageadjust/DibFilter.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"
#include "support/SheetAnswer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kCell = 180;
constexpr int kCellHeight = 140;

// Four bands over a dark-to-light ramp.
HGLOBAL Bands() {
    constexpr int w = 160;
    constexpr int h = 120;
    const COLORREF bands[] = {RGB(0, 160, 220), RGB(250, 200, 40), RGB(200, 40, 90),
                              RGB(60, 180, 60)};
    std::vector<COLORREF> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF b = bands[x * 4 / w];
            const int k = 60 + y * 195 / h;
            px.push_back(
                RGB(GetRValue(b) * k / 255, GetGValue(b) * k / 255, GetBValue(b) * k / 255));
        }
    }
    return dibtest::Make24(w, h, px);
}

class DibPreviewGoldenTest : public ::testing::Test {
protected:
    void SetUp() override { dibtest::Attach(picture, Bands()); }

    // The sheet opened on page with the settings set by prepare; draw runs while it is open.
    void Open(DibPage page, const std::function<void(CDibSheet&)>& prepare,
              const std::function<void(CPropertyPage&)>& draw) {
        CDibSheet sheet("イメージ", 0);
        sheet.sourceImage = &picture;
        prepare(sheet);
        CPropertyPage* shown = sheet.Page(page);
        SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
            s.SetActivePage(shown);
            draw(*shown);
            return IDCANCEL;
        });
        sheet.DoModal();
    }

    static CRect Cell(int column, int row) {
        return {column * kCell, row * kCellHeight, (column + 1) * kCell, (row + 1) * kCellHeight};
    }

    DibPageKinds kinds;
    CDIB picture;
};

TEST_F(DibPreviewGoldenTest, SoftEdgePatterns) {
    MemoryCanvas canvas(3 * kCell, kCellHeight);
    // No soft edge (faded), pattern P13, and P1 inverted.
    const struct {
        int pattern;
        int flags;
    } cases[] = {{-1, 0}, {12, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        Open(
            DibPage::bokashi,
            [&](CDibSheet& sheet) {
                if (cases[i].pattern >= 0) {
                    const auto& row = CDibBokashi::PatternTable()[cases[i].pattern];
                    std::copy(row.begin(), row.end(), sheet.workSettings.softEdge);
                    sheet.workSettings.softEdge[5] = cases[i].flags;
                }
            },
            [&](CPropertyPage& page) {
                static_cast<CDibBokashi&>(page).DrawPreview(canvas.dc, Cell(i, 0));
            });
    }
    SaveForReview(canvas.Image(), "imageadjust_soft_edge.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/soft_edge_previews.png", 60));
}

TEST_F(DibPreviewGoldenTest, SpecialEffects) {
    // 油絵風, 水彩風 (seeded), レンズ, ズーム, モザイク, 曇りガラス, エンボス, アウトライン.
    const struct {
        int kind;
        int level;
        int transparency;
        int mosaic;
    } cases[] = {{2, 0, 0, 8},  {3, 0, 0, 8},   {7, 80, 50, 8}, {8, 50, 0, 8},
                 {10, 3, 0, 8}, {13, 5, 50, 8}, {9, 0, 0, 8},   {15, 0, 0, 8}};
    const auto oldSeed = CDIB::s_randomSeed;
    CDIB::s_randomSeed = [] { return 7u; };
    MemoryCanvas canvas(4 * kCell, 2 * kCellHeight);
    for (int i = 0; i < 8; ++i) {
        Open(
            DibPage::filter,
            [&](CDibSheet& sheet) {
                ImageAdjustSettings& s = sheet.workSettings;
                s.filterKind = cases[i].kind;
                s.filterLevel = cases[i].level;
                s.filterTransparency = cases[i].transparency;
                s.filterColour = RGB(0, 255, 0);
                s.filterMosaicSize = cases[i].mosaic;
            },
            [&](CPropertyPage& page) {
                static_cast<CDibFilter&>(page).DrawPreview(canvas.dc, Cell(i % 4, i / 4));
            });
    }
    CDIB::s_randomSeed = oldSeed;
    SaveForReview(canvas.Image(), "imageadjust_special_effects.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/special_effect_previews.png", 60));
}

TEST_F(DibPreviewGoldenTest, PictureAsThePartDrawsIt) {
    MemoryCanvas canvas(3 * kCell, kCellHeight);
    // Plain; with a red shadow of 20 % and half transparency; cut to an ellipse moved right.
    for (int i = 0; i < 3; ++i) {
        Open(
            DibPage::check,
            [&](CDibSheet& sheet) {
                if (i == 1) {
                    sheet.shadow.shadowOn = 1;
                    sheet.shadow.shadowColour = RGB(200, 0, 0);
                    sheet.shadow.shadowOffsetX = 20;
                    sheet.shadow.shadowOffsetY = 20;
                    sheet.partTransparency = 44;
                }
                if (i == 2) {
                    ImageAdjustSettings& s = sheet.workSettings;
                    s.frameShapeKind = 1;
                    s.frameWidth = 70;
                    s.frameHeight = 80;
                    s.frameOffsetX = 10;
                }
            },
            [&](CPropertyPage& page) {
                static_cast<CDibCheck&>(page).DrawPreview(canvas.dc, Cell(i, 0));
            });
    }
    SaveForReview(canvas.Image(), "imageadjust_check.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "imageadjust/check_previews.png", 60));
}

// A view that draws in a hundred units an inch.
class HundredUnitsView : public CVxEventDefine {
public:
    double GetUnitsPerInch() override { return 100.0; }
};

TEST_F(DibPreviewGoldenTest, TheViewsUnitsDrawThePictureAlike) {
    // Without a view the part is drawn in 254 units an inch; in the view's units it must land
    // on the same pixels, with its shadow and frame shape.
    MemoryCanvas inTenths(kCell, kCellHeight);
    MemoryCanvas inView(kCell, kCellHeight);
    HundredUnitsView view;
    for (const bool withView : {false, true}) {
        Open(
            DibPage::check,
            [&](CDibSheet& sheet) {
                sheet.ownerEvent = withView ? &view : nullptr;
                sheet.shadow.shadowOn = 1;
                sheet.shadow.shadowOffsetX = 10;
                sheet.shadow.shadowOffsetY = 10;
                sheet.workSettings.frameShapeKind = 1;
                sheet.workSettings.frameWidth = 80;
                sheet.workSettings.frameHeight = 90;
            },
            [&](CPropertyPage& page) {
                MemoryCanvas& canvas = withView ? inView : inTenths;
                static_cast<CDibCheck&>(page).DrawPreview(canvas.dc, Cell(0, 0));
            });
    }
    int differing = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const COLORREF a = inTenths.At(x, y), b = inView.At(x, y);
            const int change = std::max({std::abs(GetRValue(a) - GetRValue(b)),
                                         std::abs(GetGValue(a) - GetGValue(b)),
                                         std::abs(GetBValue(a) - GetBValue(b))});
            differing += change > 48 ? 1 : 0;
        }
    }
    // Rounding to whole units may move the picture and its edges by a pixel.
    EXPECT_LT(differing, kCell * kCellHeight / 50);
}

} // namespace
