// 適用 of an effect through the image sheet: the sheet makes its work block ready as it opens
// and keeps it only while it is open, and whichever block a pass writes into, the first 適用,
// the next one and those on a picture of another size give the pixels of the effect alone.
#include "engine/DPoint.h"
#include "engine/PartParams.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "images/FilterWorkScope.h"
#include "images/VxImageParts.h"
#include "support/SheetAnswer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace dibtest;

namespace {

constexpr int kEffectKinds = 16;

HGLOBAL Picture(int width, int height, int shift) {
    std::vector<COLORREF> px;
    for (int i = 0; i < width * height; ++i) {
        px.push_back(RGB((i * 37 + shift) % 256, (i * 11 + shift) % 256, (255 - i * 5) % 256));
    }
    return Make24(width, height, px);
}

ImageAdjustSettings EffectSettings(const CVxImageParts& part, int kind) {
    ImageAdjustSettings s = part.m_settings;
    s.filterKind = kind;
    s.filterLevel = kind == 7 ? 80 : 2;
    s.filterTransparency = 40;
    return s;
}

// The effect's pixels on a copy of the picture, outside every sheet.
std::vector<COLORREF> EffectAlone(HGLOBAL picture, const ImageAdjustSettings& s) {
    CDIB dib;
    Attach(dib, picture);
    dib.ApplyFilter(s);
    return Pixels(dib);
}

struct SheetRun {
    size_t blockWhileOpen = 0;
    std::vector<COLORREF> first;
    std::vector<COLORREF> second;
};

// A type-0 sheet on the part with the effect chosen, 適用 twice, then closed.
SheetRun ApplyTwice(CVxImageParts& part, int kind, int type = 0) {
    SheetRun run;
    CDibSheet sheet("イメージ", type);
    sheet.workSettings = EffectSettings(part, kind);
    sheet.sourceImage = part.GetDib();
    sheet.imagePart = &part;
    const auto adjusted = [&part] {
        const CDIB* made = part.GetAdjustedImage();
        return made != nullptr ? Pixels(*made) : std::vector<COLORREF>{};
    };
    SheetAnswer answer([&](CPropertySheet& s) -> INT_PTR {
        // The preview filters its small copy of the picture, whether before the block is
        // ready or after.
        CDIB preview;
        Attach(preview, Picture(3, 2, 0));
        preview.ApplyFilter(sheet.workSettings);
        run.blockWhileOpen = FilterWorkScope::KeptBlockSize();
        s.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
        run.first = adjusted();
        s.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
        run.second = adjusted();
        return IDCANCEL;
    });
    sheet.DoModal();
    return run;
}

TEST(DibSheetEffectApply, TheSheetHoldsItsWorkBlockOnlyWhileOpen) {
    const DPoint corners[2] = {{0.0, 0.0}, {100.0, 50.0}};
    CVxImageParts part;
    part.SetPoints(corners, 2);
    part.UpdateDrawPoints();
    ASSERT_EQ(part.SetDib(Picture(13, 9, 0)), 1);
    const SheetRun withEffects = ApplyTwice(part, 3);
    EXPECT_EQ(withEffects.blockWhileOpen, part.GetDib()->GetByteSize());
    EXPECT_EQ(FilterWorkScope::KeptBlockSize(), 0u);
    // The trimming sheet offers no effect: no block of the picture's size is made for it,
    // only the preview's own is kept.
    EXPECT_LT(ApplyTwice(part, 3, 2).blockWhileOpen, part.GetDib()->GetByteSize());
    EXPECT_EQ(FilterWorkScope::KeptBlockSize(), 0u);
}

TEST(DibSheetEffectApply, EveryApplyGivesTheEffectAloneWhateverCameBefore) {
    const DPoint corners[2] = {{0.0, 0.0}, {100.0, 50.0}};
    auto saved = CDIB::s_randomSeed;
    CDIB::s_randomSeed = [] { return 7u; };
    struct Size {
        int width, height, shift;
    };
    // One size after another and back: a block kept for one size must not reach the other,
    // and one written with another picture's pixels must not show.
    const Size sizes[] = {{13, 9, 0}, {7, 11, 50}, {13, 9, 100}};
    for (int kind = 1; kind <= kEffectKinds; ++kind) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << ", " << size.width << " x " << size.height);
            CVxImageParts part;
            part.SetPoints(corners, 2);
            part.UpdateDrawPoints();
            ASSERT_EQ(part.SetDib(Picture(size.width, size.height, size.shift)), 1);
            const std::vector<COLORREF> alone = EffectAlone(
                Picture(size.width, size.height, size.shift), EffectSettings(part, kind));
            const SheetRun run = ApplyTwice(part, kind);
            EXPECT_EQ(run.first, alone);
            EXPECT_EQ(run.second, alone);
        }
    }
    CDIB::s_randomSeed = saved;
}

} // namespace
