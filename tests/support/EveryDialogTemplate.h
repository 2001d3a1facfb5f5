// Every dialog template of the program registered at once, for tests that go over all of them.
// The program registers each template when its dialog is first made; this calls every one of
// those registration functions, so a new template file needs its function added here.
#pragma once

#include <vector>

struct DialogTemplate;

// Registers every template (again, harmlessly) and returns them all, ordered by id.
std::vector<const DialogTemplate*> EveryDialogTemplate();
