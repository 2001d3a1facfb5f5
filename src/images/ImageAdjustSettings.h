// The adjustment values that belong to one picture. The render caches compare records byte
// for byte, so every byte of the record is a named field and the padding is explicit and zero.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CArchive;

constexpr int kFreeLineMaxPoints = 3000;

struct ImageAdjustSettings {
    ImageAdjustSettings();

    int lineFrameOn;
    COLORREF lineFrameColour;
    int lineFrameWidth; // 0.1 mm
    int keyColoursOn;
    COLORREF keyColours[4]; // 0xFFFFFFFF marks an unused slot
    WORD frameShapeKind;
    WORD padding0;
    int frameWidth; // percent of the box
    int frameHeight;
    int frameOffsetX; // percent of the box
    int frameOffsetY;
    int padding1;
    double frameAngle;
    int brightness;
    int contrast;
    double gamma;
    int fadeOn;
    int fadeStrength;
    int softness;
    int toningKind;
    COLORREF toningColour;
    int mosaicBlock;
    // shape, variant, anchor, start, transparency position, flags
    int softEdge[6];
    int filterKind;
    int filterLevel;
    int filterTransparency;
    COLORREF filterColour;
    int filterMosaicSize;
    WORD freeLineKind;
    WORD padding3;
    int freeLineBoxWidth;
    int freeLineBoxHeight;
    int freeLinePointCount;
    // x in the low 16 bits, y in the high 16 bits, both signed
    DWORD freeLinePoints[kFreeLineMaxPoints];
    int toneCurveOn;
    POINT toneCurve[3][4]; // red, green, blue

    void SetDefaultToneCurves();
    bool operator==(const ImageAdjustSettings& other) const;
};

// Parts, the adjustment sheet and undo snapshots copy the record whole, as a block of exactly
// this size: its only padding is what the alignment of its fields asks.
static_assert(offsetof(ImageAdjustSettings, frameAngle) == 56);
static_assert(offsetof(ImageAdjustSettings, freeLineKind) == 148);
static_assert(offsetof(ImageAdjustSettings, freeLinePoints) == 164);
static_assert(offsetof(ImageAdjustSettings, toneCurveOn) == 12164);
static_assert(sizeof(ImageAdjustSettings) == 12264);

// The five values that place a frame or a cut-out over a picture: its size and centre offset in
// percent of the picture, and the picture's angle. The defaults place nothing: the whole picture.
struct FramePlacement {
    int width = 100;
    int height = 100;
    int offsetX = 0;
    int offsetY = 0;
    double angle = 0.0;

    static FramePlacement Of(const ImageAdjustSettings& s);
    void Into(ImageAdjustSettings& s) const;
    bool operator==(const FramePlacement& other) const = default;
};

CArchive& WriteImageAdjustSettings(CArchive& ar, const ImageAdjustSettings& settings);
int ReadImageAdjustSettings(CArchive& ar, ImageAdjustSettings& settings, int fileVersion);
