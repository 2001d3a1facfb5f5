#include "view/EditingTools.h"
#include "view/ScrollTool.h"
#include "view/SelectTool.h"

ToolSet::Tools MakeStandardEditingTools() {
    ToolSet::Tools tools;
    tools[toolSelect] = std::make_unique<CVxSelectTool>();
    tools[toolRect] = std::make_unique<CVxTool>();
    tools[toolPoint] = std::make_unique<CVxTool>();
    tools[toolRotate] = std::make_unique<CVxTool>();
    tools[toolScroll] = std::make_unique<CVxScrollTool>();
    return tools;
}
