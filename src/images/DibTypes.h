// The Windows bitmap records and arithmetic the image code is written against.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/MulDiv.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
