// The object list bar's template (dialog 767, which only reserves the list's id), the icons
// of the part kinds, 16 × 16 each side by side in one bitmap, and its right-click menu 140.
#pragma once

// Registers them; again changes nothing.
void RegisterObjectListResources();
