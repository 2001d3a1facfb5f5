// The icons of the frame-shape grid: bitmaps 300 to 354, one 32 x 32 icon per shape kind.
#pragma once

inline constexpr int kFrameShapeIconFirst = 300;
inline constexpr int kFrameShapeIconCount = 55;

// Registering again changes nothing.
void RegisterFrameShapeIcons();
