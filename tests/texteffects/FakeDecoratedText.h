// A decorated text part for the renderer's tests: its blocks and frame are open fields, and its
// layout puts one line per line feed, each character advancing by its glyph's cell increment.
#pragma once

#include "platform/base/CString.h"
#include "texteffects/DecoratedTextPart.h"

class FakeDecoratedText : public DecoratedTextPart {
public:
    // A frame of the given size at (left, top), a 10 pt text in the IPA Gothic, black solid
    // letters.
    FakeDecoratedText(double left, double top, double width, double height, const CString& text);

    TextDecorationBlock& Decoration() override { return decoration; }
    const TextDeformationBlock& Deformation() const override { return deformation; }
    bool IsHorizontal() const override { return horizontal; }
    const DPoint* FramePoints(int* count) const override {
        *count = 2;
        return points;
    }
    double Angle() const override { return angle; }
    WORD FlipBits() const override { return flips; }
    double Reference() const override { return reference; }
    void LayoutText(CDC* dc, int arch, int envelope) override;
    const TextLayoutArea& Layout() const override { return area; }
    void GetLayoutExtent(double* width, double* height) const override;
    BOOL CreateTextFont(CDC* dc, CFont& font, double angle) override;
    bool TakeCellOffsetPending() override {
        const bool was = cellOffsetPending;
        cellOffsetPending = false;
        return was;
    }
    void OffsetFramePoints(double dx, double dy) override;

    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    bool horizontal = true;
    DPoint points[2];
    double angle = 0.0;
    WORD flips = 0;
    double reference = 254.0;
    CString text;
    TextLayoutArea area;
    bool cellOffsetPending = false;
    int layoutCalls = 0;
};
