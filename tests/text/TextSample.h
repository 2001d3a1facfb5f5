// Text parts laid out from a few lines of description (text, styles, frame, direction,
// gradient), as the editor lays them out, for the tests that draw them.
#pragma once

#include "TextPartFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

inline CharStyle Letters(std::uint16_t size, COLORREF colour, const char* face = "ＭＳ 明朝") {
    CharStyle s = Style(cp932::FromUtf8(face).c_str(), size, colour);
    s.sizeUnit = 2;
    s.letterFillType = 1;
    s.widthPercent = 100;
    s.heightPercent = 100;
    return s;
}

struct Sample {
    const char* text = "";
    std::vector<CharStyle> styles; // byte i takes styles[style of its character]
    std::vector<int> styleOfChar;  // empty: all the first style
    DRect frame;
    int direction = 1;
    int alignment = 0;
    double angle = 0;
    int flips = 0;
    TextGradient gradient;
};

inline Sample Make(const char* text, std::vector<CharStyle> styles, std::vector<int> styleOfChar,
                   DRect frame) {
    Sample sample;
    sample.text = text;
    sample.styles = std::move(styles);
    sample.styleOfChar = std::move(styleOfChar);
    sample.frame = frame;
    return sample;
}

// The text is laid out on measuring, as the parts lay out on a measuring context whatever the
// view's zoom or the printer.
inline void LayOut(CVxTextParts& part, const Sample& sample, CDC& measuring) {
    TextLayoutSettings s;
    s.direction = sample.direction;
    s.alignment = sample.alignment;
    part.SetLayoutSettings(nullptr, s);
    part.SetFrameRect(sample.frame.left, sample.frame.top, sample.frame.right, sample.frame.bottom);
    part.UpdateDrawPoints();
    const std::string text = cp932::FromUtf8(sample.text);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    TextEditBuffer& b = *part.GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = static_cast<std::uint16_t>(sample.styles.size());
    std::copy(sample.styles.begin(), sample.styles.end(), b.styles);
    std::memcpy(b.text, text.data(), text.size());
    for (std::size_t i = 0, c = 0; i < text.size(); ++c) {
        const int style = sample.styleOfChar.empty() ? 0 : sample.styleOfChar[c];
        const std::size_t length = cp932::IsLeadByte(b.text[i]) ? 2 : 1;
        for (std::size_t k = 0; k < length; ++k) {
            b.styleIndex[i + k] = static_cast<BYTE>(style);
        }
        i += length;
    }
    part.MeasureText(&measuring);
    ASSERT_EQ(part.Reflow(0), 1);
    part.FitCrossExtent(sample.direction == 1);
    ASSERT_EQ(part.CloseEditBuffer(), 1);
    part.SetGradient(sample.gradient);
    if (sample.angle != 0) {
        part.SetAngle(sample.angle);
    }
    if ((sample.flips & 1) != 0) {
        part.Flip(nullptr, 1);
    }
}
