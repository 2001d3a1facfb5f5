// The text bar's face and size reach the decorated text through a setter with a device context,
// so that a frame that follows its text grows and shrinks with it.
#include "app/AppPartKinds.h"
#include "engine/PartParams.h"
#include "platform/base/CodePage.h"
#include "text/MeasuringDC.h"
#include "text/VexaTextParts.h"
#include "text/VxTextParts.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// "山田" at 30 points in a frame fitted to it.
std::unique_ptr<CVexaTextParts> FittedText() {
    auto text = std::make_unique<CVexaTextParts>();
    CVexaTextParts& part = *text;
    part.m_text = SJ("山田");
    const CString face = SJ("ＭＳ 明朝");
    std::memcpy(part.m_decoration.faceName, face.c_str(), face.GetLength());
    // The size is held in tenths of a point, so 300 is 30 points.
    part.m_decoration.size = 300;
    part.m_character.adjust = 1;
    // An inch has 254 tenths of a millimetre and 720 tenths of a point, so the em is 300 * 254 /
    // 720, about 105.8 units. Two full-width characters need two of them side by side.
    const double em = 300 * 254.0 / 720.0;
    part.SetFrame(0, 0, 2 * em, em);
    part.m_layoutReady = 1;
    return text;
}

double FrameWidth(CVexaTextParts& part) {
    const DRect box = part.FrameBox();
    return box.right - box.left;
}

TEST(AppTextSetter, TheDecoratedTextFitsItsFrameToTheBarsSizeAndTakesItsFace) {
    AppPartKinds kinds;
    MeasuringDC dc(nullptr);
    std::unique_ptr<CVexaTextParts> owned = FittedText();
    CVexaTextParts& text = *owned;
    ASSERT_EQ(kinds.GetTextSetter(text), PartKindServices::TextSetter::art);
    // The width is measured through FrameBox before any setter runs, so both readings come from
    // the same source.
    const double before = FrameWidth(text);

    const std::int32_t doubled = 600;
    // The value is passed by address as a 32-bit number, and a result other than 0 means that the
    // part took it.
    EXPECT_NE(kinds.SetTextParam(text, dc.Get(), kParamTextSize, &doubled, 0), 0);
    EXPECT_EQ(text.m_decoration.size, 600);
    // The tolerance is a quarter of the old width, so anything from 1.75 to 2.25 times is
    // accepted. That leaves room for font metrics, while a frame that stayed as it was would fail.
    EXPECT_NEAR(FrameWidth(text), 2.0 * before, 0.25 * before) << "the frame follows the text";

    const CString gothic = SJ("ＭＳ ゴシック");
    // For the face name the pointer leads to the characters themselves and not to a CString
    // object.
    EXPECT_NE(kinds.SetTextParam(text, dc.Get(), kParamFaceNames, gothic.c_str(), 0), 0);
    EXPECT_STREQ(text.m_decoration.faceName, gothic.c_str());

    const COLORREF red = RGB(255, 0, 0);
    EXPECT_NE(kinds.SetTextParam(text, dc.Get(), kParamTextColour, &red, 0), 0);
    COLORREF colour = 0;
    text.GetParam(kParamTextColour, &colour, 0);
    EXPECT_EQ(colour, red) << "other values go to the part's own parameters";

    // The setter is chosen by the part's class: plain text gets a different one from decorated
    // text, and a part without text gets none.
    CVxTextParts plain;
    EXPECT_EQ(kinds.GetTextSetter(plain), PartKindServices::TextSetter::plain);
    CVxParts other;
    EXPECT_EQ(kinds.GetTextSetter(other), PartKindServices::TextSetter::none);
}

} // namespace
