// The five tools an editing view's tool set is built with. The subsystem that defines the select,
// rectangle, point, rotate and scroll tools installs their maker; until then every tool is the
// tool base, which ignores the view's input.
#pragma once

#include "view/ToolSet.h"

#include <functional>

using EditingToolMaker = std::function<ToolSet::Tools()>;

ToolSet::Tools MakeEditingTools();
// Null restores the tool base.
void SetEditingToolMaker(EditingToolMaker maker);

// The select, rectangle, point, rotate and scroll tools of the editing views; the application
// installs this maker at start-up.
ToolSet::Tools MakeStandardEditingTools();
