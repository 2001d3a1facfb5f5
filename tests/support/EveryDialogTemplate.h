// Every dialog template of the program registered at once, for tests that go over all of them.
// The program registers each template when its dialog is first made; each file of templates
// names its registration functions to the resource tables, and this calls them all.
#pragma once

#include <vector>

struct DialogTemplate;

// Registers every template (again, harmlessly) and returns them all, ordered by id.
std::vector<const DialogTemplate*> EveryDialogTemplate();
