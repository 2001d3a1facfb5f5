/*
 * Builds a view's tools with the installed maker, or as plain CVxTool objects when none is set.
 */
#include "view/EditingTools.h"

namespace {

// Constructed on first use, so static initialisation order does not matter.
EditingToolMaker& Maker() {
    static EditingToolMaker maker;
    return maker;
}

} // namespace

ToolSet::Tools MakeEditingTools() {
    if (Maker()) {
        return Maker()();
    }
    ToolSet::Tools tools;
    for (auto& tool : tools) {
        tool = std::make_unique<CVxTool>();
    }
    return tools;
}

void SetEditingToolMaker(EditingToolMaker maker) {
    Maker() = std::move(maker);
}
