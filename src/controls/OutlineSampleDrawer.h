// What draws the sample text of an outline preset: the text settings sheet, which knows the
// text being set, registers itself with the buttons that show presets.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDC;

class IOutlineSampleDrawer {
public:
    virtual ~IOutlineSampleDrawer() = default;

    // The sample of one outline preset: its header (on flag, width code, width, colour) and list.
    virtual void DrawOutlineSample(CDC* dc, const RECT& rect,
                                   const TextDecorationBlock& outlineHead,
                                   const TextOutlineList& outlines, const CString& sample) = 0;
};
