// Translation between Qt keys and the virtual key codes of the system's key handlers and
// accelerator tables.
#pragma once

#include "platform/base/WinTypes.h"

// 0 when the key has no virtual key code.
UINT VirtualKeyFromQtKey(int qtKey);
// Qt::Key_unknown (0x01ffffff) when the code has no Qt key.
int QtKeyFromVirtualKey(UINT vk);
