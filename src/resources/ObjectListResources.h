// The object list bar's template (dialog 767, which only reserves the list's id) and the
// icons of the part kinds, 16 × 16 each side by side in one bitmap.
#pragma once

// Registers both; again changes nothing.
void RegisterObjectListResources();
