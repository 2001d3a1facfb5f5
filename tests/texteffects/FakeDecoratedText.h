// A decorated text part for the renderer's tests: its blocks and frame are open fields, and its
// layout puts one line per line feed, each character advancing by its glyph's cell increment.
#pragma once

#include "platform/base/CString.h"
#include "texteffects/DecoratedTextPart.h"

#include <optional>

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
    TextDeformationBlock& DeformationBlock() override { return deformation; }
    TextCharacterBlock& CharacterBlock() override { return character; }
    // The ring set in arch, unturned; none makes no arch.
    bool ComputeArchGeometry(CDC* dc, int rotate, TextArchGeometry& out) override;
    // The fake's decorations leave no margin.
    void InflateArcFrame(CDC*, TextArchGeometry&) override {}
    void FlipArch(int horizontal) override;
    DPoint* GetLayoutCentre(DPoint* out, int) const override {
        *out = layoutCentre;
        return out;
    }
    int GetLineCharCount(int line) const override;
    // Start, centre and end alignment only.
    void AlignLine(int line, double width) override;
    CVxImageItem* GetFillImage(BOOL) const override { return nullptr; }
    int ImageFillXor() const override { return 0; }
    double DrawGamma(BOOL) const override { return 1.0; }

    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    TextCharacterBlock character;
    std::optional<TextArchGeometry> arch;
    DPoint layoutCentre;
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
