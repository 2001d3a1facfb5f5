// The program needs a screen of at least 16 bits per pixel.
#pragma once

#include "platform/base/WinTypes.h"

BOOL ScreenHasEnoughColours();
