// The drawing-tool column at the left of the main frame: the select tool, the line and figure
// tools, figure parts, ruled tables and the properties of the selection.
#pragma once

#include "app/ToolButtonBar.h"

class CEditBar : public CToolButtonBar {
    DECLARE_DYNAMIC(CEditBar)

public:
    void SetupButtons() override;
};
