// The empty page template of a sheet's slot whose page is not built yet (dialog 7990).
#pragma once

#include "platform/base/WinTypes.h"

enum : int { IDD_SLOT_PAGE = 7990 };

// Registers the template; registering it again changes nothing.
void RegisterSlotPageTemplate();
