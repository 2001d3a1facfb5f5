// The illustration of a schedule entry is a metafile, a class of the pictures part of the
// system. The schedule only creates one to read it from a schedule file and hands it on; it
// reaches the class through this factory, which by default creates the class registered as
// "CWMF". Where none is registered, reading an entry with an illustration fails as a bad class.
#pragma once

#include "platform/base/CObject.h"

#include <memory>

using ScheduleMarkFactory = CObject* (*)();

// Replaces the factory (tests put a stand-in metafile here); null restores the default.
void SetScheduleMarkFactory(ScheduleMarkFactory factory);

// A new, empty illustration ready to read itself, or null when none can be made.
std::unique_ptr<CObject> CreateScheduleMark();
