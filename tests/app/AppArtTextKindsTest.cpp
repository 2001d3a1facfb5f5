// The art text part's attributes reach it through the application's part kinds: the bars set
// the selection's face, size, bold and italic and colour through its own setter.
#include "app/AppPartKinds.h"
#include "platform/gdi/CDC.h"
#include "text/VxTextParts.h"
#include "texteffects/ArtShared.h"
#include "texteffects/VxArtTextParts.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(AppArtTextKinds, TheArtTextPartTakesItsAttributesThroughItsOwnSetter) {
    AppPartKinds kinds;
    CVxArtTextParts art;
    art.m_scale = 254.0;
    std::strcpy(art.m_style.faceName, CArtShared::kFallbackFace);
    std::strcpy(art.m_style.text, "Art");
    art.m_style.charCount = art.m_style.textLength = 3;
    art.m_style.size = 120;
    CVxTextParts plain;
    CVxParts other;
    EXPECT_EQ(kinds.GetTextSetter(art), PartKindServices::TextSetter::art);
    EXPECT_EQ(kinds.GetTextSetter(plain), PartKindServices::TextSetter::plain);
    EXPECT_EQ(kinds.GetTextSetter(other), PartKindServices::TextSetter::none);
    EXPECT_EQ(kinds.KindOf(art), EditingKind::artText) << "the text bar shows its attributes";

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Bold and italic on, with the four values followed by their four masks.
    const std::int32_t bits[8] = {1, 1, 0, 0, 1, 1, 0, 0};
    EXPECT_EQ(kinds.SetTextParam(art, &dc, 3, bits, 0), 1);
    EXPECT_EQ(art.m_style.styleBits, 3);
    const std::int32_t width = art.m_style.measuredWidth;
    EXPECT_GT(width, 0);
    const std::int16_t size = 240;
    EXPECT_EQ(kinds.SetTextParam(art, nullptr, 2, &size, 0), 1);
    EXPECT_EQ(art.m_style.size, 240);
    EXPECT_EQ(kinds.SetTextParam(art, &dc, 9, &size, 0), 0);
}

} // namespace
