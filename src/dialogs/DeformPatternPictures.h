// The pictures of the deformation patterns that the deformation tab shows in its grid: a
// sample text drawn by the decorated text part itself with the pattern at full amount, so each
// picture shows what the pattern does. A picture is drawn the first time it is asked for and
// kept as long as this object.
#pragma once

#include "platform/base/WinTypes.h"

#include <map>
#include <memory>

class CBitmap;
class CDC;

class DeformPatternPictures {
public:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 50;

    DeformPatternPictures();
    ~DeformPatternPictures();
    DeformPatternPictures(const DeformPatternPictures&) = delete;
    DeformPatternPictures& operator=(const DeformPatternPictures&) = delete;

    // Stretches the picture of pattern index of deformation mode (2 per character, 3 block)
    // into cell.
    void Draw(CDC& dc, int mode, int index, const RECT& cell);

private:
    CBitmap& Picture(CDC& dc, int mode, int index);

    std::map<int, std::unique_ptr<CBitmap>> m_pictures;
};
