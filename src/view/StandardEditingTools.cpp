/*
 * Builds the five tools of an editing view, each stored in the slot its ToolId names, because
 * ToolSet uses the id as the index.
 */
#include "view/EditingTools.h"
#include "view/PointTool.h"
#include "view/RectTool.h"
#include "view/RotateTool.h"
#include "view/ScrollTool.h"
#include "view/SelectTool.h"

ToolSet::Tools MakeStandardEditingTools() {
    ToolSet::Tools tools;
    tools[toolSelect] = std::make_unique<CVxSelectTool>();
    tools[toolRect] = std::make_unique<CVxRectTool>();
    tools[toolPoint] = std::make_unique<CVxPointTool>();
    tools[toolRotate] = std::make_unique<CVxRotateTool>();
    tools[toolScroll] = std::make_unique<CVxScrollTool>();
    return tools;
}
