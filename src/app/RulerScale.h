// The millimetre scale of the rulers: which tick steps suit the zoom, and where the ticks of
// one step fall between the ruler's drawing limits.
#pragma once

#include <vector>

struct RulerSteps {
    int shortStep;  // millimetres between short ticks
    int mediumStep; // medium ticks
    int longStep;   // long ticks, each labelled
};

// The steps for a paper or cell mmAlong by mmAcross millimetres shown pixelLength pixels long
// along the ruler: the finer the more pixels 10 mm take; a cell under 100 mm both ways always
// takes the finest.
RulerSteps ChooseRulerSteps(int mmAlong, int mmAcross, int pixelLength);

// The pixels of a number of millimetres along the ruler.
int RulerPixels(int mm, int pixelLength, int mmAlong);

struct RulerTick {
    int at; // pixels
    int mm; // millimetres from the zero point, negative before it
};

// The ticks of one step from the zero point out to both limits (near exclusive
// before the zero point, far exclusive after it), zero first, then forwards, then backwards.
// Empty when a step is under 5 pixels or there is no scale (0 millimetres or pixels along).
std::vector<RulerTick> RulerTicks(int zero, int stepMm, int pixelLength, int mmAlong, int nearLimit,
                                  int farLimit);
