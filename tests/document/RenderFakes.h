// What the block renderer's tests draw: a page background that fills its area with one colour
// and counts its draws, shapes that fill their frame as a rectangle or an ellipse, and the part
// kind services that tell the renderer about them. The services are installed for one test's
// scope.
#pragma once

#include "engine/PartKindServices.h"
#include "engine/VxRectParts.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class TestBackground : public CVxRectParts {
    DECLARE_SERIAL(TestBackground)

public:
    COLORREF colour = RGB(0, 0, 255);
    int fitKind = 3;
    int frameOn = 0;
    const void* picture = nullptr;
    // What each draw was asked: shape kind and margin.
    struct Call {
        int shape;
        int margin;
        bool printing;
    };
    std::vector<Call> calls;
};

class TestShape : public CVxRectParts {
    DECLARE_SERIAL(TestShape)

public:
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    bool ellipse = false;
    // A triangle over the frame instead, filled with smoothed edges as shapes and text can ask.
    bool smoothTriangle = false;
    COLORREF colour = RGB(255, 0, 0);
    int draws = 0; // every call, drawn or not
    bool imageFrame = false;
    // Its offscreen bitmap cannot be made.
    bool outOfBitmaps = false;
    // The environment whose print-invert flag the draw notes.
    CVxEventDefine* watched = nullptr;
    int printInvertSeen = -1;
    // What the last draw was given: the word its drawing context took as the image-fill
    // exclusive-or mode, and the print value it would hand to picture drawing.
    int imageFillXorSeen = -1;
    int printValueSeen = -1;
};

class RenderPartKinds : public PartKindServices {
public:
    RenderPartKinds() { SetPartKindServices(this); }
    ~RenderPartKinds() override { SetPartKindServices(nullptr); }
    RenderPartKinds(const RenderPartKinds&) = delete;
    RenderPartKinds& operator=(const RenderPartKinds&) = delete;

    std::unique_ptr<CVxParts> CreateBackground() override {
        return std::make_unique<TestBackground>();
    }
    void SetBackgroundRect(CVxParts& background, const DRect& r) override;
    void DrawBackground(CVxParts& background, CDC* dc, CVxEventDefine* env, const RECT* clip,
                        int shapeKind, int margin) override;
    int GetBackgroundFitKind(CVxParts& background) override {
        return static_cast<TestBackground&>(background).fitKind;
    }
    std::unique_ptr<CStockParamBackgroundParts> SnapshotBackground(CVxParts& background) override;
    bool IsImageFrame(CVxParts& part) override {
        auto* shape = dynamic_cast<TestShape*>(&part);
        return shape && shape->imageFrame;
    }
    void SetImageFrameRect(CVxParts&, const DRect&) override {}
    std::unique_ptr<CVxParts> ReplaceReadPart(const CVxParts&) override { return nullptr; }
    TextSetter GetTextSetter(CVxParts&) override { return TextSetter::none; }
    int SetTextParam(CVxParts&, CDC*, int, const void*, int) override { return 0; }
};

// Parts with their frame from (left, top) to (right, bottom).
TestShape* Shape(double left, double top, double right, double bottom, COLORREF colour,
                 bool ellipse = false);
TestBackground* Background(double left, double top, double right, double bottom, COLORREF colour);
