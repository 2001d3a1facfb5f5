// The size of an offscreen render of a part or a page background. A render for the screen keeps to
// a pixel budget and every render to a byte budget (four bytes a pixel); both sides are halved
// until it fits and the result is enlarged again by pixel replication on output.
#pragma once

constexpr long long kMaxScreenRenderPixels = 1228800;
constexpr long long kMaxRenderBytes = 0x2000000;

// Halves width and height (integer halves) until they fit; answers the enlargement factor.
int FitOffscreenRender(int& width, int& height, bool printing);
