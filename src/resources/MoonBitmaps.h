// The pictures of the moon's phase (bitmaps 7805 to 7835 without 7824), one for each whole day
// of the moon's age, 256 x 256 on black.
#pragma once

// Registers the thirty bitmaps; registering them again changes nothing.
void RegisterMoonBitmaps();
