#include "images/ImageAdjustSettings.h"

#include <cstring>

ImageAdjustSettings::ImageAdjustSettings() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    keyColours[0] = 0xFFFFFF;
    keyColours[1] = keyColours[2] = keyColours[3] = 0xFFFFFFFF;
    frameWidth = 100;
    frameHeight = 100;
    gamma = 1.0;
    fadeStrength = 50;
    softEdge[3] = 50;
    filterLevel = 3;
    filterTransparency = 50;
    filterColour = 0x00FF00;
    filterMosaicSize = 8;
    freeLineBoxWidth = 256;
    freeLineBoxHeight = 256;
    SetDefaultToneCurves();
}

void ImageAdjustSettings::SetDefaultToneCurves() {
    toneCurveOn = 1;
    for (auto& curve : toneCurve) {
        curve[0] = POINT{0, 0};
        curve[1] = POINT{64, 64};
        curve[2] = POINT{192, 192};
        curve[3] = POINT{255, 255};
    }
}

bool ImageAdjustSettings::operator==(const ImageAdjustSettings& other) const {
    return std::memcmp(this, &other, sizeof *this) == 0;
}
