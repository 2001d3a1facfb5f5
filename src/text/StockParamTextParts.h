// What a decorated text was rendered with, kept as the third snapshot of its render cache: a
// text that was only moved matches it and is drawn from the cache.
#pragma once

#include "engine/StockParam.h"
#include "engine/TextAttributeBlocks.h"
#include "platform/base/CString.h"

class CVxImageItem;

class CStockParamTextParts : public CStockParam {
public:
    double reference = 0.0;
    CString text;
    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    TextCharacterBlock character;
    int autoArch = 0;
    // The fill pictures are held beside the decoration block, so they are compared beside it.
    const CVxImageItem* letterImage = nullptr;
    const CVxImageItem* shadowImage = nullptr;
};
