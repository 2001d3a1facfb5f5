#include "engine/PartParams.h"

#include "engine/AttributeRecords.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

// Parts without attributes answer no id and leave the value alone, so that callers can grey
// out or skip a property.
TEST(PartParams, PlainPartsAnswerNoIdAndChangeNothing) {
    const int ids[] = {kParamFaceNames, kParamTextSize,   kParamTextStyle,   kParamTextColour,
                       kParamAlignment, kParamVertical,   kParamTextExtra,   kParamFill,
                       kParamFillFlags, kParamFillColour, kParamColourMap,   kParamLine,
                       kParamArrow,     kParamShape,      kParamImageAdjust, kParamImageFill,
                       kParamSecondFill};
    std::unique_ptr<CVxParts> parts[] = {std::make_unique<CVxParts>(),
                                         std::make_unique<CVxRectParts>()};
    for (auto& part : parts) {
        for (int id : ids) {
            FillAttr value;
            value.type = 3;
            FillAttr before = value;
            EXPECT_EQ(part->GetParam(id, &value, 0), 0) << id;
            EXPECT_EQ(part->SetParam(id, &value, 0), 0) << id;
            EXPECT_EQ(std::memcmp(&value, &before, sizeof value), 0) << id;
        }
    }

    // Nor does a selection of such parts take anything.
    CVxPartsList list;
    auto* part = new CVxRectParts;
    list.AddPart(part);
    list.Select(part, 0);
    LineAttr line;
    EXPECT_EQ(list.ApplyParamToSelection(1, kParamLine, &line, 0, nullptr, nullptr), 0);
}
