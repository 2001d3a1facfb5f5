// The sheet view's memory of one sheet: the label it showed last (0 for a new sheet).
#pragma once

#include "platform/base/CObject.h"

class CChildView : public CObject {
public:
    int labelIndex = 0;
};
