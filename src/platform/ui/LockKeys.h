// Whether the lock keys are on: Caps Lock, Num Lock, Scroll Lock and Kana Lock, read from the
// keyboard indicators of the X server the program runs on. Where the program has no X display
// (offscreen, Wayland without X) every lock reads off.
#pragma once

#include "platform/base/WinTypes.h"

#include <functional>

enum : UINT {
    VK_CAPITAL = 0x14,
    VK_KANA = 0x15,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
};

// VK_CAPITAL, VK_NUMLOCK, VK_SCROLL or VK_KANA; false for any other key.
bool IsLockKeyOn(UINT nVirtKey);

// Tests answer for the keyboard; an empty function hands back to the desktop. Returns the
// previous one.
using LockKeyReader = std::function<bool(UINT nVirtKey)>;
LockKeyReader AfxSetLockKeyReader(LockKeyReader reader);
